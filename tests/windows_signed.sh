#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Packs the release files again into OUT, signed with a certificate made here and thrown away, and
# verifies the signatures of the installer, of the program in it and of the program in the zip;
# a half-given certificate must stop the packing. windows_msi installs this package over the
# release's one.
# Usage: windows_signed.sh SCRIPTS_WINDOWS OUT VERSION
set -euo pipefail
windows=$1 out=$2 version=$3
# shellcheck source=tests/windows_checks.sh
source "$(dirname "$0")/windows_checks.sh"

# A release manager's own certificate, given to scripts/windows, is not this test's.
unset MORAVEL_SIGN_CERT MORAVEL_SIGN_KEY MORAVEL_SIGN_TIMESTAMP
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Moravel test signer" \
  -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>"$work/openssl.log" || { cat "$work/openssl.log" >&2; exit 1; }

# Half a certificate is a mistake to stop at, not a reason to ship unsigned files.
for half in "MORAVEL_SIGN_CERT=$work/cert.pem" "MORAVEL_SIGN_KEY=$work/key.pem" \
  "MORAVEL_SIGN_CERT=$work/cert.pem MORAVEL_SIGN_KEY=$work/missing.pem"; do
  # shellcheck disable=SC2086 # the variables are words
  if env $half MORAVEL_WINDOWS_RELEASE="$work/half" "$windows" pack >"$work/half.log" 2>&1; then
    wrong "packing went on with only $half"
  elif ! grep -q MORAVEL_SIGN "$work/half.log"; then
    wrong "packing with only $half failed without naming the variables: $(cat "$work/half.log")"
  fi
done

rm -rf "$out"
MORAVEL_SIGN_CERT=$work/cert.pem MORAVEL_SIGN_KEY=$work/key.pem MORAVEL_WINDOWS_RELEASE=$out "$windows" pack ||
  { echo "windows_signed: packing with a certificate failed" >&2; exit 1; }
zip=$out/moravel-$version-windows-x64.zip msi=$out/moravel-$version-windows-x64.msi
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || wrong "SHA256SUMS does not match the signed files"
mkdir -p "$work/zip" "$work/msi"
(cd "$work/zip" && cmake -E tar xf "$zip") || wrong "cannot unpack $zip"
msiextract -C "$work/msi" "$msi" >/dev/null || wrong "cannot unpack $msi"
for file in "$msi" "$work/zip/moravel-$version/moravel.exe" "$(find "$work/msi" -name moravel.exe)"; do
  if ! osslsigncode verify -CAfile "$work/cert.pem" -in "$file" >"$work/verify.log" 2>&1; then
    tail -n 5 "$work/verify.log" >&2
    wrong "no valid signature on ${file#"$work"/}"
  fi
done
finish "the installer, its program and the zip's program are signed and verified"
