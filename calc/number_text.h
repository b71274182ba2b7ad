// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The display patterns of the result fields.
enum class Pattern {
    Hundredths, // "##0.#0"
    Tenths,     // "##0.0"
    Whole,      // "##0"
};

// How many decimals the pattern shows: 2, 1 or 0.
int DecimalsOf(Pattern pattern);

// The decimal separators of the user's locale: the one read in typed texts (where the point and
// the comma are read too) and the one that results are written with.
struct DecimalSeparators {
    std::string_view read;
    std::string_view written;
};

// The number a field's text (UTF-8) holds, or nothing. Accepts blanks around (tab, line ends,
// Unicode's space separators and default-ignorable code points), one sign, and at least one
// decimal digit of any one script (general category Nd) with at most one decimal separator: the
// point, the comma or the locale's. The value is the nearest double; nothing beyond the double
// range.
std::optional<double> TextToNumber(std::string_view text, std::string_view decimalSeparator);

// The text a result field shows for a value; empty for a value that is not finite (and for a
// separator longer than any locale has).
std::string NumberToText(double value, Pattern pattern, std::string_view decimalSeparator);

} // namespace calc
