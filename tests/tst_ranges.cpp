// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/ranges.h"
#include "tests/plain_check.h"

#include <string>

// Puts each row to LoadsAdmissible and returns the verdict as the exit code. The rows show that
// the bounds belong to the range: 100 and 1000 mA pass and 99.9 and 1001 do not, 3 and 130 V pass
// and 2,9 and 131 do not.
int main()
{
    struct Row {
        const char* name;
        const char* milliamps;
        const char* volts;
        // The separator handed over with both texts. A lone comma is read even when this is a
        // point, as in "12,5", but "4,8.5" with both is refused.
        const char* separator;
        bool admitted;
    };
    // clang-format off
    const Row rows[] = {
        {"lower bounds", "100", "3", ".", true},
        {"upper bounds", "1000", "130", ".", true},
        {"inside, comma", "500,5", "48,5", ",", true},
        {"current just below", "99.9", "12", ".", false},
        {"current 99 under comma", "99", "12", ",", false},
        {"current above", "1001", "12", ".", false},
        {"voltage just below", "500", "2,9", ",", false},
        {"voltage 2", "500", "2", ".", false},
        {"voltage above", "500", "131", ".", false},
        {"empty current", "", "12", ".", false},
        {"empty voltage", "500", "", ".", false},
        {"lone minus", "-", "12", ".", false},
        {"letters", "500", "abc", ".", false},
        {"negative current", "-500", "12", ".", false},
        {"comma under the point", "500", "12,5", ".", true},
        {"two separators", "500", "4,8.5", ".", false},
    };
    // clang-format on
    for (const Row& row : rows) {
        // The row's name goes along with the result to tell the rows apart.
        plain::Check(calc::LoadsAdmissible(row.milliamps, row.volts, row.separator) == row.admitted,
                     row.name);
    }
    return plain::Verdict();
}
