#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Starts sway on its headless backend, then, on a session bus of its own, moravel on it as a
# Wayland client, which smoke_wayland.py finds where the compositor put it, types into with wtype,
# reads over AT-SPI and ends with «Выход».   smoke_wayland.sh MORAVEL APP_ID
set -euo pipefail
moravel=$1
app_id=$2
here=$(dirname "$0")
# shellcheck source=scripts/lib.sh
source "$here/../scripts/lib.sh"
# shellcheck source=tests/sway_headless.sh
source "$here/sway_headless.sh"
need_tools sway:sway wtype:wtype dbus-run-session:dbus-daemon
keyboard_pid=
# shellcheck disable=SC2317 # run by the trap, which shellcheck 0.9 does not follow here
cleanup() {
  [[ -n $keyboard_pid ]] && kill "$keyboard_pid" 2>/dev/null
  sway_cleanup
}
trap cleanup EXIT
start_sway 1 'xwayland disable' 'output HEADLESS-1 resolution 1024x768' || fail "sway did not start"

# A keyboard for the whole check, there before the program starts: without one the seat has no
# keyboard between two runs of wtype, the program lets its own go, and the first keys of the next
# run could come before it has taken a new one.
wtype -s 600000 &
keyboard_pid=$!
# shellcheck disable=SC2317 # run by wait_until
has_keyboard() { swaymsg -t get_inputs | grep -q '"type": "keyboard"'; }
wait_until 10 has_keyboard || fail "sway shows no keyboard from wtype"
status=0
# The bus, and the accessibility bus it starts, keep their sockets in the runtime folder given.
timeout 60 dbus-run-session -- /usr/bin/python3 "$here/smoke_wayland.py" "$moravel" "$app_id" || status=$?
((status != 124)) || echo "smoke_wayland: the check took longer than 60 s"
if ! kill -0 "$sway_pid" 2>/dev/null; then
  echo "smoke_wayland: sway ended during the check"
  status=1
fi
exit "$status"
