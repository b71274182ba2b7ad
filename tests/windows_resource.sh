#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Compiles the Windows resource script with MinGW's windres, reads the result back and checks
# the version record, the icon and the manifest in it. Given an executable, checks the same in
# the executable's own resources, expects exactly the script's resources there, and reads its
# icon group and manifest back with icoutils' wrestool.
# Usage: windows_resource.sh WINDRES CXX RC_FILE MANIFEST WORK_DIR VERSION COPYRIGHT VENDOR [EXE]
set -euo pipefail
windres=$1 cxx=$2 rc=$3 manifest=$4 work=$5 version=$6 copyright=$7 vendor=$8 exe=${9:-}

need() { command -v "$1" >/dev/null || { echo "windows_resource: $1 is missing (Debian package $2)" >&2; exit 1; }; }
need xmllint libxml2-utils
[[ -z $exe ]] || need wrestool icoutils

mkdir -p "$work"
# Debian's windres runs the MinGW gcc to preprocess; the host compiler's preprocessor does as well.
"$windres" --preprocessor="$cxx" --preprocessor-arg=-E --preprocessor-arg=-xc \
  --preprocessor-arg=-DRC_INVOKED -i "$rc" -O res -o "$work/moravel.res"
"$windres" -J res -i "$work/moravel.res" -O rc -o "$work/moravel.decompiled.rc"

IFS=. read -r major minor patch tweak <<<"$version"
numbers="${major:-0}, ${minor:-0}, ${patch:-0}, ${tweak:-0}"

status=0
differs() {
  echo "windows_resource: $*" >&2
  status=1
}

# The version record and the kinds of resource, as windres writes them back.
expect_in() {
  local file=$1 line
  shift
  for line; do
    grep -qF -- "$line" "$file" || differs "$file lacks: $line"
  done
}
record=(
  "FILEVERSION $numbers"
  "PRODUCTVERSION $numbers"
  "VALUE \"FileVersion\", \"$version\""
  "VALUE \"ProductVersion\", \"$version\""
  "VALUE \"CompanyName\", \"$vendor\""
  # The sign © in the octal escape windres writes; the wrong code page garbles it.
  "VALUE \"LegalCopyright\", L\"\\251 $copyright, GNU GPL 3 or later\""
  "VALUE \"ProductName\", \"Moravel\""
  "VALUE \"OriginalFilename\", \"moravel.exe\""
  # "Расчет" read as UTF-8.
  'VALUE "FileDescription", L"\x0420\x0430\x0441\x0447\x0435\x0442 '
  "1 14 /* RT_GROUP_ICON */"
  "1 24 /* RT_MANIFEST */"
)
expect_in "$work/moravel.decompiled.rc" "${record[@]}"

# The manifest's settings, each by its path of namespace:element steps and, for an attribute, @name.
# Windows ignores a setting in another namespace or place, so both are part of what is checked.
declare -A namespaces=(
  [v1]=urn:schemas-microsoft-com:asm.v1
  [v3]=urn:schemas-microsoft-com:asm.v3
  [compat]=urn:schemas-microsoft-com:compatibility.v1
  [s2005]=http://schemas.microsoft.com/SMI/2005/WindowsSettings
  [s2016]=http://schemas.microsoft.com/SMI/2016/WindowsSettings
  [s2019]=http://schemas.microsoft.com/SMI/2019/WindowsSettings
)
dots="${major:-0}.${minor:-0}.${patch:-0}.${tweak:-0}"
settings=(
  "v1:assembly/v1:assemblyIdentity/@version=$dots"
  "v1:assembly/v1:assemblyIdentity/@processorArchitecture=amd64"
  # Windows 10 and 11 share this id.
  "v1:assembly/compat:compatibility/compat:application/compat:supportedOS/@Id={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
  "v1:assembly/v3:application/v3:windowsSettings/s2016:dpiAwareness=PerMonitorV2"
  "v1:assembly/v3:application/v3:windowsSettings/s2005:dpiAware=true/pm"
  "v1:assembly/v3:application/v3:windowsSettings/s2019:activeCodePage=UTF-8"
  "v1:assembly/v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel/@level=asInvoker"
  "v1:assembly/v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel/@uiAccess=false"
)
check_manifest() {
  local file=$1 setting path expected xpath step attribute
  xmllint --noout "$file" || { differs "$file is not well-formed XML"; return; }
  for setting in "${settings[@]}"; do
    path=${setting%%=*} expected=${setting#*=} xpath='' attribute=''
    [[ $path == */@* ]] && attribute=/${path##*/} path=${path%/@*}
    IFS=/ read -ra steps <<<"$path"
    for step in "${steps[@]}"; do
      xpath+="/*[local-name()='${step#*:}' and namespace-uri()='${namespaces[${step%%:*}]}']"
    done
    local found
    found=$(xmllint --xpath "string($xpath$attribute)" "$file")
    [[ $found == "$expected" ]] || differs "$file: $setting, found '${found}'"
  done
}
check_manifest "$manifest"

# Reads COUNT little-endian bytes at OFFSET of FILE as a number.
number_at() { od -An -tu"$3" -j "$2" -N "$3" "$1" | tr -d ' '; }

if [[ -n $exe ]]; then
  "$windres" -J coff -i "$exe" -O rc -o "$work/exe.decompiled.rc"
  expect_in "$work/exe.decompiled.rc" "${record[@]}"
  # The linker drops the 16-bit memory flags; the data must be the same to the byte.
  for file in moravel exe; do
    sed 's/ MOVEABLE\| PURE\| PRELOAD\| DISCARDABLE//g' "$work/$file.decompiled.rc" >"$work/$file.compared.rc"
  done
  if ! diff -u "$work/moravel.compared.rc" "$work/exe.compared.rc" >"$work/exe.diff"; then
    head -n 40 "$work/exe.diff" >&2
    differs "the resources in $exe differ from those of $rc"
  fi

  wrestool -x --raw -t 24 -n 1 -o "$work/exe.manifest" "$exe"
  cmp -s "$manifest" "$work/exe.manifest" || differs "the manifest in $exe is not $manifest"
  check_manifest "$work/exe.manifest"

  # The icon group as Explorer reads it: each size once, drawn as a bitmap, the 256 as a PNG.
  wrestool -x -t 14 -n 1 -o "$work/exe.ico" "$exe"
  group=
  for ((entry = 0; entry < $(number_at "$work/exe.ico" 4 2); entry++)); do
    side=$(number_at "$work/exe.ico" $((6 + 16 * entry)) 1)
    offset=$(number_at "$work/exe.ico" $((6 + 16 * entry + 12)) 4)
    if [[ $(od -An -c -j "$offset" -N 4 "$work/exe.ico" | tr -d ' ') == 211PNG ]]; then
      kind=png
    elif [[ $(number_at "$work/exe.ico" "$offset" 4) == 40 ]]; then
      kind=bitmap
    else
      kind=unknown
    fi
    group+="$((side == 0 ? 256 : side)):$kind "
  done
  expected="16:bitmap 20:bitmap 24:bitmap 32:bitmap 40:bitmap 48:bitmap 64:bitmap 256:png "
  [[ $group == "$expected" ]] || differs "the icon group of $exe holds $group instead of $expected"
fi
exit $status
