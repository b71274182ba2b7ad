// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Where the window opens: the monitor, its work area and the frame the window manager states.
#include "platform/frame_margins.h"
#include "platform/placement.h"

#include <QtTest>

#include <cstdint>
#include <optional>
#include <vector>

using Monitors = std::vector<platform::Monitor>;
using Extents = std::vector<std::uint32_t>; // left, right, top, bottom, as _NET_FRAME_EXTENTS
using Pointer = std::optional<QPoint>;
Q_DECLARE_METATYPE(Monitors)
Q_DECLARE_METATYPE(Extents)
Q_DECLARE_METATYPE(Pointer)

namespace {

constexpr QSize kClient{568, 411};

platform::Monitor Whole(QRect geometry) { return {geometry, geometry}; }

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void clientPosition_data();
    void clientPosition();
    void movedSince_data();
    void movedSince();
};

void TestPlacement::clientPosition_data()
{
    QTest::addColumn<Monitors>("monitors");
    QTest::addColumn<int>("primary");
    QTest::addColumn<Pointer>("pointer");
    QTest::addColumn<Extents>("extents"); // in device pixels
    QTest::addColumn<QSize>("screen");    // the whole desktop in device pixels
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("expected");

    const Monitors sideBySide{Whole({0, 0, 1280, 1024}), Whole({1280, 0, 1280, 1024})};
    const Extents metacity{1, 1, 30, 1};
    const QSize wide{2560, 1024};
    // The frame is 570 x 442: centred on the right monitor at 1635,291, on the left one at 355,291.
    QTest::newRow("pointer on the primary, the right one")
        << sideBySide << 1 << Pointer(QPoint(1500, 300)) << metacity << wide << 1.0 << QPoint(1636, 321);
    QTest::newRow("pointer on the left one")
        << sideBySide << 1 << Pointer(QPoint(100, 900)) << metacity << wide << 1.0 << QPoint(356, 321);
    // A monitor's edges are its own (a top bar or a hot corner puts the pointer there): the primary
    // is the other one, so that falling back to it shows.
    QTest::newRow("pointer on the left edge of the right one")
        << sideBySide << 0 << Pointer(QPoint(1280, 0)) << metacity << wide << 1.0 << QPoint(1636, 321);
    QTest::newRow("pointer on the top edge of the right one")
        << sideBySide << 0 << Pointer(QPoint(1500, 0)) << metacity << wide << 1.0 << QPoint(1636, 321);
    QTest::newRow("pointer outside every monitor")
        << sideBySide << 0 << Pointer(QPoint(-5, 2000)) << metacity << wide << 1.0 << QPoint(356, 321);
    QTest::newRow("pointer unknown") << sideBySide << 1 << Pointer() << metacity << wide << 1.0
                                     << QPoint(1636, 321);

    // A top panel of 32 and a bottom one of 48 on a 1920 x 1080 monitor.
    const Monitors panels{{{0, 0, 1920, 1080}, {0, 32, 1920, 1000}}};
    QTest::newRow("work area between panels")
        << panels << 0 << Pointer(QPoint(10, 10)) << Extents{2, 2, 28, 2} << QSize(1920, 1080) << 1.0
        << QPoint(676, 339);
    QTest::newRow("no work area known")
        << Monitors{{{0, 0, 1920, 1080}, {}}} << 0 << Pointer() << Extents{2, 2, 28, 2} << QSize(1920, 1080)
        << 1.0 << QPoint(676, 347);

    // 1366 x 768 at scale 2 is 683 x 384 pixels, a top panel of 32 device pixels takes 16 of them; the
    // 37 device pixels of the title bar are 19 pixels, the frame 430 pixels tall.
    const Monitors small{{{0, 0, 683, 384}, {0, 16, 683, 368}}};
    QTest::newRow("scale 2, taller than the work area")
        << small << 0 << Pointer(QPoint(300, 300)) << Extents{0, 0, 37, 0} << QSize(1366, 768) << 2.0
        << QPoint(57, 35);
    QTest::newRow("wider than the work area")
        << Monitors{Whole({0, 0, 640, 480})} << 0 << Pointer() << Extents{40, 40, 30, 0} << QSize(640, 480)
        << 1.0 << QPoint(40, 49);
    QTest::newRow("no monitor to the left of the origin")
        << Monitors{Whole({-1280, 0, 1280, 1024}), Whole({0, 0, 1280, 1024})} << 1
        << Pointer(QPoint(-640, 512)) << Extents{0, 0, 0, 0} << wide << 1.0 << QPoint(-924, 306);

    // What cannot be a frame counts as none: the client area itself centred, at 228,178.
    const Monitors one{Whole({0, 0, 1024, 768})};
    const QSize screen{1024, 768};
    QTest::newRow("extents of -30") << one << 0 << Pointer() << Extents(4, std::uint32_t(-30)) << screen
                                    << 1.0 << QPoint(228, 178);
    QTest::newRow("extents of 2147483647")
        << one << 0 << Pointer() << Extents(4, 2147483647u) << screen << 1.0 << QPoint(228, 178);
    QTest::newRow("a frame taller than the screen")
        << one << 0 << Pointer() << Extents{0, 0, 700, 69} << screen << 1.0 << QPoint(228, 178);
    QTest::newRow("a frame wider than the screen")
        << one << 0 << Pointer() << Extents{1000, 25, 0, 0} << screen << 1.0 << QPoint(228, 178);
    // Read as signed numbers, these would sum to a frame that fits.
    QTest::newRow("left extent of -30, right of 40")
        << one << 0 << Pointer() << Extents{std::uint32_t(-30), 40, 30, 0} << screen << 1.0
        << QPoint(228, 178);
    QTest::newRow("top extent of 30, bottom of -20")
        << one << 0 << Pointer() << Extents{0, 0, 30, std::uint32_t(-20)} << screen << 1.0
        << QPoint(228, 178);
    QTest::newRow("three extents") << one << 0 << Pointer() << Extents{0, 0, 30} << screen << 1.0
                                   << QPoint(228, 178);
    QTest::newRow("a frame as tall as the screen")
        << one << 0 << Pointer() << Extents{0, 0, 700, 68} << screen << 1.0 << QPoint(228, 700);
}

