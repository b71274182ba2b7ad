// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/unicode_chars.h"

#include <algorithm>
#include <iterator>

namespace calc {
namespace {

// Decodes single UTF-8 code points from either end of a text and classifies code points by binary
// search in tables. Reading backwards only finds a candidate lead byte and leaves the verdict to
// the forward decoder, so both directions obey the same rules. The tables must be sorted and their
// ranges disjoint, because a lookup examines just the last entry starting at or before the code
// point.
struct CodeRange {
    char32_t first, last;
};

#include "unicode_tables.inc"

constexpr CodePoint kMalformed{0, 0};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

CodePoint FirstCodePoint(std::string_view utf8)
{
    if (utf8.empty())
        return kMalformed;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and 0xF5
    // upwards would exceed U+10FFFF.
    const std::size_t length = lead < 0x80 ? 1
        : lead < 0xC2                      ? 0
        : lead < 0xE0                      ? 2
        : lead < 0xF0                      ? 3
        : lead < 0xF5                      ? 4
                                           : 0;
    if (length == 0 || utf8.size() < length)
        return kMalformed;
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if (!isContinuation(next))
            return kMalformed;
        value = value << 6 | (next & 0x3F);
    }
    // Indexed by length, this rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kMalformed;
    return {value, length};
}

CodePoint LastCodePoint(std::string_view utf8)
{
    std::size_t start = utf8.size();
    // Stops after three continuation bytes, the most a sequence can have; the lead is then
    // expected at `start - 1`.
    while (start > 0 && utf8.size() - start < 3
           && isContinuation(static_cast<unsigned char>(utf8[start - 1])))
        --start;
    if (start == 0)
        return kMalformed;
    const CodePoint last = FirstCodePoint(utf8.substr(start - 1));
    // The sequence must reach the very end: "a" followed by a stray 0x80 decodes as one byte where
    // two remain, so it is malformed.
    return last.length == utf8.size() - start + 1 ? last : kMalformed;
}

char32_t DigitZeroOf(char32_t c)
{
    const auto after = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), c);
    // The entry before `after` is at most `c`, so the unsigned difference cannot wrap.
    if (after == std::begin(kDigitZeros) || c - after[-1] > 9)
        return 0;
    return after[-1];
}

bool IsSpaceOrIgnorable(char32_t c)
{
    const auto after =
        std::upper_bound(std::begin(kBlankRanges), std::end(kBlankRanges), c,
                         [](char32_t value, const CodeRange& range) { return value < range.first; });
    return after != std::begin(kBlankRanges) && c <= after[-1].last;
}

} // namespace calc
