# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""How the Python checks end: each fault a line under the check's name, or one line of what
held; the exit status for it."""


def verdict(name, faults, held):
    for fault in faults:
        print(f"{name}: {fault}")
    if not faults:
        print(f"{name}: {held}")
    return 1 if faults else 0
