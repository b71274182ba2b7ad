// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/coefficient.h"
#include "tests/plain_check.h"

#include <cstdint>
#include <string>

// Runs calc::CoefficientFor over load currents on both sides of its steps and compares the value
// as well as its kind: a double, the whole number 1, or no coefficient. Each row's milliamperes go
// in as amperes, and what comes back is tested for presence, then kind, then value. The outcomes
// go to plain::Check, and plain::Verdict supplies the exit status.
int main()
{
    enum class Kind { Double, Whole, None };
    struct Row {
        const char* name;
        double milliamps;
        Kind kind;
        // Not read for Kind::None, whose rows leave the loop before it.
        double coefficient;
    };
    // clang-format off
    const Row rows[] = {
        {"negative", -5.0, Kind::Double, 0.8},
        {"zero", 0.0, Kind::Double, 0.8},
        {"149", 149.0, Kind::Double, 0.8},
        {"150 is the whole number 1", 150.0, Kind::Whole, 1.0},
        {"349", 349.0, Kind::Whole, 1.0},
        {"350", 350.0, Kind::Double, 1.2},
        {"549", 549.0, Kind::Double, 1.2},
        {"550", 550.0, Kind::Double, 1.4},
        {"749", 749.0, Kind::Double, 1.4},
        {"750", 750.0, Kind::Double, 1.5},
        {"899", 899.0, Kind::Double, 1.5},
        {"900", 900.0, Kind::Double, 1.7},
        {"1000 admits equality", 1000.0, Kind::Double, 1.7},
        {"1000.5 keeps the previous", 1000.5, Kind::None, 0.0},
        {"1500 keeps the previous", 1500.0, Kind::None, 0.0},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::string name = row.name;
        // The form stores the current as the typed milliamperes divided by 1000.0.
        const auto chosen = calc::CoefficientFor(row.milliamps / 1000.0);
        // 1000 mA becomes exactly 1.0 and still has 1.7; from 1000.5 mA on the optional must be
        // empty.
        if (row.kind == Kind::None) {
            plain::Check(!chosen, name + ": no coefficient");
            continue;
        }
        plain::Check(chosen.has_value(), name + ": a coefficient");
        // Dereferencing an empty optional is undefined, so the kind is looked at only past this
        // line.
        if (!chosen)
            continue;
        if (row.kind == Kind::Whole) {
            // The kind is asked first, since std::get throws when the variant holds the other one.
            plain::Check(std::holds_alternative<std::int16_t>(*chosen)
                             && std::get<std::int16_t>(*chosen) == static_cast<std::int16_t>(row.coefficient),
                         name + ": the whole number");
        } else {
            // Compared without tolerance: 1.2 has to be the very double of the literal.
            plain::Check(std::holds_alternative<double>(*chosen)
                             && std::get<double>(*chosen) == row.coefficient,
                         name + ": the double " + plain::Shown(row.coefficient));
        }
    }
    return plain::Verdict();
}
