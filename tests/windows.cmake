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

# The close box is clicked by a small X11 program built for this machine, not for Windows: with
# its compiler and the X11 and Qt that its pkg-config names.
find_program(MORAVEL_HOST_CXX NAMES g++ c++)
find_program(MORAVEL_HOST_PKG_CONFIG pkg-config)
set(host_flags_found 1)
if(MORAVEL_HOST_PKG_CONFIG)
  execute_process(COMMAND ${MORAVEL_HOST_PKG_CONFIG} --cflags --libs Qt6Gui x11
    OUTPUT_VARIABLE host_flags RESULT_VARIABLE host_flags_found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(MORAVEL_HOST_CXX AND host_flags_found EQUAL 0)
  separate_arguments(host_flags UNIX_COMMAND "${host_flags}")
  set(x11_window_check ${CMAKE_CURRENT_BINARY_DIR}/x11_window_check)
  add_custom_command(OUTPUT ${x11_window_check}
    COMMAND ${MORAVEL_HOST_CXX} -std=c++20 -O2 -fPIC -o ${x11_window_check}
            ${CMAKE_CURRENT_SOURCE_DIR}/x11_window_check.cpp ${host_flags}
    DEPENDS x11_window_check.cpp
    COMMENT "Building x11_window_check for this machine"
    VERBATIM)
  add_custom_target(x11_window_check_host ALL DEPENDS ${x11_window_check})
  set(smoke_wine ${CMAKE_CURRENT_SOURCE_DIR}/smoke_wine.sh ${x11_window_check})
else()
  moravel_missing_tool(smoke_wine "this machine's g++, pkg-config, Qt6Gui or Xlib" "g++, pkg-config, qt6-base-dev or libx11-dev")
endif()
# Run on the X server of scripts/windows test: the Wine servers must all have a display. The one
# closes the window by its close box; the other computes in it and leaves by «Выход», expecting
# what the form's own code (form_texts, built for Windows too) writes.
add_test(NAME smoke_wine COMMAND ${smoke_wine} ${MORAVEL_WINE} $<TARGET_FILE:moravel>)
add_test(NAME smoke_wine_compute
  COMMAND ${smoke_wine} ${MORAVEL_WINE} $<TARGET_FILE:moravel> $<TARGET_FILE:form_texts>)

# Windows' own style, and the captions (tst_captions) under its font database with the fonts
# that Wine brings, on the windows platform.
add_test(NAME tst_platform_style_wine COMMAND ${MORAVEL_WINE} $<TARGET_FILE:tst_platform> nativeStyleOnWindows)
# Both show windows titled Moravel!... on that one display: the smoke test must find its own.
set_tests_properties(smoke_wine smoke_wine_compute tst_captions tst_platform_style_wine PROPERTIES
  ENVIRONMENT "LC_ALL=ru_RU.UTF-8" ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:" TIMEOUT 120
  RESOURCE_LOCK moravel_window_on_display)

# The release files, which scripts/windows packs before it tests: the zip and its README, the
# installer and SHA256SUMS, read back; the winget and scoop manifests made from them.
set(MORAVEL_RELEASE ${PROJECT_BINARY_DIR}/release)
set(MORAVEL_MSI_NAME moravel-${PROJECT_VERSION}-windows-x64.msi)
add_test(NAME windows_release
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_release.sh ${MORAVEL_RELEASE} ${PROJECT_VERSION})
add_test(NAME windows_manifests COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows_manifests.py
  ${PROJECT_SOURCE_DIR}/scripts/windows-manifests ${MORAVEL_RELEASE})
# The same packed again, signed with a certificate of its own; the installer test puts this
# rebuilt package over the release's.
set(MORAVEL_SIGNED_RELEASE ${CMAKE_CURRENT_BINARY_DIR}/windows_signed)
add_test(NAME windows_signed COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_signed.sh
  ${PROJECT_SOURCE_DIR}/scripts/windows ${MORAVEL_SIGNED_RELEASE} ${PROJECT_VERSION})
add_test(NAME windows_msi COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_msi.sh
  ${smoke_wine} ${MORAVEL_WINE} $<TARGET_FILE:form_texts>
  ${MORAVEL_RELEASE}/${MORAVEL_MSI_NAME} ${MORAVEL_SIGNED_RELEASE}/${MORAVEL_MSI_NAME}
  ${PROJECT_VERSION} ${MORAVEL_VENDOR} ${PROJECT_DESCRIPTION})
set_tests_properties(windows_signed PROPERTIES FIXTURES_SETUP windows_rebuilt)
set_tests_properties(windows_msi PROPERTIES FIXTURES_REQUIRED windows_rebuilt TIMEOUT 240
  ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:" RESOURCE_LOCK moravel_window_on_display)
