// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <string>

using calc::NumberToText;
using calc::Pattern;
using calc::TextToNumber;

Q_DECLARE_METATYPE(calc::Pattern)

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Texts and separators as bytes, so that a row may hold UTF-8 that is not well formed.
void addByteColumns()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<double>("expected"); // NaN: holds no number
}

// TextToNumber gives `expected` to the last bit, or no number where it is NaN.
void checkRead(const std::string& text, const std::string& separator, double expected)
{
    const auto number = TextToNumber(text, separator);
    if (std::isnan(expected)) {
        QVERIFY2(!number, "the text must hold no number");
        return;
    }
    QVERIFY2(number, "the text must hold a number");
    QVERIFY2(*number == expected, qPrintable(QString::number(*number, 'g', 17)));
}

void checkBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(double, expected);
    checkRead(text.toStdString(), separator.toStdString(), expected);
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToNumber_data();
    void textToNumber();
    void bothSeparators_data();
    void bothSeparators();
    void digitsOfEveryScript_data();
    void digitsOfEveryScript();
    void invisibleMarksAround_data();
    void invisibleMarksAround();
    void numberToText_data();
    void numberToText();
    void notFiniteShowsNothing();
    void shownTextReadsBack_data();
    void shownTextReadsBack();
};

void TestNumberText::textToNumber_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("expected"); // NaN: holds no number

    QTest::newRow("whole number is exact") << "100" << "." << 100.0;
    QTest::newRow("upper current bound") << "1000" << "," << 1000.0;
    QTest::newRow("point under point") << "12.5" << "." << 12.5;
    QTest::newRow("comma under comma") << "12,5" << "," << 12.5;
    QTest::newRow("keypad point under comma") << "12.5" << "," << 12.5;
    QTest::newRow("comma under point") << "12,5" << "." << 12.5;
    QTest::newRow("nearest double") << "0.1" << "." << 0.1;
    QTest::newRow("blanks around") << " \t42 " << "." << 42.0;
    QTest::newRow("plus sign") << "+3" << "." << 3.0;
    QTest::newRow("minus sign") << "-1,5" << "," << -1.5;
    QTest::newRow("trailing separator") << "5." << "." << 5.0;
    QTest::newRow("leading separator") << ",5" << "," << 0.5;
    QTest::newRow("multi-byte separator") << "1\u066B5" << "\u066B" << 1.5;
    QTest::newRow("empty") << "" << "." << kNone;
    QTest::newRow("blanks only") << "   " << "." << kNone;
    QTest::newRow("letters") << "abc" << "." << kNone;
    QTest::newRow("cyrillic letter after digits") << "12\u0430" << "." << kNone;
    QTest::newRow("lone minus") << "-" << "." << kNone;
    QTest::newRow("lone separator") << "," << "," << kNone;
    QTest::newRow("two separators") << "1.2,3" << "," << kNone;
    QTest::newRow("two signs") << "+-1" << "." << kNone;
    QTest::newRow("sign after blank inside") << "- 1" << "." << kNone;
    QTest::newRow("digit grouping") << "1 000" << "." << kNone;
    QTest::newRow("exponent") << "1e3" << "." << kNone;
    QTest::newRow("infinity") << "inf" << "." << kNone;
    QTest::newRow("not a number") << "nan" << "." << kNone;
    QTest::newRow("hexadecimal") << "0x10" << "." << kNone;
    QTest::newRow("beyond the double range") << "1" + QString(400, '0') << "." << kNone;
    // What a copy from a spreadsheet or a web page carries around a number.
    QTest::newRow("line end from a spreadsheet") << "24\r\n" << "." << 24.0;
    QTest::newRow("line feed in front") << "\n500" << "." << 500.0;
    QTest::newRow("no-break spaces") << "\u00A024,5\u00A0" << "," << 24.5;
    QTest::newRow("narrow no-break space") << "\u202F220" << "," << 220.0;
    QTest::newRow("every space separator") << "\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u20071"
                                              "\u2008\u2009\u200A\u205F\u3000" << "." << 1.0;
    QTest::newRow("direction marks") << "\u200E\u200F48.5\u200E" << "." << 48.5;
    QTest::newRow("Arabic letter mark") << "\u061C1\u066B5\u061C" << "\u066B" << 1.5;
    QTest::newRow("byte-order mark and zero-width space") << "\uFEFF\u200B130" << "." << 130.0;
    QTest::newRow("blanks of all kinds around a sign") << "\u00A0\t-3\r" << "." << -3.0;
    QTest::newRow("no-break space inside") << "1\u00A0000" << "." << kNone;
    QTest::newRow("narrow no-break space grouping") << "1\u202F000" << "," << kNone;
    QTest::newRow("line end inside") << "2\n4" << "." << kNone;
    QTest::newRow("direction mark inside") << "1\u200E5" << "." << kNone;
    QTest::newRow("blank between sign and digits") << "-\u00A01" << "." << kNone;
    QTest::newRow("invisible marks only") << "\u200E\uFEFF\u00A0" << "." << kNone;
    QTest::newRow("format character that is not ignorable") << "\u06005" << "." << kNone;
    QTest::newRow("line separator is no blank") << "5\u2028" << "." << kNone;
    // clang-format on
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    checkRead(text.toStdString(), separator.toStdString(), expected);
}

