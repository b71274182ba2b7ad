#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Started with no display to open, the real program says so in one line on stderr and ends with
# status 1, leaving no core file; with a platform that needs no display it starts all the same.
# scripts/run, which checks before it builds, says the same line in the same language.
#   no_display.sh MORAVEL SCRIPTS_RUN
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
moravel=$(realpath "$1")
run=$(realpath "$2")

work=$(mktemp -d)
xserver=
cleanup() {
  [[ -z $xserver ]] || kill "$xserver" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/cwd" "$work/runtime"
chmod 700 "$work/runtime"
ulimit -c unlimited

# An X server that refuses whoever lacks its cookie.
need_tools xauth:xauth
xauth -q -f "$work/cookies" add :0 . "$(mcookie)" 2>/dev/null
: >"$work/no-cookies"
start_xvfb "$work" -screen 0 640x480x24 -nolisten tcp -auth "$work/cookies"
refusing=$xdisplay
# A display number no server holds.
free=100
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done

# name|environment, beyond no DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or XDG_SESSION_TYPE
cases=(
  "nothing named|"
  "a DISPLAY with no server behind it|DISPLAY=:$free"
  "a server that refuses the connection|DISPLAY=$refusing XAUTHORITY=$work/no-cookies"
  "a WAYLAND_DISPLAY with no compositor|WAYLAND_DISPLAY=$work/runtime/none"
  "Wayland named with no compositor|QT_QPA_PLATFORM=wayland"
)
failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r name environment <<<"$case"
  read -ra variables <<<"$environment"
  status=0
  (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work/runtime" "${variables[@]}" timeout 20 "$moravel" 2>"$work/stderr") || status=$?
  lines=$(wc -l <"$work/stderr")
  problems=()
  [[ $status == 1 ]] || problems+=("status $status, not 1")
  [[ $lines == 1 ]] || problems+=("$lines lines on stderr, not one")
  grep -q 'DISPLAY' "$work/stderr" || problems+=("no word of DISPLAY")
  cores=$(find "$work/cwd" -name 'core*' | wc -l)
  [[ $cores == 0 ]] || problems+=("a core file")
  rm -f "$work/cwd"/core*
  if ((${#problems[@]})); then
    echo "no_display ($name): $(IFS=';' && echo "${problems[*]}")"
    sed 's/^/  moravel: /' "$work/stderr" | head -n 10
    failed=1
  else
    echo "no_display ($name): $(cat "$work/stderr")"
  fi
done

# The program and scripts/run, in the same environment, say the same; Russian under a Russian locale.
for language in C.UTF-8 ru_RU.UTF-8 en_GB.UTF-8; do
  for environment in "" "DISPLAY=:$free" "WAYLAND_DISPLAY=$work/runtime/none"; do
    read -ra variables <<<"$environment"
    for command in "$moravel" "$run"; do
      (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u LC_ALL \
        -u LC_MESSAGES LANG="$language" XDG_RUNTIME_DIR="$work/runtime" "${variables[@]}" timeout 20 "$command" \
        2>"$work/said-$(basename "$command")") || true
    done
    if ! cmp -s "$work/said-$(basename "$moravel")" "$work/said-run"; then
      echo "no_display (LANG=$language $environment): the program and scripts/run say different things:"
      cat "$work/said-$(basename "$moravel")" "$work/said-run" | sed 's/^/  /'
      failed=1
    fi
  done
done
said() {
  (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u LC_ALL -u LC_MESSAGES \
    LANG="$1" timeout 20 "$moravel" 3>&1 1>/dev/null 2>&3) || true
}
russian=$(said ru_RU.UTF-8) english=$(said C.UTF-8)
if [[ $russian != *"нет дисплея"* || $english != *"no display"* ]]; then
  echo "no_display: not Russian under ru_RU.UTF-8 and English under C.UTF-8: '$russian' / '$english'"
  failed=1
fi

# Qt's offscreen platform needs no display: the program runs until stopped, the platform named
# with one dash or two, as Qt reads its options.
for option in -platform --platform; do
  status=0
  (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    timeout 3 "$moravel" "$option" offscreen 2>"$work/stderr") || status=$?
  if [[ $status != 124 ]] || grep -q 'DISPLAY' "$work/stderr"; then
    echo "no_display ($option offscreen): moravel ended with status $status instead of running"
    sed 's/^/  moravel: /' "$work/stderr" | head -n 10
    failed=1
  else
    echo "no_display ($option offscreen): ran until stopped"
  fi
done
((failed == 0))
