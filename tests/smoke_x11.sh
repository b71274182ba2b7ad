#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On an X server (scripts/with-xvfb gives one): starts moravel, checks its window, closes it
# through the close box and expects the program to end with status 0.
set -euo pipefail
moravel=$1
delete_window=$2

"$moravel" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

window=
for _ in $(seq 100); do
  window=$(xwininfo -name 'Moravel!...' 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p' || true)
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "no window titled Moravel!... appeared"; exit 1; }

info=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[[ $width == 568 && $height == 411 ]] || { echo "window is ${width}x${height}, not 568x411"; exit 1; }

"$delete_window" "$window"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "moravel still runs after its close box"; exit 1; fi
status=0
wait "$app" || status=$?
[[ $status == 0 ]] || { echo "moravel ended with status $status"; exit 1; }
echo "window 568x411 shown and closed; moravel ended with status 0"
