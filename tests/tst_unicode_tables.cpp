// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The digits and blanks that TextToNumber knows against the Unicode Character Database that the
// build read them from, read here again on its own: every code point, both ways.
#include "calc/number_text.h"
#include "tests/number_samples.h"

#include <QtTest>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fields of each line of a database file, its comment cut off.
std::vector<std::vector<std::string>> readFields(const std::string& name)
{
    std::ifstream file(std::string(MORAVEL_UNICODE_DIR) + "/" + name);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find(';') == std::string::npos)
            continue;
        std::vector<std::string> fields;
        std::istringstream stream(line);
        for (std::string field; std::getline(stream, field, ';');)
            fields.push_back(QString::fromStdString(field).trimmed().toStdString());
        lines.push_back(fields);
    }
    return lines;
}

char32_t codePoint(const std::string& hex) { return std::stoul(hex, nullptr, 16); }

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

} // namespace

class TestUnicodeTables : public QObject {
    Q_OBJECT

private slots:
    void everyDecimalDigitAndNoOther();
    void everyBlankAndNoOther();
};

void TestUnicodeTables::everyDecimalDigitAndNoOther()
{
    std::map<char32_t, int> digits; // general category Nd, by its decimal value
    for (const auto& fields : readFields("UnicodeData.txt")) {
        if (fields.size() > 6 && fields[2] == "Nd")
            digits[codePoint(fields[0])] = std::stoi(fields[6]);
    }
    QVERIFY2(digits.size() >= 680, "UnicodeData.txt holds the decimal digits of Unicode 15");

    int accepted = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (isSurrogate(c))
            continue;
        const auto number = calc::TextToNumber(samples::Utf8(c), ".");
        const auto digit = digits.find(c);
        if (digit == digits.end()) {
            QVERIFY2(!number,
                     qPrintable(QString("U+%1 is no decimal digit").arg(uint(c), 4, 16, QChar('0'))));
            continue;
        }
        QVERIFY2(
            number && *number == digit->second,
            qPrintable(QString("U+%1 is the digit %2").arg(uint(c), 4, 16, QChar('0')).arg(digit->second)));
        ++accepted;
    }
    QCOMPARE(accepted, int(digits.size()));
}

void TestUnicodeTables::everyBlankAndNoOther()
{
    std::set<char32_t> blanks = {U'\t', U'\n', U'\r'};
    for (const auto& fields : readFields("UnicodeData.txt")) {
        if (fields.size() > 2 && fields[2] == "Zs")
            blanks.insert(codePoint(fields[0]));
    }
    for (const auto& fields : readFields("DerivedCoreProperties.txt")) {
        if (fields.size() < 2 || fields[1] != "Default_Ignorable_Code_Point")
            continue;
        const std::size_t dots = fields[0].find("..");
        const char32_t first = codePoint(fields[0].substr(0, dots));
        const char32_t last = dots == std::string::npos ? first : codePoint(fields[0].substr(dots + 2));
        for (char32_t c = first; c <= last; ++c)
            blanks.insert(c);
    }
    QVERIFY2(blanks.size() >= 4174 + 17 + 3, "the database holds Unicode 15's blanks");

    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (isSurrogate(c))
            continue;
        const std::string blank = samples::Utf8(c);
        const bool expected = blanks.count(c) != 0;
        // Texts that no sign, separator or digit in place of the blank leaves as they are.
        const auto inFront = calc::TextToNumber(blank + "-1.5", ".");
        const bool behind =
            calc::TextToNumber("1.5" + blank, ".") == 1.5 && calc::TextToNumber("15" + blank, ".") == 15;
        QVERIFY2((inFront == -1.5) == expected && behind == expected,
                 qPrintable(
                     QString("U+%1 is %2 blank").arg(uint(c), 4, 16, QChar('0')).arg(expected ? "a" : "no")));
    }
}

QTEST_APPLESS_MAIN(TestUnicodeTables)
#include "tst_unicode_tables.moc"
