# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Fetches and unpacks Debian's qt6-base source of one version, for the cross-built Qts; sourced.
# The caller sources scripts/lib.sh (fail, logged).
# shellcheck shell=bash

# A private apt configuration whose deb-src lines mirror the system's deb lines.
qt_source_lists() {
  local apt=$1 file
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
  done >"$apt/sources.list.d/moravel-src.list"
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
  done
  [[ -n $(cat "$apt"/sources.list.d/*) ]] || fail "no deb entry in /etc/apt to derive deb-src from"
}

# qt_source VERSION WORK LOG: unpacks qt6-base VERSION, Debian's patches applied, into WORK/src.
qt_source() {
  local version=$1 work=$2 log=$3
  local apt=$work/apt
  qt_source_lists "$apt"
  local apt_private=(-o DPkg::Lock::Timeout=900 -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  # A repository without sources fails here while the others update; apt-get source then says.
  apt-get "${apt_private[@]}" update >>"$log" 2>&1 ||
    echo "qt-source: some source lists did not update; see $log" >&2
  (cd "$work" && logged "$log" "fetching qt6-base $version's source" apt-get "${apt_private[@]}" source --download-only "qt6-base=$version")
  logged "$log" "unpacking qt6-base $version's source" dpkg-source -x "$work"/qt6-base_*.dsc "$work/src"
}
