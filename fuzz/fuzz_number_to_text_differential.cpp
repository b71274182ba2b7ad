// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// NumberToText against a reference written apart from it on std::to_chars: the value printed
// with 15 significant digits, that decimal text rounded to the pattern's decimals half away from
// zero digit by digit. Also the digits worked out without std::to_chars against the library's.
// Built twice: against the core as it is, and against the core with those digits in place of
// std::to_chars (as on the web).
//
// Input: byte 0 even: bytes 1-8 are a double, shown under each pattern and each separator.
// Byte 0 odd: bytes 1-8 pick a run of 64 midpoints (as the nearest doubles) of one pattern, each
// shown with its neighbours one ulp away under each pattern; bit 1 of byte 0 makes them negative.
// Bit 2 clear, the midpoints of the pattern's rounding: k + 0.5 units (of 1, 0.1 or 0.01). Bit 2
// set, those of the 15-digit form, where the form of k + f units turns into k.5: with n digits in
// k, at f = 0.5 - 0.5 * 10^(n - 15). The run is one of those of a k of n digits, n from 0 to 14:
// up to 10^14 units, all that NumberToText works out exactly.
#include "calc/fifteen_digits.h"
#include "calc/number_text.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using calc::Pattern;

constexpr Pattern kPatterns[] = {Pattern::Hundredths, Pattern::Tenths, Pattern::Whole};
constexpr std::string_view kShownSeparators[] = {".", ",", "\xD9\xAB"};

// The text by the rules, from the printed 15-digit form alone.
std::string referenceText(double value, int decimals, std::string_view separator)
{
    char printed[32];
    const char* end =
        std::to_chars(printed, printed + sizeof printed, std::fabs(value), std::chars_format::scientific, 14)
            .ptr;
    const std::string form(printed, static_cast<std::size_t>(end - printed)); // D.DDDDDDDDDDDDDDe±X...
    const std::string digits = form.substr(0, 1) + form.substr(2, 14);
    const int exponent = std::stoi(form.substr(17));

    // The form as a plain decimal: integer digits (at least one) and enough fraction digits.
    std::string integer, fraction;
    if (exponent >= 0) {
        integer = digits.substr(0, std::min<std::size_t>(digits.size(), exponent + 1));
        integer.append(exponent + 1 - integer.size(), '0');
        fraction = digits.size() > integer.size() ? digits.substr(exponent + 1) : "";
    } else {
        integer = "0";
        fraction = std::string(-exponent - 1, '0') + digits;
    }
    fraction.append(decimals + 1, '0');

    // Keep `decimals` fraction digits; the next one decides, half away from zero.
    std::string kept = integer + fraction.substr(0, decimals);
    if (fraction[decimals] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string whole = kept.substr(0, kept.size() - decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::string text = (value < 0 && !zero ? "-" : "") + whole;
    if (decimals > 0)
        text += std::string(separator) + kept.substr(kept.size() - decimals);
    return text;
}

void checkDigits(double magnitude)
{
    char printed[32];
    const char* end =
        std::to_chars(printed, printed + sizeof printed, magnitude, std::chars_format::scientific, 14).ptr;
    const calc::FifteenDigits exact = calc::FifteenDigitsExact(magnitude);
    const std::string expected(printed, static_cast<std::size_t>(end - printed));
    const std::string shown = std::string(1, exact.digits[0]) + "." + std::string(exact.digits + 1, 14) + "e"
        + (exact.exponent < 0 ? "-" : "+") + (std::abs(exact.exponent) < 10 ? "0" : "")
        + std::to_string(std::abs(exact.exponent));
    if (shown != expected)
        fuzz::Fail(("15 digits without std::to_chars differ from its " + expected).c_str(), shown, "");
}

void check(double value, std::string_view separator)
{
    if (!std::isfinite(value))
        return;
    checkDigits(std::fabs(value));
    for (Pattern pattern : kPatterns) {
        const std::string expected = referenceText(value, calc::DecimalsOf(pattern), separator);
        const std::string text = calc::NumberToText(value, pattern, separator);
        if (text != expected) {
            char shown[32];
            const char* end = std::to_chars(shown, shown + sizeof shown, value).ptr;
            fuzz::Fail(("NumberToText(" + std::string(shown, static_cast<std::size_t>(end - shown))
                        + ") is not the reference's " + expected)
                           .c_str(),
                       text, separator);
        }
    }
}

constexpr int kSignificant = 15;
constexpr int kExactDigits = 14; // NumberToText works its rounding out exactly below 10^14 units

constexpr auto kPowersOf10 = [] {
    std::array<std::uint64_t, kSignificant + 3> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The nearest double to the midpoint after k units of 10^-decimals, k of `digits` digits: the
// pattern's is (2k + 1) / (2 * 10^decimals); the 15-digit form's, with p = 10^(15 - digits),
// (p * (2k + 1) - 1) / (2 * p * 10^decimals). Both sides are below 2^53 times a power of two, exact
// as doubles, so one division rounds correctly.
double midpoint(std::uint64_t k, int digits, int decimals, bool ofForm)
{
    const std::uint64_t p = ofForm ? kPowersOf10[kSignificant - digits] : 1;
    return static_cast<double>(p * (2 * k + 1) - (ofForm ? 1 : 0))
        / static_cast<double>(2 * p * kPowersOf10[decimals]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, data + 1, std::min<std::size_t>(size - 1, sizeof bytes));
    if (data[0] % 2 == 0) {
        double value;
        std::memcpy(&value, bytes, sizeof value);
        for (std::string_view separator : kShownSeparators)
            check(value, separator);
        return 0;
    }
    std::uint64_t pick;
    std::memcpy(&pick, bytes, sizeof pick);
    const int decimals = calc::DecimalsOf(kPatterns[pick % 3]);
    pick /= 3;
    const auto digits = static_cast<int>(pick % (kExactDigits + 1));
    pick /= kExactDigits + 1;
    // The k of `digits` digits: 0 alone for none.
    const std::uint64_t low = digits == 0 ? 0 : kPowersOf10[digits - 1], high = kPowersOf10[digits];
    constexpr std::uint64_t kRun = 64;
    const std::uint64_t first = low + pick % ((high - low + kRun - 1) / kRun) * kRun;
    const bool ofForm = data[0] & 4;
    const double sign = data[0] & 2 ? -1.0 : 1.0;
    for (std::uint64_t k = first; k < std::min(first + kRun, high); ++k) {
        const double middle = sign * midpoint(k, digits, decimals, ofForm);
        for (double value : {std::nextafter(middle, 0.0), middle,
                             std::nextafter(middle, sign * std::numeric_limits<double>::infinity())})
            check(value, ",");
    }
    return 0;
}
