#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""On an X server (DISPLAY) and a private session bus: starts moravel under the locale it is given
(LC_ALL), types a load with xdotool as a user does, reads the results it shows over AT-SPI with
the locale's decimal separator, then presses «Выход» from the keyboard and expects the program to
end with status 0.   results_x11.py MORAVEL SEPARATOR"""
import os
import shutil
import subprocess
import sys

from atspi_support import run_typed

TIMEOUT_SECONDS = 60


def press(text, key):
    if text:
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True, timeout=TIMEOUT_SECONDS)
    subprocess.run(["xdotool", "key", key], check=True, timeout=TIMEOUT_SECONDS)


def focus(pid):
    """With no window manager on the server, nothing gives the window the keyboard: as one would,
    xdotool does, once the window is there."""
    subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid), "--name", "^Moravel!...$",
                    "windowfocus", "--sync"], check=True, timeout=TIMEOUT_SECONDS, stdout=subprocess.DEVNULL)


def main(moravel, separator):
    if not shutil.which("xdotool"):
        print("results_x11: xdotool is missing: install the Debian package xdotool")
        return 1
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    status = run_typed("results_x11", moravel, environment, press, separator, TIMEOUT_SECONDS, prepare=focus)
    if status == 0:
        print(f"results_x11: under {environment.get('LC_ALL', 'the default locale')}, 24 V at 500 mA typed,"
              f" its results shown with {separator!r}, ended by «Выход» with status 0")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
