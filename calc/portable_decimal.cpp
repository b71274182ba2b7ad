// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Exact arithmetic on big integers: the value is a quotient num / den of whole numbers, scaled by
// a power of two so that its whole part has 54 bits (55 at most), one more than a double keeps;
// that bit and the remainder decide the rounding.
#include "calc/portable_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace calc {
namespace {

// A whole number in base 2^32, least significant limb first, without leading zero limbs.
class BigNumber {
public:
    explicit BigNumber(std::uint32_t value)
    {
        if (value != 0)
            limbs_.push_back(value);
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void ShiftLeft(int bits)
    {
        if (limbs_.empty() || bits == 0)
            return;
        const int whole = bits / 32, rest = bits % 32;
        limbs_.insert(limbs_.begin(), whole, 0);
        if (rest == 0)
            return;
        std::uint32_t carry = 0;
        for (std::size_t i = whole; i < limbs_.size(); ++i) {
            const std::uint32_t limb = limbs_[i];
            limbs_[i] = limb << rest | carry;
            carry = limb >> (32 - rest);
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }

    void HalveDown()
    {
        std::uint32_t carry = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint32_t limb = limbs_[i];
            limbs_[i] = limb >> 1 | carry;
            carry = limb << 31;
        }
        trim();
    }

    // Subtracts `other`, which is not larger.
    void Subtract(const BigNumber& other)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
            if (i < other.limbs_.size())
                difference -= other.limbs_[i];
            borrow = difference < 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        trim();
    }

    bool NotBelow(const BigNumber& other) const
    {
        if (limbs_.size() != other.limbs_.size())
            return limbs_.size() > other.limbs_.size();
        return !std::lexicographical_compare(limbs_.rbegin(), limbs_.rend(), other.limbs_.rbegin(),
                                             other.limbs_.rend());
    }

    int BitLength() const
    {
        if (limbs_.empty())
            return 0;
        int top = 32;
        while (!(limbs_.back() >> (top - 1) & 1))
            --top;
        return static_cast<int>(limbs_.size() - 1) * 32 + top;
    }

    bool IsZero() const { return limbs_.empty(); }

private:
    void trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

void multiplyByPowerOfTen(BigNumber& number, int exponent)
{
    for (; exponent >= 9; exponent -= 9)
        number.MultiplyAdd(1'000'000'000, 0);
    for (; exponent > 0; --exponent)
        number.MultiplyAdd(10, 0);
}

// More significant digits than a midpoint between two doubles can have; beyond them, only
// whether any digit is not zero matters, which one digit 1 behind them keeps.
constexpr std::size_t kKeptDigits = 800;

// A double's mantissa has 53 bits; the least normal one is 2^-1022 and the least of all 2^-1074.
constexpr int kMantissaBits = 53;
constexpr int kLeastExponent = -1074;
constexpr int kMostExponent = 1024 - kMantissaBits;

} // namespace

std::optional<double> PortableDecimalToDouble(std::string_view text)
{
    // The value is digits × 10^exponent, the digits without leading and trailing zeros.
    std::string digits;
    int exponent = 0;
    bool point = false, anyDigit = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c != '0' || !digits.empty())
                digits.push_back(c);
            exponent -= point;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits.empty())
        return 0.0;
    if (digits.size() > kKeptDigits) {
        exponent += static_cast<int>(digits.size() - kKeptDigits - 1);
        digits.resize(kKeptDigits);
        digits.push_back('1');
    }

    // 10^309 and more is beyond the largest double; below 10^-324, under half the least one.
    const int magnitude = static_cast<int>(digits.size()) + exponent; // value < 10^magnitude
    if (magnitude > 309 || magnitude < -323)
        return std::nullopt;

    BigNumber num(0), den(1);
    for (const char c : digits)
        num.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    multiplyByPowerOfTen(exponent >= 0 ? num : den, std::abs(exponent));

    // value = num / den = quotient × 2^scale, the quotient's whole part of 54 or 55 bits, or
    // fewer where the value is so small that a double keeps fewer.
    int scale = std::max(num.BitLength() - den.BitLength() - (kMantissaBits + 1), kLeastExponent - 1);
    (scale < 0 ? num : den).ShiftLeft(std::abs(scale));
    std::uint64_t quotient = 0;
    constexpr int kQuotientBits = kMantissaBits + 2;
    den.ShiftLeft(kQuotientBits - 1);
    for (int bit = kQuotientBits - 1; bit >= 0; --bit, den.HalveDown()) {
        if (num.NotBelow(den)) {
            num.Subtract(den);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    bool sticky = !num.IsZero();
    if (quotient >> (kMantissaBits + 1) != 0) {
        sticky = sticky || (quotient & 1) != 0;
        quotient >>= 1;
        ++scale;
    }

    std::uint64_t mantissa = quotient >> 1;
    if ((quotient & 1) != 0 && (sticky || (mantissa & 1) != 0))
        ++mantissa;
    ++scale;
    if (mantissa == 0 || scale + static_cast<int>(mantissa >> kMantissaBits) > kMostExponent)
        return std::nullopt;
    return std::ldexp(static_cast<double>(mantissa), scale);
}

} // namespace calc
