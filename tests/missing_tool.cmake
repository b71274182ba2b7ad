# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Stands in for a tool that a test needs and the machine lacks: the test fails, naming the package.
# Usage: cmake -DTOOL=NAME -DPACKAGE=DEBIAN-PACKAGE -P missing_tool.cmake [ARG...]
message(FATAL_ERROR "${TOOL} is missing: install the Debian package ${PACKAGE} (scripts/test does)")
