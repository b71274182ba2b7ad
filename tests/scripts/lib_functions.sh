#!/usr/bin/env bash
# shellcheck disable=SC2016,SC2317 # the scripts' bodies expand as they run; expect runs the checks
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# scripts/lib.sh's own functions, each in a script of its own that sources it: fail, logged (two
# steps sharing one log, a failing step), the parallelism, wait_until (met, never met, arguments
# with spaces), gone, need_tools and start_xvfb (started, and a server that ends at once).
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
log=$tmp/steps.log

# in_script NAME BODY: BODY (bash) run as the script NAME after sourcing the library; its
# standard output goes to $out, its standard error to $err, its status to $status.
in_script() {
  printf '#!/bin/bash\nsource %q\n%s\n' "$clone/scripts/lib.sh" "$2" >"$tmp/$1"
  chmod 755 "$tmp/$1"
  status=0
  out=$(env -i PATH="$bin" HOME="$tmp/home" "${environment[@]}" "$tmp/$1" 2>"$tmp/stderr") || status=$?
  err=$(<"$tmp/stderr")
}
environment=()
said_on_stderr() { grep -qxF -- "$1" <<<"$err"; }
no_stdout() { [[ -z $out ]]; }
status_is() { ((status == $1)); }
log_holds() { grep -qxF -- "$1" "$log"; }

fresh_case "fail ends the script, naming it"
in_script step 'fail "the disk is full"; echo "went on"'
expect "says so on standard error" said_on_stderr "step: the disk is full"
expect "ends with status 1" status_is 1
expect "goes no further" no_stdout

fresh_case "fail names the place at hand"
in_script step 'where=trixie fail "no root"'
expect "after the script's name" said_on_stderr "step: trixie: no root"

fresh_case "two logged steps share one log"
echo "before both" >"$log"
in_script steps "logged $(printf %q "$log") 'the first step' echo one
logged $(printf %q "$log") 'the second step' sh -c 'echo two; echo warned >&2'"
expect "passes" status_is 0
expect "keeps what the log held" log_holds "before both"
expect "keeps the first step's output" log_holds "one"
expect "adds the second's output and its errors" log_holds "two"
expect "and its errors" log_holds "warned"
expect "shows neither while they pass" no_stdout

fresh_case "a logged step fails"
: >"$log"
in_script steps "logged $(printf %q "$log") 'building the thing' sh -c 'echo compiling; echo broken >&2; exit 3'; echo went on"
expect "ends with status 1" status_is 1
expect "names the step and the log" said_on_stderr "steps: building the thing failed (full log: $log)"
expect "shows the log's end on standard error" said_on_stderr "broken"
expect "with the step's output" said_on_stderr "compiling"
expect "leaves standard output alone" no_stdout

fresh_case "the parallelism, one job a core"
in_script jobs 'echo "$CMAKE_BUILD_PARALLEL_LEVEL $CTEST_PARALLEL_LEVEL"'
expect "both the cores" test "$out" == "$(nproc) $(nproc)"

fresh_case "the parallelism the user chose"
environment=(CMAKE_BUILD_PARALLEL_LEVEL=3)
in_script jobs 'echo "$CMAKE_BUILD_PARALLEL_LEVEL $CTEST_PARALLEL_LEVEL"'
expect "the build's, and the tests' after it" test "$out" == "3 3"
environment=(CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2)
in_script jobs 'echo "$CMAKE_BUILD_PARALLEL_LEVEL $CTEST_PARALLEL_LEVEL"'
expect "each its own" test "$out" == "3 2"
environment=()

fresh_case "wait_until, met in time"
# The command succeeds on its third run.
in_script waits "n=0; wait_until 5 eval '((++n >= 3))' && echo \"met after \$n\""
expect "succeeds" status_is 0
expect "once the command does" test "$out" == "met after 3"

fresh_case "wait_until, never met"
in_script waits 'start=$SECONDS; wait_until 1 false; echo "status $? after $((SECONDS - start)) s"'
expect "fails once the deadline passes" test "$out" == "status 1 after 1 s" -o "$out" == "status 1 after 2 s"

fresh_case "wait_until, arguments with spaces"
mkdir "$tmp/a b"
in_script waits "cd $(printf %q "$tmp") && wait_until 1 test -d 'a b' && echo found"
expect "passes them as they are" test "$out" == "found"

fresh_case "gone, a process that ended and one that runs"
in_script waits 'sleep 30 & running=$!; true & ended=$!; wait "$ended"
gone "$ended" && echo "ended gone"; gone "$running" || echo "running not gone"; kill "$running"'
expect "tells them apart" test "$out" == $'ended gone\nrunning not gone'

fresh_case "need_tools, a tool missing"
hide xauth
in_script needs 'need_tools sh:dash xauth:xauth; echo went on'
expect "fails" status_is 1
expect "names the Debian package" said_on_stderr "needs: xauth is missing: install the Debian package xauth"
expect "goes no further" no_stdout
stub xauth

fresh_case "need_tools, every tool there"
in_script needs 'need_tools sh:dash env:coreutils && echo all there'
expect "passes" test "$out" == "all there"

fresh_case "start_xvfb"
in_script server "work=\$(mktemp -d); start_xvfb \"\$work\" -screen 0 320x200x24 -nolisten tcp
DISPLAY=\$xdisplay xdpyinfo | grep -q 'dimensions: *320x200 ' && echo \"up on \$xdisplay\"; kill \$xserver; rm -rf \"\$work\""
expect "starts a server on the display it names" grep -qx 'up on :[0-9]*' <<<"$out"

fresh_case "start_xvfb, a server that ends at once"
stub Xvfb 'echo "Xvfb: cannot open the log" >&2; exit 1'
in_script server 'work=$(mktemp -d); start=$SECONDS; trap "echo after \$((SECONDS - start)) s; rm -rf $work" EXIT; start_xvfb "$work"'
expect "fails" status_is 1
expect "says so" said_on_stderr "server: Xvfb did not start"
expect "shows its log" said_on_stderr "Xvfb: cannot open the log"
expect "without waiting out the deadline" test "$out" == "after 0 s" -o "$out" == "after 1 s"

finish
