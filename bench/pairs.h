// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// One of moravel's conversions beside the standard library's way to the same result, each run
// once over the same fixed set of values or texts (`items` conversions, or calculations).
struct Pair {
    std::string name;
    std::size_t items;
    std::function<void()> ours;
    std::function<void()> standard;
};

// NumberToText against std::to_chars per pattern and separator, TextToNumber against
// std::from_chars per separator, and Schet against its steps done through those two.
const std::vector<Pair>& Pairs();

} // namespace bench
