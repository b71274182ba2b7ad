# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Writes the character tables that TextToNumber reads, from the Unicode Character Database of
# Debian's unicode-data: where each run of ten decimal digits (general category Nd) begins, and
# the blanks, the space separators (Zs) and the Default_Ignorable_Code_Point set.
#   cmake -DUNICODE_DATA=UnicodeData.txt -DDERIVED_CORE_PROPERTIES=DerivedCoreProperties.txt
#         -DOUTPUT=unicode_tables.inc -P unicode_tables.cmake

# Fields are separated by ';', which CMake takes for a list separator: read them with '|'.
function(read_fields variable file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: install Debian's unicode-data package")
  endif()
  file(READ "${file}" text)
  string(REPLACE ";" "|" text "${text}")
  set(${variable} "\n${text}" PARENT_SCOPE)
endfunction()

# A code point as C++ writes it, padded so that the texts sort as the numbers do.
function(code_point variable hex)
  math(EXPR value "0x${hex}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${value}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR padding "6 - ${length}")
  string(REPEAT "0" ${padding} zeros)
  set(${variable} "0x${zeros}${digits}" PARENT_SCOPE)
endfunction()

read_fields(data "${UNICODE_DATA}")

# Unicode encodes every decimal digit in a run of ten, zero to nine; check that each one is.
string(REGEX MATCHALL "\n[0-9A-F]+\\|[^|\n]*\\|Nd\\|[^|\n]*\\|[^|\n]*\\|[^|\n]*\\|[0-9]\\|" digits "${data}")
set(zeros "")
set(count 0)
foreach(line IN LISTS digits)
  string(REGEX MATCH "^\n([0-9A-F]+)\\|[^|]*\\|Nd\\|[^|]*\\|[^|]*\\|[^|]*\\|([0-9])" _ "${line}")
  set(value ${CMAKE_MATCH_2})
  math(EXPR current "0x${CMAKE_MATCH_1} - ${value}")
  if(value EQUAL 0)
    set(zero ${current})
    code_point(hex ${CMAKE_MATCH_1})
    list(APPEND zeros ${hex})
  elseif(NOT DEFINED zero OR NOT current EQUAL zero)
    message(FATAL_ERROR "digit ${CMAKE_MATCH_1} (${value}) is not in a run of ten from its zero")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
list(LENGTH zeros runs)
math(EXPR expected "${runs} * 10")
if(runs EQUAL 0 OR NOT count EQUAL expected)
  message(FATAL_ERROR "${count} decimal digits in ${UNICODE_DATA} do not make whole runs of ten")
endif()

set(blanks "")
string(REGEX MATCHALL "\n[0-9A-F]+\\|[^|\n]*\\|Zs\\|" spaces "${data}")
foreach(line IN LISTS spaces)
  string(REGEX MATCH "^\n([0-9A-F]+)" _ "${line}")
  code_point(first ${CMAKE_MATCH_1})
  list(APPEND blanks "${first}|${first}")
endforeach()

read_fields(properties "${DERIVED_CORE_PROPERTIES}")
string(REGEX MATCHALL "\n[0-9A-F]+(\\.\\.[0-9A-F]+)? *\\| Default_Ignorable_Code_Point " ignorables "${properties}")
if(NOT ignorables)
  message(FATAL_ERROR "no Default_Ignorable_Code_Point in ${DERIVED_CORE_PROPERTIES}")
endif()
foreach(line IN LISTS ignorables)
  string(REGEX MATCH "^\n([0-9A-F]+)(\\.\\.([0-9A-F]+))?" _ "${line}")
  code_point(first ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_3)
    code_point(last ${CMAKE_MATCH_3})
  else()
    set(last ${first})
  endif()
  list(APPEND blanks "${first}|${last}")
endforeach()
list(SORT blanks)

# Ranges that touch become one, for a shorter search.
set(merged "")
foreach(range IN LISTS blanks)
  string(REPLACE "|" ";" bounds "${range}")
  list(GET bounds 0 first)
  list(GET bounds 1 last)
  if(DEFINED end)
    math(EXPR next "${end} + 1")
    if(first EQUAL next)
      set(end ${last})
      continue()
    endif()
    list(APPEND merged "${start}|${end}")
  endif()
  set(start ${first})
  set(end ${last})
endforeach()
list(APPEND merged "${start}|${end}")

list(JOIN zeros ",\n    " zeroText)
string(REPLACE "|" ", " blankText "${merged}")
string(REPLACE ";" "},\n    {" blankText "${blankText}")
file(WRITE "${OUTPUT}.new" "\
// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Written by calc/unicode_tables.cmake from ${UNICODE_DATA} and ${DERIVED_CORE_PROPERTIES}.

// The zero of each run of ten decimal digits, ascending.
constexpr char32_t kDigitZeros[] = {
    ${zeroText},
};

// The blanks (space separators and default-ignorable code points), ranges by their first.
constexpr CodeRange kBlankRanges[] = {
    {${blankText}},
};
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
