// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// TextToNumber on any bytes: never crashes, accepts exactly the texts of the rule (blanks
// around, one sign, digits with at most one separator and at least one digit, within the double
// range), and gives for them what std::from_chars gives for the same text with the point.
//
// Input: the first byte picks the separator (fuzz::kSeparators), the rest is the field's text.
#include "calc/number_text.h"
#include "fuzz/fuzz_support.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text with the point as separator and without blanks or '+', if it has the rule's shape.
std::optional<std::string> pointForm(std::string_view text, std::string_view separator)
{
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    std::string out;
    std::size_t i = first;
    if (i < last && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out.push_back('-');
        ++i;
    }
    bool separatorSeen = false, digitSeen = false;
    while (i < last) {
        if (isDigit(text[i])) {
            out.push_back(text[i++]);
            digitSeen = true;
        } else if (!separatorSeen && text.substr(i, last - i).starts_with(separator)) {
            out.push_back('.');
            i += separator.size();
            separatorSeen = true;
        } else if (!separatorSeen && text[i] == '.') {
            out.push_back('.');
            ++i;
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digitSeen)
        return std::nullopt;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view separator = fuzz::kSeparators[data[0] % std::size(fuzz::kSeparators)];
    // A copy of its own, so that AddressSanitizer sees any read past the text.
    const std::string owned(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view text = owned;

    const std::optional<double> number = calc::TextToNumber(text, separator);
    const std::optional<std::string> shape = pointForm(text, separator);
    const std::optional<double> expected = shape ? fuzz::FromChars(*shape) : std::nullopt;

    if (number.has_value() != expected.has_value())
        fuzz::Fail(number ? "accepted a text outside the rule" : "refused a text of the rule", text,
                   separator);
    if (number && std::bit_cast<std::uint64_t>(*number) != std::bit_cast<std::uint64_t>(*expected))
        fuzz::Fail("value differs from std::from_chars", text, separator);
    return 0;
}
