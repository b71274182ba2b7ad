// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Texts for the tests and fuzzers of TextToNumber: a code point in UTF-8, and the decimal texts
// that lie hardest between two doubles.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace samples {

inline std::string Utf8(char32_t c)
{
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    std::string text;
    int continuation = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    text.push_back(static_cast<char>(kLead[continuation] | c >> (6 * continuation)));
    while (continuation-- > 0)
        text.push_back(static_cast<char>(0x80 | (c >> (6 * continuation) & 0x3F)));
    return text;
}

// The exact text of the midpoint between a positive finite double and the next one up, which a
// long double holds exactly.
inline std::string MidpointAbove(double value)
{
    const long double next = std::nextafter(value, std::numeric_limits<double>::infinity());
    const long double midpoint = value + (next - value) / 2;
    static char buffer[1500];
    std::string text(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, midpoint, std::chars_format::fixed, 1100).ptr);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// A midpoint's text one unit lower in its last digit that is not zero.
inline std::string BelowMidpoint(std::string text)
{
    std::size_t last = text.size();
    while (last-- > 0 && (text[last] == '0' || text[last] == '.'))
        ;
    if (last < text.size())
        --text[last];
    return text;
}

} // namespace samples
