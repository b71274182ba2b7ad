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
for step in check-package windows web check-arm64 check-fresh; do
  printf '#!/bin/sh\necho "%s $*" >>%q\n' "$step" "$calls" >"$clone/scripts/$step"
done

# Every locale the steps want (the form's suites', the page's in WebKit), there already.
locales_present() { printf '%s\n' ru_RU.utf8 ar_SA.utf8 en_US.utf8 >>"$tmp/locales"; }

fresh_case "packages of several steps and a locale missing, no root" cmake wine mmdebstrap
hide sudo
as_user "$test_command"
expect "fails" failed_with_status
expect "prints one command" test "$(lines_saying "su -c")" == 1
for package in cmake wine mmdebstrap; do
  expect "installs $package, wanted by one step" installs "$package"
done
expect "and the locales" said "localedef --inputfile=ar_SA"
expect "the page's too" said "localedef --inputfile=en_US"
expect "says at once that the last step needs root" said "needs root"
expect "lints nothing" not_called shellcheck
expect "builds nothing" not_called cmake

fresh_case "nothing missing, the fresh root needs root and there is none"
locales_present
sudo_refuses
as_user "$test_command"
expect "fails" failed_with_status
expect "says the last step needs root" said "needs root"
expect "lints nothing" not_called shellcheck

fresh_case "the first step fails"
locales_present
stub shellcheck "exit 1"
as_caller env MORAVEL_SKIP_STEPS=fresh "$test_command"
expect "fails" failed_with_status
expect "names the step" said "step lint failed"
expect "goes no further" not_called cmake

fresh_case "a tool of the first step is missing"
locales_present
hide shellcheck
as_caller env MORAVEL_SKIP_STEPS=fresh "$test_command"
expect "fails" failed_with_status
expect "names the step" said "step lint failed"
expect "goes no further" not_called cmake
stub shellcheck

fresh_case "a later step fails"
locales_present
printf '#!/bin/sh\nexit 1\n' >"$clone/scripts/check-package"
as_caller env MORAVEL_SKIP_STEPS="default asan fuzz fresh" "$test_command"
expect "fails" failed_with_status
expect "names the step" said "step package failed"
expect "reports no success" lacks "every step passed"
expect "goes no further" not_called windows

fresh_case "every step runs here, Windows and web too, and last the fresh roots, their bases made meanwhile"
locales_present
sudo_works
as_caller env MORAVEL_SKIP_STEPS="lint default asan fuzz package" "$test_command"
expect "passes" test "$status" == 0
expect "builds for Windows" called windows
expect "and for the web" called web
last_call() { grep -n -- "$1" "$calls" | tail -n1 | cut -d: -f1; }
expect "makes the fresh roots' bases meanwhile" test -n "$(last_call '^check-fresh --bases$')"
# The fresh step, which has no arguments, comes after the others.
expect "runs the fresh roots after them" test "$(last_call '^check-fresh $')" -gt "$(last_call '^web ')"
expect "and the arm64 package before them" test "$(last_call '^check-fresh $')" -gt "$(last_call '^check-arm64 ')"
: >"$calls"
as_caller env MORAVEL_SKIP_STEPS="lint default asan fuzz package fresh" "$test_command"
expect "passes without them" test "$status" == 0
expect "then makes no fresh root nor base" not_called check-fresh

# What depends on the architecture is named by dpkg-architecture (DEB_HOST_ARCH stands in for
# another machine's answer).
fresh_case "on arm64 the steps that cannot apply are left out, each saying why"
locales_present
sudo_works
as_caller env DEB_HOST_ARCH=arm64 MORAVEL_SKIP_STEPS="lint default asan fuzz package" "$test_command"
expect "passes" test "$status" == 0
expect "says Wine cannot run the Windows build there" said "step windows left out on arm64: Debian's Wine for arm64"
expect "builds nothing for Windows" not_called windows
expect "says the package step is the arm64 build there" said "step arm64 left out on arm64: the package step"
expect "cross-builds nothing" not_called check-arm64
expect "runs the rest" called web
expect "lists them as left out" said "windows: left out on arm64"

fresh_case "an architecture the scripts do not know"
locales_present
as_caller env DEB_HOST_ARCH=riscv64 MORAVEL_SKIP_STEPS=fresh "$test_command"
expect "fails" failed_with_status
expect "names it" said "the scripts know amd64 and arm64, not 'riscv64'"
expect "lints nothing" not_called shellcheck

fresh_case "a word in the list that only begins with a step's name"
locales_present
printf '#!/bin/sh\necho "check-package $*" >>%q\n' "$calls" >"$clone/scripts/check-package"
as_caller env MORAVEL_SKIP_STEPS="lint default asan fuzz packages windowsxp fresh" "$test_command"
expect "leaves the step in" called check-package
expect "and the other" called windows

