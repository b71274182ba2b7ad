// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"

#include "calc/binary_form.h"
#include "calc/fifteen_digits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace calc {
namespace {

constexpr int kSignificant = 15;
// A rounded magnitude has at most 309 integer digits and 2 decimals. In front there is room for
// the sign; behind, for the separator. A magnitude below 10^14 units is written to end at the
// fifteenth place, which leaves room in front for the zeros before a magnitude below one.
constexpr std::size_t kFrontRoom = 1;
constexpr std::size_t kSeparatorRoom = 16;
constexpr std::size_t kMaxText = kFrontRoom + 309 + 2 + kSeparatorRoom;

constexpr auto kPowersOf10 = [] {
    std::array<std::uint64_t, kSignificant + 1> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// roundedDigits' whole number where magnitude * 10^decimals is below 10^14, worked out exactly:
// the magnitude is a 53-bit mantissa over a power of two, so scaled it is a whole part and a
// fraction over that power, and the rounding goes up just when the fraction's 15-digit form
// reaches one half. Nothing above, where the 15-digit form keeps no digit below the units.
std::optional<std::uint64_t> roundedExactly(double magnitude, int decimals)
{
    const BinaryForm binary = BinaryFormOf(magnitude);
    const int shift = -binary.exponent; // magnitude = mantissa / 2^shift
    if (shift > 60)                     // below 2^-8, the scaled value stays below 0.4
        return 0;
    if (shift <= 0)
        return std::nullopt;
    const std::uint64_t scaled = binary.mantissa * kPowersOf10[decimals]; // below 2^60
    const std::uint64_t whole = scaled >> shift;
    if (whole >= kPowersOf10[kSignificant - 1])
        return std::nullopt;
    const std::uint64_t fraction = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (fraction >= half)
        return whole + 1;
    // A fraction just below one half still rounds up when its 15-digit form is the half: when it
    // lies within half a unit of the last digit, at 10^-k, of it. It never lies exactly there,
    // as that point has 5^k in its denominator. A whole part of at most 14 digits leaves k at
    // least 1, so the reach is at most half / 10. The test against half / 8 (a shift, where
    // half / 10 is a division) is looser: every gap beyond it rounds down, and the few within it
    // are measured exactly below. half / 16 would be too tight: a 14-digit whole part's .46 lies
    // beyond it and would round down.
    const std::uint64_t gap = half - fraction;
    if (gap > half >> 3)
        return whole;
    int k = kSignificant; // 15 for a whole part of 0: a fraction near one half starts at 10^-1
    for (std::uint64_t rest = whole; rest != 0; rest /= 10)
        --k;
    std::uint64_t reach;
    const bool up = !__builtin_mul_overflow(gap, kPowersOf10[k], &reach) && reach <= half;
    return whole + (up ? 1 : 0);
}

// Writes a whole number's digits, with no leading zero but a lone "0", ending at `end`; returns
// where they start.
char* writeWhole(std::uint64_t number, char* end)
{
    while (number >= 100) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (number % 100)], 2);
        number /= 100;
    }
    if (number >= 10) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * number], 2);
    } else {
        *--end = static_cast<char>('0' + number);
    }
    return end;
}

// The digits of magnitude * 10^decimals, rounded half away from zero, written into `buffer`
// with no leading zeros but a lone "0"; returns where they start and how many there are.
// It rounds the 15-significant-digit form, so 6.749999999999999 rounds as the 6.75 a user
// would compute by hand.
std::pair<char*, int> roundedDigits(double magnitude, int decimals, char (&buffer)[kMaxText])
{
    if (const std::optional<std::uint64_t> whole = roundedExactly(magnitude, decimals)) {
        char* end = buffer + kFrontRoom + kSignificant;
        char* first = writeWhole(*whole, end);
        return {first, static_cast<int>(end - first)};
    }
    // From 10^14 units up, the 15-digit form keeps no digit below the units: it needs no rounding,
    // only zeros after its digits down to the units. Its leading digit stands at 10^exponent.
    const FifteenDigits form = FifteenDigitsOf(magnitude);
    const int count = form.exponent + 1 + decimals; // at least 15
    char* first = buffer + kFrontRoom;
    std::memcpy(first, form.digits, kSignificant);
    std::fill(first + kSignificant, first + count, '0');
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
    // At least one integer digit: 0.35, not .35. Both zeros go in at once, the front has room.
    if (length < decimals + 1) {
        text[-2] = text[-1] = '0';
        text -= decimals + 1 - length;
        length = decimals + 1;
    }
    if (decimals > 0) {
        // "##0.#0" keeps both zeros of a whole value (3.00), like its other values' two decimals.
        char* fraction = text + length - decimals;
        const auto separatorLength = static_cast<int>(decimalSeparator.size());
        for (int i = decimals - 1; i >= 0; --i)
            fraction[separatorLength + i] = fraction[i];
        if (separatorLength == 1) // the common case, without a call to copy
            *fraction = decimalSeparator[0];
        else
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
