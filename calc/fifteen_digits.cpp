// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/fifteen_digits.h"

#if MORAVEL_FLOAT_TO_CHARS
#include <charconv>
#include <cstring>
#endif

namespace calc {

// Prints the magnitude in scientific form and picks digits and exponent out by fixed positions,
// which holds only for a finite, unsigned input; without library support it hands over to
// FifteenDigitsExact.
FifteenDigits FifteenDigitsOf(double magnitude)
{
#if MORAVEL_FLOAT_TO_CHARS
    char printed[32];
    const char* end =
        std::to_chars(printed, printed + sizeof printed, magnitude, std::chars_format::scientific, 14).ptr;
    // printed holds "D.DDDDDDDDDDDDDDe±XX".
    FifteenDigits form;
    form.digits[0] = printed[0];
    // Skips the point at printed[1].
    std::memcpy(form.digits + 1, printed + 2, 14);
    const char* exponentSign = printed + 17;
    form.exponent = 0;
    // Reads up to the end because the exponent has two or three digits: "e-05" gives 5, negated
    // below.
    for (const char* p = exponentSign + 1; p < end; ++p)
        form.exponent = form.exponent * 10 + (*p - '0');
    if (*exponentSign == '-')
        form.exponent = -form.exponent;
    return form;
#else
    return FifteenDigitsExact(magnitude);
#endif
}

} // namespace calc
