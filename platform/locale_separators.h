// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/number_text.h"

#include <string>

class QLocale;

namespace platform {

// The decimal separators the form reads and writes under a locale, in UTF-8.
struct LocaleSeparators {
    std::string read;
    std::string written;

    calc::DecimalSeparators view() const { return {read, written}; }
};

// The locale's own separator both ways, except where the locale writes digits other than 0-9
// (Arabic, Persian): the results' digits are 0-9, so they are written with the point, and typing
// keeps the locale's separator.
LocaleSeparators SeparatorsOf(const QLocale& locale);

} // namespace platform
