// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/number_text.h"
#include "tests/plain_check.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using calc::NumberToText;
using calc::Pattern;
using calc::TextToNumber;

namespace {

// Runs tables of literals through TextToNumber and NumberToText and compares each result exactly,
// with no tolerance. Reading rows go to checkRead, writing rows to checkWritten, and both report
// through plain::Check under the row's name. shownTextReadsBack joins the two directions by
// reading text that NumberToText has just produced. The groups return nothing and share only the
// constant kNone, so their order is free, while the exit status comes from plain::Verdict() at the
// end of main. kNone is a NaN: in a reading row it stands for a refused text, and
// notFiniteShowsNothing also uses it as an input.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A text (UTF-8 bytes, which may be ill-formed) read under a separator: the double it gives to
// the last bit, or no number where `expected` is NaN.
struct Read {
    std::string name;
    std::string text;
    // A string and not a char, since a separator such as U+066B takes two bytes in UTF-8.
    std::string separator;
    double expected;
};

// The result is tested for presence before it is dereferenced, in the condition and again in the
// message, because the message is built even when the check passes.
void checkRead(const Read& row)
{
    const auto number = TextToNumber(row.text, row.separator);
    // NaN is unequal to everything, itself included, so refused texts need this branch and its
    // return; falling through to the comparison below would fail each such row.
    if (std::isnan(row.expected)) {
        plain::Check(!number, row.name + ": the text must hold no number");
        return;
    }
    plain::Check(number && *number == row.expected,
                 row.name + ": " + (number ? plain::Shown(*number) : "no number") + ", expected "
                     + plain::Shown(row.expected));
}

// Repeats a whole string, because a digit such as U+0660 is two bytes and the fill constructor of
// std::string repeats a single char. A count of zero or less gives an empty string.
std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

void textToNumber()
{
    // clang-format off
    const Read rows[] = {
        {"whole number is exact", "100", ".", 100.0},
        {"upper current bound", "1000", ",", 1000.0},
        {"point under point", "12.5", ".", 12.5},
        {"comma under comma", "12,5", ",", 12.5},
        {"keypad point under comma", "12.5", ",", 12.5},
        {"comma under point", "12,5", ".", 12.5},
        {"nearest double", "0.1", ".", 0.1},
        {"blanks around", " \t42 ", ".", 42.0},
        {"plus sign", "+3", ".", 3.0},
        {"minus sign", "-1,5", ",", -1.5},
        {"trailing separator", "5.", ".", 5.0},
        {"leading separator", ",5", ",", 0.5},
        {"multi-byte separator", "1\u066B5", "\u066B", 1.5},
        {"empty", "", ".", kNone},
        {"blanks only", "   ", ".", kNone},
        {"letters", "abc", ".", kNone},
        {"cyrillic letter after digits", "12\u0430", ".", kNone},
        {"lone minus", "-", ".", kNone},
        {"lone separator", ",", ",", kNone},
        {"two separators", "1.2,3", ",", kNone},
        {"two signs", "+-1", ".", kNone},
        {"sign after blank inside", "- 1", ".", kNone},
        {"digit grouping", "1 000", ".", kNone},
        {"exponent", "1e3", ".", kNone},
        {"infinity", "inf", ".", kNone},
        {"not a number", "nan", ".", kNone},
        {"hexadecimal", "0x10", ".", kNone},
        {"beyond the double range", "1" + std::string(400, '0'), ".", kNone},
    // What a copy from a spreadsheet or a web page carries around a number.
        {"line end from a spreadsheet", "24\r\n", ".", 24.0},
        {"line feed in front", "\n500", ".", 500.0},
        {"no-break spaces", "\u00A024,5\u00A0", ",", 24.5},
        {"narrow no-break space", "\u202F220", ",", 220.0},
        {"direction marks", "\u200E\u200F48.5\u200E", ".", 48.5},
        {"Arabic letter mark", "\u061C1\u066B5\u061C", "\u066B", 1.5},
        {"byte-order mark and zero-width space", "\uFEFF\u200B130", ".", 130.0},
        {"blanks of all kinds around a sign", "\u00A0\t-3\r", ".", -3.0},
        {"no-break space inside", "1\u00A0000", ".", kNone},
        {"narrow no-break space grouping", "1\u202F000", ",", kNone},
        {"line end inside", "2\n4", ".", kNone},
        {"direction mark inside", "1\u200E5", ".", kNone},
        {"blank between sign and digits", "-\u00A01", ".", kNone},
        {"invisible marks only", "\u200E\uFEFF\u00A0", ".", kNone},
        {"format character that is not ignorable", "\u06005", ".", kNone},
        {"line separator is no blank", "5\u2028", ".", kNone},
    };
    // clang-format on
    for (const Read& row : rows)
        checkRead(row);
}

// The locale's separator, the point and the comma each serve alone, under every locale; two of
// them, of one kind or two, are no number.
void bothSeparators()
{
    // Holds no separator, because the loop below supplies it: a row belongs here only if its
    // result is the same under each separator in that loop.
    struct Row {
        const char* name;
        const char* text;
        double expected;
    };
    // clang-format off
    const Row rows[] = {
        {"point", "230.5", 230.5},
        {"comma", "230,5", 230.5},
        {"comma with sign and blanks", " -12,5\t", -12.5},
        {"leading comma", ",25", 0.25},
        {"trailing point", "7.", 7.0},
        {"point beyond the exact path", "0.1000000000000000055511151231257827", 0.1},
        {"comma beyond the exact path", "123456789012345678901,5", 123456789012345678901.5},
        {"grouped with comma, point for decimals", "1,000.5", kNone},
        {"grouped with point, comma for decimals", "1.000,5", kNone},
        {"two points", "1..5", kNone},
        {"two commas", "1,2,3", kNone},
        {"Arabic separator and point", "1\u066B000.5", kNone},
        {"separator alone", ",", kNone},
        {"separator and sign alone", "-.", kNone},
    };
    // clang-format on
    for (const char* separator : {".", ",", "\u066B", ""}) {
        // The separator goes into the name because the same row runs four times, and a failure
        // would otherwise not tell which run it came from.
        for (const Row& row : rows)
            checkRead(
                {std::string(row.name) + " under '" + separator + "'", row.text, separator, row.expected});
    }
    // These three stand outside the table because one text changes its result with the separator:
    // U+066B splits 12 from 5 only where it is the separator passed in, while point and comma are
    // accepted regardless.
    checkRead({"Arabic separator under its locale", "12\u066B5", "\u066B", 12.5});
    checkRead({"Arabic separator under the point", "12\u066B5", ".", kNone});
    checkRead({"Arabic separator under the comma", "12\u066B5", ",", kNone});
}

// A digit's value is its distance from the zero of its run, so U+0662 is 2 because that run starts
// at U+0660. All digits of a text must come from one run, on both sides of the separator, though
// sign and separator may be ASCII. Adjacent runs stay distinct: U+1D7D0 is a bold 2 and U+1D7FA a
// monospace 4, so together they are refused. Ill-formed bytes are refused even where a lax decoder
// would find a digit: C0 B0 would decode to U+0030, the ASCII zero.
void digitsOfEveryScript()
{
    // clang-format off
    const Read rows[] = {
        {"Arabic-Indic", "\u0662\u0663\u0660", ".", 230.0},
        {"Persian with its separator", "\u06F1\u06F2\u066B\u06F5", "\u066B", 12.5},
        {"Persian with the comma", "\u06F1\u06F2,\u06F5", ".", 12.5},
        {"Devanagari with a sign", "-\u0967\u096B", ".", -15.0},
        {"Bengali", "\u09E7\u09E6\u09E6\u09E6", ".", 1000.0},
        {"Thai", "\u0E54\u0E58.\u0E55", ".", 48.5},
        {"fullwidth", "\uFF12\uFF12\uFF10", ".", 220.0},
        {"mathematical bold, beyond the BMP", "\U0001D7CE.\U0001D7CF\U0001D7D5", ".", 0.17},
        {"mathematical monospace", "\U0001D7F8\U0001D7FF", ".", 29.0},
        {"Osmanya", "\U000104A2\U000104A4", ".", 24.0},
        {"the last run of ten", "\U0001FBF9\U0001FBF0", ".", 90.0},
        {"many digits, general path", "\u0661" + Repeated("\u0660", 22), ".", 1e22},
        {"ASCII and Arabic-Indic", "2\u06630", ".", kNone},
        {"Arabic-Indic and Persian", "\u0662\u06F3", ".", kNone},
        {"ASCII after fullwidth, across the separator", "\uFF11.5", ".", kNone},
        {"bold and monospace", "\U0001D7D0\U0001D7FA", ".", kNone},
        {"superscript two is no decimal digit", "2\u00B2", ".", kNone},
        {"circled one is no decimal digit", "\u2460", ".", kNone},
        {"Roman numeral", "\u2163", ".", kNone},
        {"beside the last digit of a run", "\u066A", ".", kNone},
        {"overlong zero", "1\xC0\xB0", ".", kNone},
        {"cut four-byte digit", "1\xF0\x9D\x9F", ".", kNone},
        {"surrogate half", "1\xED\xA0\x80", ".", kNone},
    };
    // clang-format on
    for (const Read& row : rows)
        checkRead(row);
}

// Default-ignorable code points pasted around a mains voltage, alone and several together.
void invisibleMarksAround()
{
    // clang-format off
    for (const char* mark : {"\u00AD", "\u034F", "\u115F", "\u17B4", "\u180E", "\u200D", "\u202A", "\u202E", "\u2060",
                             "\u2065", "\u2066", "\u2067", "\u2068", "\u2069", "\u206F", "\u3164", "\uFE00", "\uFE0F",
                             "\uFFA0", "\uFFF8", "\U0001BCA0", "\U0001D173", "\U000E0001", "\U000E0100", "\U000E01EF",
                             "\U000E0FFF"}) {
        // Turned into a std::string because two char pointers cannot be joined with +.
        const std::string m = mark;
        // The mark stands on both ends at once, so dropping it at only one end fails the row.
        checkRead({"mark " + m, m + "230" + m, ".", 230.0});
    }
    // U+2070 and U+E1000 come directly after U+206F and U+E0FFF, which the loop above expects to
    // be dropped, so these rows pin where the ignored ranges end. The overlong space is written as
    // two literals because a \x escape takes as many hex digits as follow: joined, the 5 would
    // become part of the escape.
    const Read rows[] = {
        {"several marks with blanks and a sign", "\u2066\u00A0\u00AD-12,5\uFE0F\u2069\r\n", ".", -12.5},
        {"soft hyphen inside", "1\u00AD000", ".", kNone},
        {"word joiner between sign and digits", "-\u20601", ".", kNone},
        {"variation selector after the separator", "1.\uFE0F5", ".", kNone},
        {"marks only", "\u2060\u00AD\U000E0100", ".", kNone},
        {"beside the ignorables: U+2070", "5\u2070", ".", kNone},
        {"beside the ignorables: U+E1000", "5\U000E1000", ".", kNone},
        {"overlong space", "\xC0\xA0" "5", ".", kNone},
        {"lone continuation byte behind", "5\x80", ".", kNone},
    };
    // clang-format on
    for (const Read& row : rows)
        checkRead(row);
}

struct Written {
    std::string name;
    double number;
    Pattern pattern;
    std::string expected; // with the point
};

// Writes the number twice, under the point and under the comma, so a row states its text only once
// and the two results may differ in nothing but the separator.
void checkWritten(const Written& row)
{
    std::string comma = row.expected;
    // Swapping each point is enough because the expected texts have no grouping and at most one
    // point; a Whole text has none and stays the same under both separators.
    for (char& c : comma)
        c = c == '.' ? ',' : c;
    const std::string point = NumberToText(row.number, row.pattern, ".");
    plain::Check(point == row.expected, row.name + ": " + point + ", expected " + row.expected);
    const std::string written = NumberToText(row.number, row.pattern, ",");
    plain::Check(written == comma, row.name + " under the comma: " + written + ", expected " + comma);
}

// The rows fix one rule: the number is first brought to 15 significant digits, then rounded to the
// places of the pattern with halves going away from zero. A result of zero loses its minus sign.
void numberToText()
{
    // Each text is rounded from the number itself, not from a longer text: 0.345678 gives 0.3 in
    // tenths, whereas rounding its hundredths, 0.35, again would give 0.4.
    struct Example {
        double number;
        const char *hundredths, *tenths, *whole;
    };
    // clang-format off
    const Example examples[] = {
        {0.345678, "0.35", "0.3", "0"},        {1.5, "1.50", "1.5", "2"},
        {3.07, "3.07", "3.1", "3"},            {12.3456, "12.35", "12.3", "12"},
        {1896.551, "1896.55", "1896.6", "1897"}, {-1.5, "-1.50", "-1.5", "-2"},
    };
    for (const Example& example : examples) {
        const std::string name = plain::Shown(example.number);
        checkWritten({name + " hundredths", example.number, Pattern::Hundredths, example.hundredths});
        checkWritten({name + " tenths", example.number, Pattern::Tenths, example.tenths});
        checkWritten({name + " whole", example.number, Pattern::Whole, example.whole});
    }
    // Rounding in two steps decides the close cases. 6.749999999999999 has 16 digits, becomes
    // 6.75000000000000 at 15 and shows as 6.8, while 0.004999999999999 fits within 15 digits,
    // stays below the half and shows as 0.00. Whole parts longer than 15 digits end in zeros:
    // 9007199254740991 shows as 9007199254740990.
    const Written rows[] = {
        {"12.5 in tenths", 12.5, Pattern::Tenths, "12.5"},
        {"half up in hundredths", 0.125, Pattern::Hundredths, "0.13"},
        {"half up 0.625", 0.625, Pattern::Hundredths, "0.63"},
        {"half up in tenths", 0.25, Pattern::Tenths, "0.3"},
        {"half up whole", 2.5, Pattern::Whole, "3"},
        {"negative half away from zero", -2.5, Pattern::Whole, "-3"},
        {"second zero shown", 0.3, Pattern::Hundredths, "0.30"},
        {"small to zero tenths", 0.04, Pattern::Tenths, "0.0"},
        {"below half whole", 0.4999, Pattern::Whole, "0"},
        {"half whole", 0.5, Pattern::Whole, "1"},
        {"whole value keeps two zeros", 3.0, Pattern::Hundredths, "3.00"},
        {"rounds up to whole", 2.999, Pattern::Hundredths, "3.00"},
        {"zero", 0.0, Pattern::Hundredths, "0.00"},
        {"no hundredths at all", 0.0022727272727272726, Pattern::Hundredths, "0.00"},
        {"negative rounding to zero has no sign", -0.04, Pattern::Tenths, "0.0"},
        {"negative zero has no sign", -0.0, Pattern::Whole, "0"},
        {"more digits than places", 12613.716796152657, Pattern::Whole, "12614"},
        {"carry into a new digit", 999.995, Pattern::Hundredths, "1000.00"},
        {"carry in tenths", 9.96, Pattern::Tenths, "10.0"},
        {"exact tie 9.75", 9.75, Pattern::Tenths, "9.8"},
        {"just below 6.75 as 15 digits", 6.749999999999999, Pattern::Tenths, "6.8"},
        {"just below 7.65 as 15 digits", 7.6499999999999995, Pattern::Tenths, "7.7"},
        {"just below 1.005 as 15 digits", 1.005, Pattern::Hundredths, "1.01"},
        {"tiny", 1e-300, Pattern::Hundredths, "0.00"},
        {"no grouping in large numbers", 1e20, Pattern::Whole, "100000000000000000000"},
        {"largest double", std::numeric_limits<double>::max(), Pattern::Whole, "179769313486232" + std::string(294, '0')},
    // Where rounding the double itself and rounding its 15-digit form part: the form wins, near
    // one half of the last place, near zero, and up to the largest whole parts.
        {"largest double below one half", 0.49999999999999994, Pattern::Whole, "1"},
        {"fifteenth digit rounds up to the half", 0.4999999999999995, Pattern::Whole, "1"},
        {"fifteenth digit stays below the half", 0.49999999999999944, Pattern::Whole, "0"},
        {"just below 2.5", 2.4999999999999996, Pattern::Whole, "3"},
        {"just below 0.45", 0.44999999999999996, Pattern::Tenths, "0.5"},
        {"just below 0.005", 0.0049999999999999996, Pattern::Hundredths, "0.01"},
        {"fifteen digits below 0.005", 0.004999999999999, Pattern::Hundredths, "0.00"},
        {"negative just below 0.005", -0.0049999999999999996, Pattern::Hundredths, "-0.01"},
        {"negative hundredths to zero", -0.004, Pattern::Hundredths, "0.00"},
        {"negative tiny", -1e-300, Pattern::Tenths, "0.0"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), Pattern::Hundredths, "0.00"},
        {"fourteen whole digits, half from the fifteenth", 99999999999999.49, Pattern::Whole, "100000000000000"},
        {"fourteen whole digits below the half", 99999999999999.4, Pattern::Whole, "99999999999999"},
        // 0.04 short of the half, which the fifteenth digit rounds up to: the widest such reach.
        {"fourteen whole digits, .46 to the half", 10000000000000.46, Pattern::Whole, "10000000000001"},
        {"thirteen whole digits, .046 to the half", 1000000000000.046, Pattern::Tenths, "1000000000000.1"},
        {"twelve whole digits, .0046 to the half", 100000000000.0046, Pattern::Hundredths, "100000000000.01"},
        {"thirteen whole digits, half from the fifteenth", 9999999999999.949, Pattern::Tenths, "10000000000000.0"},
        {"twelve whole digits, half from the fifteenth", 999999999999.9949, Pattern::Hundredths, "1000000000000.00"},
        {"fifteen whole digits, tie to the even", 100000000000000.5, Pattern::Whole, "100000000000000"},
        {"sixteen digits lose the half", 1000000000000000.5, Pattern::Whole, "1000000000000000"},
        {"2^53 - 1", 9007199254740991.0, Pattern::Whole, "9007199254740990"},
        {"2^53 / 100", 90071992547409.91, Pattern::Hundredths, "90071992547409.90"},
    };
    // clang-format on
    for (const Written& row : rows)
        checkWritten(row);
}

