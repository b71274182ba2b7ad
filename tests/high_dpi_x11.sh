#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On an X server of its own (scripts/with-xvfb --screen 3600x1300x24), two monitors side by side of
# 1800x1300 device pixels each, the left one primary, at the scales given; the window opens on the
# right one, under the pointer, away from the primary screen that Qt first makes it on.
#   high_dpi_x11.sh LEFT_RATIO RIGHT_RATIO TST_HIGH_DPI
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
need_tools xdotool:xdotool xrandr:x11-xserver-utils
read -r left right test <<<"$*"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work # Qt asks for one; Xvfb sessions have none

xrandr --setmonitor '*left' 1800/476x1300/344+0+0 screen >/dev/null
xrandr --setmonitor right 1800/476x1300/344+1800+0 none >/dev/null
[[ $(xrandr --listmonitors | head -n1) == "Monitors: 2" ]] || { xrandr --listmonitors; exit 1; }
xdotool mousemove 2700 650
ratios="left=$left;right=$right"
QT_SCREEN_SCALE_FACTORS=$ratios MORAVEL_SCREEN_RATIOS=$ratios "$test"
