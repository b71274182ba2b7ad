// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The digits and blanks that TextToNumber knows against the Unicode Character Database that the
// build read them from, read here again on its own: the tables for every code point, both ways,
// and TextToNumber for each digit and blank.
#include "calc/number_text.h"
#include "calc/unicode_chars.h"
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

QString hex(char32_t c) { return QString("%1").arg(uint(c), 4, 16, QChar('0')).toUpper(); }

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

    // The table, for every code point; TextToNumber, for every digit.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto digit = digits.find(c);
        const char32_t zero = digit == digits.end() ? 0 : c - digit->second;
        if (calc::DigitZeroOf(c) != zero)
            QFAIL(qPrintable(QString("U+%1 is %2").arg(hex(c), zero ? "a digit" : "no decimal digit")));
    }
    for (const auto& [c, value] : digits) {
        const std::string digit = samples::Utf8(c);
        std::string negative = "-";
        negative += digit;
        if (calc::TextToNumber(digit, ".") != value || calc::TextToNumber(negative, ".") != -value)
            QFAIL(qPrintable(QString("U+%1 reads as %2").arg(hex(c)).arg(value)));
    }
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

    // The table, for every code point (tab and the line ends are ASCII's own); TextToNumber, for
    // every blank and the code points on either side of each.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (calc::IsSpaceOrIgnorable(c) != (blanks.count(c) != 0 && c > U'\r'))
            QFAIL(qPrintable(QString("U+%1 is %2 blank").arg(hex(c), blanks.count(c) ? "a" : "no")));
    }
    std::set<char32_t> tried;
    for (const char32_t blank : blanks)
        tried.insert({blank - 1, blank, blank + 1});
    for (const char32_t c : tried) {
        if (isSurrogate(c))
            continue;
        const std::string text = samples::Utf8(c);
        const bool expected = blanks.count(c) != 0;
        // Texts that no sign, separator or digit in place of the blank leaves as they are.
        const bool inFront = calc::TextToNumber(text + "-1.5", ".") == -1.5;
        const bool behind =
            calc::TextToNumber("1.5" + text, ".") == 1.5 && calc::TextToNumber("15" + text, ".") == 15;
        if (inFront != expected || behind != expected)
            QFAIL(qPrintable(QString("U+%1 is %2 blank around a number").arg(hex(c), expected ? "a" : "no")));
    }
}

QTEST_APPLESS_MAIN(TestUnicodeTables)
#include "tst_unicode_tables.moc"
