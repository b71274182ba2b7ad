#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On an X server (scripts/with-xvfb gives one), bare or under a real window manager: starts
# moravel, checks its window as a user meets it, closes it as the close box does and expects the
# program to end with status 0.   smoke_x11.sh MORAVEL X11_WINDOW_CHECK ICON.png none|metacity
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
moravel=$1
check=$2
icon=$3
wm=$4
where=$wm

work=$(mktemp -d)
app=
wm_group=
# A failure shows what the window manager said.
cleanup() {
  local status=$?
  ((status == 0)) || [[ ! -s $work/wm.log ]] || sed 's/^/  window manager: /' "$work/wm.log" | tail -n 20 >&2
  [[ -n $app ]] && kill "$app" 2>/dev/null
  [[ -n $wm_group ]] && kill -- "-$wm_group" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

case $wm in
  none) mode=bare ;;
  metacity)
    mode=managed
    # In a session of its own (one process group, ended as one) with a bus of its own, so that it
    # talks to no desktop session; not a group leader here, so setsid starts no other process.
    NO_AT_BRIDGE=1 setsid dbus-run-session -- metacity --sm-disable --compositor=xrender >"$work/wm.log" 2>&1 &
    wm_group=$!
    "$check" await-wm || fail "the window manager did not start"
    ;;
  *) fail "unknown window manager" ;;
esac

export XDG_RUNTIME_DIR=$work # Qt asks for one; Xvfb sessions have none
"$moravel" &
app=$!
"$check" window 'Moravel!...' "$icon" "$mode" || fail "the window is not as a user should get it"
wait_until 10 gone "$app" || fail "moravel still runs after its close box"
status=0
wait "$app" || status=$?
app=
[[ $status == 0 ]] || fail "moravel ended with status $status"
echo "smoke_x11 ($wm): window 568x411, fixed, centred, with its icon; closed; moravel ended with status 0"
