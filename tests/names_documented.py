#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""docs/names.md against the form's table (form_texts table): every control's name in backticks,
and every caption of a label, a button and a frame letter for letter between « and »."""
import json
import subprocess
import sys

from verdict import verdict

CAPTIONED = {"Label", "Button", "Frame"}


def main(form_texts, names_md):
    table = json.loads(subprocess.run([form_texts, "table"], check=True, capture_output=True, text=True).stdout)
    with open(names_md, encoding="utf-8") as page:
        text = page.read()
    faults = []
    for record in table:
        if f"`{record['name']}`" not in text:
            faults.append(f"no `{record['name']}` ({record['kind']})")
        if record["kind"] in CAPTIONED and record["caption"] and f"«{record['caption']}»" not in text:
            faults.append(f"{record['name']}'s caption «{record['caption']}» is not there as it reads")
    return verdict(f"names_documented: {names_md}", faults,
                   f"names the {len(table)} controls of the table with their captions")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
