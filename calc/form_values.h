// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace calc {

// A form-level value: nothing yet, a whole number, a double, or a field's text that is read
// as a number only where a step computes with it.
using Value = std::variant<std::monostate, std::int16_t, double, std::string>;

// The number a value stands for, or nothing for an empty value or a text without a number.
std::optional<double> NumberOf(const Value& value, std::string_view decimalSeparator);

// The values the form's reactions and the calculation share, in volts, amperes, watts,
// square centimetres, millimetres and turns.
struct FormValues {
    Value I_Nagr;
    Value U_Nagr;
    Value U_ii;
    Value K_Nagr;
    Value I_ii;
    Value P_ii;
    Value P_Trans;
    Value I_i;
    Value U_i;
    Value W_i;
    Value W_ii;
    Value S_Serd;
    Value S_Wind;
    Value D_i;
};

} // namespace calc
