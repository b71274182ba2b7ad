#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# scripts/test gathers every package and locale of every step before it runs any, and stops at
# the first step that fails (a missing tool is one) without reporting success.
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
test_command=$clone/scripts/test
for tool in cmake ctest shellcheck clang-format; do stub "$tool"; done
# The later steps, in the clone, only record that they ran.
for step in check-package windows web check-fresh; do
  printf '#!/bin/sh\necho "%s $*" >>%q\n' "$step" "$calls" >"$clone/scripts/$step"
done

fresh_case "packages of several steps and a locale missing, no root" cmake wine mmdebstrap
hide sudo
as_user "$test_command"
expect "fails" failed_with_status
expect "prints one command" test "$(lines_saying "su -c")" == 1
for package in cmake wine mmdebstrap; do
  expect "installs $package, wanted by one step" installs "$package"
done
expect "and the locales" said "localedef --inputfile=ar_SA"
expect "says at once that the last step needs root" said "needs root"
expect "lints nothing" not_called shellcheck
expect "builds nothing" not_called cmake

fresh_case "nothing missing, the fresh root needs root and there is none"
printf 'ru_RU.utf8\nar_SA.utf8\n' >>"$tmp/locales"
sudo_refuses
as_user "$test_command"
expect "fails" failed_with_status
expect "says the last step needs root" said "needs root"
expect "lints nothing" not_called shellcheck

fresh_case "the first step fails"
printf 'ru_RU.utf8\nar_SA.utf8\n' >>"$tmp/locales"
stub shellcheck "exit 1"
as_caller env MORAVEL_SKIP_STEPS=fresh "$test_command"
expect "fails" failed_with_status
expect "names the step" said "step lint failed"
expect "goes no further" not_called cmake

fresh_case "a tool of the first step is missing"
printf 'ru_RU.utf8\nar_SA.utf8\n' >>"$tmp/locales"
hide shellcheck
as_caller env MORAVEL_SKIP_STEPS=fresh "$test_command"
expect "fails" failed_with_status
expect "names the step" said "step lint failed"
expect "goes no further" not_called cmake
stub shellcheck

fresh_case "a later step fails"
printf 'ru_RU.utf8\nar_SA.utf8\n' >>"$tmp/locales"
printf '#!/bin/sh\nexit 1\n' >"$clone/scripts/check-package"
as_caller env MORAVEL_SKIP_STEPS="default asan fuzz fresh" "$test_command"
expect "fails" failed_with_status
expect "names the step" said "step package failed"
expect "reports no success" lacks "every step passed"
expect "goes no further" not_called windows

fresh_case "the fresh root makes the Windows and web steps, which run here only without it"
printf 'ru_RU.utf8\nar_SA.utf8\n' >>"$tmp/locales"
sudo_works
as_caller env MORAVEL_SKIP_STEPS="lint default asan fuzz package" "$test_command"
expect "passes" test "$status" == 0
expect "runs the fresh root" called check-fresh
expect "leaves Windows to it" not_called windows
expect "leaves the web to it" not_called web
expect "says so in its times" said "windows: in the fresh root, web: in the fresh root"
: >"$calls"
as_caller env MORAVEL_SKIP_STEPS="lint default asan fuzz package fresh" "$test_command"
expect "passes without it" test "$status" == 0
expect "then builds for Windows" called windows
expect "and for the web" called web
expect "and makes no fresh root" not_called check-fresh

finish
