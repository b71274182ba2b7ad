#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Compiles the Windows resource script with MinGW's windres, reads the result back and checks
# the version record and the icon in it. Given an executable, also expects it to carry exactly
# these resources.
# Usage: windows_resource.sh WINDRES CXX RC_FILE WORK_DIR VERSION [EXE]
set -eu
windres=$1 cxx=$2 rc=$3 work=$4 version=$5 exe=${6:-}

mkdir -p "$work"
# Debian's windres runs the MinGW gcc to preprocess; the host compiler's preprocessor does as well.
"$windres" --preprocessor="$cxx" --preprocessor-arg=-E --preprocessor-arg=-xc \
  --preprocessor-arg=-DRC_INVOKED -i "$rc" -O res -o "$work/moravel.res"
"$windres" -J res -i "$work/moravel.res" -O rc -o "$work/moravel.decompiled.rc"

IFS=. read -r major minor patch tweak <<EOV
$version
EOV
numbers="${major:-0}, ${minor:-0}, ${patch:-0}, ${tweak:-0}"

status=0
expect() {
  if ! grep -qF -- "$1" "$work/moravel.decompiled.rc"; then
    echo "windows_resource: the compiled resource lacks: $1" >&2
    status=1
  fi
}
expect "FILEVERSION $numbers"
expect "PRODUCTVERSION $numbers"
expect "VALUE \"FileVersion\", \"$version\""
expect "VALUE \"ProductVersion\", \"$version\""
# "Расчет" read as UTF-8: a wrong code page garbles it.
expect 'VALUE "FileDescription", L"\x0420\x0430\x0441\x0447\x0435\x0442 '
expect "RT_GROUP_ICON"
expect "RT_ICON"

if [ -n "$exe" ]; then
  "$windres" -J coff -i "$exe" -O rc -o "$work/exe.decompiled.rc"
  # The linker drops the 16-bit memory flags; the data must be the same to the byte.
  for file in moravel exe; do
    sed 's/ MOVEABLE\| PURE\| PRELOAD\| DISCARDABLE//g' "$work/$file.decompiled.rc" >"$work/$file.compared.rc"
  done
  if ! diff -u "$work/moravel.compared.rc" "$work/exe.compared.rc" >"$work/exe.diff"; then
    head -n 40 "$work/exe.diff" >&2
    echo "windows_resource: the resources in $exe differ from those of $rc" >&2
    status=1
  fi
fi
exit $status
