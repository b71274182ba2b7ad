# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Lays the installed tree out afresh in STAGE, under /usr as the Debian package does.
# Usage: cmake -DBUILD=<build dir> -DSTAGE=<folder> -P install_stage.cmake
file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr COMMAND_ERROR_IS_FATAL ANY)
