// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/coefficient.h"

#include <QtTest>

class TestCoefficient : public QObject {
    Q_OBJECT

private slots:
    void bands_data();
    void bands();
};

void TestCoefficient::bands_data()
{
    // clang-format off
    QTest::addColumn<double>("milliamps");
    QTest::addColumn<QString>("kind"); // "double", "whole" or "none"
    QTest::addColumn<double>("coefficient");

    QTest::newRow("negative") << -5.0 << "double" << 0.8;
    QTest::newRow("zero") << 0.0 << "double" << 0.8;
    QTest::newRow("149") << 149.0 << "double" << 0.8;
    QTest::newRow("150 is the whole number 1") << 150.0 << "whole" << 1.0;
    QTest::newRow("349") << 349.0 << "whole" << 1.0;
    QTest::newRow("350") << 350.0 << "double" << 1.2;
    QTest::newRow("549") << 549.0 << "double" << 1.2;
    QTest::newRow("550") << 550.0 << "double" << 1.4;
    QTest::newRow("749") << 749.0 << "double" << 1.4;
    QTest::newRow("750") << 750.0 << "double" << 1.5;
    QTest::newRow("899") << 899.0 << "double" << 1.5;
    QTest::newRow("900") << 900.0 << "double" << 1.7;
    QTest::newRow("1000 admits equality") << 1000.0 << "double" << 1.7;
    QTest::newRow("1000.5 keeps the previous") << 1000.5 << "none" << 0.0;
    QTest::newRow("1500 keeps the previous") << 1500.0 << "none" << 0.0;
    // clang-format on
}

void TestCoefficient::bands()
{
    QFETCH(double, milliamps);
    QFETCH(QString, kind);
    QFETCH(double, coefficient);

    // The form stores the current as the typed milliamperes divided by 1000.0.
    const auto chosen = calc::CoefficientFor(milliamps / 1000.0);
    if (kind == "none") {
        QVERIFY(!chosen);
        return;
    }
    QVERIFY(chosen);
    if (kind == "whole") {
        QVERIFY(std::holds_alternative<std::int16_t>(*chosen));
        QCOMPARE(std::get<std::int16_t>(*chosen), static_cast<std::int16_t>(coefficient));
    } else {
        QVERIFY(std::holds_alternative<double>(*chosen));
        QCOMPARE(std::get<double>(*chosen), coefficient);
    }
}

QTEST_APPLESS_MAIN(TestCoefficient)
#include "tst_coefficient.moc"