void TestNumberText::bothSeparators_data()
{
    addByteColumns();
    // The locale's separator, the point and the comma each serve alone, under every locale; two
    // of them, of one kind or two, are no number.
    for (const char* locale : {".", ",", "\u066B", ""}) {
        const QByteArray separator = locale;
        const auto row = [&](const char* name, const char* text, double expected) {
            QTest::newRow(QByteArray(name).append(" under '").append(separator).append('\'').constData())
                << QByteArray(text) << separator << expected;
        };
        row("point", "230.5", 230.5);
        row("comma", "230,5", 230.5);
        row("comma with sign and blanks", " -12,5\t", -12.5);
        row("leading comma", ",25", 0.25);
        row("trailing point", "7.", 7.0);
        row("point beyond the exact path", "0.1000000000000000055511151231257827", 0.1);
        row("comma beyond the exact path", "123456789012345678901,5", 123456789012345678901.5);
        row("grouped with comma, point for decimals", "1,000.5", kNone);
        row("grouped with point, comma for decimals", "1.000,5", kNone);
        row("two points", "1..5", kNone);
        row("two commas", "1,2,3", kNone);
        row("Arabic separator and point", "1\u066B000.5", kNone);
        row("separator alone", ",", kNone);
        row("separator and sign alone", "-.", kNone);
    }
    QTest::newRow("Arabic separator under its locale")
        << QByteArray("12\u066B5") << QByteArray("\u066B") << 12.5;
    QTest::newRow("Arabic separator under the point") << QByteArray("12\u066B5") << QByteArray(".") << kNone;
    QTest::newRow("Arabic separator under the comma") << QByteArray("12\u066B5") << QByteArray(",") << kNone;
}

void TestNumberText::bothSeparators() { checkBytes(); }

