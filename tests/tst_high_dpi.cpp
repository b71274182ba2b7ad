// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "tests/form_driver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <cmath>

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

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureSharp_data();
    void pictureSharp();
};

// The run's ratio is the one its environment asked for, so that a test cannot pass at 1 by mistake;
// beside the window's screen stands one of another scale.
void TestHighDpi::initTestCase()
{
    FormDriver driver;
    QCOMPARE(driver.form.devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    QVERIFY(driver.form.devicePixelRatio() > 1);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QVERIFY(screens[0]->devicePixelRatio() != screens[1]->devicePixelRatio());
}

void TestHighDpi::pictureSharp_data()
{
    // clang-format off
    QTest::addColumn<int>("moves"); // from one screen to the other, as the user drags the window
    QTest::newRow("on its first screen") << 0;
    QTest::newRow("moved to a screen of another scale") << 1;
    QTest::newRow("moved there and back") << 2;
    // clang-format on
}

// Each device pixel inside one pixel of the picture has that pixel's grey; only a device pixel
// across an edge of the picture mixes, and only the greys it covers. At a whole ratio no device
// pixel lies across an edge: the picture is enlarged into exact blocks.
void TestHighDpi::pictureSharp()
{
    QFETCH(int, moves);

    FormDriver driver;
    QVERIFY(driver.show());
    auto* label = driver.control<QLabel>("Moravel_Img");
    for (int move = 0; move < moves; ++move) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        const QScreen* other = screens.at(screens.indexOf(driver.form.screen()) == 0 ? 1 : 0);
        driver.form.move(other->geometry().center() - driver.form.rect().center());
        QTRY_COMPARE(driver.form.screen(), other);
        QTRY_COMPARE(label->devicePixelRatio(), other->devicePixelRatio());
    }
    const double ratio = label->devicePixelRatio();
    // Drawn anew for the screen, not the picture of the screen before stretched to fit.
    QCOMPARE(label->pixmap().devicePixelRatio(), ratio);
    const QImage shown = label->grab(label->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(":/core.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(qRound(picture.width() * ratio), qRound(picture.height() * ratio)));

    int mixed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto [top, bottom] = covered(y, ratio, picture.height());
        for (int x = 0; x < shown.width(); ++x) {
            const auto [left, right] = covered(x, ratio, picture.width());
            const QRgb seen = shown.pixel(x, y);
            if (top == bottom && left == right) {
                if (distance(seen, picture.pixel(left, top)) > kRounding)
                    QFAIL(qPrintable(QString("device pixel %1,%2 inside picture pixel %3,%4 is blurred")
                                         .arg(x)
                                         .arg(y)
                                         .arg(left)
                                         .arg(top)));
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
                QFAIL(qPrintable(
                    QString("device pixel %1,%2 has a grey its picture pixels lack").arg(x).arg(y)));
        }
    }
    if (ratio == std::round(ratio))
        QCOMPARE(mixed, 0);
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
