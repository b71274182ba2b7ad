# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""What the AT-SPI checks share: finding the running program on the desktop, walking its tree,
reading its fields by the names a screen reader says, and the load they type with its results."""
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    sys.exit("pyatspi is missing: install the Debian package python3-pyatspi")

# The window's title, the load field that has the focus at start, and «Выход».
WINDOW = "Moravel!..."
FIRST_FIELD = "Напряжение питания (В) - Min 3B, Max 130В"
EXIT_BUTTON = "Выход"

# 24 V at 500 mA on a 220 V mains, written with the point: the shown fields by their captions.
TYPED = {
    "Напряжение сети (В)": "220",
    FIRST_FIELD: "24",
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


def wait_for(condition, timeout_seconds):
    """Whether the condition came true within the timeout."""
    deadline = time.monotonic() + timeout_seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def find_application(name, timeout_seconds):
    """The application of that name once it shows a window, or None after the timeout."""
    found = []

    def shown():
        found[:] = [app for app in pyatspi.Registry.getDesktop(0)
                    if app is not None and app.name == name and app.childCount > 0]
        return bool(found)
    return found[0] if wait_for(shown, timeout_seconds) else None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def texts(window):
    """The shown text fields' texts by their names."""
    found = {}
    for node in walk(window):
        if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_SHOWING):
            found[node.name] = node.queryText().getText(0, -1)
    return found


def has_focus(window, name):
    return any(node.name == name and node.getState().contains(pyatspi.STATE_FOCUSED) for node in walk(window))


class Failure(Exception):
    pass


def calculate_and_exit(app, separator, type_text, press_key, timeout_seconds):
    """As a user does from the keyboard: types the load into the focused field and the next,
    presses «Расчет» with Space, expects the results written with `separator`, then goes on to
    «Выход» with Tab and presses it. type_text and press_key (a key's X name) send the keys."""
    window = app[0]
    if window.name != WINDOW:
        raise Failure(f"the window is named {window.name!r}, not {WINDOW!r}")
    if not wait_for(lambda: has_focus(window, FIRST_FIELD), timeout_seconds):
        raise Failure(f"the load voltage field has no focus {timeout_seconds} s after start")
    type_text("24")
    press_key("Tab")
    type_text("500")
    press_key("Tab")
    press_key("space")
    wait_for(lambda: all(texts(window).get(name) for name in RESULTS), timeout_seconds)
    shown = texts(window)
    expected = {**TYPED, **{name: text.replace(".", separator) for name, text in RESULTS.items()}}
    wrong = [f"{name!r} shows {shown.get(name)!r}, not {text!r}" for name, text in expected.items()
             if shown.get(name) != text]
    if wrong:
        raise Failure("; ".join(wrong))
    # From «Расчет», which the Space pressed, Tab goes on to «Выход».
    press_key("Tab")
    if not wait_for(lambda: has_focus(window, EXIT_BUTTON), timeout_seconds):
        raise Failure(f"«Выход» has no focus {timeout_seconds} s after Tab from «Расчет»")
    press_key("space")


def drive(name, command, environment, check, explain=lambda errors: None, timeout_seconds=20):
    """Starts the program, finds it on the AT-SPI desktop, runs check(app, pid), which raises
    Failure or ends it by «Выход», and expects it to end with status 0. Says what it found under
    `name`; returns the exit status for the caller's own."""
    program = subprocess.Popen(command, env=environment, stderr=subprocess.PIPE, text=True)
    try:
        app = find_application("moravel", timeout_seconds)
        if app is None:
            raise Failure(f"no application 'moravel' with a window on the AT-SPI desktop within {timeout_seconds} s")
        check(app, program.pid)
        try:
            status = program.wait(timeout=timeout_seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"moravel still runs {timeout_seconds} s after Space on «Выход»") from None
    except (Failure, subprocess.SubprocessError, GLib.GError) as fault:
        # A program that died leaves the bus with a GLib error; its own last words say why.
        if program.poll() is not None:
            fault = f"moravel ended with status {program.returncode} while driven ({fault})"
        program.kill()
        program.wait()
        print(f"{name}: {fault}")
        errors = program.stderr.read().strip()
        hint = explain(errors)
        if hint:
            print(f"{name}: {hint}")
        print("\n".join("  moravel: " + line for line in errors.splitlines()[-20:]))
        return 1
    if status != 0:
        print(f"{name}: moravel ended with status {status} after «Выход»")
        print("\n".join("  moravel: " + line for line in program.stderr.read().strip().splitlines()[-40:]))
        return 1
    return 0
