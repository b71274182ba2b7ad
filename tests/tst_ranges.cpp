// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/ranges.h"

#include <QtTest>

class TestRanges : public QObject {
    Q_OBJECT

private slots:
    void admissible_data();
    void admissible();
};

void TestRanges::admissible_data()
{
    // clang-format off
    QTest::addColumn<QString>("milliamps");
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("admitted");

    QTest::newRow("lower bounds") << "100" << "3" << "." << true;
    QTest::newRow("upper bounds") << "1000" << "130" << "." << true;
    QTest::newRow("inside, comma") << "500,5" << "48,5" << "," << true;
    QTest::newRow("current just below") << "99.9" << "12" << "." << false;
    QTest::newRow("current 99 under comma") << "99" << "12" << "," << false;
    QTest::newRow("current above") << "1001" << "12" << "." << false;
    QTest::newRow("voltage just below") << "500" << "2,9" << "," << false;
    QTest::newRow("voltage 2") << "500" << "2" << "." << false;
    QTest::newRow("voltage above") << "500" << "131" << "." << false;
    QTest::newRow("empty current") << "" << "12" << "." << false;
    QTest::newRow("empty voltage") << "500" << "" << "." << false;
    QTest::newRow("lone minus") << "-" << "12" << "." << false;
    QTest::newRow("letters") << "500" << "abc" << "." << false;
    QTest::newRow("negative current") << "-500" << "12" << "." << false;
    QTest::newRow("comma under the point") << "500" << "12,5" << "." << true;
    QTest::newRow("two separators") << "500" << "4,8.5" << "." << false;
    // clang-format on
}

void TestRanges::admissible()
{
    QFETCH(QString, milliamps);
    QFETCH(QString, volts);
    QFETCH(QString, separator);
    QFETCH(bool, admitted);

    QCOMPARE(calc::LoadsAdmissible(milliamps.toStdString(), volts.toStdString(), separator.toStdString()),
             admitted);
}

QTEST_APPLESS_MAIN(TestRanges)
#include "tst_ranges.moc"
