#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""Under a Wayland compositor (WAYLAND_DISPLAY) on a private session bus: starts moravel as a
Wayland client, checks that sway (SWAYSOCK) floats it at its fixed size on the output, types a load with wtype as a user does, reads the results it shows over AT-SPI,
then presses «Выход» from the keyboard and expects the program to end with status 0."""
import json
import os
import subprocess
import sys

from atspi_support import Failure, run_typed, wait_for

TIMEOUT_SECONDS = 20


def press(text, key):
    subprocess.run(["wtype", *([text] if text else []), "-k", key], check=True, timeout=TIMEOUT_SECONDS)


def sway_nodes(node, output=None):
    """Every window of sway's tree with the output it stands on."""
    if node.get("type") == "output":
        output = node
    if node.get("pid"):
        yield node, output
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from sway_nodes(child, output)


def check_place(pid):
    """A program cannot place its window under Wayland: the compositor does. Of the program's own
    wishes only the fixed size reaches sway, which then floats the window inside the output."""
    def ours():
        tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True, capture_output=True,
                                         text=True, timeout=TIMEOUT_SECONDS).stdout)
        return next(((node, output) for node, output in sway_nodes(tree) if node["pid"] == pid), None)
    if not wait_for(lambda: ours() is not None, TIMEOUT_SECONDS):
        raise Failure(f"sway shows no window of the program {TIMEOUT_SECONDS} s after start")
    node, output = ours()
    size = (node["window_rect"]["width"], node["window_rect"]["height"])
    if node["type"] != "floating_con" or size != (568, 411):
        raise Failure(f"sway holds the window as a {node['type']} of {size[0]} × {size[1]}, "
                      "not floating at 568 × 411")
    outer, screen = node["rect"], output["rect"]
    if not (screen["x"] <= outer["x"] and outer["x"] + outer["width"] <= screen["x"] + screen["width"]
            and screen["y"] <= outer["y"] and outer["y"] + outer["height"] <= screen["y"] + screen["height"]):
        raise Failure(f"sway put the window at {outer}, not wholly on its output {screen}")


def wayland_hint(errors):
    if "wayland" in errors and "plugin" in errors:
        return "Qt has no Wayland platform here; install the Debian package qt6-wayland"
    return None


def main(moravel):
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", LC_ALL="C.UTF-8")
    if "ASAN_OPTIONS" in environment:
        # Mesa's EGL driver, unloaded at exit, leaves a leak that no suppression can name; the
        # form draws in shared memory alone, so under the sanitizers Qt sets up no EGL.
        environment["QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"] = "none"
    status = run_typed("smoke_wayland", moravel, environment, press, ".", TIMEOUT_SECONDS, prepare=check_place,
                       hint=wayland_hint)
    if status == 0:
        print("smoke_wayland: floated by sway at 568 × 411; 24 V at 500 mA typed, its results shown, ended by «Выход» with status 0")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
