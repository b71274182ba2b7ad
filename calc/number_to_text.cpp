// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace calc {
namespace {

constexpr int kSignificant = 15;
// A rounded magnitude has at most 309 integer digits and 2 decimals. In front there is room for
// the zeros before a magnitude below one, a carry and the sign; behind, for the separator.
constexpr std::size_t kFrontRoom = 4;
constexpr std::size_t kSeparatorRoom = 16;
constexpr std::size_t kMaxText = kFrontRoom + 309 + 2 + kSeparatorRoom;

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
