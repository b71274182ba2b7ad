// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// TextToNumber built with the decimal conversion of its own, as for a standard library without a
// floating-point std::from_chars, gives what std::from_chars gives: the same double, the same
// refusals beyond the double range.
#include "calc/number_text.h"
#include "calc/portable_decimal.h"
#include "tests/number_samples.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

// Gives the reference result that the other two conversions are held to. The fixed format takes
// plain digits with at most one point and no exponent. A text beyond the double range, too large
// or too small, gives no value.
std::optional<double> fromChars(const std::string& text)
{
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text has to be used up: "1.5x" would stop at the x without an error, and is
    // refused by the second condition.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An empty text where they agree, else what each gave.
QString disagreement(const std::string& text)
{
    // The same text goes three ways. TextToNumber gets it with a comma for the point while the
    // point is still named as the separator, so "48.5" arrives there as "48,5" and has to give the
    // same bits.
    const auto expected = fromChars(text);
    const auto portable = calc::PortableDecimalToDouble(text);
    std::string comma = text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    const auto read = calc::TextToNumber(comma, ".");
    // Bits are compared instead of values, so a slip in the last place counts, and so does a zero
    // of the wrong sign, which == would let pass.
    const auto bitsOf = [](std::optional<double> value) {
        return value ? std::bit_cast<std::uint64_t>(*value) : 1;
    };
    if (bitsOf(portable) == bitsOf(expected) && bitsOf(read) == bitsOf(expected))
        return {};
    const auto bits = [](std::optional<double> value) {
        return value ? QString::number(std::bit_cast<std::uint64_t>(*value), 16) : QString("none");
    };
    // The texts can run past a thousand characters, so the message shows only the first 80. The
    // bits are in hexadecimal, where a difference in the last place is easy to see.
    return QString("%1: from_chars %2, portable %3, TextToNumber %4")
        .arg(QString::fromStdString(text.substr(0, 80)), bits(expected), bits(portable), bits(read));
}

} // namespace

// Each slot only makes texts and leaves the verdict to disagreement(): a fixed table first, then
// random numbers, then points midway between two doubles. The random texts come from constant
// seeds, so a failure comes back on the next run.
class TestPortableDecimal : public QObject {
    Q_OBJECT

private slots:
    void hardCases_data();
    void hardCases();
    void randomTexts();
    void midpointsAndNeighbours();
};

