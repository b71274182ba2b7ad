// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The core picture as the user sees it, on two screens of different scale: on Qt's offscreen
// platform, on an X server (the window's pixels as the server holds them) and under a Wayland
// compositor (the output's pixels as it shows them).
#include "tests/form_driver.h"

#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <optional>

using testing::FormDriver;

namespace {

// Differences this small come from rounding in the reduction, not from a blur.
constexpr int kRounding = 2;

int distance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The picture's pixels that device pixel `at` covers along one axis, at `ratio`: first and last.
std::pair<int, int> covered(int at, double ratio, int size)
{
    const int first = static_cast<int>(std::floor(at / ratio + 1e-9));
    const int last = static_cast<int>(std::ceil((at + 1) / ratio - 1e-9)) - 1;
    return {std::min(first, size - 1), std::min(last, size - 1)};
}

// Where `shown` fails to be the picture at `ratio` from device pixel `origin` on, or nothing.
// Each device pixel inside one pixel of the picture has that pixel's grey; only a device pixel
// across an edge of the picture mixes, and only the greys it covers. At a whole ratio no device
// pixel lies across an edge: the picture is enlarged into exact blocks.
QString fault(const QImage& shown, QPoint origin, double ratio)
{
    const QImage picture = QImage(":/core.png").convertToFormat(QImage::Format_RGB32);
    const QSize size(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
    if (!shown.rect().contains(QRect(origin, size)))
        return QString("the picture's %1x%2 device pixels at %3,%4 lie outside the %5x%6 seen")
            .arg(size.width())
            .arg(size.height())
            .arg(origin.x())
            .arg(origin.y())
            .arg(shown.width())
            .arg(shown.height());
    int mixed = 0;
    for (int y = 0; y < size.height(); ++y) {
        const auto [top, bottom] = covered(y, ratio, picture.height());
        for (int x = 0; x < size.width(); ++x) {
            const auto [left, right] = covered(x, ratio, picture.width());
            const QRgb seen = shown.pixel(origin + QPoint(x, y));
            if (top == bottom && left == right) {
                if (distance(seen, picture.pixel(left, top)) > kRounding)
                    return QString("device pixel %1,%2 inside picture pixel %3,%4 is blurred")
                        .arg(x)
                        .arg(y)
                        .arg(left)
                        .arg(top);
                continue;
            }
            ++mixed;
            int least = 255, most = 0;
            for (int py = top; py <= bottom; ++py) {
                for (int px = left; px <= right; ++px) {
                    least = std::min(least, qGray(picture.pixel(px, py)));
                    most = std::max(most, qGray(picture.pixel(px, py)));
                }
            }
            if (qGray(seen) < least - kRounding || qGray(seen) > most + kRounding)
                return QString("device pixel %1,%2 has a grey its picture pixels lack").arg(x).arg(y);
        }
    }
    if (ratio == std::round(ratio) && mixed != 0)
        return QString("%1 device pixels mix at a whole ratio").arg(mixed);
    return {};
}

// The ratio each screen is set up for by the run (MORAVEL_SCREEN_RATIOS="NAME=RATIO;NAME=RATIO").
std::optional<double> configuredRatio(const QScreen* screen)
{
    for (const QString& entry : qEnvironmentVariable("MORAVEL_SCREEN_RATIOS").split(';')) {
        if (entry.section('=', 0, 0) == screen->name())
            return entry.section('=', 1).toDouble();
    }
    return std::nullopt;
}

bool onWayland() { return QGuiApplication::platformName() == "wayland"; }
bool onX11() { return QGuiApplication::platformName() == "xcb"; }

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

struct SwayWindow {
    QString output;
    QPoint at; // on the compositor's layout
};

// Where the compositor shows this program's window, found by its process; nothing before it shows.
std::optional<SwayWindow> swayWindow(const QJsonObject& node, const QString& output = {})
{
    if (node.value("pid").toInteger() == QCoreApplication::applicationPid()) {
        const QJsonObject rect = node.value("rect").toObject();
        return SwayWindow{output, QPoint(rect.value("x").toInt(), rect.value("y").toInt())};
    }
    const QString within = node.value("type").toString() == "output" ? node.value("name").toString() : output;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            if (const auto found = swayWindow(child.toObject(), within))
                return found;
        }
    }
    return std::nullopt;
}

std::optional<SwayWindow> swayWindow()
{
    return swayWindow(QJsonDocument::fromJson(run("swaymsg", {"-t", "get_tree"})).object());
}

// Moves the window as `command` tells the compositor, then to a corner of whole device pixels at
// any scale here: placed across device pixels, the compositor resamples the window, sharp or not.
void swayMove(const QString& command)
{
    run("swaymsg",
        {QString("[pid=%1] %2move position 100 100").arg(QCoreApplication::applicationPid()).arg(command)});
}

