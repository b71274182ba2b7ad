#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On an X server and a private session bus (dbus-run-session, scripts/with-xvfb): starts moravel
# with its accessibility bridge on and checks its tree over AT-SPI with atspi_tree.py.
set -euo pipefail
moravel=$1
here=$(dirname "$0")
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "atspi_tree: no session bus; run under dbus-run-session"; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$moravel" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

status=0
timeout 60 /usr/bin/python3 "$here/atspi_tree.py" || status=$?
kill -0 "$app" 2>/dev/null || { echo "atspi_tree: moravel ended before the check was done"; exit 1; }
((status != 124)) || echo "atspi_tree: the check took longer than 60 s"
exit "$status"
