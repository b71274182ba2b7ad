#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""On an X server (DISPLAY) and a private session bus: starts MORAVEL under LOCALE, types 24 V
and 500 mA with xdotool as a user does, presses «Расчет», reads the results over AT-SPI and
expects them written with SEPARATOR, then presses «Выход» from the keyboard and expects the
program to end with status 0.   calculate_x11.py MORAVEL LOCALE SEPARATOR"""
import os
import subprocess
import sys
import tempfile

from atspi_support import WINDOW, Failure, calculate_and_exit, drive

TIMEOUT_SECONDS = 20


def xdotool(*arguments):
    try:
        return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True,
                              timeout=TIMEOUT_SECONDS).stdout
    except FileNotFoundError:
        raise Failure("xdotool is missing: install the Debian package xdotool") from None


def main(moravel, locale, separator):
    def check(app, pid):
        # With no window manager to give it, the window takes the keyboard's focus from xdotool.
        window = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{WINDOW.replace('.', '[.]')}$").split()
        if not window:
            raise Failure("xdotool finds no window of the program")
        xdotool("windowfocus", "--sync", window[0])
        calculate_and_exit(app, separator, lambda text: xdotool("type", text),
                           lambda key: xdotool("key", key), TIMEOUT_SECONDS)

    with tempfile.TemporaryDirectory() as runtime:
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           LC_ALL=locale, XDG_RUNTIME_DIR=runtime)
        name = f"calculate_x11 ({locale})"
        if drive(name, [moravel], environment, check, timeout_seconds=TIMEOUT_SECONDS) != 0:
            return 1
    print(f"{name}: 24 V at 500 mA typed, results with {separator!r} shown, ended by «Выход» with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
