#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace calc {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int decimalsOf(Pattern pattern)
{
    switch (pattern) {
    case Pattern::Hundredths: return 2;
    case Pattern::Tenths: return 1;
    case Pattern::Whole: return 0;
    }
    return 0;
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude rounded to `decimals` places, half away from zero, as the digits of
// magnitude * 10^decimals. It rounds the 15-significant-digit form, so 6.749999999999999
// rounds as the 6.75 a user would compute by hand.
std::string roundedDigits(double magnitude, int decimals)
{
    constexpr int significant = 15;
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   significant - 1).ptr;
    // buf holds "D.DDDDDDDDDDDDDDe±XX": the leading digit stands at 10^exponent.
    char digits[significant];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, significant - 1);
    const char* exponentText = buf + 2 + (significant - 1) + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);

    const int kept = exponent + 1 + decimals; // digits from the leading one down to 10^-decimals
    if (kept < 0)
        return "0";
    if (kept == 0)
        return digits[0] >= '5' ? "1" : "0";
    if (kept >= significant) {
        std::string result(digits, significant);
        result.append(static_cast<std::size_t>(kept - significant), '0');
        return result;
    }
    std::string result(digits, static_cast<std::size_t>(kept));
    if (digits[kept] >= '5')
        incrementDigits(result);
    return result;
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

    std::size_t digitCount = 0;
    std::size_t separatorAt = std::string_view::npos;
    std::size_t separatorLength = 0;
    for (std::size_t i = 0; i < number.size();) {
        if (isDigit(number[i])) {
            ++digitCount;
            ++i;
            continue;
        }
        const bool localeSeparator =
            !decimalSeparator.empty() && number.substr(i).starts_with(decimalSeparator);
        const std::size_t length = localeSeparator ? decimalSeparator.size() : 1;
        if (separatorAt != std::string_view::npos || (!localeSeparator && number[i] != '.'))
            return std::nullopt;
        separatorAt = i;
        separatorLength = length;
        i += length;
    }
    if (digitCount == 0)
        return std::nullopt;

    std::string withPoint;
    if (separatorAt != std::string_view::npos && number.substr(separatorAt, separatorLength) != ".") {
        withPoint.reserve(number.size());
        withPoint.append(number.substr(0, separatorAt)).push_back('.');
        withPoint.append(number.substr(separatorAt + separatorLength));
        number = withPoint;
    }

    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != number.data() + number.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::string NumberToText(double value, Pattern pattern, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        return {};
    const int decimals = decimalsOf(pattern);
    std::string digits = roundedDigits(std::fabs(value), decimals);

    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos)
        digits.clear();
    else
        digits.erase(0, firstSignificant);
    const bool negative = value < 0 && !digits.empty();
    // At least one integer digit: 0.35, not .35.
    const std::size_t width = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');

    std::string text;
    text.reserve(digits.size() + decimalSeparator.size() + 1);
    if (negative)
        text.push_back('-');
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        // "##0.#0" keeps both zeros of a whole value (3.00), like its other values' two decimals.
        text.append(decimalSeparator);
        text.append(digits, integerDigits);
    }
    return text;
}

} // namespace calc
