# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""Makes the winget and scoop manifests for the release files and checks them.

No schema of either is at hand offline, so the structure is checked here, by the rules of
winget's manifest schema 1.6.0 (required fields, the patterns and lengths of the fields used, no
field it does not know) and by the fields scoop reads; the values are checked against the
release files: hashes, addresses, product code, version, the zip's folder and program.
Usage: windows_manifests.py SCRIPTS_WINDOWS_MANIFESTS RELEASE_DIR
"""
import hashlib
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile
import json

import yaml

generator, release = sys.argv[1], pathlib.Path(sys.argv[2])
errors = []


def wrong(message):
    errors.append(message)


IDENTIFIER = r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$'
VERSION = r'^[^\\/:\*\?"<>\|\x01-\x1f]+$'
LOCALE = r'^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$'
URL = r'^([Hh][Tt][Tt][Pp][Ss]?)://.+$'
OS_PART = r'(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])'
MANIFEST_VERSION = r'^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])(\.(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])){2}$'


def text(pattern=None, least=1, most=None, values=None):
    def check(where, value):
        if not isinstance(value, str):
            return wrong(f"{where} is {value!r}, not a string")
        if len(value) < least or (most and len(value) > most):
            wrong(f"{where} '{value}' is not {least} to {most} characters long")
        if pattern and not re.match(pattern, value):
            wrong(f"{where} '{value}' does not match {pattern}")
        if values and value not in values:
            wrong(f"{where} '{value}' is none of {values}")
    return check


def listing(item, most):
    def check(where, value):
        if not isinstance(value, list) or not 1 <= len(value) <= most:
            return wrong(f"{where} is not a list of 1 to {most} items")
        if len(set(map(repr, value))) != len(value):
            wrong(f"{where} repeats an item")
        for index, element in enumerate(value):
            item(f"{where}[{index}]", element)
    return check


def record(fields, required):
    """fields: name -> check; a field outside them is one the schema forbids."""
    def check(where, value):
        if not isinstance(value, dict):
            return wrong(f"{where} is not a mapping")
        for name in required:
            if name not in value:
                wrong(f"{where} lacks {name}")
        for name, element in value.items():
            if name not in fields:
                wrong(f"{where} has {name}, which its schema does not know")
            else:
                fields[name](f"{where}.{name}", element)
    return check


COMMON = {
    "PackageIdentifier": text(IDENTIFIER, most=128),
    "PackageVersion": text(VERSION, most=128),
    "ManifestVersion": text(MANIFEST_VERSION),
}
COMMON_REQUIRED = ["PackageIdentifier", "PackageVersion", "ManifestType", "ManifestVersion"]
ARCHITECTURES = ["x86", "x64", "arm", "arm64", "neutral"]
INSTALLER_TYPES = ["msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable"]
INSTALLER = record({
    "Architecture": text(values=ARCHITECTURES),
    "InstallerType": text(values=INSTALLER_TYPES),
    "InstallerUrl": text(URL, most=2048),
    "InstallerSha256": text(r'^[A-Fa-f0-9]{64}$'),
    "Scope": text(values=["user", "machine"]),
    "ProductCode": text(most=255),
}, ["Architecture", "InstallerUrl", "InstallerSha256"])
SCHEMAS = {
    "version": record(dict(COMMON, ManifestType=text(values=["version"]), DefaultLocale=text(LOCALE, most=20)),
                      COMMON_REQUIRED + ["DefaultLocale"]),
    "installer": record(dict(
        COMMON,
        ManifestType=text(values=["installer"]),
        InstallerLocale=text(LOCALE, most=20),
        MinimumOSVersion=text(rf'^{OS_PART}(\.{OS_PART}){{0,3}}$'),
        InstallerType=text(values=INSTALLER_TYPES),
        Scope=text(values=["user", "machine"]),
        InstallModes=listing(text(values=["interactive", "silent", "silentWithProgress"]), 3),
        UpgradeBehavior=text(values=["install", "uninstallPrevious", "deny"]),
        ProductCode=text(most=255),
        AppsAndFeaturesEntries=listing(record({
            "DisplayName": text(most=256), "Publisher": text(most=256), "DisplayVersion": text(most=128),
            "ProductCode": text(most=255), "UpgradeCode": text(most=255),
            "InstallerType": text(values=INSTALLER_TYPES)}, []), 128),
        Installers=listing(INSTALLER, 1024),
    ), COMMON_REQUIRED + ["Installers"]),
    "defaultLocale": record(dict(
        COMMON,
        ManifestType=text(values=["defaultLocale"]),
        PackageLocale=text(LOCALE, most=20),
        Publisher=text(least=2, most=256),
        PackageName=text(least=2, most=256),
        License=text(least=3, most=512),
        ShortDescription=text(least=3, most=256),
    ), COMMON_REQUIRED + ["PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"]),
}
SCOOP = record({
    "version": text(r'^[\w.\-+_]+$'), "description": text(), "license": text(), "url": text(URL),
    "hash": text(r'^[a-f0-9]{64}$'), "extract_dir": text(), "bin": text(),
    "shortcuts": listing(listing(text(), 2), 16),
}, ["version", "url", "hash", "bin"])


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def generate(url, out):
    return subprocess.run([generator, url, str(release), str(out)], capture_output=True, text=True)


msi = next(release.glob("moravel-*-windows-x64.msi"))
zip_path = next(release.glob("moravel-*-windows-x64.zip"))
properties = dict(line.split("\t", 1) for line in subprocess.run(
    ["msiinfo", "export", str(msi), "Property"], capture_output=True, text=True, check=True,
    env={"LC_ALL": "C.UTF-8"}).stdout.replace("\r", "").splitlines()[3:])

with tempfile.TemporaryDirectory() as work:
    # An address the manifests cannot carry as it is must be refused, not written into them.
    for bad in ["ftp://example.org/moravel", "example.org/moravel", "https://example.org/a folder",
                "https://", 'https://example.org/"x']:
        if generate(bad, pathlib.Path(work, "bad")).returncode == 0:
            wrong(f"the manifests were made for the address '{bad}'")

    for base in ["https://example.org/moravel/1.10", "https://example.org/moravel/1.10/"]:
        out = pathlib.Path(work, "out")
        made = generate(base, out)
        if made.returncode != 0:
            wrong(f"no manifests for {base}: {made.stderr}")
            continue
        documents = {}
        for path in sorted(out.glob("winget/manifests/*/*/*/*/*.yaml")):
            document = yaml.safe_load(path.read_text(encoding="utf-8"))
            kind = document.get("ManifestType") if isinstance(document, dict) else None
            if kind not in SCHEMAS or kind in documents:
                wrong(f"{path.name} is a manifest of type {kind!r}, unknown or repeated")
                continue
            SCHEMAS[kind](path.name, document)
            documents[kind] = document
        if sorted(documents) != sorted(SCHEMAS):
            wrong(f"the winget manifest has the files {sorted(documents)}, not {sorted(SCHEMAS)}")
            continue
        version = properties["ProductVersion"]
        for kind, document in documents.items():
            if document.get("PackageVersion") != version:
                wrong(f"the {kind} manifest is of version {document.get('PackageVersion')!r}, not {version}")
            if document.get("PackageIdentifier") != documents["version"]["PackageIdentifier"]:
                wrong(f"the {kind} manifest names another package")
        locale = documents["defaultLocale"]
        if locale["PackageLocale"] != documents["version"]["DefaultLocale"]:
            wrong("the default-locale manifest is not of the default locale")
        identifier = documents["version"]["PackageIdentifier"]
        folder = out / "winget/manifests" / identifier[0].lower() / identifier.replace(".", "/") / version
        if not (folder / f"{identifier}.installer.yaml").is_file():
            wrong(f"the manifests are not in {folder}, where winget-pkgs keeps them")
        installer = documents["installer"]["Installers"][0]
        expected = {"InstallerUrl": f"https://example.org/moravel/1.10/{msi.name}",
                    "InstallerSha256": sha256(msi).upper()}
        for name, value in expected.items():
            if installer.get(name) != value:
                wrong(f"the installer's {name} is {installer.get(name)!r}, not {value!r}")
        if documents["installer"].get("ProductCode") != properties["ProductCode"]:
            wrong(f"the product code is {documents['installer'].get('ProductCode')}, not the installer's")

        scoop = json.loads((out / "scoop/moravel.json").read_text(encoding="utf-8"))
        SCOOP("moravel.json", scoop)
        with zipfile.ZipFile(zip_path) as archive:
            names = archive.namelist()
        folder = scoop.get("extract_dir", "")
        if {name.split("/")[0] for name in names} != {folder}:
            wrong(f"scoop's extract_dir '{folder}' is not the zip's one folder")
        for program in [scoop.get("bin")] + [shortcut[0] for shortcut in scoop.get("shortcuts", [])]:
            if f"{folder}/{program}" not in names:
                wrong(f"scoop's {program} is not in the zip's folder")
        if scoop.get("hash") != sha256(zip_path) or scoop.get("url") != f"https://example.org/moravel/1.10/{zip_path.name}":
            wrong(f"scoop's url and hash are {scoop.get('url')} and {scoop.get('hash')}, not the zip's")
        if scoop.get("version") != version:
            wrong(f"scoop's version is {scoop.get('version')!r}, not {version}")

for message in errors:
    print(f"windows_manifests: {message}", file=sys.stderr)
if not errors:
    print("winget and scoop manifests well formed, with the release files' hashes and addresses")
sys.exit(1 if errors else 0)
