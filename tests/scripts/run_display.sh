#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# scripts/run checks for a display before anything else: without one it says so in one line and
# fails, having installed and built nothing; with one (X11 or Wayland) it goes on to install.
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
run=$clone/scripts/run
hide sudo
stub cmake

stopped_before_anything() {
  expect "fails" failed_with_status
  expect "says what is missing in one line" test "$(wc -l <<<"$out"):$(lines_saying "no display")" == 1:1
  expect "installs nothing first" not_called dpkg-query
  expect "builds nothing" not_called cmake
}
went_on_to_install() {
  expect "fails for want of root" failed_with_status
  expect "asks for the build packages" said "missing Debian packages: cmake"
  expect "builds nothing without them" not_called cmake
}

fresh_case "neither DISPLAY nor WAYLAND_DISPLAY" cmake
as_user env -u DISPLAY -u WAYLAND_DISPLAY "$run"
stopped_before_anything
expect "names both" said "DISPLAY is not set and WAYLAND_DISPLAY is not set"

# A display number no X server on this machine has, and a Wayland socket that is not there.
number=$((60000 + $$ % 5000))
fresh_case "an X server that does not answer, a Wayland socket that is not there" cmake
as_user env DISPLAY=:$number WAYLAND_DISPLAY=wayland-none XDG_RUNTIME_DIR="$tmp" "$run"
stopped_before_anything
expect "names both" said "the X server :$number does not answer and the Wayland socket $tmp/wayland-none does not exist"

fresh_case "a Wayland socket" cmake
mkdir -m 777 "$tmp/runtime"
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die' "$tmp/runtime/wayland-1"
as_user env -u DISPLAY WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$tmp/runtime" "$run"
went_on_to_install

fresh_case "an X server that answers" cmake
as_user "$clone/scripts/with-xvfb" "$run"
went_on_to_install

finish