// Moves the window to `other` as the user would: under X11 by another client, as a window manager
// does on a drag; under Wayland by the compositor; offscreen by the program, the one way there.
void moveTo(QWidget& window, const QScreen* other, double ratio)
{
    if (onWayland()) {
        swayMove(QString("move container to output %1, ").arg(other->name()));
    } else if (onX11()) {
        // A screen's top-left corner is the same in device pixels as in Qt's.
        const QSize room = other->size() * other->devicePixelRatio() - window.minimumSize() * ratio;
        const QPoint to = other->geometry().topLeft() + QPoint(room.width() / 2, room.height() / 2);
        run("xdotool",
            {"windowmove", QString::number(window.winId()), QString::number(to.x()),
             QString::number(to.y())});
    } else {
        window.move(other->geometry().center() - window.rect().center());
    }
}

// What the user sees of the window, in device pixels; offscreen, where nothing is shown, the window
// as it draws itself for its backing store.
QImage seen(QWidget& window, double ratio)
{
    if (onWayland()) {
        const auto shown = swayWindow();
        if (!shown)
            return {};
        // The output's own pixels, unscaled; the window lies at its place on the output's layout.
        const QImage output = QImage::fromData(run("grim", {"-o", shown->output, "-"}));
        const QPoint at = (shown->at - window.screen()->geometry().topLeft()) * ratio;
        return output.copy(QRect(at, window.minimumSize() * ratio)).convertToFormat(QImage::Format_RGB32);
    }
    if (onX11())
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the picture in `shown` fails, tried at the device pixels about its place: the toolkit and the
// compositor round a fractional position each their own way.
QString pictureFault(const QImage& shown, const QLabel& label, double ratio)
{
    const QPointF at = QPointF(label.mapTo(label.window(), label.contentsRect().topLeft())) * ratio;
    QString first;
    for (int x = int(std::floor(at.x())) - 1; x <= int(std::ceil(at.x())) + 1; ++x) {
        for (int y = int(std::floor(at.y())) - 1; y <= int(std::ceil(at.y())) + 1; ++y) {
            const QString found = fault(shown, QPoint(x, y), ratio);
            if (found.isEmpty())
                return {};
            if (first.isEmpty())
                first = found;
        }
    }
    return first;
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureSharp_data();
    void pictureSharp();
};

// Two screens of different ratios, each the one the run set up, so that a test cannot pass at one
// ratio by mistake.
void TestHighDpi::initTestCase()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    for (const QScreen* screen : screens)
        QVERIFY2(configuredRatio(screen), qPrintable("no ratio set up for screen " + screen->name()));
    QVERIFY(*configuredRatio(screens[0]) != *configuredRatio(screens[1]));
}

void TestHighDpi::pictureSharp_data()
{
    QTest::addColumn<int>("pointerOn"); // the screen the pointer is on as the program starts
    QTest::newRow("opened on the first screen") << 0;
    QTest::newRow("opened on the screen beside") << 1;
}

// Where it opens, then moved to the other screen and back, as the user drags it: each time the
// window is drawn at the ratio of the screen it is on, whole, and shows the picture drawn anew for
// that ratio, sharp, not the picture of the screen before stretched.
void TestHighDpi::pictureSharp()
{
    QFETCH(int, pointerOn);

    QCursor::setPos(QGuiApplication::screens().at(pointerOn)->geometry().center());
    FormDriver driver;
    QWidget& form = driver.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QWindow* window = form.windowHandle();
    const auto* label = driver.control<QLabel>("Moravel_Img");
    for (const int moves : {0, 1, 2}) {
        qInfo("%s", moves == 0 ? "where it opens" : moves == 1 ? "moved to the other screen" : "moved back");
        if (moves > 0) {
            const QList<QScreen*> screens = QGuiApplication::screens();
            const QScreen* other = screens.at(screens.indexOf(form.screen()) == 0 ? 1 : 0);
            moveTo(form, other, *configuredRatio(other));
            QTRY_COMPARE(form.screen(), other);
        } else if (onWayland()) {
            // Where the compositor put it, once it shows there.
            QTRY_VERIFY(swayWindow());
            QTRY_COMPARE(form.screen()->name(), swayWindow()->output);
            swayMove({});
        } else {
            // Where the pointer is, whatever the screen Qt first made the window on.
            QTRY_COMPARE(form.screen(), QGuiApplication::screenAt(QCursor::pos()));
        }
        QTRY_COMPARE(window->devicePixelRatio(), *configuredRatio(form.screen()));
        const double ratio = window->devicePixelRatio();
        // The whole window, neither cut nor grown in device pixels of the screen before.
        const QSize whole(qRound(form.minimumWidth() * ratio), qRound(form.minimumHeight() * ratio));
        QImage shown;
        QTRY_COMPARE((shown = seen(form, ratio)).size(), whole);
        QString fault;
        QTRY_VERIFY2((fault = pictureFault(shown = seen(form, ratio), *label, ratio)).isEmpty(),
                     qPrintable(fault));
    }
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
