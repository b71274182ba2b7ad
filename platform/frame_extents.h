// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The frame the window manager will draw around `window`, asked for while the window is not mapped
// yet, in the widget's own pixels; nothing where no window manager says it (or none runs), or says
// what cannot be a frame.
std::optional<QMargins> FrameExtents(const QWidget& window);

// Calls `told` once with the frame, when the window manager first states one for the mapped `window`,
// as some do only after mapping it and without an answer to the question above; never where none
// does. Only on X11: elsewhere the toolkit knows the frame itself.
void WhenFrameTold(QWidget& window, std::function<void(QMargins)> told);

} // namespace platform
