// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstdint>
#include <cstring>

namespace calc {

// A finite double's magnitude exactly as mantissa * 2^exponent, the mantissa below 2^53.
struct BinaryForm {
    std::uint64_t mantissa;
    int exponent;
};

inline BinaryForm BinaryFormOf(double value)
{
    std::uint64_t bits; // by memcpy: emscripten's library has no std::bit_cast
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) // zero and the subnormals
        return {fraction, -1074};
    return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

} // namespace calc
