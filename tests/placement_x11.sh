#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On an X server of its own (scripts/with-xvfb), where the real program opens its window:
#   placement_x11.sh monitors MORAVEL FAKE_WM X11_WINDOW_CHECK   on a 2560x1024 screen of two monitors
#   placement_x11.sh small MORAVEL FAKE_WM X11_WINDOW_CHECK      on 1366x768 at scale 2 with a top panel
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
need_tools xdotool:xdotool xrandr:x11-xserver-utils xprop:x11-utils
read -r mode moravel fake_wm check <<<"$*"
work=$(mktemp -d)
running=()
cleanup() {
  ((${#running[@]} == 0)) || kill "${running[@]}" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work # Qt asks for one; Xvfb sessions have none

failed=0
# Starts moravel with the pointer at X,Y and expects its client area at WANT_X,WANT_Y.
expect() {
  local name=$1 pointer_x=$2 pointer_y=$3 want_x=$4 want_y=$5 status=0 ok=1
  xdotool mousemove "$pointer_x" "$pointer_y"
  "$moravel" 2>"$work/moravel.log" &
  running+=($!)
  if ! "$check" placed 'Moravel!...' "$want_x" "$want_y"; then
    echo "placement_x11 ($name): the window is not where it belongs"
    sed 's/^/  moravel: /' "$work/moravel.log" | tail -n 10
    ok=0
  fi
  wait "${running[-1]}" || status=$?
  unset 'running[-1]'
  if [[ $status != 0 ]]; then
    echo "placement_x11 ($name): moravel ended with status $status"
    ok=0
  fi
  ((ok)) || failed=1
  ((ok == 0)) || echo "placement_x11 ($name): client area at $want_x,$want_y; ended with status 0"
}

case $mode in
  monitors)
    # Two monitors side by side, the primary one on the right; the left one is 768 high, which leaves
    # a corner of the screen below it that no monitor shows. The 568x411 client area, centred with no
    # frame, is at 1636,306 on the right one and at 356,178 on the left one.
    xrandr --setmonitor left 1280/339x768/203+0+0 screen >/dev/null
    xrandr --setmonitor '*right' 1280/339x1024/271+1280+0 none >/dev/null
    [[ $(xrandr --listmonitors | head -n1) == "Monitors: 2" ]] || { xrandr --listmonitors; exit 1; }
    expect "pointer on the primary monitor, on the right" 1500 300 1636 306
    expect "pointer on the left monitor" 200 200 356 178
    expect "pointer on no monitor" 200 900 1636 306
    ;;
  small)
    # 1366x768 at scale 2 is 683x384 pixels, and a panel of 32 device pixels at the top leaves 368
    # of them: the window with its 37-device-pixel title bar is taller, so its frame's top is the
    # panel's bottom and the title bar within reach, the client area 19 pixels below (device 114,70).
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,32,1366,736
    "$fake_wm" at-once 0,0,37,0 >"$work/wm.log" 2>&1 &
    running+=($!)
    "$check" await-wm || exit 1
    QT_SCALE_FACTOR=2 expect "scale 2, taller than the work area" 600 300 114 70
    ;;
  *) echo "placement_x11: unknown mode $mode"; exit 2 ;;
esac
((failed == 0))
