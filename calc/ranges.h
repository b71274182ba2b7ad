// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <string_view>

namespace calc {

// Whether the load texts hold a current of 100 to 1000 mA and a voltage of 3 to 130 V,
// bounds included. A text without a number lies in no range.
bool LoadsAdmissible(std::string_view milliampsText, std::string_view voltsText,
                     std::string_view decimalSeparator);

} // namespace calc
