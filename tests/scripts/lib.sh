# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Shared by the scripts' tests: the scripts copied into a throw-away clone, a PATH of the machine's
# tools in which a test replaces or removes some (the stand-ins record their calls), and a plain
# user to run as (the caller, or nobody when the caller is root).
# shellcheck shell=bash
set -euo pipefail
source_dir=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 777 "$tmp"
clone=$tmp/clone
bin=$tmp/bin
calls=$tmp/calls
mkdir -p "$clone" "$bin" "$tmp/home"
cp -r "$source_dir/scripts" "$source_dir/cmake" "$clone/"
chmod -R a+rwX "$clone" "$tmp/home"
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
  for tool in "$dir"/*; do
    if [[ -e $tool && ! -e $bin/${tool##*/} ]]; then ln -s "$tool" "$bin/"; fi
  done
done
failed=0

# Before each case: no call recorded, and the packages and locales the machine lacks.
fresh_case() {
  case_name=$1
  : >"$calls"
  printf '%s\n' "${@:2}" | grep . >"$tmp/missing" || true
  printf 'C\nC.utf8\nPOSIX\n' >"$tmp/locales"
  chmod 666 "$calls" "$tmp/missing" "$tmp/locales"
}

# stub NAME [BODY]: NAME on PATH records its arguments, then runs BODY (bash).
stub() {
  rm -f "$bin/$1"
  printf '#!/bin/bash\necho "%s $*" >>%q\n%s\n' "$1" "$calls" "${2:-}" >"$bin/$1"
  chmod 755 "$bin/$1"
}
hide() { rm -f "$bin/$1"; }

# dpkg-query and locale answer from the case's lists; apt-get and localedef, as root, fill them.
stub dpkg-query "[[ \$* == *Version* ]] && { echo 6.4.2+dfsg-10; exit; }
grep -qxF \"\${!#}\" $tmp/missing && exit 1; printf 'install ok installed'"
stub locale "cat $tmp/locales"
stub apt-get "if [[ \$* == *' install '* ]]; then for p; do sed -i \"/^\$p\\\$/d\" $tmp/missing; done; fi"
stub localedef "name=\${!#}; echo \"\${name%%.*}.utf8\" >>$tmp/locales"
sudo_refuses() { stub sudo 'echo "sudo: a password is required" >&2; exit 1'; }
# shellcheck disable=SC2016 # the stand-in's own arguments
sudo_works() { stub sudo '[[ $1 == -n ]] && shift; exec "$@"'; }

# Runs a command as a plain user with this PATH and nothing else of the caller's environment
# (which may hold MORAVEL_ variables or a display); its output goes to $out, its status to $status.
as_user() {
  local user=()
  ((EUID == 0)) && user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  status=0
  out=$("${user[@]}" env -i PATH="$bin" HOME="$tmp/home" "$@" 2>&1) || status=$?
}
as_caller() {
  status=0
  out=$(env -i PATH="$bin" HOME="$tmp/home" "$@" 2>&1) || status=$?
}

# expect WHAT TEST...: the case fails, saying what, unless the test (a command) succeeds.
expect() {
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL ($case_name): $what; status $status, output:" >&2
    printf '  | %s\n' "${out//$'\n'/$'\n'  | }" >&2
    echo "  calls: $(tr '\n' ';' <"$calls")" >&2
    failed=1
  fi
}
failed_with_status() { ((status != 0)); }
said() { grep -qF -- "$1" <<<"$out"; }
lacks() { ! said "$1"; }
# The printed command for root installs the package.
installs() { [[ " $(grep '^  su -c' <<<"$out") " == *" $1 "* ]]; }
called() { grep -q "^$1 " "$calls"; }
not_called() { ! called "$1"; }
lacks_call() { ! grep -qF -- "$1" "$calls"; }
lines_saying() { grep -cF -- "$1" <<<"$out" || true; }
finish() { exit "$failed"; }
