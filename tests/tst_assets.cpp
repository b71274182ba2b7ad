// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <QtTest>

namespace {

// Green columns of the icon's rows, as inclusive ranges; rows not listed have none.
const QMap<int, QList<std::pair<int, int>>> kIconGreen = [] {
    QMap<int, QList<std::pair<int, int>>> rows;
    // Gives several rows the same columns in one call; a row set twice would keep the later
    // columns.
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

// The 32-pixel icon's colour by position: the frame first, then the green ranges, and yellow for
// whatever is left. In row 23, column 19 lies in 18 to 20 and is green, while column 21 falls
// between two ranges and is yellow.
QRgb expectedIconPixel(int x, int y)
{
    // The frame is three pixels wide: columns and rows 0 to 2 and 29 to 31.
    if (x < 3 || x > 28 || y < 3 || y > 28)
        return qRgb(0x00, 0x00, 0x80);
    // A row that is not in the map gives an empty list, so it falls through to yellow.
    for (const auto& [first, last] : kIconGreen.value(y)) {
        if (x >= first && x <= last)
            return qRgb(0x00, 0x80, 0x00);
    }
    return qRgb(0xFF, 0xFF, 0x00);
}

// qRgb makes these fully opaque, so comparing a whole pixel with one of them compares its alpha as
// well.
const QRgb kNavy = qRgb(0x00, 0x00, 0x80);
const QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);
const QRgb kGreen = qRgb(0x00, 0x80, 0x00);

// The images of a file, one for a PNG, each of an icon file's.
QList<QImage> imagesOf(const QString& file)
{
    QImageReader reader(file);
    QList<QImage> images;
    // The reader may report a count of 0 when it cannot tell, so at least one read is tried. A
    // failed read adds a null image, which has no size and so matches none asked for in
    // imageOfSize.
    for (int i = 0; i < std::max(reader.imageCount(), 1); ++i) {
        reader.jumpToImage(i);
        images << reader.read();
    }
    return images;
}

// Gives the first image of that size, or a null image when there is none; callers check for this
// before they read pixels.
QImage imageOfSize(const QString& file, int size)
{
    for (const QImage& image : imagesOf(file))
        if (image.size() == QSize(size, size))
            return image;
    return {};
}

// The green runs of one column, as (first row, length).
QList<std::pair<int, int>> greenRuns(const QImage& image, int x)
{
    QList<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        // The mask leaves alpha out, so only the colour decides whether a pixel is green.
        if ((image.pixel(x, y) & RGB_MASK) != (kGreen & RGB_MASK))
            continue;
        // First row plus length is the row just after the run. A run of {5, 3} covers rows 5 to 7,
        // so green in row 8 makes it {5, 4}, while green in row 10 starts a new run.
        if (!runs.isEmpty() && runs.last().first + runs.last().second == y)
            ++runs.last().second;
        else
            runs.append({y, 1});
    }
    return runs;
}

// What a winding's straight end shows: four bars of one height at one pitch; empty if not.
QString windingFault(const QList<std::pair<int, int>>& bars, int stroke, int pitch)
{
    if (bars.size() != 4)
        return QStringLiteral("%1 bars instead of 4").arg(bars.size());
    // Each start is measured from bar 0 and not from the bar before, so small errors cannot add up
    // unnoticed.
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (bars[i].second != stroke)
            return QStringLiteral("bar %1 is %2 pixels high, bar 0 %3")
                .arg(i)
                .arg(bars[i].second)
                .arg(stroke);
        if (bars[i].first != bars[0].first + i * pitch)
            return QStringLiteral("bar %1 starts at row %2, not %3")
                .arg(i)
                .arg(bars[i].first)
                .arg(bars[0].first + i * pitch);
    }
    return {};
}

