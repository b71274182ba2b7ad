// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/form_values.h"

#include "calc/number_text.h"

namespace calc {

// Turns any alternative of a Value into a number through one visitor overload per type, so a new
// alternative needs its own overload to compile. Text is parsed anew on each call and the Value
// stays unchanged.
std::optional<double> NumberOf(const Value& value, std::string_view decimalSeparator)
{
    struct Visitor {
        std::string_view separator;
        std::optional<double> operator()(std::monostate) const { return std::nullopt; }
        std::optional<double> operator()(std::int16_t whole) const { return whole; }
        std::optional<double> operator()(double number) const { return number; }
        std::optional<double> operator()(const std::string& text) const
        {
            return TextToNumber(text, separator);
        }
    };
    return std::visit(Visitor{decimalSeparator}, value);
}

} // namespace calc