// Infinity of either sign and NaN give an empty text, which TextToNumber in turn reads as no
// number.
void notFiniteShowsNothing()
{
    plain::Check(NumberToText(std::numeric_limits<double>::infinity(), Pattern::Tenths, ".").empty(),
                 "infinity");
    plain::Check(NumberToText(-std::numeric_limits<double>::infinity(), Pattern::Whole, ".").empty(),
                 "-infinity");
    plain::Check(NumberToText(kNone, Pattern::Hundredths, ".").empty(), "not a number");
}

// Reading back gives the value shown, not the one written: 41.58 in tenths becomes "41,6" and
// returns as 41.6, so the lost digits do not come back.
void shownTextReadsBack()
{
    struct Row {
        const char* name;
        double number;
        Pattern pattern;
        const char* separator;
        const char* text;
        // The double nearest to the shown decimal, since checkRead compares exactly.
        double shown;
    };
    // clang-format off
    const Row rows[] = {
        {"power 25.6", 25.6, Pattern::Tenths, ".", "25.6", 25.6},
        {"power 41.58 under comma", 41.58, Pattern::Tenths, ",", "41,6", 41.6},
        {"power just below 27", 26.999999999999996, Pattern::Tenths, ",", "27,0", 27.0},
        {"current", 0.12272727272727273, Pattern::Hundredths, ".", "0.12", 0.12},
        {"turns under comma", 1628.4238361758676, Pattern::Whole, ",", "1628", 1628.0},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::string written = NumberToText(row.number, row.pattern, row.separator);
        plain::Check(written == row.text, std::string(row.name) + ": " + written);
        // Reads the text actually produced, not row.text, under the separator it was written with.
        checkRead({std::string(row.name) + " read back", written, row.separator, row.shown});
    }
}

} // namespace

int main()
{
    textToNumber();
    bothSeparators();
    digitsOfEveryScript();
    invisibleMarksAround();
    numberToText();
    notFiniteShowsNothing();
    shownTextReadsBack();
    return plain::Verdict();
}