// The icon's drawing at any size, in whole pixels: the three colours, an even navy frame with
// yellow inside it all round, the windings' four bars each of one stroke and at one pitch, the
// secondary's a pitch below the primary's, and a core as wide as the stroke that runs from the
// primary's first bar to the secondary's last. An icon scaled from another size breaks one of
// them: blended edges bring colours of their own, dropped or doubled rows uneven bars.
QString drawingFault(const QImage& icon)
{
    const int size = icon.width();
    // Colours are settled first, because the steps below compare pixels with the three constants
    // and would misread a blended shade.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) != 255 || !QList<QRgb>{kNavy, kYellow, kGreen}.contains(pixel | 0xFF000000))
                return QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(pixel, 8, 16, QChar(u'0'));
        }
    }
    // The frame's width is measured along the middle row from the left edge; the loop below then
    // holds all four sides to it.
    int frame = 0;
    while (frame < size && icon.pixel(frame, size / 2) == kNavy)
        ++frame;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The number of the square ring the pixel lies in, 0 being the outermost. With a frame
            // of 3, rings 0 to 2 must be navy, ring 3 yellow, and further in anything but navy
            // will do.
            const int fromEdge = std::min({x, y, size - 1 - x, size - 1 - y});
            const QRgb pixel = icon.pixel(x, y);
            const bool right = fromEdge < frame ? pixel == kNavy
                : fromEdge == frame             ? pixel == kYellow
                                                : pixel != kNavy;
            if (!right)
                return QStringLiteral("the frame of %1 pixels is broken at (%2, %3)")
                    .arg(frame)
                    .arg(x)
                    .arg(y);
        }
    }
    int left = frame;
    while (greenRuns(icon, left).isEmpty())
        ++left;
    int right = size - 1 - frame;
    while (greenRuns(icon, right).isEmpty())
        --right;
    // The outermost green columns cross the windings' straight ends. In the 32-pixel icon these
    // are columns 4 and 27, with primary bars starting at rows 5, 10, 15 and 20 and secondary bars
    // at 10, 15, 20 and 25, each 3 high.
    const auto primary = greenRuns(icon, left);
    const auto secondary = greenRuns(icon, right);
    // The pitch below needs a second bar, so this has to come before windingFault can count all
    // four.
    if (primary.size() < 2)
        return QStringLiteral("the primary winding has fewer than two bars");
    // The primary's first bars set the stroke and pitch by which both windings and the core are
    // then judged.
    const int stroke = primary[0].second;
    const int pitch = primary[1].first - primary[0].first;
    if (const QString fault = windingFault(primary, stroke, pitch); !fault.isEmpty())
        return QStringLiteral("primary: ") + fault;
    if (const QString fault = windingFault(secondary, stroke, pitch); !fault.isEmpty())
        return QStringLiteral("secondary: ") + fault;
    if (secondary[0].first != primary[0].first + pitch)
        return QStringLiteral("the secondary starts at row %1, the primary at %2")
            .arg(secondary[0].first)
            .arg(primary[0].first);
    // The secondary's last bar starts four pitches below the primary's first: one for the offset
    // between the windings and three within the secondary. At stroke 3 and pitch 5 the core is 4 *
    // 5 + 3 = 23 rows long, from row 5 to row 27.
    const std::pair core{primary[0].first, 4 * pitch + stroke};
    int coreWidth = 0;
    // A column counts only if its green is exactly that one run; columns that merely cross bars
    // have shorter ones.
    for (int x = left; x <= right; ++x)
        coreWidth += greenRuns(icon, x) == QList{core} ? 1 : 0;
    if (coreWidth != stroke)
        return QStringLiteral("the core is %1 pixels wide, the bars %2 high").arg(coreWidth).arg(stroke);
    return {};
}

} // namespace

// The icon is checked in three ways: pixel by pixel at 32, by the rules of its drawing at the
// listed sizes, and by the raw bytes of the icon file, whose order and encoding the decoded images
// do not show. The picture is checked by its format and by sample points. Each _data slot supplies
// the rows on which the slot of the same name runs.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void icon_data();
    void icon();
    void drawnAtEverySize_data();
    void drawnAtEverySize();
    void windowsIconFile_data();
    void windowsIconFile();
    void pictureFormat();
    void picturePixels_data();
    void picturePixels();
};

void TestAssets::icon_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    // This one is read from the resources built into the test, the next from a file that
    // QFINDTESTDATA looks up.
    QTest::newRow("resource") << ":/icon.png";
    QTest::newRow("windows icon") << QFINDTESTDATA("../assets/icon.ico");
    // clang-format on
}

void TestAssets::icon()
{
    QFETCH(QString, file);

    const QImage icon = imageOfSize(file, 32);
    // Also catches an image that was not found, before any of its pixels is read.
    QCOMPARE(icon.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // Alpha is checked by itself because the comparison below masks it out.
            QCOMPARE(qAlpha(pixel), 255);
            if ((pixel & RGB_MASK) != (expectedIconPixel(x, y) & RGB_MASK))
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3").arg(x).arg(y).arg(pixel & RGB_MASK, 6, 16)));
        }
    }
}

