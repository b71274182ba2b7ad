// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/placement.h"

#include <algorithm>

namespace platform {

// Pure geometry for opening a window: choose an area from the monitor list, centre the framed
// window in it, and later judge whether the window has left the place asked for. Nothing is stored
// between calls, so the caller carries the area, sizes and asked position along.
QRect OpeningArea(std::span<const Monitor> monitors, std::size_t primary, std::optional<QPoint> pointer)
{
    if (monitors.empty())
        return {};
    const auto under = pointer
        ? std::find_if(monitors.begin(), monitors.end(),
                       [&](const Monitor& monitor) { return monitor.geometry.contains(*pointer); })
        : monitors.end();
    // A primary index past the end falls to the last monitor; size() - 1 cannot wrap, since an
    // empty list has returned already.
    const Monitor& chosen =
        under != monitors.end() ? *under : monitors[std::min(primary, monitors.size() - 1)];
    return chosen.workArea.isEmpty() ? chosen.geometry : chosen.workArea;
}

QPoint ClientPosition(QRect area, QSize client, QMargins frame)
{
    const QSize outer = client.grownBy(frame);
    const auto start = [](int from, int room, int length) {
        return length >= room ? from : from + (room - length) / 2;
    };
    // start() yields the frame's corner, and the margin leads to the client's: area 0 to 1000,
    // client 780, margins 10 and 10 give outer 800, start 100, x 110.
    return {start(area.left(), area.width(), outer.width()) + frame.left(),
            start(area.top(), area.height(), outer.height()) + frame.top()};
}

bool MovedSince(QPoint asked, QPoint now, QMargins frame)
{
    // Within a pixel: at a fractional scale the toolkit rounds the way back from device pixels.
    const auto near = [now](QPoint place) { return (now - place).manhattanLength() <= 2; };
    return !near(asked) && !near(asked + QPoint(frame.left(), frame.top()));
}

} // namespace platform
