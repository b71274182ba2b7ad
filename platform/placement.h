// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <optional>
#include <span>

namespace platform {

// One monitor of the desktop in the toolkit's pixels: all of it, and the part that panels and docks
// leave free (empty where nobody says).
struct Monitor {
    QRect geometry;
    QRect workArea;
};

// Where a window opens: the work area of the monitor under the pointer, else of the primary one; an
// empty rectangle where there is no monitor.
QRect OpeningArea(std::span<const Monitor> monitors, std::size_t primary, std::optional<QPoint> pointer);

// The top-left corner of the client area that centres the frame (the client area with `frame` around
// it) in `area`; a frame taller or wider than the area has its top or left edge on the area's, so
// that the title bar stays within reach.
QPoint ClientPosition(QRect area, QSize client, QMargins frame);

// Whether the client area, asked for at `asked` before the frame was known, was moved since: a window
// manager leaves it there or puts the frame's corner there, and anything else is the user's doing.
bool MovedSince(QPoint asked, QPoint now, QMargins frame);

} // namespace platform
