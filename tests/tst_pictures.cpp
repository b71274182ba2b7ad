// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The core picture and the icon as the window shows them.
#include "tests/form_driver.h"
#include "ui/moravel.h"

#include <QLabel>
#include <QtTest>

using testing::FormDriver;

// Checks that the window shows its picture at 210 x 160 without scaling, and that its icon matches
// the resource :/icon.png pixel by pixel at two sizes. Qt Test runs the private slots itself,
// calling icon once for each row of icon_data.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void picture();
    void icon_data();
    void icon();
};

void TestPictures::picture()
{
    FormDriver form;
    QVERIFY(form.show());
    auto* image = form.control<QLabel>("Moravel_Img");
    QCOMPARE(image->pixmap().size(), QSize(210, 160));
    QVERIFY(!image->hasScaledContents());
    QCOMPARE(image->contentsRect().size(), QSize(210, 160));
}

void TestPictures::icon_data()
{
    // clang-format off
    QTest::addColumn<int>("size");
    QTest::newRow("32") << 32;
    QTest::newRow("64, each pixel a 2 x 2 block") << 64;
    // clang-format on
}

void TestPictures::icon()
{
    QFETCH(int, size);

    Moravel form;
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(size, size)));
    // Both images take the same format, so that pixel values can be compared directly.
    const QImage icon = form.windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    const QImage drawn = QImage(":/icon.png").convertToFormat(QImage::Format_RGB32);
    // The size must be a multiple of the drawn width. With 64 over 32 the factor is 2, and icon
    // columns 6 and 7 both match drawn column 3.
    const int factor = size / drawn.width();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            QCOMPARE(icon.pixel(x, y), drawn.pixel(x / factor, y / factor));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
