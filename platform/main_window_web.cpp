// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The page (web/index.html) gives the program a canvas as its screen and two functions on the
// module: moravelFitWindow(width, height) sizes the canvas to the window's frame, which the page
// centres, and moravelEnded() takes the canvas away once the window is closed, since the browser
// neither closes its tab nor ends the program.
#include "platform/main_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <emscripten/val.h>

namespace {

// Calls the page's function `name`; a page of its own (such as the one Qt writes beside the
// program) may lack it, and then the window simply stays where it is.
template <typename... Args> void TellPage(const char* name, Args... args)
{
    const emscripten::val function = emscripten::val::module_property(name);
    if (function.isUndefined())
        return;
    function(args...);
}

} // namespace

namespace platform {

void ShowMainWindow(QWidget& window)
{
    // Qt's wasm platform shows a top-level window full-screen unless it is shown normal.
    window.showNormal();
    // The canvas follows the frame, and the frame stays at the canvas's top left corner.
    QObject::connect(window.screen(), &QScreen::geometryChanged, &window,
                     [&window](const QRect& screen) { window.move(screen.topLeft()); });
    const QSize frame = window.frameGeometry().size();
    TellPage("moravelFitWindow", frame.width(), frame.height());
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, [] { TellPage("moravelEnded"); });
}

} // namespace platform