void TestNumberText::digitsOfEveryScript_data()
{
    addByteColumns();
    const QByteArray point(".");
    // clang-format off
    QTest::newRow("Arabic-Indic") << QByteArray("\u0662\u0663\u0660") << point << 230.0;
    QTest::newRow("Persian with its separator") << QByteArray("\u06F1\u06F2\u066B\u06F5") << QByteArray("\u066B") << 12.5;
    QTest::newRow("Persian with the comma") << QByteArray("\u06F1\u06F2,\u06F5") << point << 12.5;
    QTest::newRow("Devanagari with a sign") << QByteArray("-\u0967\u096B") << point << -15.0;
    QTest::newRow("Bengali") << QByteArray("\u09E7\u09E6\u09E6\u09E6") << point << 1000.0;
    QTest::newRow("Thai") << QByteArray("\u0E54\u0E58.\u0E55") << point << 48.5;
    QTest::newRow("fullwidth") << QByteArray("\uFF12\uFF12\uFF10") << point << 220.0;
    QTest::newRow("mathematical bold, beyond the BMP") << QByteArray("\U0001D7CE.\U0001D7CF\U0001D7D5") << point << 0.17;
    QTest::newRow("mathematical monospace") << QByteArray("\U0001D7F8\U0001D7FF") << point << 29.0;
    QTest::newRow("Osmanya") << QByteArray("\U000104A2\U000104A4") << point << 24.0;
    QTest::newRow("the last run of ten") << QByteArray("\U0001FBF9\U0001FBF0") << point << 90.0;
    QTest::newRow("many digits, general path") << QByteArray("\u0661" + QByteArray("\u0660").repeated(22)) << point << 1e22;
    QTest::newRow("ASCII and Arabic-Indic") << QByteArray("2\u06630") << point << kNone;
    QTest::newRow("Arabic-Indic and Persian") << QByteArray("\u0662\u06F3") << point << kNone;
    QTest::newRow("ASCII after fullwidth, across the separator") << QByteArray("\uFF11.5") << point << kNone;
    QTest::newRow("bold and monospace") << QByteArray("\U0001D7D0\U0001D7FA") << point << kNone;
    QTest::newRow("superscript two is no decimal digit") << QByteArray("2\u00B2") << point << kNone;
    QTest::newRow("circled one is no decimal digit") << QByteArray("\u2460") << point << kNone;
    QTest::newRow("Roman numeral") << QByteArray("\u2163") << point << kNone;
    QTest::newRow("beside the last digit of a run") << QByteArray("\u066A") << point << kNone;
    QTest::newRow("overlong zero") << QByteArray("1\xC0\xB0") << point << kNone;
    QTest::newRow("cut four-byte digit") << QByteArray("1\xF0\x9D\x9F") << point << kNone;
    QTest::newRow("surrogate half") << QByteArray("1\xED\xA0\x80") << point << kNone;
    // clang-format on
}

void TestNumberText::digitsOfEveryScript() { checkBytes(); }

void TestNumberText::invisibleMarksAround_data()
{
    addByteColumns();
    const QByteArray point(".");
    // Default-ignorable code points pasted around a mains voltage, alone and several together.
    // clang-format off
    for (const char* mark : {"\u00AD", "\u034F", "\u115F", "\u17B4", "\u180E", "\u200D", "\u202A", "\u202E", "\u2060",
                             "\u2065", "\u2066", "\u2067", "\u2068", "\u2069", "\u206F", "\u3164", "\uFE00", "\uFE0F",
                             "\uFFA0", "\uFFF8", "\U0001BCA0", "\U0001D173", "\U000E0001", "\U000E0100", "\U000E01EF",
                             "\U000E0FFF"}) {
        const QByteArray m(mark);
        QTest::newRow(("U+" + QByteArray::number(QString::fromUtf8(m).toUcs4().front(), 16).toUpper()).constData())
            << m + "230" + m << point << 230.0;
    }
    QTest::newRow("several marks with blanks and a sign") << QByteArray("\u2066\u00A0\u00AD-12,5\uFE0F\u2069\r\n") << point << -12.5;
    QTest::newRow("soft hyphen inside") << QByteArray("1\u00AD000") << point << kNone;
    QTest::newRow("word joiner between sign and digits") << QByteArray("-\u20601") << point << kNone;
    QTest::newRow("variation selector after the separator") << QByteArray("1.\uFE0F5") << point << kNone;
    QTest::newRow("marks only") << QByteArray("\u2060\u00AD\U000E0100") << point << kNone;
    QTest::newRow("beside the ignorables: U+2070") << QByteArray("5\u2070") << point << kNone;
    QTest::newRow("beside the ignorables: U+E1000") << QByteArray("5\U000E1000") << point << kNone;
    QTest::newRow("overlong space") << QByteArray("\xC0\xA0" "5") << point << kNone;
    QTest::newRow("lone continuation byte behind") << QByteArray("5\x80") << point << kNone;
    // clang-format on
}

void TestNumberText::invisibleMarksAround() { checkBytes(); }

