// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/number_text.h"

#include <string>
#include <string_view>

namespace form {

// The decimal separators the form reads and writes numbers with, in UTF-8.
struct Separators {
    std::string read;
    std::string written;

    calc::DecimalSeparators view() const { return {read, written}; }
};

// The separators under a language whose decimal separator is `decimal` and whose digit zero is
// `zero` (both UTF-8), as the desktop's locale or the browser's language gives them: its own
// separator both ways, except where it writes other digits than 0-9 (Arabic, Persian): the
// results' digits are 0-9, so they are written with the point, and typing keeps its separator.
Separators SeparatorsFor(std::string_view decimal, std::string_view zero);

} // namespace form
