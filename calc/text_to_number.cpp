// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"

#include <charconv>
#include <string_view>

namespace calc {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a number copied from a spreadsheet or a web page may carry around it, in UTF-8: tab, the
// line ends, every Unicode space separator, and the invisible marks of bidirectional text, the
// zero-width space and the byte-order mark.
// clang-format off
constexpr std::string_view kBlanks[] = {
    " ", "\t", "\n", "\r",
    "\xC2\xA0",                                               // U+00A0 no-break space
    "\xE1\x9A\x80",                                           // U+1680 ogham space mark
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", // U+2000..U+200A
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
    "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xAF",                                           // U+202F narrow no-break space
    "\xE2\x81\x9F",                                           // U+205F medium mathematical space
    "\xE3\x80\x80",                                           // U+3000 ideographic space
    "\xE2\x80\x8B",                                           // U+200B zero-width space
    "\xE2\x80\x8E", "\xE2\x80\x8F",                         // U+200E, U+200F direction marks
    "\xD8\x9C",                                               // U+061C Arabic letter mark
    "\xEF\xBB\xBF",                                           // U+FEFF byte-order mark
};
// clang-format on

// Whether a byte can begin (in front) or end (behind) one of kBlanks: a quick "no" for digits.
bool mayBeBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || (c & 0x80) != 0; }

// The length of the blank that `text` begins with (kFront) or ends with; 0 for none.
template <bool kFront> std::size_t blankAt(std::string_view text)
{
    if (text.empty() || !mayBeBlank(kFront ? text.front() : text.back()))
        return 0;
    for (const std::string_view blank : kBlanks) {
        if (kFront ? text.starts_with(blank) : text.ends_with(blank))
            return blank.size();
    }
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    while (const std::size_t length = blankAt<true>(text))
        text.remove_prefix(length);
    while (const std::size_t length = blankAt<false>(text))
        text.remove_suffix(length);
    return text;
}

// Reads unsigned digits with at most one separator, copying them into `copy` (as long as
// `number`) with the point for the separator, since from_chars reads only the point.
std::optional<double> readDigits(std::string_view number, bool negative, std::string_view decimalSeparator,
                                 char* copy)
{
    char* out = copy;
    bool separatorSeen = false;
    for (std::size_t i = 0; i < number.size();) {
        const char c = number[i];
        if (isDigit(c)) {
            *out++ = c;
            ++i;
            continue;
        }
        if (separatorSeen)
            return std::nullopt;
        if (c == '.')
            ++i;
        else if (!decimalSeparator.empty() && number.substr(i, decimalSeparator.size()) == decimalSeparator)
            i += decimalSeparator.size();
        else
            return std::nullopt;
        separatorSeen = true;
        *out++ = '.';
    }
    if (out - copy == static_cast<std::ptrdiff_t>(separatorSeen))
        return std::nullopt; // no digit

    double value = 0.0;
    const auto [end, error] = std::from_chars(copy, out, value, std::chars_format::fixed);
    if (error != std::errc{} || end != out)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::optional<double> TextToNumber(std::string_view text, std::string_view decimalSeparator)
{
    std::string_view number = trimmed(text);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    char onStack[64];
    if (number.size() <= sizeof onStack)
        return readDigits(number, negative, decimalSeparator, onStack);
    std::string onHeap(number.size(), '\0');
    return readDigits(number, negative, decimalSeparator, onHeap.data());
}

} // namespace calc
