// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QMargins>
#include <QSize>

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The frame a window manager states in _NET_FRAME_EXTENTS (left, right, top, bottom, in the screen's
// device pixels), in the toolkit's pixels at `ratio` device pixels a pixel. Its data are not trusted:
// nothing where they cannot be a frame (not four numbers, one negative as the signed 32-bit number it
// is sent as, or a frame wider or taller than the `screen`, in device pixels).
std::optional<QMargins> FrameMargins(std::span<const std::uint32_t> extents, QSize screen, double ratio);

} // namespace platform
