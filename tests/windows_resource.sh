#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Compiles the Windows resource script with MinGW's windres, reads the result back and checks
# the version record and the icon in it.
# Usage: windows_resource.sh WINDRES CXX RC_FILE WORK_DIR VERSION
set -eu
windres=$1 cxx=$2 rc=$3 work=$4 version=$5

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
exit $status
