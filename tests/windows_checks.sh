# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# What the release files' tests share, sourced: a work folder removed at the end; `wrong MESSAGE`,
# which reports a fault and goes on to the next check; `finish SUMMARY`, which ends the test.
# shellcheck shell=bash
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
wrong() {
  echo "${0##*/}: $*" >&2
  status=1
}
finish() {
  ((status == 0)) && echo "$1"
  exit $status
}