void TestNumberText::numberToText_data()
{
    // clang-format off
    QTest::addColumn<double>("number");
    QTest::addColumn<Pattern>("pattern");
    QTest::addColumn<QString>("expected");

    struct Row {
        double number;
        const char *hundredths, *tenths, *whole;
    };
    const Row examples[] = {
        {0.345678, "0.35", "0.3", "0"},        {1.5, "1.50", "1.5", "2"},
        {3.07, "3.07", "3.1", "3"},            {12.3456, "12.35", "12.3", "12"},
        {1896.551, "1896.55", "1896.6", "1897"}, {-1.5, "-1.50", "-1.5", "-2"},
    };
    for (const Row& row : examples) {
        const QByteArray name = QByteArray::number(row.number, 'g', 17);
        QTest::newRow(name + " hundredths") << row.number << Pattern::Hundredths << row.hundredths;
        QTest::newRow(name + " tenths") << row.number << Pattern::Tenths << row.tenths;
        QTest::newRow(name + " whole") << row.number << Pattern::Whole << row.whole;
    }

    QTest::newRow("12.5 in tenths") << 12.5 << Pattern::Tenths << "12.5";
    QTest::newRow("half up in hundredths") << 0.125 << Pattern::Hundredths << "0.13";
    QTest::newRow("half up 0.625") << 0.625 << Pattern::Hundredths << "0.63";
    QTest::newRow("half up in tenths") << 0.25 << Pattern::Tenths << "0.3";
    QTest::newRow("half up whole") << 2.5 << Pattern::Whole << "3";
    QTest::newRow("negative half away from zero") << -2.5 << Pattern::Whole << "-3";
    QTest::newRow("second zero shown") << 0.3 << Pattern::Hundredths << "0.30";
    QTest::newRow("small to zero tenths") << 0.04 << Pattern::Tenths << "0.0";
    QTest::newRow("below half whole") << 0.4999 << Pattern::Whole << "0";
    QTest::newRow("half whole") << 0.5 << Pattern::Whole << "1";
    QTest::newRow("whole value keeps two zeros") << 3.0 << Pattern::Hundredths << "3.00";
    QTest::newRow("rounds up to whole") << 2.999 << Pattern::Hundredths << "3.00";
    QTest::newRow("zero") << 0.0 << Pattern::Hundredths << "0.00";
    QTest::newRow("no hundredths at all") << 0.0022727272727272726 << Pattern::Hundredths << "0.00";
    QTest::newRow("negative rounding to zero has no sign") << -0.04 << Pattern::Tenths << "0.0";
    QTest::newRow("negative zero has no sign") << -0.0 << Pattern::Whole << "0";
    QTest::newRow("more digits than places") << 12613.716796152657 << Pattern::Whole << "12614";
    QTest::newRow("carry into a new digit") << 999.995 << Pattern::Hundredths << "1000.00";
    QTest::newRow("carry in tenths") << 9.96 << Pattern::Tenths << "10.0";
    QTest::newRow("exact tie 9.75") << 9.75 << Pattern::Tenths << "9.8";
    QTest::newRow("just below 6.75 as 15 digits") << 6.749999999999999 << Pattern::Tenths << "6.8";
    QTest::newRow("just below 7.65 as 15 digits") << 7.6499999999999995 << Pattern::Tenths << "7.7";
    QTest::newRow("just below 1.005 as 15 digits") << 1.005 << Pattern::Hundredths << "1.01";
    QTest::newRow("tiny") << 1e-300 << Pattern::Hundredths << "0.00";
    QTest::newRow("no grouping in large numbers") << 1e20 << Pattern::Whole << "100000000000000000000";
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << Pattern::Whole
        << "179769313486232" + QString(294, '0');

    // Where rounding the double itself and rounding its 15-digit form part: the form wins, near
    // one half of the last place, near zero, and up to the largest whole parts.
    QTest::newRow("largest double below one half") << 0.49999999999999994 << Pattern::Whole << "1";
    QTest::newRow("fifteenth digit rounds up to the half") << 0.4999999999999995 << Pattern::Whole << "1";
    QTest::newRow("fifteenth digit stays below the half") << 0.49999999999999944 << Pattern::Whole << "0";
    QTest::newRow("just below 2.5") << 2.4999999999999996 << Pattern::Whole << "3";
    QTest::newRow("just below 0.45") << 0.44999999999999996 << Pattern::Tenths << "0.5";
    QTest::newRow("just below 0.005") << 0.0049999999999999996 << Pattern::Hundredths << "0.01";
    QTest::newRow("fifteen digits below 0.005") << 0.004999999999999 << Pattern::Hundredths << "0.00";
    QTest::newRow("negative just below 0.005") << -0.0049999999999999996 << Pattern::Hundredths << "-0.01";
    QTest::newRow("negative hundredths to zero") << -0.004 << Pattern::Hundredths << "0.00";
    QTest::newRow("negative tiny") << -1e-300 << Pattern::Tenths << "0.0";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << Pattern::Hundredths << "0.00";
    QTest::newRow("fourteen whole digits, half from the fifteenth") << 99999999999999.49 << Pattern::Whole << "100000000000000";
    QTest::newRow("fourteen whole digits below the half") << 99999999999999.4 << Pattern::Whole << "99999999999999";
    // 0.04 short of the half, which the fifteenth digit rounds up to: the widest such reach.
    QTest::newRow("fourteen whole digits, .46 to the half") << 10000000000000.46 << Pattern::Whole << "10000000000001";
    QTest::newRow("thirteen whole digits, .046 to the half") << 1000000000000.046 << Pattern::Tenths << "1000000000000.1";
    QTest::newRow("twelve whole digits, .0046 to the half") << 100000000000.0046 << Pattern::Hundredths << "100000000000.01";
    QTest::newRow("thirteen whole digits, half from the fifteenth") << 9999999999999.949 << Pattern::Tenths << "10000000000000.0";
    QTest::newRow("twelve whole digits, half from the fifteenth") << 999999999999.9949 << Pattern::Hundredths << "1000000000000.00";
    QTest::newRow("fifteen whole digits, tie to the even") << 100000000000000.5 << Pattern::Whole << "100000000000000";
    QTest::newRow("sixteen digits lose the half") << 1000000000000000.5 << Pattern::Whole << "1000000000000000";
    QTest::newRow("2^53 - 1") << 9007199254740991.0 << Pattern::Whole << "9007199254740990";
    QTest::newRow("2^53 / 100") << 90071992547409.91 << Pattern::Hundredths << "90071992547409.90";
    // clang-format on
}

