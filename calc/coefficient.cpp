// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/coefficient.h"

namespace calc {

// Returns the coefficient of the first band whose limit exceeds the current, so the bands must
// stay in ascending order: 0.35 fails `< 0.35` and gets 1.2.
std::optional<Value> CoefficientFor(double amperes)
{
    struct Band {
        double below;
        Value coefficient;
    };
    static const Band bands[] = {
        {0.15, 0.8}, {0.35, std::int16_t{1}}, {0.55, 1.2}, {0.75, 1.4}, {0.9, 1.5},
    };
    for (const Band& band : bands) {
        if (amperes < band.below)
            return band.coefficient;
    }
    // Inclusive, unlike the bands: exactly 1 still gives 1.7.
    if (amperes <= 1)
        return 1.7;
    return std::nullopt;
}

} // namespace calc
