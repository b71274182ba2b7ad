// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Where moravel's start-up goes: the time of each phase up to the first paint of its window,
// against the same phases of one empty QWidget and of one QLabel with text (the toolkit's own
// font set-up). Run on a display: bench/startup runs it after its measurement.
//   usage: startup_phases moravel|empty|label
#include "ui/moravel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Notes the first paint of a window and quits the application right after it.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const char* which = argc > 1 ? argv[1] : "moravel";
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    const double app = clock.nsecsElapsed() / 1e6;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(which, "empty") == 0)
        window = std::make_unique<QWidget>();
    else if (std::strcmp(which, "label") == 0)
        window = std::make_unique<QLabel>(QString::fromUtf8("Расчет"));
    else
        window = std::make_unique<Moravel>();
    const double built = clock.nsecsElapsed() / 1e6;
    FirstPaint paint;
    window->installEventFilter(&paint);
    window->show();
    const double shown = clock.nsecsElapsed() / 1e6;
    QApplication::exec();
    const double painted = clock.nsecsElapsed() / 1e6;
    std::printf("%-8s QApplication %6.1f ms  window built %6.1f ms  show() %6.1f ms  first paint %6.1f ms\n",
                which, app, built - app, shown - built, painted - shown);
    return 0;
}
