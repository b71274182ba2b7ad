// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace calc {
namespace {

constexpr int kSignificant = 15;
// A rounded magnitude has at most 309 integer digits and 2 decimals. In front there is room for
// the zeros before a magnitude below one, a carry and the sign; behind, for the separator.
constexpr std::size_t kFrontRoom = 4;
constexpr std::size_t kSeparatorRoom = 16;
constexpr std::size_t kMaxText = kFrontRoom + 309 + 2 + kSeparatorRoom;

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

// The digits of magnitude * 10^decimals, rounded half away from zero, written into `buffer`
// with no leading zeros but a lone "0"; returns where they start and how many there are.
// It rounds the 15-significant-digit form, so 6.749999999999999 rounds as the 6.75 a user
// would compute by hand.
std::pair<char*, int> roundedDigits(double magnitude, int decimals, char (&buffer)[kMaxText])
{
    char printed[32];
    const char* end = std::to_chars(printed, printed + sizeof printed, magnitude,
                                    std::chars_format::scientific, kSignificant - 1)
                          .ptr;
    // printed holds "D.DDDDDDDDDDDDDDe±XX": the leading digit stands at 10^exponent.
    const char* exponentSign = printed + kSignificant + 2;
    int exponent = 0;
    for (const char* p = exponentSign + 1; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (*exponentSign == '-')
        exponent = -exponent;

    char* first = buffer + kFrontRoom;
    // All fifteen digits, whatever is kept: a fixed-size copy costs less than a measured one.
    first[0] = printed[0];
    std::memcpy(first + 1, printed + 2, kSignificant - 1);
    const int kept = exponent + 1 + decimals; // digits from the leading one down to 10^-decimals
    if (kept <= 0) {
        *first = kept == 0 && *first >= '5' ? '1' : '0';
        return {first, 1};
    }
    int count = kept;
    if (kept > kSignificant) {
        std::fill(first + kSignificant, first + kept, '0');
    } else if (kept < kSignificant && first[kept] >= '5') {
        char* digit = first + kept - 1;
        while (digit >= first && *digit == '9')
            *digit-- = '0';
        if (digit < first) {
            *--first = '1';
            ++count;
        } else {
            ++*digit;
        }
    }
    while (count > 1 && *first == '0') {
        ++first;
        --count;
    }
    return {first, count};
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

int DecimalsOf(Pattern pattern)
{
    switch (pattern) {
    case Pattern::Hundredths: return 2;
    case Pattern::Tenths: return 1;
    case Pattern::Whole: return 0;
    }
    return 0;
}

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

std::string NumberToText(double value, Pattern pattern, std::string_view decimalSeparator)
{
    if (!std::isfinite(value) || decimalSeparator.size() > kSeparatorRoom)
        return {};
    const int decimals = DecimalsOf(pattern);
    char buffer[kMaxText];
    auto [text, length] = roundedDigits(std::fabs(value), decimals, buffer);
    const bool negative = value < 0 && !(length == 1 && *text == '0');
    // At least one integer digit: 0.35, not .35.
    while (length < decimals + 1) {
        *--text = '0';
        ++length;
    }
    if (decimals > 0) {
        // "##0.#0" keeps both zeros of a whole value (3.00), like its other values' two decimals.
        char* fraction = text + length - decimals;
        const auto separatorLength = static_cast<int>(decimalSeparator.size());
        for (int i = decimals - 1; i >= 0; --i)
            fraction[separatorLength + i] = fraction[i];
        std::copy(decimalSeparator.begin(), decimalSeparator.end(), fraction);
        length += separatorLength;
    }
    if (negative) {
        *--text = '-';
        ++length;
    }
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace calc
