// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstddef>
#include <string_view>

namespace calc {

// A code point read from UTF-8 and the bytes it took; length 0 where the bytes there are not the
// shortest well-formed encoding of one.
struct CodePoint {
    char32_t value;
    std::size_t length;
};

CodePoint FirstCodePoint(std::string_view utf8);
CodePoint LastCodePoint(std::string_view utf8);

// The zero of the run of ten decimal digits (general category Nd) that `c` is in, so that its
// value is `c` minus it; 0 where `c` is no decimal digit.
char32_t DigitZeroOf(char32_t c);

// Whether `c` is a space separator (Zs) or a default-ignorable code point.
bool IsSpaceOrIgnorable(char32_t c);

} // namespace calc
