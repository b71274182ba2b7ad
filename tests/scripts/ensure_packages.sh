#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# scripts/ensure-packages: without root it installs nothing and prints one command that, run as
# root, leaves nothing missing; a failed or empty install is an error.  Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
ensure=$clone/scripts/ensure-packages
request=(--locale ru_RU.UTF-8 --locale ar_SA.UTF-8 cmake pkg-a pkg-b)

# The command printed for root, as a root shell would run it.
printed_command() { sed -n "s/^  su -c '\(.*\)'\$/\1/p" <<<"$out"; }

for refusal in "no sudo" "sudo refuses"; do
  fresh_case "$refusal" pkg-a pkg-b
  if [[ $refusal == "no sudo" ]]; then hide sudo; else sudo_refuses; fi
  as_user "$ensure" "${request[@]}"
  expect "fails" failed_with_status
  expect "prints one command" test "$(lines_saying "su -c")" == 1
  expect "names both packages" said "--no-install-recommends pkg-a pkg-b &&"
  expect "waits for the dpkg lock" said "-o DPkg::Lock::Timeout=900"
  expect "generates both locales" said "localedef --inputfile=ru_RU --charmap=UTF-8 ru_RU.UTF-8 && localedef --inputfile=ar_SA --charmap=UTF-8 ar_SA.UTF-8'"
  expect "runs no apt-get itself" not_called apt-get
  expect "generates no locale itself" not_called localedef
  [[ $refusal == "sudo refuses" ]] && expect "says sudo refused" said "sudo refuses"
  command=$(printed_command)
  as_caller bash -c "$command"
  as_user "$ensure" "${request[@]}"
  expect "after the printed command nothing is missing" test "$status:$out" == "0:"
done

fresh_case "a locale asked for where the locales package is missing" locales
hide sudo
as_user "$ensure" --locale ru_RU.UTF-8 cmake
expect "installs the package localedef reads the locale from" installs locales
expect "before it generates the locale" said "locales && localedef --inputfile=ru_RU"

fresh_case "installed through sudo" pkg-a
sudo_works
as_user "$ensure" --locale ru_RU.UTF-8 pkg-a
expect "succeeds" test "$status" == 0
expect "installs through apt-get" called apt-get
expect "generates the locale" called localedef

fresh_case "apt-get fails" pkg-a
sudo_works
stub apt-get "exit 100"
as_user "$ensure" pkg-a
expect "fails" failed_with_status
expect "tried apt-get" called apt-get

fresh_case "apt-get installs nothing" pkg-a
sudo_works
stub apt-get
as_user "$ensure" pkg-a
expect "fails" failed_with_status
expect "says what is still missing" said "still missing after the install: pkg-a"

fresh_case "nothing missing"
hide sudo
printf 'ru_RU.utf8\n' >>"$tmp/locales"
as_user "$ensure" --locale ru_RU.UTF-8 cmake
expect "succeeds quietly" test "$status:$out" == "0:"
expect "runs no apt-get" not_called apt-get

finish
