// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <optional>
#include <string_view>

namespace calc {

// The double nearest to a text of ASCII digits with at most one point and at least one digit
// (ties to even), as std::from_chars reads it, for a standard library without a floating-point
// one. Nothing for any other text, and for a value beyond the double range: one that rounds to
// infinity, or a value above zero that rounds to zero.
std::optional<double> PortableDecimalToDouble(std::string_view text);

} // namespace calc
