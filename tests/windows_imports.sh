#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Checks that a Windows executable imports only DLLs that every Windows 10 and 11 has, so that it
# starts with nothing beside it.
# Usage: windows_imports.sh OBJDUMP EXE
set -eu
objdump=$1 exe=$2

dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ -z "$dlls" ]; then
  echo "windows_imports: no import table read from $exe" >&2
  exit 1
fi
status=0
for dll in $dlls; do
  case $(echo "$dll" | tr '[:lower:]' '[:upper:]') in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | ADVAPI32.DLL | SHELL32.DLL | OLE32.DLL | OLEAUT32.DLL | \
      COMDLG32.DLL | WINMM.DLL | WS2_32.DLL | IMM32.DLL | UXTHEME.DLL | DWMAPI.DLL | SHLWAPI.DLL | \
      VERSION.DLL | NETAPI32.DLL | USERENV.DLL | MPR.DLL | SETUPAPI.DLL | WTSAPI32.DLL | D3D*.DLL | \
      DXGI.DLL | MSVCRT.DLL | API-MS-WIN-CRT-*.DLL | API-MS-WIN-CORE-*.DLL | COMCTL32.DLL | \
      CRYPT32.DLL | BCRYPT.DLL | SECUR32.DLL | SHCORE.DLL | CFGMGR32.DLL | OPENGL32.DLL | \
      DWRITE.DLL | D2D1.DLL | AUTHZ.DLL | NTDLL.DLL | RPCRT4.DLL)
      echo "imports $dll" ;;
    *)
      echo "windows_imports: $exe needs $dll, which Windows does not ship" >&2
      status=1 ;;
  esac
done
exit $status
