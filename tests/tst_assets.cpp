// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include <QImage>
#include <QSet>
#include <QtTest>

namespace {

// Green columns of the icon's rows, as inclusive ranges; rows not listed have none.
const QMap<int, QList<std::pair<int, int>>> kIconGreen = [] {
    QMap<int, QList<std::pair<int, int>>> rows;
    // Gives several rows the same columns, as the strokes of the drawing repeat from row to row.
    const auto set = [&rows](std::initializer_list<int> rowNumbers, QList<std::pair<int, int>> columns) {
        for (int row : rowNumbers)
            rows[row] = columns;
    };
    set({5}, {{4, 14}, {18, 20}});
    set({6}, {{4, 15}, {18, 20}});
    set({7}, {{4, 16}, {18, 20}});
    set({8, 9}, {{15, 16}, {18, 20}});
    set({10}, {{4, 16}, {18, 20}, {24, 27}});
    set({11, 16, 21}, {{4, 15}, {18, 20}, {23, 27}});
    set({12, 15, 17, 20}, {{4, 16}, {18, 20}, {22, 27}});
    set({13, 14, 18, 19}, {{15, 16}, {18, 20}, {22, 23}});
    set({22}, {{4, 14}, {18, 20}, {22, 27}});
    set({23, 24}, {{18, 20}, {22, 23}});
    set({25}, {{18, 20}, {22, 27}});
    set({26}, {{18, 20}, {23, 27}});
    set({27}, {{18, 20}, {24, 27}});
    return rows;
}();

QRgb expectedIconPixel(int x, int y)
{
    // The border is three pixels wide: 0 to 2 and 29 to 31 on both axes.
    if (x < 3 || x > 28 || y < 3 || y > 28)
        return qRgb(0x00, 0x00, 0x80);
    // value() gives an empty list for a row that is not listed, so such a row falls through to
    // yellow. In row 5, x = 14 lies in the first range and is green, while x = 16 lies between
    // 4-14 and 18-20 and is yellow.
    for (const auto& [first, last] : kIconGreen.value(y)) {
        if (x >= first && x <= last)
            return qRgb(0x00, 0x80, 0x00);
    }
    return qRgb(0xFF, 0xFF, 0x00);
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void icon_data();
    void icon();
    void pictureFormat();
    void picturePixels_data();
    void picturePixels();
};

void TestAssets::icon_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::newRow("resource") << ":/icon.png";
    QTest::newRow("windows icon") << QFINDTESTDATA("../assets/icon.ico");
    // clang-format on
}

void TestAssets::icon()
{
    QFETCH(QString, file);

    const QImage icon(file);
    // A file that fails to load gives a null image of size 0 × 0, so it stops here before any
    // pixel is read.
    QCOMPARE(icon.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            // The alpha has been checked by itself, so only the colour bits are compared. The
            // first wrong pixel ends the test, and its colour is printed in hexadecimal, like the
            // constants in expectedIconPixel().
            if ((pixel & RGB_MASK) != (expectedIconPixel(x, y) & RGB_MASK))
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3").arg(x).arg(y).arg(pixel & RGB_MASK, 6, 16)));
        }
    }
}

void TestAssets::pictureFormat()
{
    const QImage picture(":/core.png");
    QCOMPARE(picture.size(), QSize(210, 160));
    QVERIFY(!picture.hasAlphaChannel());
    QVERIFY(picture.allGray());
    // A set keeps each level once, however many pixels have it, so its size is the number of
    // distinct greys.
    QSet<int> levels;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            levels.insert(qGray(picture.pixel(x, y)));
    }
    // Exactly 32: a picture that was smoothed, rescaled or reduced to other levels would most
    // likely miss this count.
    QCOMPARE(levels.size(), 32);
}

void TestAssets::picturePixels_data()
{
    // clang-format off
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // Each pair is the lowest and the highest grey accepted, both included: mid takes 0x97 to
    // 0xA7, that is 151 to 167.
    const int mid[] = {0x97, 0xA7}, light[] = {0xCF, 0xDF}, yokeTop[] = {0xAF, 0xBF};
    // Makes one data row for each point. The coordinates go into the row's name, so that several
    // points on one face stay distinct and a failure tells which of them is off.
    const auto rows = [](const char* element, std::initializer_list<QPoint> points, const int* range) {
        for (const QPoint& p : points)
            QTest::addRow("%s (%d,%d)", element, p.x(), p.y()) << p << range[0] << range[1];
    };
    rows("left leg front", {{17, 74}, {10, 40}, {25, 110}}, mid);
    rows("middle leg front", {{93, 74}, {75, 50}, {115, 100}}, mid);
    rows("right leg front", {{170, 74}, {162, 40}}, mid);
    rows("yoke front", {{95, 136}, {20, 140}, {170, 145}}, mid);
    rows("leg top faces", {{27, 20}, {115, 20}, {180, 20}}, light);
    rows("yoke top in the windows", {{60, 107}, {150, 107}}, yokeTop);
    QTest::newRow("right-hand face") << QPoint(195, 80) << 0xBF << 0xCF;
    // Equal bounds ask for one exact level: pure white here and on the ground, pure black inside
    // the letters below.
    QTest::newRow("left window is open") << QPoint(48, 50) << 0xFF << 0xFF;
    QTest::newRow("right window is open") << QPoint(140, 60) << 0xFF << 0xFF;
    QTest::newRow("white ground") << QPoint(2, 2) << 0xFF << 0xFF;
    QTest::newRow("below the right-hand face") << QPoint(207, 157) << 0xFF << 0xFF;
    // A point within a stroke of the letter; moving the lettering by a few pixels can make this
    // row fail.
    QTest::newRow("letter S") << QPoint(90, 14) << 0x00 << 0x00;
    QTest::newRow("letter P") << QPoint(44, 69) << 0x00 << 0x00;
    // clang-format on
}

void TestAssets::picturePixels()
{
    QFETCH(QPoint, at);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    const int grey = qGray(QImage(":/core.png").pixel(at));
    // The grey found is printed in hexadecimal, to be compared directly with the bounds in the
    // data rows.
    QVERIFY2(grey >= lowest && grey <= highest, qPrintable(QString::number(grey, 16)));
}

// No application object is created: QImage loads and reads pixels without one.
QTEST_APPLESS_MAIN(TestAssets)
#include "tst_assets.moc"