void TestAssets::drawnAtEverySize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256})
        QTest::addRow("windows icon %d", size) << QFINDTESTDATA("../assets/icon.ico") << size;
    // Every theme size is a file of its own with the size in its name, whereas the rows above
    // share one file and pick an image from it.
    for (const int size : {16, 24, 48, 64, 128, 256})
        QTest::addRow("theme icon %d", size)
            << QFINDTESTDATA(QStringLiteral("../assets/icon-%1.png").arg(size)) << size;
}

void TestAssets::drawnAtEverySize()
{
    QFETCH(QString, file);
    QFETCH(int, size);

    const QImage icon = imageOfSize(file, size);
    // Has to come first, since drawingFault measures the image's pixels.
    QVERIFY2(!icon.isNull(), qPrintable(QStringLiteral("%1 has no %2 x %2 image").arg(file).arg(size)));
    const QString fault = drawingFault(icon);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestAssets::windowsIconFile_data()
{
    // clang-format off
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("png");
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    // The entry is the position in the file's directory, so the order of sizes above is the order
    // the file must keep.
    for (int entry = 0; entry < 8; ++entry)
        QTest::addRow("%d", sizes[entry]) << entry << sizes[entry] << (sizes[entry] == 256);
    // clang-format on
}

// Windows reads the icon file's own directory: each size once, in order, and the 256 as a PNG
// (Explorer's large icons) while the smaller ones stay bitmaps, which every reader knows.
void TestAssets::windowsIconFile()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    QFETCH(bool, png);

    QFile file(QFINDTESTDATA("../assets/icon.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The format is little-endian whatever the host is, and these read from any offset, aligned or
    // not.
    const auto word = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto dword = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // The header holds the type at byte 2, where 1 means icon, and the number of images at byte 4.
    QCOMPARE(word(2), quint16(1));
    QCOMPARE(word(4), quint16(8));
    // The directory follows the 6-byte header in entries of 16 bytes, so entry 3, the 32-pixel
    // image, begins at 6 + 48 = 54.
    const qsizetype at = 6 + 16 * entry;
    // Width and height have one byte each, which cannot hold 256; the format writes 0 for it.
    QCOMPARE(quint8(bytes[at]) == 0 ? 256 : quint8(bytes[at]), size);
    QCOMPARE(quint8(bytes[at + 1]) == 0 ? 256 : quint8(bytes[at + 1]), size);
    // The entry keeps the image's length at byte 8 and its offset in the file at byte 12.
    const QByteArray data = bytes.mid(dword(at + 12), dword(at + 8));
    // mid stops at the end of the file, so an entry reaching past it comes out shorter than it
    // claims.
    QCOMPARE(data.size(), qsizetype(dword(at + 8)));
    // Works both ways: the 256 must begin with the PNG signature and the others must not.
    QCOMPARE(data.startsWith("\x89PNG\r\n\x1a\n"), png);
    // A bitmap begins with its header's size.
    if (!png)
        QCOMPARE(qFromLittleEndian<quint32>(data.constData()), quint32(40));
}

void TestAssets::pictureFormat()
{
    const QImage picture(":/core.png");
    QCOMPARE(picture.size(), QSize(210, 160));
    QVERIFY(!picture.hasAlphaChannel());
    QVERIFY(picture.allGray());
    // For a grey pixel qGray gives back its own level, so the set ends up with the distinct shades
    // in use.
    QSet<int> levels;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            levels.insert(qGray(picture.pixel(x, y)));
    }
    QCOMPARE(levels.size(), 32);
}

void TestAssets::picturePixels_data()
{
    // clang-format off
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // Each pair is the lowest and highest grey allowed, both included.
    const int mid[] = {0x97, 0xA7}, light[] = {0xCF, 0xDF}, yokeTop[] = {0xAF, 0xBF};
    // Adds one row per point, named by element and position, so a failure tells which spot is off.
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
    // From here on each row stands alone; where both bounds are equal the shade must match
    // exactly.
    QTest::newRow("right-hand face") << QPoint(195, 80) << 0xBF << 0xCF;
    QTest::newRow("left window is open") << QPoint(48, 50) << 0xFF << 0xFF;
    QTest::newRow("right window is open") << QPoint(140, 60) << 0xFF << 0xFF;
    QTest::newRow("white ground") << QPoint(2, 2) << 0xFF << 0xFF;
    QTest::newRow("below the right-hand face") << QPoint(207, 157) << 0xFF << 0xFF;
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
    // The message gives the grey in hexadecimal, as the bounds in the table are written.
    QVERIFY2(grey >= lowest && grey <= highest, qPrintable(QString::number(grey, 16)));
}

// Reading images and files needs no application object, so the test runs without one and without a
// display.
QTEST_APPLESS_MAIN(TestAssets)
#include "tst_assets.moc"