void TestPlacement::clientPosition()
{
    QFETCH(Monitors, monitors);
    QFETCH(int, primary);
    QFETCH(Pointer, pointer);
    QFETCH(Extents, extents);
    QFETCH(QSize, screen);
    QFETCH(double, ratio);
    QFETCH(QPoint, expected);

    const QRect area = platform::OpeningArea(monitors, static_cast<std::size_t>(primary), pointer);
    const QMargins frame = platform::FrameMargins(extents, screen, ratio).value_or(QMargins());
    QCOMPARE(platform::ClientPosition(area, kClient, frame), expected);
}

void TestPlacement::movedSince_data()
{
    QTest::addColumn<QPoint>("now");
    QTest::addColumn<bool>("moved");

    // Asked for at 300,200 with a frame of 2 at the left and 30 at the top.
    QTest::newRow("left where asked") << QPoint(300, 200) << false;
    QTest::newRow("its frame put where asked") << QPoint(302, 230) << false;
    QTest::newRow("a pixel off, rounded at a fractional scale") << QPoint(301, 201) << false;
    QTest::newRow("dragged a little") << QPoint(305, 203) << true;
    QTest::newRow("dragged to another monitor") << QPoint(1500, 200) << true;
}

void TestPlacement::movedSince()
{
    QFETCH(QPoint, now);
    QFETCH(bool, moved);
    QCOMPARE(platform::MovedSince(QPoint(300, 200), now, QMargins(2, 30, 2, 2)), moved);
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
