#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The release files scripts/windows packs, read back: the zip's one folder and its README, the
# installer's code page and its files (the zip's, less the README), and SHA256SUMS.
# Usage: windows_release.sh RELEASE_DIR VERSION
set -euo pipefail
release=$(realpath "$1") version=$2
folder=moravel-$version zip=moravel-$version-windows-x64.zip msi=moravel-$version-windows-x64.msi
# shellcheck source=tests/windows_checks.sh
source "$(dirname "$0")/windows_checks.sh"

listed=$(cmake -E tar tf "$release/$zip" | sed 's|/$||' | LC_ALL=C sort | tr '\n' ' ')
expected=""
for file in "" /LICENSE.txt /Qt-LGPL-3.0-only.txt /Qt-source.txt /README.txt "/$folder-source.tar.gz" /moravel.exe; do
  expected+="$folder$file "
done
[[ $listed == "$expected" ]] || wrong "the zip holds '$listed', not '$expected'"

(cd "$work" && cmake -E tar xf "$release/$zip") || wrong "cannot unpack the zip"
readme=$work/$folder/README.txt
if [[ -f $readme ]]; then
  # Notepad takes a file without a BOM for the ANSI code page, and older ones want CR LF.
  [[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] || wrong "README.txt does not start with a UTF-8 BOM"
  [[ $(head -n 1 "$readme") == $'\xef\xbb\xbf'"Moravel $version "* ]] ||
    wrong "README.txt starts with '$(head -n 1 "$readme")', not with the program's name and version"
  if grep -qv $'\r$' "$readme"; then wrong "README.txt has lines not ended by CR LF"; fi
  iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || wrong "README.txt is not UTF-8"
  for words in "Moravel $version" "Установка не нужна" "не создает файлов" SmartScreen SHA256SUMS; do
    grep -qF "$words" "$readme" || wrong "README.txt does not say '$words'"
  done
fi

# The Russian texts survive only in a database of code page 1251.
[[ $(msiinfo export "$release/$msi" _ForceCodepage | tr -d '\r' | sed -n 's/\t_ForceCodepage$//p') == 1251 ]] ||
  wrong "the installer's code page is not 1251"
LC_ALL=C.UTF-8 msiinfo export "$release/$msi" Property | grep -q $'^ARPCOMMENTS\t.*трансформатора' ||
  wrong "the installer's ARPCOMMENTS lost its Russian text"
msiextract -C "$work/msi" "$release/$msi" >"$work/msi.list" || wrong "cannot unpack the installer"
installed=$(find "$work/msi" -name moravel.exe -printf '%h')
for file in "$work/$folder"/*; do
  name=${file##*/}
  [[ $name == README.txt ]] && continue
  cmp -s "$file" "$installed/$name" || wrong "the installer's $name is not the zip's"
done
[[ $(find "$installed" -type f | wc -l) == $(($(find "$work/$folder" -type f | wc -l) - 1)) ]] ||
  wrong "the installer holds other files than the zip: $(ls "$installed")"

[[ $(sed 's/^[0-9a-f]\{64\}  //' "$release/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ') == "$msi $zip " ]] ||
  wrong "SHA256SUMS names '$(cut -c67- "$release/SHA256SUMS" | tr '\n' ' ')', not the installer and the zip"
(cd "$release" && sha256sum --quiet -c SHA256SUMS) || wrong "SHA256SUMS does not match the files"
finish "zip in one folder with its README, installer of the same files in code page 1251, SHA256SUMS right"
