#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# A large build runs one job a core only while the memory available holds them all; a number of
# jobs the user gave wins, also in a script that another one started.
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
stub nproc "echo 15"
meminfo=$tmp/meminfo

# case|CMAKE_BUILD_PARALLEL_LEVEL given|MemAvailable in kB|MB a job|nested|jobs expected
cases=(
  "the cores bound it||24117248|800||15"
  "the memory bounds it||6291456|800||7"
  "less than one job's memory||409600|800||1"
  "the user's number wins over the memory|4|409600|800||4"
  "the user's number wins over the cores|20|24117248|800||20"
  "a script started by another still bounds by the memory||6291456|800|nested|7"
  "and still takes the user's number|4|409600|800|nested|4"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name given available need nested expected <<<"$row"
  fresh_case "$name"
  printf 'MemTotal:       24117248 kB\nMemFree:          102400 kB\nMemAvailable:   %s kB\n' "$available" >"$meminfo"
  ask="source $(printf %q "$clone/scripts/lib.sh"); memory_bound_jobs $need $(printf %q "$meminfo")"
  [[ -z $nested ]] || ask="source $(printf %q "$clone/scripts/lib.sh"); bash -c $(printf %q "$ask")"
  as_caller env ${given:+CMAKE_BUILD_PARALLEL_LEVEL=$given} bash -c "$ask"
  expect "$expected jobs" test "$out" == "$expected"
done

fresh_case "a meminfo without MemAvailable"
printf 'MemTotal:       24117248 kB\n' >"$meminfo"
as_caller bash -c "source $(printf %q "$clone/scripts/lib.sh"); memory_bound_jobs 800 $(printf %q "$meminfo")"
expect "fails" failed_with_status
expect "says what it lacks" said "tells no MemAvailable"

finish
