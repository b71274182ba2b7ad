// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/form_values.h"

#include <optional>

namespace calc {

// The secondary-voltage coefficient for a load current in amperes; nothing above 1 A,
// where the coefficient chosen before stays.
std::optional<Value> CoefficientFor(double amperes);

} // namespace calc
