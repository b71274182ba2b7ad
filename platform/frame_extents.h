// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The frame the window manager will draw around `window`, asked for while the window is not mapped
// yet, in the widget's own pixels; nothing where no window manager says it in time (or none runs), or
// says what cannot be a frame. Then `toldLate` is called once with the frame if the window manager
// states one after mapping the window, as some do. X11 only needs asking: elsewhere the toolkit
// knows the frame itself.
std::optional<QMargins> FrameExtents(QWidget& window, std::function<void(QMargins)> toldLate);

} // namespace platform
