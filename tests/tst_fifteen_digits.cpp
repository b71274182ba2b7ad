// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The 15 significant digits that NumberToText rounds: the exact expansion (the web's way, without
// std::to_chars) against known forms and against the library's on many doubles.
#include "calc/fifteen_digits.h"
#include "tests/plain_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Joins digits and exponent into one comparable text. The length is given because exactly 15
// characters belong to the form. The exponent is that of the first digit: 0.1 gives
// "100000000000000e-1", that is 1.00000000000000 times ten to the -1.
std::string shown(const calc::FifteenDigits& form)
{
    return std::string(form.digits, 15) + 'e' + std::to_string(form.exponent);
}

// Holds both ways of making the digits to written-out forms, since comparing them only with each
// other would miss an error they share.
void knownForms()
{
    struct Row {
        const char* name;
        double magnitude;
        const char* form;
    };
    // clang-format off
    const Row rows[] = {
        {"zero", 0.0, "000000000000000e0"},
        {"one", 1.0, "100000000000000e0"},
        {"a tenth, just above", 0.1, "100000000000000e-1"},
        {"1.005, just below", 1.005, "100500000000000e0"},
        {"just below 6.75", 6.749999999999999, "675000000000000e0"},
        {"largest below one half", 0.49999999999999994, "500000000000000e-1"},
        {"tie to the even 0", 1000000000000005.0, "100000000000000e15"},
        {"tie to the even 2", 1000000000000015.0, "100000000000002e15"},
        {"tie carried into a new digit", 999999999999999.5, "100000000000000e15"},
        {"tie kept at 8", 999999999999998.5, "999999999999998e14"},
        {"2^53 - 1", 9007199254740991.0, "900719925474099e15"},
        {"beyond fifteen digits", 123456789012345.67, "123456789012346e14"},
        {"just below 1e23", 1e23, "100000000000000e23"},
        {"largest double", std::numeric_limits<double>::max(), "179769313486232e308"},
        {"smallest normal", std::numeric_limits<double>::min(), "222507385850720e-308"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "494065645841247e-324"},
        {"three smallest subnormals", 3 * std::numeric_limits<double>::denorm_min(), "148219693752374e-323"},
    };
    // clang-format on
    for (const Row& row : rows) {
        plain::Check(shown(calc::FifteenDigitsExact(row.magnitude)) == row.form,
                     std::string(row.name) + ": exact");
        plain::Check(shown(calc::FifteenDigitsOf(row.magnitude)) == row.form,
                     std::string(row.name) + ": library");
    }
}

// Random bit patterns over the whole range, random magnitudes where the form's values lie, the
// ties of sixteen-digit whole numbers, and the patterns' decimal midpoints with their neighbours.
void exactAgreesWithLibrary()
{
    // A fixed seed, so that the engine gives the same sequence on each run and a mismatch can be
    // repeated.
    std::mt19937_64 random(16);
    std::vector<double> magnitudes;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        // Copying the bytes reads the 64 bits as a double without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        value = std::fabs(value);
        // Patterns with all exponent bits set are infinities or NaN and have no digits; dropping
        // them leaves somewhat fewer than 20000 values here.
        if (std::isfinite(value))
            magnitudes.push_back(value);
    }
    // The exponent is drawn evenly, not the value, so that small magnitudes come up as often as
    // large ones.
    std::uniform_real_distribution<double> decade(-6, 17);
    for (int i = 0; i < 20000; ++i)
        magnitudes.push_back(std::pow(10.0, decade(random)));
    // A draw of 100'000'000'000'001 becomes 1000000000000015, halfway between two fifteen-digit
    // forms; the even last digit, 2, has to win.
    std::uniform_int_distribution<std::int64_t> sixteenDigits(100'000'000'000'000, 900'719'925'474'099);
    for (int i = 0; i < 20000; ++i)
        magnitudes.push_back(static_cast<double>(sixteenDigits(random) * 10 + 5));
    std::uniform_int_distribution<std::int64_t> upToAMillion(0, 100'000'000);
    for (int i = 0; i < 20000; ++i) {
        // A draw of 674 gives 6.745, midway between 6.74 and 6.75. The nearest doubles on either
        // side go in with it.
        const double midpoint = (static_cast<double>(upToAMillion(random)) + 0.5) / 100;
        magnitudes.insert(magnitudes.end(),
                          {midpoint, std::nextafter(midpoint, 0.0),
                           std::nextafter(midpoint, std::numeric_limits<double>::max())});
    }

    for (double magnitude : magnitudes) {
        const std::string exact = shown(calc::FifteenDigitsExact(magnitude));
        const std::string library = shown(calc::FifteenDigitsOf(magnitude));
        // Agreement is not reported, and the first mismatch ends the run, so one fault does not
        // flood the output.
        if (exact != library) {
            plain::Check(false, plain::Shown(magnitude) + ": " + exact + " against " + library);
            return;
        }
    }
}

} // namespace

int main()
{
    knownForms();
    exactAgreesWithLibrary();
    return plain::Verdict();
}
