# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
"""What the AT-SPI checks share: finding the running program on the desktop, walking its tree,
typing a load into it and reading its results."""
import subprocess
import time

import pyatspi


def find_application(name, timeout_seconds):
    """The application of that name once it shows a window, or None after the timeout."""
    deadline = time.monotonic() + timeout_seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


class Failure(Exception):
    pass


# 24 V at 500 mA on a 220 V mains: the shown fields by their captions, the results as they read
# under the point.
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


def wait_for(condition, timeout_seconds):
    """Whether the condition came true within the timeout."""
    deadline = time.monotonic() + timeout_seconds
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


def type_load_and_leave(window, press, separator, timeout_seconds):
    """Types the load into the window as a user does, press(text, key) typing the text, if any,
    then the key; raises Failure unless the results show with the locale's decimal separator;
    then presses «Выход» from the keyboard."""
    if window.name != "Moravel!...":
        raise Failure(f"the window is named {window.name!r}")
    if not wait_for(lambda: has_focus(window, "Напряжение питания (В) - Min 3B, Max 130В"), timeout_seconds):
        raise Failure(f"the load voltage field has no focus {timeout_seconds} s after start")
    press("24", "Tab")
    press("500", "Tab")
    press("", "space")
    expected = {**TYPED, **{name: text.replace(".", separator) for name, text in RESULTS.items()}}
    wait_for(lambda: all(texts(window).get(name) for name in RESULTS), timeout_seconds)
    shown = texts(window)
    wrong = [f"{name!r} shows {shown.get(name)!r}, not {text!r}" for name, text in expected.items()
             if shown.get(name) != text]
    if wrong:
        raise Failure("; ".join(wrong))
    # From «Расчет», which the Space pressed, Tab goes on to «Выход».
    press("", "Tab")
    if not wait_for(lambda: has_focus(window, "Выход"), timeout_seconds):
        raise Failure(f"«Выход» has no focus {timeout_seconds} s after Tab from «Расчет»")
    press("", "space")


def run_typed(who, moravel, environment, press, separator, timeout_seconds, prepare=None, hint=None):
    """Starts moravel with its accessibility bridge on, does prepare(pid) if given (checks where it
    is placed, gives it the focus), types the load, reads the results and ends it with «Выход», which must end it with
    status 0. Prints what it found, as WHO; hint(errors) may name a cause in what the program
    printed. Returns the exit status for the caller."""
    environment = dict(environment, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([moravel], env=environment, stderr=subprocess.PIPE, text=True)
    try:
        app = find_application("moravel", timeout_seconds)
        if app is None:
            raise Failure(f"no application 'moravel' with a window on the AT-SPI desktop within {timeout_seconds} s")
        if prepare:
            prepare(program.pid)
        type_load_and_leave(app[0], press, separator, timeout_seconds)
        try:
            status = program.wait(timeout=timeout_seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"moravel still runs {timeout_seconds} s after Space on «Выход»") from None
    except (Failure, subprocess.SubprocessError) as fault:
        program.kill()
        program.wait()
        print(f"{who}: {fault}")
        errors = program.stderr.read().strip()
        if hint and hint(errors):
            print(f"{who}: {hint(errors)}")
        if errors:
            print("\n".join("  moravel: " + line for line in errors.splitlines()[-20:]))
        return 1
    if status != 0:
        print(f"{who}: moravel ended with status {status} after «Выход»")
        print("\n".join("  moravel: " + line for line in program.stderr.read().strip().splitlines()[-40:]))
        return 1
    return 0
