// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Without X11 the toolkit itself knows the frame, or nothing does.
#include "platform/frame_extents.h"

namespace platform {

std::optional<QMargins> FrameExtents(const QWidget&) { return std::nullopt; }

} // namespace platform
