// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/ranges.h"

#include "calc/number_text.h"

namespace calc {

// Parses both texts before comparing; the optionals are tested ahead of the bounds, so
// short-circuiting keeps an empty one from being dereferenced, and NaN would fail the comparisons.
bool LoadsAdmissible(std::string_view milliampsText, std::string_view voltsText,
                     std::string_view decimalSeparator)
{
    const auto milliamps = TextToNumber(milliampsText, decimalSeparator);
    const auto volts = TextToNumber(voltsText, decimalSeparator);
    return milliamps && volts && *milliamps <= 1000.0 && *milliamps >= 100.0 && *volts <= 130.0
        && *volts >= 3.0;
}

} // namespace calc