fresh_case "a user's build parallelism is kept, and one job a core without it"
locales_present
# shellcheck disable=SC2016 # the stand-in's own environment
stub cmake 'echo "cmake jobs=$CMAKE_BUILD_PARALLEL_LEVEL tests=$CTEST_PARALLEL_LEVEL" >>'"$calls"
only_default=(env MORAVEL_SKIP_STEPS="lint asan fuzz package windows web fresh")
as_caller "${only_default[@]}" CMAKE_BUILD_PARALLEL_LEVEL=3 "$test_command"
expect "builds with the user's 3 jobs, and tests with as many" grep -qxF "cmake jobs=3 tests=3" "$calls"
: >"$calls"
as_caller "${only_default[@]}" "$test_command"
expect "builds with one job a core" grep -qxF "cmake jobs=$(nproc) tests=$(nproc)" "$calls"
stub cmake

# check-fresh itself, with stand-ins for what makes and enters a root: a root of each release,
# from this machine's Debian archives, and in each the README's commands. The root of the
# machine's own release re-runs only what proves the install, the other release's all but this.
if ((EUID == 0)); then
  # shellcheck source=scripts/packages.sh # for the releases the scripts know, and this one
  source "$clone/scripts/packages.sh"
  rm -f "$clone/scripts/check-fresh"
  cp "$source_dir/scripts/check-fresh" "$clone/scripts/"
  printf '#!/bin/sh\nDISPLAY=:99 exec "$@"\n' >"$clone/scripts/with-xvfb"
  stub apt-get "[[ \$1 == indextargets ]] && printf '%s\n' 'http://archive.invalid/debian/ $release main' \\
    'http://archive.invalid/debian/ $release-updates main' 'http://archive.invalid/debian/ sid main' \\
    'http://archive.invalid/security/ $release-security main'"
  stub mmdebstrap "cat \"\${!#}\" >>$calls; mkdir -p $tmp/base/etc; tar -C $tmp/base -cf \"\${@: -2:1}\" ."
  # shellcheck disable=SC2016 # the stand-in's own arguments
  stub git '[[ $1 != clone ]] || mkdir -p "${!#}"'
  stub unshare 'shift 3; exec "$@"'
  stub mount
  # shellcheck disable=SC2016 # the stand-in's own environment
  stub xwininfo '[[ -n ${no_window:-} ]] || echo '"'0x1 \"moravel\": (\"moravel\" \"moravel\")'"
  # In the root: as many packages before the commands as after them; scripts/run without a
  # display says so, with one it keeps running; scripts/test as a plain user gives the command
  # for root, as root it passes unless told to fail in the release's root.
  stub chroot "case \$* in
    *'dpkg-query -W') seq 500 ;;
    *DISPLAY=*) [[ -n \${no_window:-} ]] && exit 1; exec sleep 30 ;;
    *'scripts/run') echo 'moravel: no display to open the window on' >&2; exit 1 ;;
    *--userspec*) echo \"  su -c 'apt-get install -y clang'\" >&2; exit 1 ;;
    */\"\${failing_in:-none}\"/root*'scripts/test') exit 1 ;;
    *'scripts/test') echo 'test: every step passed' ;;
  esac"
  fresh_roots() {
    fresh_case "check-fresh, MORAVEL_SKIP_STEPS='$1', failing in '$2'"
    as_caller env MORAVEL_CACHE="$tmp/cache" MORAVEL_SKIP_STEPS="$1" failing_in="$2" "$clone/scripts/check-fresh"
  }
  # in_root RELEASE PATTERN: the command run as root in the release's root matches.
  # shellcheck disable=SC2317 # called by expect
  in_root() { grep -q "^chroot $clone/build/fresh/$1/root .*$2" "$calls"; }
  for other in "${releases[@]}"; do
    [[ $other == "$release" ]] || break
  done

  fresh_roots "" ""
  expect "passes" test "$status" == 0
  for name in "${releases[@]}"; do
    expect "derives $name's suites from this machine's archives" \
      grep -qxF "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://archive.invalid/security/ $name-security main" "$calls"
    expect "runs scripts/run in the root of $name" in_root "$name" "scripts/run"
    expect "then the command for root" in_root "$name" "sh -c apt-get install -y clang"
  done
  expect "leaves out the archives of other releases" lacks_call " sid "
  expect "re-runs only lint and default on $release" \
    in_root "$release" "MORAVEL_SKIP_STEPS=asan fuzz package windows web arm64 fresh bash .*scripts/test"
  expect "runs all steps but this one and arm64 on $other" \
    in_root "$other" "MORAVEL_SKIP_STEPS=arm64 fresh bash .*scripts/test"

  fresh_roots "web" ""
  expect "passes" test "$status" == 0
  for name in "${releases[@]}"; do
    expect "leaves out the caller's skipped steps on $name too" in_root "$name" "MORAVEL_SKIP_STEPS=.* web bash"
  done

  fresh_roots "" "$other"
  expect "fails" failed_with_status
  expect "names the release and its log" said "check-fresh: $other: scripts/test failed (log: $clone/build/fresh/$other/test.log)"
  expect "after the root of $release" in_root "$release" "scripts/test"

  fresh_case "check-fresh, scripts/run ends showing no window"
  as_caller env MORAVEL_CACHE="$tmp/cache" no_window=yes "$clone/scripts/check-fresh"
  expect "fails" failed_with_status
  # At once: well within the 20 minutes it would wait for a window, however busy the machine.
  expect "says so at once" grep -qE "check-fresh: $release: scripts/run showed no window in [0-9] s" <<<"$out"
fi

finish
