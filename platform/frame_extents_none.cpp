// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Without X11 the toolkit itself knows the frame before the window is shown.
#include "platform/frame_extents.h"

#include <QWidget>

namespace platform {

std::optional<QMargins> FrameExtents(QWidget& window, std::function<void(QMargins)>)
{
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace platform
