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
import time

import pyatspi

from atspi_support import find_application, walk

TIMEOUT_SECONDS = 20

# 24 V at 500 mA on a 220 V mains, under the point: the shown fields by their captions.
TYPED = {
    "Напряжение сети (В)": "220",
    "Напряжение питания (В) - Min 3B, Max 130В": "24",
    "Максимальный ток (mА) - Min 100 mA, Max 1000 mA = 1A": "500",
}
RESULTS = {
    "Мощность трансформатора (Вт)": "27.0",
    "Число витков первичной обмотки": "1628",
    "Число витков вторичной обмотки": "234",
    "Диаметр провода первичной обмотки (мм)": "0.22",
    "Диаметр провода вторичной обмотки (мм)": "0.55",
    "S - Площадь сердечника (см.кв)": "6.8",
    "P - Площадь окна, не менее (см.кв)": "13.5",
}


class Failure(Exception):
    pass


def wait_for(condition):
    """Whether the condition came true within the timeout."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def texts(window):
    """The shown text fields' texts by their names."""
    found = {}
    for node in walk(window):
        if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_SHOWING):
            found[node.name] = node.queryText().getText(0, -1)
    return found


def has_focus(window, name):
    return any(node.name == name and node.getState().contains(pyatspi.STATE_FOCUSED) for node in walk(window))


def wtype(*keys):
    subprocess.run(["wtype", *keys], check=True, timeout=TIMEOUT_SECONDS)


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
    if not wait_for(lambda: ours() is not None):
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


def check(app):
    window = app[0]
    if window.name != "Moravel!...":
        raise Failure(f"the window is named {window.name!r}")
    if not wait_for(lambda: has_focus(window, "Напряжение питания (В) - Min 3B, Max 130В")):
        raise Failure(f"the load voltage field has no focus {TIMEOUT_SECONDS} s after start")
    wtype("24", "-k", "Tab", "500", "-k", "Tab", "-k", "space")
    wait_for(lambda: all(texts(window).get(name) for name in RESULTS))
    shown = texts(window)
    wrong = [f"{name!r} shows {shown.get(name)!r}, not {text!r}" for name, text in {**TYPED, **RESULTS}.items()
             if shown.get(name) != text]
    if wrong:
        raise Failure("; ".join(wrong))
    # From «Расчет», which the Space pressed, Tab goes on to «Выход».
    wtype("-k", "Tab")
    if not wait_for(lambda: has_focus(window, "Выход")):
        raise Failure(f"«Выход» has no focus {TIMEOUT_SECONDS} s after Tab from «Расчет»")
    wtype("-k", "space")


def main(moravel):
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       LC_ALL="C.UTF-8")
    if "ASAN_OPTIONS" in environment:
        # Mesa's EGL driver, unloaded at exit, leaves a leak that no suppression can name; the
        # form draws in shared memory alone, so under the sanitizers Qt sets up no EGL.
        environment["QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"] = "none"
    program = subprocess.Popen([moravel], env=environment, stderr=subprocess.PIPE, text=True)
    try:
        app = find_application("moravel", TIMEOUT_SECONDS)
        if app is None:
            raise Failure(f"no application 'moravel' with a window on the AT-SPI desktop within {TIMEOUT_SECONDS} s")
        check_place(program.pid)
        check(app)
        try:
            status = program.wait(timeout=TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"moravel still runs {TIMEOUT_SECONDS} s after Space on «Выход»") from None
    except (Failure, subprocess.SubprocessError) as fault:
        program.kill()
        program.wait()
        print(f"smoke_wayland: {fault}")
        errors = program.stderr.read().strip()
        if "wayland" in errors and "plugin" in errors:
            print("smoke_wayland: Qt has no Wayland platform here; install the Debian package qt6-wayland")
        if errors:
            print("\n".join("  moravel: " + line for line in errors.splitlines()[-20:]))
        return 1
    if status != 0:
        print(f"smoke_wayland: moravel ended with status {status} after «Выход»")
        print("\n".join("  moravel: " + line for line in program.stderr.read().strip().splitlines()[-40:]))
        return 1
    print("smoke_wayland: floated by sway at 568 × 411; 24 V at 500 mA typed, its results shown, ended by «Выход» with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
