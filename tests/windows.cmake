# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# moravel.exe itself, checked on the building machine: its resources and imports read from the
# file, and the real window shown under Wine (CMAKE_CROSSCOMPILING_EMULATOR runs the suites).
set(MORAVEL_WINE ${PROJECT_SOURCE_DIR}/scripts/wine)

add_test(NAME windows_exe_resource COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_resource.sh
  ${CMAKE_RC_COMPILER} ${CMAKE_CXX_COMPILER} ${MORAVEL_WINDOWS_RC} ${MORAVEL_WINDOWS_MANIFEST}
  ${CMAKE_CURRENT_BINARY_DIR}/windows_resource ${PROJECT_VERSION} "${MORAVEL_COPYRIGHT}" "${MORAVEL_VENDOR}"
  $<TARGET_FILE:moravel>)
add_test(NAME windows_exe_imports
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_imports.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:moravel>)

# The close box is clicked by a small X11 program built for this machine, not for Windows.
set(MORAVEL_X11_WINDOW_CHECK "" CACHE FILEPATH "x11_window_check built for the building machine")
if(NOT EXISTS "${MORAVEL_X11_WINDOW_CHECK}")
  message(FATAL_ERROR "MORAVEL_X11_WINDOW_CHECK: build tests/x11_window_check.cpp for this "
    "machine and name it here (scripts/windows does)")
endif()
# Run on the X server of scripts/windows test: the Wine servers must all have a display.
add_test(NAME smoke_wine COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke_wine.sh
  ${MORAVEL_X11_WINDOW_CHECK} ${MORAVEL_WINE} $<TARGET_FILE:moravel>)

# Windows' own style, and the captions (tst_captions) under its font database with the fonts
# that Wine brings, on the windows platform.
add_test(NAME tst_platform_style_wine COMMAND ${MORAVEL_WINE} $<TARGET_FILE:tst_platform> nativeStyleOnWindows)
# Both show windows titled Moravel!... on that one display: the smoke test must find its own.
set_tests_properties(smoke_wine tst_captions tst_platform_style_wine PROPERTIES
  ENVIRONMENT "LC_ALL=ru_RU.UTF-8" ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:" TIMEOUT 120
  RESOURCE_LOCK moravel_window_on_display)
