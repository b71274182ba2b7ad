#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The packaging scripts' failure paths: each case breaks one step (a tool that fails or is
# missing, an install refused, an unwritable cache) and expects the script to stop with status
# not 0 and a line saying what went wrong. Usage: package_scripts.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

status=0
# expect NAME MESSAGE COMMAND...: COMMAND must fail and print MESSAGE (an extended regex) on stderr.
expect() {
  local name=$1 message=$2
  shift 2
  local code=0
  "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || code=$?
  if ((code == 0)); then
    echo "package_scripts: $name: the script reported success" >&2
    status=1
  elif ! grep -qE -- "$message" "$work/$name.err"; then
    echo "package_scripts: $name: status $code without '$message'; it printed:" >&2
    sed 's/^/  /' "$work/$name.err" >&2
    status=1
  fi
}

# scripts/package in a tree of its own, whose package installs and dpkg-buildpackage are stand-ins.
tree() {
  local dir=$work/$1
  mkdir -p "$dir/scripts" "$dir/debian" "$dir/bin"
  cp "$source/scripts/package" "$source/scripts/packages.sh" "$source/scripts/lib.sh" "$dir/scripts/"
  cp "$source/debian/changelog" "$dir/debian/"
  printf '#!/bin/sh\nexit %s\n' "$2" >"$dir/scripts/ensure-packages"
  printf '#!/bin/sh\nexit %s\n' "$3" >"$dir/bin/dpkg-buildpackage"
  chmod +x "$dir/scripts/ensure-packages" "$dir/bin/dpkg-buildpackage"
  echo "$dir"
}
dir=$(tree install_refused 1 0)
expect install_refused '^package: could not install' "$dir/scripts/package" "$dir/out"
dir=$(tree build_fails 0 1)
expect build_fails '^package: dpkg-buildpackage failed' env PATH="$dir/bin:$PATH" "$dir/scripts/package" "$dir/out"
dir=$(tree build_makes_nothing 0 0)
expect build_makes_nothing '^package: dpkg-buildpackage made no .*\.deb' \
  env PATH="$dir/bin:$PATH" "$dir/scripts/package" "$dir/out"

# scripts/check-in-roots: root first, then a cache it can write.
if ((EUID == 0)); then
  expect cache_unwritable '^check-in-roots: cannot write the package cache' \
    env MORAVEL_CACHE=/proc/moravel "$source/scripts/check-in-roots" "$work/none.deb" "$work/roots"
else
  expect not_root '^check-in-roots: .*need root' "$source/scripts/check-in-roots" "$work/none.deb" "$work/roots"
fi
expect roots_usage '^check-in-roots: usage' "$source/scripts/check-in-roots"

# scripts/start-in-root: no display to start on, and a root the program does not start in.
expect no_display '^start-in-root: no DISPLAY' env -u DISPLAY "$source/scripts/start-in-root" "$work"
mkdir -p "$work/empty-root"
expect no_program '^start-in-root: (moravel showed no window|xwininfo is missing)' \
  "$source/scripts/with-xvfb" "$source/scripts/start-in-root" "$work/empty-root"

# scripts/snapshot outside a git checkout.
mkdir -p "$work/not-git/scripts"
cp "$source/scripts/snapshot" "$source/scripts/lib.sh" "$work/not-git/scripts/"
expect not_git '^snapshot: .* is not a git checkout' env GIT_CEILING_DIRECTORIES="$work" "$work/not-git/scripts/snapshot"
exit $status
