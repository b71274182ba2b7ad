#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Renders the installed manual page as man does in the C locale and in UTF-8 ones: no warning in
# any, the button's Russian name where UTF-8 can show it, and the same text otherwise.
# Usage: man_page.sh MAN PAGE WORK_DIR
set -eu
man=$1 page=$2 work=$3
mkdir -p "$work"

status=0
# A fault is told, and the other renderings still made.
fault() {
  echo "man_page: $*" >&2
  status=1
}

# Without hyphenation or justification the words and their order are all that differ.
render() {
  if ! LC_ALL=$1 MANWIDTH=80 "$man" --warnings --nh --nj -l "$page" >"$work/$1.raw" 2>"$work/$1.err"; then
    fault "man -l under LC_ALL=$1 failed: $(cat "$work/$1.err")"
  elif [ -s "$work/$1.err" ]; then
    fault "man -l under LC_ALL=$1 warns: $(cat "$work/$1.err")"
  fi
  awk '{ for (i = 1; i <= NF; i++) print $i }' "$work/$1.raw" >"$work/$1.txt"
  if ! grep -qF "$2" "$work/$1.txt"; then
    fault "under LC_ALL=$1 the button is not shown as $2"
  fi
}

render C '(<<Raschet>>).'
for locale in C.UTF-8 ru_RU.UTF-8; do
  render "$locale" '(«Расчет»).'
  # The UTF-8 page with the ASCII page's spellings of its quotes, hyphens and the button.
  # shellcheck disable=SC1112 # the typographic quotes are the ones to replace
  sed 's/«/<</g; s/»/>>/g; s/Расчет/Raschet/g; s/‐/-/g; s/−/-/g; s/’/'"'"'/g; s/‘/`/g' \
    "$work/$locale.txt" >"$work/$locale.ascii"
  if ! diff -u "$work/C.txt" "$work/$locale.ascii" >"$work/$locale.diff"; then
    fault "the C locale's page has other words than the one under $locale: $(cat "$work/$locale.diff")"
  fi
done
exit $status
