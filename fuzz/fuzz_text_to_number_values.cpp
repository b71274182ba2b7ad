// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// TextToNumber against std::from_chars on the texts of numbers: the shortest text of any double,
// the exact midpoint between a double and the next one up with a tail of digits behind it or a
// step below it, and plain digits; under the point, the comma and a two-byte separator, in ASCII
// digits and in another script's. Both its paths, and the decimal conversion that stands in
// where the library has no floating-point std::from_chars, give the same double to the last bit.
//
// Input: the first byte picks the kind of text, its separator and script; then a double's eight
// bytes (the digits themselves for plain digits); the rest is a tail of digits.
#include "calc/number_text.h"
#include "calc/portable_decimal.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/unicode_reference.h"
#include "tests/number_samples.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The zero of each script's run of ten digits, ASCII's first.
const std::vector<char32_t>& zeros()
{
    static const std::vector<char32_t> all = [] {
        std::vector<char32_t> z;
        for (const auto& [c, value] : fuzz::Unicode().digitValues)
            if (value == 0)
                z.push_back(c);
        return z;
    }();
    return all;
}

// The shortest text of a positive double with the point, in plain decimal.
std::string shortest(double value)
{
    char buffer[400];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr};
}

// The point text written with `separator` and the digits of the script of `zero`.
std::string written(std::string_view pointText, std::string_view separator, char32_t zero)
{
    std::string text;
    for (const char c : pointText)
        text += c == '.' ? std::string(separator) : samples::Utf8(zero + static_cast<char32_t>(c - '0'));
    return text;
}

void check(const std::string& pointText, std::string_view separator, char32_t zero)
{
    const std::optional<double> expected = fuzz::FromChars(pointText);
    const auto same = [&](std::optional<double> value) {
        return value.has_value() == expected.has_value()
            && (!value || std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(*expected));
    };
    if (!same(calc::PortableDecimalToDouble(pointText)))
        fuzz::Fail("the portable conversion differs from std::from_chars", pointText, ".");
    const std::string text = written(pointText, separator, zero);
    if (!same(calc::TextToNumber(text, separator)))
        fuzz::Fail("TextToNumber differs from std::from_chars", text, separator);
    const std::optional<double> negative = calc::TextToNumber("-" + text, separator);
    if (negative.has_value() != expected.has_value() || (negative && *negative != -*expected))
        fuzz::Fail("TextToNumber with a minus is not the negative", text, separator);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zeros();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string_view separator = fuzz::kSeparators[choice % std::size(fuzz::kSeparators)];
    // ASCII most of the time: it takes the exact path.
    const char32_t zero = (choice >> 2) % 4 != 0 ? U'0' : zeros()[data[1] % zeros().size()];
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    value = std::fabs(value);
    std::string tail;
    for (std::size_t i = 9; i < size && tail.size() < 1200; ++i)
        tail.push_back(static_cast<char>('0' + data[i] % 10));

    switch (choice >> 4 & 3) {
    case 0: // a double's shortest text, and with more digits
        if (!std::isfinite(value))
            return 0;
        check(shortest(value), separator, zero);
        check(shortest(value) + (shortest(value).find('.') == std::string::npos ? "." : "") + tail, separator,
              zero);
        break;
    case 1: // a midpoint, which rounds to even, and what lies just beside it
        if (!std::isfinite(value) || value == std::numeric_limits<double>::max())
            return 0;
        check(samples::MidpointAbove(value), separator, zero);
        check(samples::MidpointAbove(value) + tail, separator, zero);
        check(samples::BelowMidpoint(samples::MidpointAbove(value)) + "9" + tail, separator, zero);
        break;
    default: { // digits and a point anywhere
        std::string digits;
        for (std::size_t i = 1; i < size && digits.size() < 1200; ++i)
            digits.push_back(static_cast<char>('0' + data[i] % 10));
        digits.insert(data[1] % (digits.size() + 1), ".");
        check(digits, separator, zero);
    }
    }
    return 0;
}
