// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// TextToNumber on any bytes: never crashes, accepts exactly the texts of the rule (blanks
// around: tab, line ends, Unicode's space separators and default-ignorable code points; one sign,
// decimal digits of one script with at most one separator, the point, the comma or the locale's,
// and at least one digit, within the double range), and gives for them what std::from_chars
// gives for the same text in ASCII digits with the point.
//
// Input: the first byte picks the separator (fuzz::kSeparators), the rest is the field's text.
#include "calc/number_text.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/unicode_reference.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

bool isBlank(char32_t c) { return fuzz::Unicode().blanks.count(c) != 0; }

// The code point of well-formed UTF-8 at the start of `text`, and its length; length 0 if the
// bytes there are no shortest-form encoding of one.
std::pair<char32_t, std::size_t> decoded(std::string_view text)
{
    if (text.empty())
        return {0, 0};
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1
        : lead >> 5 == 6                   ? 2
        : lead >> 4 == 14                  ? 3
        : lead >> 3 == 30                  ? 4
                                           : 0;
    if (length == 0 || text.size() < length)
        return {0, 0};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 2)
            return {0, 0};
        c = c << 6 | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return c < kLeast[length] ? std::pair<char32_t, std::size_t>{0, 0} : std::pair{c, length};
}

std::size_t blankInFront(std::string_view text)
{
    const auto [c, length] = decoded(text);
    return length > 0 && isBlank(c) ? length : 0;
}

std::size_t blankBehind(std::string_view text)
{
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        const auto [c, decodedLength] = decoded(text.substr(text.size() - length));
        if (decodedLength == length)
            return isBlank(c) ? length : 0;
    }
    return 0;
}

// The text with the point as separator and without blanks or '+', if it has the rule's shape.
std::optional<std::string> pointForm(std::string_view text, std::string_view separator)
{
    std::size_t first = 0, last = text.size();
    while (const std::size_t length = blankInFront(text.substr(first, last - first)))
        first += length;
    while (const std::size_t length = blankBehind(text.substr(first, last - first)))
        last -= length;
    std::string out;
    std::size_t i = first;
    if (i < last && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out.push_back('-');
        ++i;
    }
    bool separatorSeen = false;
    std::optional<char32_t> zero; // of the first digit's script
    while (i < last) {
        const std::string_view rest = text.substr(i, last - i);
        if (!separatorSeen && (rest[0] == '.' || rest[0] == ',' || rest.starts_with(separator))) {
            out.push_back('.');
            i += rest[0] == '.' || rest[0] == ',' ? 1 : separator.size();
            separatorSeen = true;
            continue;
        }
        const auto [c, length] = decoded(rest);
        const auto digit = fuzz::Unicode().digitValues.find(c);
        if (length == 0 || digit == fuzz::Unicode().digitValues.end()
            || zero.value_or(c - digit->second) != c - digit->second)
            return std::nullopt;
        zero = c - digit->second;
        out.push_back(static_cast<char>('0' + digit->second));
        i += length;
    }
    if (!zero)
        return std::nullopt;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Unicode(); // before the first input, so that its time counts for none
    return 0;
}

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
