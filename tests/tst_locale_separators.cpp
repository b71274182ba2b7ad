// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/locale_separators.h"

#include <QLocale>
#include <QtTest>

// Checks, locale by locale, which decimal separator is accepted in input and which one is put into
// results. Each table row runs the test once, building a QLocale from its name, so the machine's
// own locale does not matter.
class TestLocaleSeparators : public QObject {
    Q_OBJECT

private slots:
    void separators_data();
    void separators();
};

void TestLocaleSeparators::separators_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("read");
    // Differs from "read" where the locale's digits are not 0-9: ar_SA reads U+066B but writes the
    // point.
    QTest::addColumn<QString>("written");

    QTest::newRow("C") << "C" << "." << ".";
    QTest::newRow("Russian") << "ru_RU" << "," << ",";
    QTest::newRow("German") << "de_DE" << "," << ",";
    QTest::newRow("Algerian Arabic writes 0-9") << "ar_DZ" << "," << ",";
    // Their own digits are not 0-9: results written "28٫80" would mix two scripts.
    QTest::newRow("Saudi Arabic") << "ar_SA" << "\u066B" << ".";
    QTest::newRow("Egyptian Arabic") << "ar_EG" << "\u066B" << ".";
    QTest::newRow("Persian") << "fa_IR" << "\u066B" << ".";
    QTest::newRow("Pashto") << "ps_AF" << "\u066B" << ".";
    // Bengali has its own digits too, but its separator is already the point, so both columns
    // agree.
    QTest::newRow("Bengali") << "bn_BD" << "." << ".";
    // clang-format on
}

void TestLocaleSeparators::separators()
{
    QFETCH(QString, locale);
    QFETCH(QString, read);
    QFETCH(QString, written);

    const form::Separators separators = platform::SeparatorsOf(QLocale(locale));
    // The strings hold UTF-8: U+066B takes two bytes there and decodes to one QChar.
    QCOMPARE(QString::fromStdString(separators.read), read);
    QCOMPARE(QString::fromStdString(separators.written), written);
}

QTEST_APPLESS_MAIN(TestLocaleSeparators)
#include "tst_locale_separators.moc"
