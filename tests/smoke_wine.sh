#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On the X server of scripts/windows test: starts moravel.exe under Wine, checks its window's size,
# closes it through the close box and expects the program to end with status 0.
# Usage: smoke_wine.sh X11_WINDOW_CHECK COMMAND [ARG...]  (scripts/wine moravel.exe, say)
set -euo pipefail
check=$1
shift

"$@" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

window=
info=
for _ in $(seq 300); do
  info=$(xwininfo -name 'Moravel!...' 2>/dev/null || true)
  window=$(sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
  # A window shown but not yet mapped may miss the close request (Wine's does).
  [[ -n $window && $info == *"Map State: IsViewable"* ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "no window titled Moravel!... appeared"; exit 1; }

width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[[ $width == 568 && $height == 411 ]] || { echo "window is ${width}x${height}, not 568x411"; exit 1; }

# A busy machine can be slow to answer: ask again, as a user clicks again.
for _ in 1 2 3; do
  "$check" close "$window" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null || break
done
if kill -0 "$app" 2>/dev/null; then echo "moravel still runs after its close box"; exit 1; fi
status=0
wait "$app" || status=$?
[[ $status == 0 ]] || { echo "moravel ended with status $status"; exit 1; }
echo "window 568x411 shown and closed; moravel ended with status 0"
