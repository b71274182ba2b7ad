#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Under sway's headless backend, two outputs side by side of 1280x1024 device pixels, the first at
# scale 1 and the second at SCALE; tst_high_dpi runs as its client, moves its window with swaymsg
# and sees the outputs with grim.   high_dpi_wayland.sh SCALE TST_HIGH_DPI
set -euo pipefail
scale=$1
test=$2
here=$(dirname "$0")
# shellcheck source=scripts/lib.sh
source "$here/../scripts/lib.sh"
# shellcheck source=tests/sway_headless.sh
source "$here/sway_headless.sh"
need_tools sway:sway grim:grim
trap sway_cleanup EXIT
# No border or title bar, neither sway's nor Qt's own: the window's place on the layout is its
# client area's.
start_sway 2 'xwayland disable' 'default_border none' 'default_floating_border none' \
  'output HEADLESS-1 resolution 1280x1024 position 0 0 scale 1' \
  "output HEADLESS-2 resolution 1280x1024 position 1280 0 scale $scale" || fail "sway did not start"
QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 MORAVEL_SCREEN_RATIOS="HEADLESS-1=1;HEADLESS-2=$scale" "$test"
