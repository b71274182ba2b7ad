// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The 15 significant digits that NumberToText rounds: the exact expansion (the web's way, without
// std::to_chars) against known forms and against the library's on many doubles.
#include "calc/fifteen_digits.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

QString shown(const calc::FifteenDigits& form)
{
    return QString::fromLatin1(form.digits, 15) + 'e' + QString::number(form.exponent);
}

} // namespace

class TestFifteenDigits : public QObject {
    Q_OBJECT

private slots:
    void knownForms_data();
    void knownForms();
    void exactAgreesWithLibrary();
};

void TestFifteenDigits::knownForms_data()
{
    // clang-format off
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<QString>("form");

    QTest::newRow("zero") << 0.0 << "000000000000000e0";
    QTest::newRow("one") << 1.0 << "100000000000000e0";
    QTest::newRow("a tenth, just above") << 0.1 << "100000000000000e-1";
    QTest::newRow("1.005, just below") << 1.005 << "100500000000000e0";
    QTest::newRow("just below 6.75") << 6.749999999999999 << "675000000000000e0";
    QTest::newRow("largest below one half") << 0.49999999999999994 << "500000000000000e-1";
    QTest::newRow("tie to the even 0") << 1000000000000005.0 << "100000000000000e15";
    QTest::newRow("tie to the even 2") << 1000000000000015.0 << "100000000000002e15";
    QTest::newRow("tie carried into a new digit") << 999999999999999.5 << "100000000000000e15";
    QTest::newRow("tie kept at 8") << 999999999999998.5 << "999999999999998e14";
    QTest::newRow("2^53 - 1") << 9007199254740991.0 << "900719925474099e15";
    QTest::newRow("beyond fifteen digits") << 123456789012345.67 << "123456789012346e14";
    QTest::newRow("just below 1e23") << 1e23 << "100000000000000e23";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "179769313486232e308";
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "222507385850720e-308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "494065645841247e-324";
    QTest::newRow("three smallest subnormals") << 3 * std::numeric_limits<double>::denorm_min() << "148219693752374e-323";
    // clang-format on
}

void TestFifteenDigits::knownForms()
{
    QFETCH(double, magnitude);
    QFETCH(QString, form);

    QCOMPARE(shown(calc::FifteenDigitsExact(magnitude)), form);
    QCOMPARE(shown(calc::FifteenDigitsOf(magnitude)), form);
}

// Random bit patterns over the whole range, random magnitudes where the form's values lie, the
// ties of sixteen-digit whole numbers, and the patterns' decimal midpoints with their neighbours.
void TestFifteenDigits::exactAgreesWithLibrary()
{
    std::mt19937_64 random(16);
    std::vector<double> magnitudes;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        value = std::fabs(value);
        if (std::isfinite(value))
            magnitudes.push_back(value);
    }
    std::uniform_real_distribution<double> decade(-6, 17);
    for (int i = 0; i < 20000; ++i)
        magnitudes.push_back(std::pow(10.0, decade(random)));
    std::uniform_int_distribution<std::int64_t> sixteenDigits(100'000'000'000'000, 900'719'925'474'099);
    for (int i = 0; i < 20000; ++i)
        magnitudes.push_back(static_cast<double>(sixteenDigits(random) * 10 + 5));
    std::uniform_int_distribution<std::int64_t> upToAMillion(0, 100'000'000);
    for (int i = 0; i < 20000; ++i) {
        const double midpoint = (static_cast<double>(upToAMillion(random)) + 0.5) / 100;
        magnitudes.insert(magnitudes.end(),
                          {midpoint, std::nextafter(midpoint, 0.0),
                           std::nextafter(midpoint, std::numeric_limits<double>::max())});
    }

    for (double magnitude : magnitudes) {
        const QString exact = shown(calc::FifteenDigitsExact(magnitude));
        const QString library = shown(calc::FifteenDigitsOf(magnitude));
        if (exact != library)
            QFAIL(qPrintable(QString::number(magnitude, 'g', 17) + ": " + exact + " against " + library));
    }
}

QTEST_APPLESS_MAIN(TestFifteenDigits)
#include "tst_fifteen_digits.moc"