// The short rows are named by their own text. Several of them are ties: 9007199254740993 is 2^53 +
// 1, midway between the doubles ...992 and ...994, and goes to the even one, ...992. The same
// number with a 1 far behind the point is above the tie and goes to ...994.
void TestPortableDecimal::hardCases_data()
{
    QTest::addColumn<QByteArray>("text");
    // A 1 with 300 and 8 zeros is 1e308, which a double still holds; one zero more makes 1e309,
    // which is too large.
    const QByteArray zeros300(300, '0');
    // clang-format off
    const char* const texts[] = {
        "0", "0.0", "000.000", ".5", "5.", "1", "100", "0.1", "0.3", "1000", "48.5", "230.5",
        "9007199254740992", "9007199254740993", "9007199254740994", "9007199254740995",
        "9007199254740993.0000000000000000000000001", "18014398509481985",
        "123456789012345678901234567890", "0.1000000000000000055511151231257827021181583404541015625",
        "0.1000000000000000055511151231257827021181583404541015624",
        "0.1000000000000000055511151231257827021181583404541015626",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.000000000000000111022302462515654042363166809082031250000000000000000000000000000001",
        "4503599627370496.5", "4503599627370497.5",
        "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
    };
    // clang-format on
    for (const char* text : texts)
        QTest::newRow(text) << QByteArray(text);
    const auto add = [](const char* name, const QByteArray& text) { QTest::newRow(name) << text; };
    add("largest double", QByteArray::number(std::numeric_limits<double>::max(), 'f', 0));
    // The midpoint lies halfway between the largest double and 2^1024. All that is below it rounds
    // down to the largest double, so this text still has a value.
    add("just below the overflow midpoint",
        "17976931348623158079372897140530341507993413271003782693617377898044"
        "49682927647509466490179775872070963302864166928879109465555478519404"
        "02630657488671505820681908902000708383676273854845817711531764475730"
        "27006985557136695962284291481986083493647529271907416844436551070434"
        "2711559699508093042880177904174497791.9999");
    // At the midpoint the tie goes to the even side. The largest double has an odd significand, so
    // the tie goes up to 2^1024 and the text is refused.
    add("the overflow midpoint",
        "17976931348623158079372897140530341507993413271003782693617377898044"
        "49682927647509466490179775872070963302864166928879109465555478519404"
        "02630657488671505820681908902000708383676273854845817711531764475730"
        "27006985557136695962284291481986083493647529271907416844436551070434"
        "2711559699508093042880177904174497792");
    add("1e308", "1" + zeros300 + "00000000");
    add("1e309", "1" + zeros300 + "000000000");
    add("least normal",
        "0." + QByteArray(307, '0') + "22250738585072013830902327173324040642192159804623318306");
    add("greatest subnormal",
        "0." + QByteArray(307, '0') + "2225073858507200889024586876085859887650423112240959465");
    // The least subnormal is 2^-1074, about 4.94e-324, which puts 323 zeros between the point and
    // the first digit.
    add("least subnormal", "0." + QByteArray(323, '0') + "4940656458412465441765687928682213723651");
    // Half the least subnormal, 2^-1075, exactly: it rounds to zero, beyond the range.
    const QByteArray half =
        "0." + QByteArray(323, '0')
        + QByteArray(
            "247032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180817"
            "996189898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491"
            "051844359318028499365361525003193704576782492193656236698636584807570015857692699037063119282795"
            "585513329278343384093519780155312465972635795746227664652728272200563740064854999770965994704540"
            "208281662262378573934507363390079677619305775067401763246736009689513405355374585166611342237666"
            "786041621596804619144672918403005300575308490487653917113865916462395249126236538818796362393732"
            "804238910186723484976682350898633885879256283027559956575244555072551893136908362547791869486679"
            "94968324049705821028513185451396213837722826145437693412532098591327667236328125");
    add("half the least subnormal", half);
    // One digit behind the exact tie is enough to round up to the least subnormal instead of down
    // to zero.
    add("just above half the least subnormal", half + "1");
    // The last digit, a 5, gives way to 4999, which puts the text just under the tie.
    add("just below half the least subnormal", half.chopped(1) + "4999");
    // The leading 1, the 798 zeros and the last 1 make 800 digits, so the last one just fits into
    // the digits that are kept.
    add("many digits, midpoint at the 800th", "1." + QByteArray(798, '0') + "1");
    add("a thousand zeros and a one", "0." + QByteArray(1000, '0') + "1");
    // The midpoint above 1, and a digit that decides it past the 800 digits that are kept.
    add("a midpoint and a far digit above it",
        "1.00000000000000011102230246251565404236316680908203125" + QByteArray(900, '0') + "1");
    // clang-format on
}

void TestPortableDecimal::hardCases()
{
    QFETCH(QByteArray, text);
    const QString failure = disagreement(text.toStdString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPortableDecimal::randomTexts()
{
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 30000; ++i) {
        std::string text;
        if (i % 2 == 0) { // the shortest text of a double of any magnitude
            double value;
            // Random bits spread the values over all exponents, where a uniform draw would hardly
            // give a small one. Infinities and NaNs have no decimal text and are drawn again.
            do
                value = std::bit_cast<double>(random());
            while (!std::isfinite(value));
            // The largest double takes 309 digits, and the least subnormal takes 326 characters:
            // "0.", 323 zeros and a 5. Both fit. std::to_chars writes no closing null, so the text
            // ends at the pointer it returns.
            char buffer[400];
            text.assign(
                buffer,
                std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed)
                    .ptr);
        } else { // digits with a point somewhere, up to 40 of them
            const int length = 1 + static_cast<int>(random() % 40);
            // The point may stand before the first digit or behind the last. With length 3, point
            // 0 gives ".123" and point 3 gives "123."; the loop below makes one extra pass for the
            // latter.
            const int point = static_cast<int>(random() % (length + 1));
            for (int d = 0; d <= length; ++d) {
                if (d == point)
                    text.push_back('.');
                if (d < length)
                    text.push_back(static_cast<char>('0' + random() % 10));
            }
        }
        const QString failure = disagreement(text);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

void TestPortableDecimal::midpointsAndNeighbours()
{
    // A midpoint rounds to the even neighbour; a digit more on either side decides it.
    std::mt19937_64 random(1896551);
    for (int i = 0; i < 2000; ++i) {
        double value;
        // The largest double is drawn again too, as it has no finite double above it to share a
        // midpoint with.
        do
            value = std::fabs(std::bit_cast<double>(random()));
        while (!std::isfinite(value) || value == std::numeric_limits<double>::max());
        const std::string midpoint = samples::MidpointAbove(value);
        const std::string below = samples::BelowMidpoint(midpoint);
        for (const std::string& text : {midpoint, midpoint + "000000000000000000001", below + "9999"}) {
            const QString failure = disagreement(text);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }
}

QTEST_APPLESS_MAIN(TestPortableDecimal)
#include "tst_portable_decimal.moc"
