#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# scripts/web pack packs the page with the source tarball of the tree it was built from, its
# uncommitted changes included, in a clone copied file by file (whose index's stat data no
# longer matches) as in one just cloned; where it cannot, it says why. The builds and the host
# tools are stand-ins.
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
stub cmake
git=(env GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 git -c user.name=Moravel -c user.email=moravel@invalid)
export GIT_CEILING_DIRECTORIES=$tmp

# The files pack takes from the tree, the module and the host tools the builds would have made.
mkdir -p "$clone/web" "$clone/assets" "$clone/build/web/web" "$clone/build/web-host/web" "$clone/build/web-host/packaging"
cp "$source_dir"/web/{sw.js,manifest.webmanifest,moravel-page.js} "$clone/web/"
cp "$source_dir"/assets/{core.png,icon.png} "$clone/assets/"
cp "$source_dir/LICENSE" "$clone/"
echo 'CMAKE_PROJECT_VERSION:STATIC=1.10' >"$clone/build/web/CMakeCache.txt"
echo 'build/' >"$clone/.gitignore"
touch "$clone/build/web/web/moravel.js" "$clone/build/web/web/moravel.wasm"
# shellcheck disable=SC2016 # the stand-ins' own arguments
printf '#!/bin/sh\nprintf "<html>\\n@VERSION@ @SOURCE@\\n</html>\\n" >"$3"\n' >"$clone/build/web-host/web/make_page"
# shellcheck disable=SC2016
printf '#!/bin/sh\ncp "$1" "$3"\n' >"$clone/build/web-host/packaging/scale_icon"
chmod 755 "$clone/build/web-host/web/make_page" "$clone/build/web-host/packaging/scale_icon"
plain=$tmp/plain
cp -r "$clone" "$plain"

"${git[@]}" -C "$clone" init -q
"${git[@]}" -C "$clone" add -A
"${git[@]}" -C "$clone" commit -q -m tree

# The source tarball inside the packed page.
source_tarball() {
  tar -xzOf "$1/build/web/moravel-1.10-web.tar.gz" ./moravel-1.10-source.tar.gz | tar -tzvf - >"$tmp/listing"
  tar -xzOf "$1/build/web/moravel-1.10-web.tar.gz" ./moravel-1.10-source.tar.gz | tar -xzOf - "moravel-1.10/$2"
}
# shellcheck disable=SC2317 # called through expect
leaves_out_untracked() { ! grep -q untracked "$tmp/listing"; }
packed() {
  expect "passes" test "$status" == 0
  expect "packs the page" test -s "$1/build/web/moravel-1.10-web.tar.gz"
}

# How the tree came, and whether it holds a change not committed.
for row in "copied file by file:unchanged" "copied file by file:changed" "cloned:changed"; do
  how=${row%:*} change=${row#*:}
  fresh_case "a tree $how, $change"
  tree=$tmp/tree
  rm -rf "$tree"
  if [[ $how == cloned ]]; then
    "${git[@]}" clone -q "$clone" "$tree"
    cp -r "$clone/build" "$tree/"
  else
    cp -r "$clone" "$tree"
  fi
  [[ $change == unchanged ]] || echo '// changed' >>"$tree/web/sw.js"
  echo 'not in git' >"$tree/web/untracked.txt"
  as_caller "$tree/scripts/web" pack
  packed "$tree"
  expect "with the tree's own files in the source" cmp -s "$tree/web/sw.js" <(source_tarball "$tree" web/sw.js)
  expect "and no file git does not track" leaves_out_untracked
  expect "leaves the clone's index as it was" test -z "$(git -C "$tree" diff --cached --name-only)"
done

fresh_case "a tree outside git"
as_caller "$plain/scripts/web" pack
expect "fails" failed_with_status
expect "says the tarball is made from a git clone, and git's reason" said "made from a git clone; git says: fatal: not a git repository"

fresh_case "a clone without a commit"
rm -rf "$plain/.git"
"${git[@]}" -C "$plain" init -q
as_caller "$plain/scripts/web" pack
expect "fails" failed_with_status
expect "says so" said "the clone has no commit"

finish
