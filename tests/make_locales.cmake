# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Makes the C library's locales LOCALES (such as ru_RU.UTF-8) in DIR from the sources of the
# Debian package locales, for a run through LOCPATH that cannot generate them system-wide.
# Usage: cmake -DDIR=... "-DLOCALES=C.UTF-8;ru_RU.UTF-8" -P make_locales.cmake
file(MAKE_DIRECTORY ${DIR})
foreach(locale ${LOCALES})
  if(NOT locale MATCHES "^([^.]+)\\.(.+)$")
    message(FATAL_ERROR "${locale} names no character map after a point")
  endif()
  execute_process(COMMAND localedef -i ${CMAKE_MATCH_1} -f ${CMAKE_MATCH_2} ${DIR}/${locale}
    RESULT_VARIABLE failed ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "localedef cannot make ${locale} (install the Debian package locales): ${why}")
  endif()
endforeach()
