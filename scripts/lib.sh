# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# What the scripts share: how they fail, how a long step keeps its output, how many jobs a build
# runs (by the cores and, for the large ones, the memory) and how long a wait may last. Sourced;
# every message starts with the script's name.
# shellcheck shell=bash

# fail MESSAGE...: says what went wrong and ends the script. A script at work in several places at
# once (a root per release, say) names the one at hand in `where`.
fail() {
  echo "${0##*/}: ${where:+$where: }$*" >&2
  exit 1
}

# logged LOG WHAT COMMAND...: runs a long step, WHAT in words, with its output added to LOG; if it
# fails, shows the end of LOG and fails, saying what failed.
logged() {
  local log=$1 what=$2
  shift 2
  if ! "$@" >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    fail "$what failed (full log: $log)"
  fi
}

# The builds' and the tests' parallelism: the user's CMAKE_BUILD_PARALLEL_LEVEL and
# CTEST_PARALLEL_LEVEL where set, otherwise one job a core. MORAVEL_JOBS_BY_CORES tells the
# scripts started from here that the number is the cores', not the user's.
if [[ -z ${CMAKE_BUILD_PARALLEL_LEVEL:-} ]]; then
  export MORAVEL_JOBS_BY_CORES=1
  CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
fi
export CMAKE_BUILD_PARALLEL_LEVEL
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$CMAKE_BUILD_PARALLEL_LEVEL}

# memory_bound_jobs MEGABYTES [MEMINFO]: the jobs for a build each of whose jobs takes about
# MEGABYTES: the user's CMAKE_BUILD_PARALLEL_LEVEL where given, otherwise one a core but no more
# than the memory available now (MemAvailable of MEMINFO, /proc/meminfo) holds, and at least one.
memory_bound_jobs() {
  local need=$1 meminfo=${2:-/proc/meminfo} available jobs
  if [[ -z ${MORAVEL_JOBS_BY_CORES:-} ]]; then
    echo "$CMAKE_BUILD_PARALLEL_LEVEL"
    return
  fi
  available=$(sed -n 's/^MemAvailable: *\([0-9]*\) kB$/\1/p' "$meminfo")
  [[ $available =~ ^[0-9]+$ ]] || fail "$meminfo tells no MemAvailable"
  jobs=$((available / 1024 / need))
  ((jobs <= CMAKE_BUILD_PARALLEL_LEVEL)) || jobs=$CMAKE_BUILD_PARALLEL_LEVEL
  echo $((jobs > 0 ? jobs : 1))
}

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails
# (returns 1) when SECONDS have passed first.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# gone PID: whether the process PID has ended (wait_until 10 gone "$pid" gives it ten seconds).
gone() { ! kill -0 "$1" 2>/dev/null; }

# need_tools TOOL:PACKAGE...: fails, naming the Debian package to install, where a tool is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
  done
}

# start_xvfb WORK [ARG...]: starts Xvfb with ARG... on a display number of its own choosing, its
# log in WORK/xvfb.log; leaves its pid in xserver and its display in xdisplay. Fails, showing the
# log, when the server ends or has not started in ten seconds.
start_xvfb() {
  local work=$1
  shift
  need_tools Xvfb:xvfb
  Xvfb -displayfd 3 "$@" 3>"$work/display" 2>"$work/xvfb.log" &
  xserver=$!
  wait_until 10 eval "[[ -s $(printf %q "$work/display") ]] || gone $xserver"
  if [[ ! -s $work/display ]]; then
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
  fi
  # shellcheck disable=SC2034 # the caller's
  xdisplay=":$(head -n1 "$work/display")"
}
