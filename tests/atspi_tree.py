#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""Finds the running moravel on the AT-SPI desktop and checks what a screen reader gets of
its window: the names, roles and description of its controls and which of them show."""
import sys

# First: it says which Debian package brings pyatspi where it is missing.
from atspi_support import EXIT_BUTTON, RESULTS, TYPED, WINDOW, find_application, walk
from verdict import verdict

import pyatspi

TIMEOUT_SECONDS = 20

# Shown controls a screen reader must name, with their roles: the picture, which also describes
# itself, the information text, the inputs and the results, the buttons.
SHOWN = {
    "Рисунок Ш-образного сердечника трансформатора": pyatspi.ROLE_IMAGE,
    "Пояснения к расчету": pyatspi.ROLE_TEXT,
    **{name: pyatspi.ROLE_TEXT for name in {**TYPED, **RESULTS}},
    "Расчет": pyatspi.ROLE_PUSH_BUTTON,
    EXIT_BUTTON: pyatspi.ROLE_PUSH_BUTTON,
}
PICTURE_DESCRIPTION = "S отмечает площадь сечения среднего стержня сердечника, P - площадь окна между стержнями"
# The roles of the controls a user reads or works: every one in the tree must be listed here.
LISTED_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_IMAGE}
# The hidden fields and their labels: in the tree, named like them, never showing.
HIDDEN = [
    "Напряжение вторичной обмотки (В)",
    "Ток вторичной обмотки (А)",
    "Мощность  вторичной обмотки (Вт)",
    "Ток первичной обмотки (А)",
]


def main():
    app = find_application("moravel", TIMEOUT_SECONDS)
    if app is None:
        print(f"atspi_tree: no application 'moravel' with a window on the AT-SPI desktop within {TIMEOUT_SECONDS} s")
        return 1
    faults = []
    window = app[0]
    if window.name != WINDOW:
        faults.append(f"the window is named {window.name!r}, not {WINDOW!r}")

    showing = {}  # name -> list of (role, showing, description)
    for node in walk(window):
        states = node.getState()
        showing.setdefault(node.name, []).append(
            (node.getRole(), states.contains(pyatspi.STATE_SHOWING), node.description))

    for name, role in SHOWN.items():
        seen = [entry for entry in showing.get(name, []) if entry[0] == role]
        if not seen:
            faults.append(f"no {pyatspi.Role(role)!s} named {name!r}")
        elif not any(entry[1] for entry in seen):
            faults.append(f"{name!r} does not show")
    pictures = [entry for entry in showing.get(next(iter(SHOWN)), []) if entry[0] == pyatspi.ROLE_IMAGE]
    if pictures and pictures[0][2] != PICTURE_DESCRIPTION:
        faults.append(f"the picture is described as {pictures[0][2]!r}")
    for name in HIDDEN:
        if not any(role == pyatspi.ROLE_TEXT for role, _, _ in showing.get(name, [])):
            faults.append(f"no hidden text field named {name!r} in the tree")
        for role, shows, _ in showing.get(name, []):
            if shows:
                faults.append(f"hidden {pyatspi.Role(role)!s} {name!r} shows")

    # What a screen reader reaches that neither list names: a new field, or a caption changed in
    # the window and not here, which the checks above would otherwise pass by.
    listed = {**SHOWN, **{name: pyatspi.ROLE_TEXT for name in HIDDEN}}
    for name, entries in showing.items():
        for role, _, _ in entries:
            if role in LISTED_ROLES and listed.get(name) != role:
                faults.append(f"a {pyatspi.Role(role)!s} named {name!r} that this check does not list")

    return verdict("atspi_tree", faults,
                   f"{len(SHOWN)} named controls show, the picture is described, the hidden ones do not show")


if __name__ == "__main__":
    sys.exit(main())
