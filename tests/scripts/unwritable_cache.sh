#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The scripts that keep things in the machine's cache stop, naming the folder, when they cannot
# write it, before fetching or building anything; check-fresh without root stops at once.
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
for tool in mmdebstrap cmake g++ Xvfb; do stub "$tool"; done
# Not even root can make a folder inside a file.
touch "$tmp/file"
unwritable=$tmp/file/cache

stopped_at_the_cache() {
  expect "fails" failed_with_status
  expect "names the folder" said "cannot write the cache folder $unwritable"
  expect "fetches nothing" not_called apt-get
  expect "builds nothing" not_called cmake
}

fresh_case "scripts/windows"
as_user env MORAVEL_CACHE="$unwritable" "$clone/scripts/windows" qt
stopped_at_the_cache

fresh_case "scripts/windows, a plain user with the machine's cache not writable"
mkdir -m 555 "$tmp/cache-ro"
unwritable=$tmp/cache-ro
as_user env MORAVEL_CACHE="$unwritable" "$clone/scripts/windows" qt
stopped_at_the_cache
unwritable=$tmp/file/cache

fresh_case "scripts/check-fresh without root"
hide sudo
as_user "$clone/scripts/check-fresh"
expect "fails" failed_with_status
expect "says it needs root" said "needs root"
expect "makes no root" not_called mmdebstrap

if ((EUID == 0)); then
  fresh_case "scripts/check-fresh"
  as_caller env MORAVEL_CACHE="$unwritable" "$clone/scripts/check-fresh"
  stopped_at_the_cache
  expect "makes no root" not_called mmdebstrap
fi

finish
