// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// NumberToText on any double, under each pattern and under the point and the comma: never
// crashes; a value that is not finite shows nothing; any other shows a plain decimal text with
// the pattern's decimals that TextToNumber reads back as the number it shows (what std::from_chars
// reads from it), lies within half a unit of its last place of the value, and shows the same
// text again.
//
// Input: the first eight bytes are the double.
#include "calc/number_text.h"
#include "fuzz/fuzz_support.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using calc::Pattern;

constexpr Pattern kPatterns[] = {Pattern::Hundredths, Pattern::Tenths, Pattern::Whole};
constexpr std::string_view kShownSeparators[] = {".", ","};

// Whether a text is "-"? digits [separator digits], with no needless leading zero, exactly the
// pattern's decimals, and a minus only before a number that is not zero.
bool wellFormed(std::string_view text, int places, std::string_view separator)
{
    bool negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    std::size_t integer = 0;
    while (integer < text.size() && text[integer] >= '0' && text[integer] <= '9')
        ++integer;
    if (integer == 0 || (integer > 1 && text[0] == '0'))
        return false;
    std::string_view rest = text.substr(integer);
    if (places > 0) {
        if (!rest.starts_with(separator))
            return false;
        rest.remove_prefix(separator.size());
        if (rest.size() != static_cast<std::size_t>(places))
            return false;
        for (char c : rest)
            if (c < '0' || c > '9')
                return false;
    } else if (!rest.empty()) {
        return false;
    }
    return !negative || text.find_first_not_of(std::string("0").append(separator)) != std::string_view::npos;
}

// Whether the value's 15-significant-digit form lies beyond the largest double, so that the
// text it shows can hold no double.
bool showsBeyondDoubleRange(double value)
{
    char buf[32];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14).ptr;
    return std::string_view(buf, static_cast<std::size_t>(end - buf)) == "1.79769313486232e+308";
}

std::string withPoint(std::string text, std::string_view separator)
{
    if (const auto at = text.find(separator); at != std::string::npos)
        text.replace(at, separator.size(), ".");
    return text;
}

void check(double value, Pattern pattern, std::string_view separator)
{
    const std::string text = calc::NumberToText(value, pattern, separator);
    const int places = calc::DecimalsOf(pattern);
    char shown[32];
    const auto shownEnd = std::to_chars(shown, shown + sizeof shown, value).ptr;
    const std::string valueText(shown, shownEnd);
    if (!std::isfinite(value)) {
        if (!text.empty())
            fuzz::Fail("a value that is not finite shows a text", text, separator);
        return;
    }
    if (!wellFormed(text, places, separator))
        fuzz::Fail(("badly formed text for " + valueText).c_str(), text, separator);

    const std::string pointText = withPoint(text, separator);
    const std::optional<double> readBack = calc::TextToNumber(text, separator);
    const std::optional<double> shows = fuzz::FromChars(pointText);
    if (!shows) {
        if (!showsBeyondDoubleRange(value))
            fuzz::Fail(("shown text holds no double, for " + valueText).c_str(), text, separator);
        if (readBack)
            fuzz::Fail("text beyond the double range read back as a number", text, separator);
        return;
    }
    if (!readBack || std::bit_cast<std::uint64_t>(*readBack) != std::bit_cast<std::uint64_t>(*shows))
        fuzz::Fail(("text does not read back as the number it shows, for " + valueText).c_str(), text,
                   separator);
    // The point is accepted under every separator.
    const std::optional<double> readUnderComma = calc::TextToNumber(pointText, ",");
    if (!readUnderComma || *readUnderComma != *readBack)
        fuzz::Fail("point text does not read back under the comma", pointText, ",");

    const double halfUnit = 0.5 * std::pow(10.0, -places);
    if (std::fabs(*readBack - value) > halfUnit * (1 + 1e-9) + 1e-14 * std::fabs(value))
        fuzz::Fail(("text further than half a unit from " + valueText).c_str(), text, separator);
    if (calc::NumberToText(*readBack, pattern, separator) != text)
        fuzz::Fail(("number read back shows another text, for " + valueText).c_str(), text, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    for (Pattern pattern : kPatterns)
        for (std::string_view separator : kShownSeparators)
            check(value, pattern, separator);
    return 0;
}
