// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/frame_margins.h"

#include <QtMath>

#include <algorithm>

namespace platform {

std::optional<QMargins> FrameMargins(std::span<const std::uint32_t> extents, QSize screen, double ratio)
{
    if (extents.size() != 4 || ratio <= 0)
        return std::nullopt;
    // Summed without overflow; a negative one, sent as its 32-bit pattern, is larger than any screen.
    const std::uint64_t left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
    if (left + right > static_cast<std::uint64_t>(std::max(screen.width(), 0))
        || top + bottom > static_cast<std::uint64_t>(std::max(screen.height(), 0)))
        return std::nullopt;
    const auto logical = [ratio](std::uint64_t pixels) {
        return qRound(static_cast<double>(pixels) / ratio);
    };
    return QMargins(logical(left), logical(top), logical(right), logical(bottom));
}

} // namespace platform
