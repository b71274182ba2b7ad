#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On a 1024x768 X server of its own (scripts/with-xvfb): the real program under a window manager that
# tells the frame late, tells one that cannot be, deletes it before setting it, floods the window
# while the program waits for the frame, or moves the window before telling it. Each time the window
# must open where it belongs and in time (mapped there already where the frame is told before), and
# the program end cleanly through its close box, with no sanitizer report.
#   fake_wm.sh MORAVEL FAKE_WM X11_WINDOW_CHECK
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
read -r moravel fake_wm check <<<"$*"
work=$(mktemp -d)
running=() # the program and the window manager of the case under way
cleanup() {
  ((${#running[@]} == 0)) || kill "${running[@]}" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work # Qt asks for one; Xvfb sessions have none

# The 568x411 client area centred with no frame is at 228,178; under a title bar of 30 at 228,193.
# name|the window manager's arguments|where the client area belongs
cases=(
  "told before mapping|at-once 0,0,30,0|228 193"
  "told only after mapping|after-map 0,0,30,0|228 193"
  "moved by the user before told|after-map 0,0,30,0 drag=40,50|40 50"
  "extents of -30|both -30,-30,-30,-30|228 178"
  "extents of 2147483647|both 2147483647,2147483647,2147483647,2147483647|228 178"
  "extents deleted before they are set|deleting-first 0,0,30,0|228 193"
  "a flood of property changes while waiting|after-map 0,0,30,0 flood|228 193"
)
failed=0 case_failed=0 name=
# The case at hand fails, saying what and what the program printed; the next case runs.
case_fails() {
  echo "fake_wm ($name): $1"
  [[ ! -s $work/moravel.log ]] || sed 's/^/  moravel: /' "$work/moravel.log" | tail -n 20
  failed=1 case_failed=1
}
for case in "${cases[@]}"; do
  IFS='|' read -r name arguments place <<<"$case"
  case_failed=0
  read -ra wm_arguments <<<"$arguments"
  "$fake_wm" "${wm_arguments[@]}" >"$work/wm.log" 2>&1 &
  wm=$!
  running=("$wm")
  if ! "$check" await-wm; then
    case_fails "the window manager did not start"
    break
  fi
  "$moravel" 2>"$work/moravel.log" &
  app=$!
  running+=("$app")
  if [[ $arguments == after-map* ]]; then
    wait_until 10 grep -q '^frame told' "$work/wm.log" || case_fails "the window was not mapped"
    sleep 1 # the program's chance to move the window, wrongly or rightly
  fi
  read -r x y <<<"$place"
  "$check" placed 'Moravel!...' "$x" "$y" || case_fails "the window is not where it belongs"
  read -r held mapped_at < <(sed -n 's/^held \([0-9]*\) at \(.*\)/\1 \2/p' "$work/wm.log") || true
  [[ -n $held ]] && ((held >= 1000)) && case_fails "the start was held ${held} ms waiting for the frame"
  # A frame told before mapping leaves nothing to move once the window shows.
  [[ $arguments == after-map* || -z $mapped_at || $mapped_at == "$x,$y" ]] ||
    case_fails "the window was mapped at $mapped_at, then moved"
  status=0
  wait_until 10 gone "$app" || kill "$app"
  wait "$app" || status=$?
  [[ $status == 0 ]] || case_fails "moravel ended with status $status"
  grep -qE 'runtime error|Sanitizer' "$work/moravel.log" && case_fails "a sanitizer reported"
  kill "$wm"
  wait "$wm" 2>/dev/null || true
  running=()
  ((case_failed)) ||
    echo "fake_wm ($name): in place${held:+, mapped ${held} ms after asking for the frame}; ended with status 0"
done
((failed == 0))