void TestNumberText::numberToText()
{
    QFETCH(double, number);
    QFETCH(Pattern, pattern);
    QFETCH(QString, expected);

    QCOMPARE(QString::fromStdString(NumberToText(number, pattern, ".")), expected);
    QCOMPARE(QString::fromStdString(NumberToText(number, pattern, ",")), QString(expected).replace('.', ','));
}

void TestNumberText::notFiniteShowsNothing()
{
    QCOMPARE(NumberToText(std::numeric_limits<double>::infinity(), Pattern::Tenths, "."), "");
    QCOMPARE(NumberToText(-std::numeric_limits<double>::infinity(), Pattern::Whole, "."), "");
    QCOMPARE(NumberToText(kNone, Pattern::Hundredths, "."), "");
}

void TestNumberText::shownTextReadsBack_data()
{
    // clang-format off
    QTest::addColumn<double>("number");
    QTest::addColumn<Pattern>("pattern");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("shown");

    QTest::newRow("power 25.6") << 25.6 << Pattern::Tenths << "." << "25.6" << 25.6;
    QTest::newRow("power 41.58 under comma") << 41.58 << Pattern::Tenths << "," << "41,6" << 41.6;
    QTest::newRow("power just below 27") << 26.999999999999996 << Pattern::Tenths << "," << "27,0" << 27.0;
    QTest::newRow("current") << 0.12272727272727273 << Pattern::Hundredths << "." << "0.12" << 0.12;
    QTest::newRow("turns under comma") << 1628.4238361758676 << Pattern::Whole << "," << "1628" << 1628.0;
    // clang-format on
}

void TestNumberText::shownTextReadsBack()
{
    QFETCH(double, number);
    QFETCH(Pattern, pattern);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(double, shown);

    const std::string written = NumberToText(number, pattern, separator.toStdString());
    QCOMPARE(QString::fromStdString(written), text);
    const auto back = TextToNumber(written, separator.toStdString());
    QVERIFY(back);
    QCOMPARE(*back, shown);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
