// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/window_placement.h"

#include "platform/frame_extents.h"
#include "platform/placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

void PlaceOnFirstShow(QWidget& window)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<Monitor> monitors;
    for (const QScreen* screen : screens)
        monitors.push_back({screen->geometry(), screen->availableGeometry()});
    const auto primary =
        static_cast<std::size_t>(std::max<qsizetype>(screens.indexOf(qGuiApp->primaryScreen()), 0));
    const QRect area = OpeningArea(monitors, primary, QCursor::pos());
    if (area.isEmpty())
        return;
    // Positions here are the client area's, which the toolkit asks the window manager to keep.
    const QSize client = window.size();
    // On that monitor's screen before it is placed there: else Qt 6.8 keeps the device pixels it had
    // on the first screen, where the two differ in scale, and the window opens cut.
    if (QScreen* screen = QGuiApplication::screenAt(area.center()))
        window.setScreen(screen);
    const auto asked = std::make_shared<QPoint>();
    const auto told = FrameExtents(window, [&window, area, client, asked](QMargins frame) {
        if (!MovedSince(*asked, window.geometry().topLeft(), frame))
            window.setGeometry(QRect(ClientPosition(area, client, frame), client));
    });
    *asked = ClientPosition(area, client, told.value_or(QMargins()));
    window.setGeometry(QRect(*asked, client));
}

} // namespace platform
