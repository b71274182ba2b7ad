// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/display_probe.h"
#include "ui/form_font.h"
#include "ui/moravel.h"
#include "version.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The toolkit would abort with advice to reinstall; a user needs to know which display to name.
    const std::span<char* const> arguments{argv, static_cast<std::size_t>(argc)};
    if (!platform::DisplayReachable(arguments)) {
        std::fprintf(stderr, "%s\n", platform::NoDisplayLine(arguments).c_str());
        return 1;
    }
    QApplication application(argc, argv);
    // The window's font serves as the application's too: what the toolkit makes inside a control
    // with the application's font (a text field's document) then needs no font of its own.
    QApplication::setFont(ui::FormFont(QApplication::font()));
    QApplication::setApplicationName(QStringLiteral("moravel"));
    QApplication::setApplicationVersion(QString::fromLatin1(kMoravelVersion));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kMoravelAppId));
    Moravel form;
    form.show();
    return QApplication::exec();
}
