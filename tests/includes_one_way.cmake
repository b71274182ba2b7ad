# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The rooms' arrows point one way (the window uses the platform, never the other way round): no
# file of FOLDER includes a header of FORBIDDEN. Usage: cmake -DFOLDER=... -DFORBIDDEN=ui -P includes_one_way.cmake
file(GLOB_RECURSE sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${FOLDER}")
endif()
set(found "")
foreach(source ${sources})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${FORBIDDEN}/")
  foreach(line ${lines})
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "${FOLDER} reaches into ${FORBIDDEN}/:\n${found}")
endif()
