# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# What the scripts that make fresh roots of a Debian release share (scripts/check-fresh,
# scripts/check-arm64): the settings this machine needs to reach its archives, and the archives
# themselves. Sourced after scripts/packages.sh, whose release it reads.
# shellcheck shell=bash disable=SC2154 # release is packages.sh's

# root_apt_settings: prints the settings this machine needs to reach its archives (proxy, dates).
root_apt_settings() {
  apt-config dump | grep -E '^Acquire::(([a-z]+::)?Proxy|Check-Valid-Until|Check-Date|Retries) ' || true
}

# sources_of RELEASE: prints the apt sources of RELEASE from this machine's Debian archives,
# Debian's only, by the origin their Release files name; for another release under the same
# addresses and keyring, its suites named after this release's.
sources_of() {
  local archives uri suite component
  # shellcheck disable=SC2016 # apt's own fields
  archives=$(apt-get indextargets --format '$(REPO_URI) $(CODENAME) $(COMPONENT)' 'Origin: Debian' \
    'Identifier: Packages' | sort -u)
  [[ -n $archives ]] || { echo "moravel: apt knows no Debian archive on this machine to make a fresh root from" >&2; return 1; }
  while read -r uri suite component; do
    if [[ $suite == "$release" || $suite == "$release"-* ]]; then
      echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $1${suite#"$release"} $component"
    fi
  done <<<"$archives"
}

# end_root_processes ROOT: ends the processes left running in ROOT (a Wine server, an
# accessibility bus), so that its mounts can go with it.
end_root_processes() {
  local link
  [[ -n ${1:-} ]] || return 0
  for link in /proc/[0-9]*/root; do
    [[ $(readlink "$link" 2>/dev/null) == "$1" ]] && kill "$(basename "$(dirname "$link")")" 2>/dev/null
  done
  return 0
}
