// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/fifteen_digits.h"

#include "calc/binary_form.h"

#include <algorithm>
#include <cstdint>

namespace calc {
namespace {

// A whole number of up to 810 decimal digits, nine to a limb, the lowest limb first: enough for
// the largest double (309 digits) and for the smallest one times 10^1074 (767 digits).
class BigDecimal {
public:
    static constexpr std::uint32_t kLimbBase = 1'000'000'000;
    static constexpr int kLimbDigits = 9;
    static constexpr int kMaxDigits = 90 * kLimbDigits;

    explicit BigDecimal(std::uint64_t value)
    {
        do {
            limbs_[count_++] = static_cast<std::uint32_t>(value % kLimbBase);
            value /= kLimbBase;
        } while (value != 0);
    }

    // factor * 10^9 plus a carry stays below 2^64 for any factor below 2^32.
    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < count_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % kLimbBase);
            carry = product / kLimbBase;
        }
        while (carry != 0) {
            limbs_[count_++] = static_cast<std::uint32_t>(carry % kLimbBase);
            carry /= kLimbBase;
        }
    }

    // Writes the digits, with no leading zero, ending at `end`; returns where they start.
    char* WriteDigits(char* end) const
    {
        char* p = end;
        for (int i = 0; i < count_; ++i) {
            std::uint32_t limb = limbs_[i];
            const bool top = i + 1 == count_;
            for (int d = 0; d < kLimbDigits && (!top || limb != 0); ++d) {
                *--p = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
        }
        return p;
    }

private:
    std::uint32_t limbs_[kMaxDigits / kLimbDigits] = {};
    int count_ = 0;
};

constexpr std::uint32_t kPowersOf5[] = {1,     5,      25,      125,     625,      3125,      15625,
                                        78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};

} // namespace

FifteenDigits FifteenDigitsExact(double magnitude)
{
    const auto [mantissa, binaryExponent] = BinaryFormOf(magnitude);
    FifteenDigits form;
    std::fill(form.digits, form.digits + 15, '0');
    form.exponent = 0;
    if (mantissa == 0)
        return form;

    // magnitude = whole * 10^decimalExponent, exactly: m * 2^-n is m * 5^n / 10^n.
    BigDecimal whole(mantissa);
    for (int left = binaryExponent; left > 0; left -= 31)
        whole.MultiplyBy(std::uint32_t{1} << std::min(left, 31));
    for (int left = -binaryExponent; left > 0; left -= 13)
        whole.MultiplyBy(kPowersOf5[std::min(left, 13)]);
    const int decimalExponent = std::min(binaryExponent, 0);

    char expansion[BigDecimal::kMaxDigits];
    const char* const end = expansion + sizeof expansion;
    const char* first = whole.WriteDigits(expansion + sizeof expansion);
    const auto count = static_cast<int>(end - first);
    form.exponent = count - 1 + decimalExponent;
    std::copy(first, first + std::min(count, 15), form.digits);
    if (count <= 15)
        return form;

    // To nearest; on an exact tie, to the even fifteenth digit.
    const char next = first[15];
    const bool beyondHalf =
        next > '5' || (next == '5' && std::any_of(first + 16, end, [](char c) { return c != '0'; }));
    const bool tie = next == '5' && !beyondHalf;
    if (!beyondHalf && !(tie && (form.digits[14] - '0') % 2 == 1))
        return form;
    int i = 14;
    while (i >= 0 && form.digits[i] == '9')
        form.digits[i--] = '0';
    if (i < 0) {
        form.digits[0] = '1';
        ++form.exponent;
    } else {
        ++form.digits[i];
    }
    return form;
}

} // namespace calc
