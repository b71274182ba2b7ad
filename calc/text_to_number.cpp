// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"
#include "calc/unicode_chars.h"

#include <cstdint>
#include <string>
#include <string_view>

#if MORAVEL_PORTABLE_DECIMAL
#include "calc/portable_decimal.h"
#else
#include <charconv>
#endif

namespace calc {
namespace {

// Tab, line feed, carriage return and space, as bits of a mask by their code.
constexpr std::uint64_t kAsciiBlanks = 1ULL << '\t' | 1ULL << '\n' | 1ULL << '\r' | 1ULL << ' ';

bool isBlank(CodePoint c)
{
    return c.value <= ' ' ? c.length != 0 && (kAsciiBlanks >> c.value & 1) != 0 : IsSpaceOrIgnorable(c.value);
}

// The length of the blank that `text` begins with (kFront) or ends with; 0 for none.
template <bool kFront> std::size_t blankAt(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = static_cast<unsigned char>(kFront ? text.front() : text.back());
    if (byte > ' ' && byte < 0x80) // what numbers are made of: no blank
        return 0;
    const CodePoint c = kFront ? FirstCodePoint(text) : LastCodePoint(text);
    return isBlank(c) ? c.length : 0;
}

std::string_view trimmed(std::string_view text)
{
    while (const std::size_t length = blankAt<true>(text))
        text.remove_prefix(length);
    while (const std::size_t length = blankAt<false>(text))
        text.remove_suffix(length);
    return text;
}

// A decimal digit at the front of a text: its value, the zero of its script and its length in
// bytes; zero 0 where the text begins with no digit.
struct Digit {
    unsigned value;
    char32_t zero;
    std::size_t length;
};

// A digit beyond ASCII: a code point of general category Nd.
Digit otherDigitAt(std::string_view text)
{
    const CodePoint c = FirstCodePoint(text);
    const char32_t zero = c.length > 1 ? DigitZeroOf(c.value) : 0;
    return {static_cast<unsigned>(c.value - zero), zero, c.length};
}

Digit digitAt(std::string_view text)
{
    const auto byte = static_cast<unsigned char>(text.front());
    if (const unsigned value = byte - '0'; value <= 9)
        return {value, '0', 1};
    return byte < 0x80 ? Digit{0, 0, 0} : otherDigitAt(text);
}

// The length of the decimal separator that a text begins with: the point, the comma or the
// locale's; 0 for none.
std::size_t separatorAt(std::string_view text, std::string_view separator)
{
    if (text.front() == '.' || text.front() == ',')
        return 1;
    return !separator.empty() && text.starts_with(separator) ? separator.size() : 0;
}

// Reads unsigned digits of one script with at most one separator, handing each digit's value and
// the separator to `sink` in turn. False for anything else, and for no digit at all.
template <class Sink> bool readDigits(std::string_view number, std::string_view separator, Sink& sink)
{
    char32_t zero = 0; // of the first digit's script
    bool separatorSeen = false;
    while (!number.empty()) {
        if (const Digit digit = digitAt(number); digit.zero != 0) {
            if (digit.zero != zero) {
                if (zero != 0)
                    return false;
                zero = digit.zero;
            }
            sink.Digit(digit.value);
            number.remove_prefix(digit.length);
            continue;
        }
        const std::size_t length = separatorAt(number, separator);
        if (length == 0 || separatorSeen)
            return false;
        separatorSeen = true;
        sink.Separator();
        number.remove_prefix(length);
    }
    return zero != 0;
}

// The digits as a whole number, exact as long as there are at most 19 of them.
struct WholeDigits {
    void Digit(unsigned value)
    {
        mantissa = mantissa * 10 + value;
        ++count;
    }
    void Separator() { countAtSeparator = count; }

    std::uint64_t mantissa = 0;
    int count = 0;
    int countAtSeparator = -1;
};

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Where the whole number of digits and the power of ten are both exact doubles, their quotient
// rounds once, correctly: no more is needed for what is typed into a field.
std::optional<double> exactQuotient(const WholeDigits& digits)
{
    if (digits.count > 19 || digits.mantissa > std::uint64_t{1} << 53)
        return std::nullopt;
    const auto mantissa = static_cast<double>(digits.mantissa);
    return digits.countAtSeparator < 0 ? mantissa
                                       : mantissa / kPowersOfTen[digits.count - digits.countAtSeparator];
}

// The digits in ASCII with the point for the separator.
struct PointText {
    void Digit(unsigned value) { *out++ = static_cast<char>('0' + value); }
    void Separator() { *out++ = '.'; }

    char* out;
};

std::optional<double> nearestTo(std::string_view pointText)
{
#if MORAVEL_PORTABLE_DECIMAL
    return PortableDecimalToDouble(pointText);
#else
    double value = 0.0;
    const char* const end = pointText.data() + pointText.size();
    const auto [stop, error] = std::from_chars(pointText.data(), end, value, std::chars_format::fixed);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
#endif
}

// The double nearest to the digits of a number that `readDigits` took, by the point text.
std::optional<double> nearestOf(std::string_view number, std::string_view separator)
{
    char onStack[64];
    std::string onHeap;
    char* text = onStack;
    if (number.size() > sizeof onStack) {
        onHeap.resize(number.size());
        text = onHeap.data();
    }
    PointText sink{text};
    readDigits(number, separator, sink);
    return nearestTo({text, static_cast<std::size_t>(sink.out - text)});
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
    WholeDigits digits;
    if (!readDigits(number, decimalSeparator, digits))
        return std::nullopt;
    std::optional<double> magnitude = exactQuotient(digits);
    if (!magnitude)
        magnitude = nearestOf(number, decimalSeparator);
    if (!magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

} // namespace calc
