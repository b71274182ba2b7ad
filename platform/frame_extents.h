// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace platform {

// The frame the window manager will draw around `window`, asked for while the window is not mapped
// yet, in the widget's own pixels; nothing where no window manager says it (or none runs).
std::optional<QMargins> FrameExtents(const QWidget& window);

} // namespace platform
