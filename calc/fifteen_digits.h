// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

namespace calc {

// A magnitude's decimal form to 15 significant digits, rounded to nearest with ties to even on
// its exact binary value (as "%.14e" prints it). digits[0] stands at 10^exponent and is not zero,
// but for a magnitude of zero: fifteen zeros at 10^0.
struct FifteenDigits {
    char digits[15];
    int exponent;
};

// The form of a finite magnitude (zero or above): by std::to_chars where the standard library has
// floating-point conversions, and by FifteenDigitsExact where it has not.
FifteenDigits FifteenDigitsOf(double magnitude);

// The same, worked out from the exact decimal expansion of the double without the library.
FifteenDigits FifteenDigitsExact(double magnitude);

} // namespace calc
