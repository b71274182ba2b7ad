#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On the X server of scripts/windows test, in a fresh Wine prefix under the Russian locale: puts
# the MSI over copies of it in older and newer versions, which it must replace or leave alone;
# installs it silently, checks the program's files, its Start-menu shortcut (whose program must
# start, show its window and compute as smoke_wine wants it, against FORM_TEXTS) and its entry
# under Apps; installs a rebuilt package over it, which must replace it; uninstalls silently and
# expects nothing of it left on the disk or in the registry.
# Usage: windows_msi.sh SMOKE_WINE X11_WINDOW_CHECK WINE FORM_TEXTS MSI REBUILT_MSI VERSION PUBLISHER
#        DESCRIPTION
set -euo pipefail
smoke=$1 check=$2 wine=$3 form_texts=$4 msi=$(realpath "$5") rebuilt=$(realpath "$6") version=$7 publisher=$8
description=$9

# shellcheck source=tests/windows_checks.sh
source "$(dirname "$0")/windows_checks.sh"
MORAVEL_WINE_DIR=$work
# Where Wine's menu builder would mirror the shortcut for the desktop, which scripts/wine forbids.
export XDG_DATA_HOME=$MORAVEL_WINE_DIR/data XDG_CONFIG_HOME=$MORAVEL_WINE_DIR/config
export MORAVEL_WINE_DIR LC_ALL=ru_RU.UTF-8
prefix=$MORAVEL_WINE_DIR/$LC_ALL
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
windows_path() { echo "Z:${1//\//\\}"; }
unix_path() { local path=${1#[A-Za-z]:\\}; echo "$prefix/drive_c/${path//\\//}"; }
msiexec() { "$wine" msiexec "$@" >/dev/null 2>&1 || wrong "msiexec $* ended with status $?"; }

# The product codes of the entries under Apps named Moravel (Wine 10 lists them on stderr).
entries() { "$wine" uninstaller --list 2>&1 | tr -d '\r' | sed -n 's/^\({[0-9A-F-]*}\)|||Moravel$/\1/p'; }
# REG export of one key, in UTF-8; nothing when the key is not there.
key() {
  local file=$work/key.reg
  rm -f "$file"
  "$wine" reg export "$1" "$(windows_path "$file")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
}
# A per-user package's entry is under the user's key on Windows, under the machine's in Wine.
entry() {
  local root
  for root in HKCU HKLM; do
    key "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"
  done
}
value() { sed -n "s/^\"$1\"=\(dword:\)\?\"\?\([^\"]*\)\"\?$/\2/p" <<<"$2"; }
# Windows Installer's registry keys name a GUID with its hex digits in another order.
# The first three groups are written backwards, then each pair of the rest swapped.
packed() {
  local hex=${1//[\{\}-]/} out='' i
  for i in 7 6 5 4 3 2 1 0 11 10 9 8 15 14 13 12; do out+=${hex:i:1}; done
  for ((i = 16; i < 32; i += 2)); do out+=${hex:i+1:1}${hex:i:1}; done
  echo "$out"
}

# The prefix as it is before the package: what it adds must all go again.
"$wine" cmd /c exit >/dev/null 2>&1 || { echo "windows_msi: cannot make the Wine prefix" >&2; exit 1; }
WINEPREFIX=$prefix wineserver -w
files_before=$(cd "$prefix/drive_c" && find . | LC_ALL=C sort)
upgrade_code=$(msiinfo export "$msi" Property | sed -n 's/^UpgradeCode\t\(.*\)\r$/\1/p')
seen_codes=()

# The release's package made into one of another version, with codes of its own.
guid() { tr a-f A-F </proc/sys/kernel/random/uuid; }
variant() {
  local copy=$work/moravel-$1.msi template
  template=$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')
  cp "$msi" "$copy"
  msibuild "$copy" -q "UPDATE \`Property\` SET \`Value\` = '$1' WHERE \`Property\` = 'ProductVersion'" \
    -q "UPDATE \`Property\` SET \`Value\` = '{$(guid)}' WHERE \`Property\` = 'ProductCode'" \
    -s "Moravel $1" "$publisher" "$template" "{$(guid)}" || wrong "cannot make a package of version $1"
  echo "$copy"
}
# Installed first, a package of each version; then the release's: which version Apps lists after.
# An older one is replaced; a newer one stays, and the release's refuses to go over it.
for case in "1.9 $version" "1.10.0 $version" "1.10.1 1.10.1" "2.0 2.0"; do
  read -r first expected <<<"$case"
  msiexec /i "$(windows_path "$(variant "$first")")" /qn
  "$wine" msiexec /i "$(windows_path "$msi")" /qn >/dev/null 2>&1 || true
  mapfile -t codes < <(entries)
  seen_codes+=("${codes[@]}")
  listed=$(for code in "${codes[@]}"; do value DisplayVersion "$(entry "$code")"; done | tr '\n' ' ')
  [[ $listed == "$expected " ]] || wrong "$version over $first: Apps lists the versions '$listed', not '$expected'"
  for code in "${codes[@]}"; do msiexec /x "$code" /qn; done
done

msiexec /i "$(windows_path "$msi")" /qn
mapfile -t codes < <(entries)
seen_codes+=("${codes[@]}")
if ((${#codes[@]} != 1)); then
  wrong "after the install Apps lists ${#codes[@]} entries named Moravel, not 1"
else
  installed=${codes[0]}
  record=$(entry "$installed")
  # Comments carries Cyrillic: it comes through only if the package's code page is right.
  for pair in "DisplayName=Moravel" "DisplayVersion=$version" "Publisher=$publisher" "Comments=$description" \
    "NoModify=00000001"; do
    [[ $(value "${pair%%=*}" "$record") == "${pair#*=}" ]] ||
      wrong "the entry's ${pair%%=*} is '$(value "${pair%%=*}" "$record")', not '${pair#*=}'"
  done
  [[ $(value Size "$record") =~ ^[1-9][0-9]*$ ]] || wrong "the entry names no size: '$(value Size "$record")'"
  icon=$(value ProductIcon "$(key "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed "$installed")")")
  icon=${icon//\\\\/\\}
  [[ -n $icon && -s $(unix_path "$icon") ]] || wrong "the product's icon '$icon' is not on the disk"
fi

program_dir=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Moravel' -type d)
for file in moravel.exe LICENSE.txt Qt-LGPL-3.0-only.txt Qt-source.txt "moravel-$version-source.tar.gz"; do
  [[ -n $program_dir && -s $program_dir/$file ]] || wrong "$file is not in %LOCALAPPDATA%\\Programs\\Moravel"
done
location=$(value InstallLocation "${record:-}")
location=${location//\\\\/\\}
[[ -n $location && -n $program_dir && $(unix_path "$location") -ef $program_dir ]] ||
  wrong "the entry's InstallLocation is '$location', not the folder the files went to"
shortcut=$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/Moravel.lnk')
if [[ -z $shortcut ]]; then
  wrong "no Start-menu shortcut Moravel.lnk"
else
  # The shortcut names its target and its icon; Wine's start returns at once for a shortcut, so
  # the program is started by the path the shortcut names, to see its window and its status.
  target=$(strings -a "$shortcut" | grep -m1 '^[A-Z]:\\.*\.exe$' || true)
  shortcut_icon=$(strings -a -e l "$shortcut" | sed -n 's/^.*\([A-Z]:\\.*\.ico\)$/\1/p' | head -n1)
  if [[ $(unix_path "$target") != "$program_dir/moravel.exe" ]]; then
    wrong "the shortcut starts '$target', not the installed moravel.exe"
  elif ! "$smoke" "$check" "$wine" "$target" "$form_texts"; then
    wrong "the program the shortcut starts did not show its window, compute and end as it should"
  fi
  [[ -n $shortcut_icon && -s $(unix_path "$shortcut_icon") ]] || wrong "the shortcut's icon '$shortcut_icon' is not on the disk"
fi

msiexec /i "$(windows_path "$rebuilt")" /qn
mapfile -t codes < <(entries)
seen_codes+=("${codes[@]}")
if ((${#codes[@]} != 1)); then
  wrong "after the rebuilt package Apps lists ${#codes[@]} entries named Moravel, not 1"
elif [[ ${codes[0]} == "${installed:-}" ]]; then
  wrong "the rebuilt package has the first one's product code ${codes[0]}"
fi

for code in "${codes[@]}"; do msiexec /x "$code" /qn; done
WINEPREFIX=$prefix wineserver -w
[[ -z $(entries) ]] || wrong "Apps still lists Moravel after the uninstall"
files_after=$(cd "$prefix/drive_c" && find . | LC_ALL=C sort)
# Windows Installer's own folders stay, as on Windows, where they are there from the start.
left=$(LC_ALL=C comm -13 <(echo "$files_before") <(echo "$files_after") |
  grep -vx '\./windows/Installer\|\./users/[^/]*/AppData/Roaming/Microsoft/Installer' || true)
[[ -z $left ]] || wrong "the uninstall left on the disk: $left"
[[ ! -e $XDG_DATA_HOME && ! -e $XDG_CONFIG_HOME ]] ||
  wrong "Wine mirrored the shortcut into the desktop's menus: $(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -type f 2>/dev/null)"
# Wine keeps its registry as text: nothing may name the program or its packages any more.
for word in Moravel "$(packed "$upgrade_code")" "${seen_codes[@]}"; do
  if grep -qiF -- "$word" "$prefix"/*.reg; then
    wrong "the registry still names $word after the uninstall: $(grep -hiF -- "$word" "$prefix"/*.reg | head -n 3)"
  fi
done
finish "installed, started from its shortcut, replaced by a rebuilt package and removed without a trace"
