// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "bench/pairs.h"

#include "calc/coefficient.h"
#include "calc/number_text.h"
#include "calc/schet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <variant>

namespace bench {
namespace {

using calc::Field;
using calc::Pattern;

// The form's fields as plain texts.
class Fields final : public calc::FieldTexts {
public:
    std::string Text(Field field) const override { return texts[static_cast<std::size_t>(field)]; }
    void SetText(Field field, std::string_view text) override
    {
        texts[static_cast<std::size_t>(field)] = text;
    }
    std::array<std::string, calc::kFieldCount> texts;
};

// The results the form shows for a grid of loads, by pattern: what NumberToText really formats.
struct Shown {
    std::vector<double> hundredths, tenths, whole;
};

const Shown& shownValues()
{
    static const Shown values = [] {
        Shown shown;
        for (const char* volts : {"3", "5", "9", "12", "24", "48.5", "100", "130"}) {
            for (const char* milliamps : {"100", "250", "400", "500", "660", "800", "1000"}) {
                Fields fields;
                fields.texts[static_cast<std::size_t>(Field::U_Nagr_Disp1)] = volts;
                fields.texts[static_cast<std::size_t>(Field::I_Nagr_Disp1)] = milliamps;
                calc::FormValues v;
                v.U_i = std::int16_t{220};
                v.K_Nagr = *calc::CoefficientFor(*calc::TextToNumber(milliamps, ".") / 1000.0);
                calc::Schet(v, fields, {".", "."});
                const auto number = [](const calc::Value& value) { return std::get<double>(value); };
                shown.hundredths.insert(shown.hundredths.end(),
                                        {number(v.U_ii), number(v.I_ii), number(v.I_i), number(v.D_i)});
                shown.tenths.insert(shown.tenths.end(),
                                    {number(v.P_ii), number(v.P_Trans), number(v.S_Serd), number(v.S_Wind)});
                shown.whole.insert(shown.whole.end(), {number(v.W_i), number(v.W_ii)});
            }
        }
        return shown;
    }();
    return values;
}

const std::vector<double>& valuesFor(Pattern pattern)
{
    const Shown& v = shownValues();
    return pattern == Pattern::Hundredths ? v.hundredths : pattern == Pattern::Tenths ? v.tenths : v.whole;
}

// The standard library's text for a value: fixed notation with the pattern's decimals, the
// separator swapped in for the point. Returns the end of the text in `buffer`.
char* standardText(double value, int decimals, std::string_view separator, char (&buffer)[64])
{
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer - 8, value, std::chars_format::fixed, decimals).ptr;
    if (decimals > 0) {
        char* point = end - decimals - 1;
        if (separator.size() != 1) {
            std::memmove(point + separator.size(), point + 1, static_cast<std::size_t>(decimals));
            end += separator.size() - 1;
        }
        std::memcpy(point, separator.data(), separator.size());
    }
    return end;
}

// What the library reads from a text written with the point; NaN for a text it refuses.
double standardNumber(std::string_view text)
{
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A text with the comma turned into the point: what std::from_chars reads.
std::string withPoint(std::string_view text)
{
    std::string point(text);
    for (char& c : point)
        if (c == ',')
            c = '.';
    return point;
}

Pair numberToTextPair(Pattern pattern, std::string_view separator)
{
    static constexpr const char* kPatternTexts[] = {"##0.#0", "##0.0", "##0"};
    const std::vector<double>* values = &valuesFor(pattern);
    const int decimals = calc::DecimalsOf(pattern);
    return {std::string("NumberToText ") + kPatternTexts[static_cast<int>(pattern)] + " '"
                + std::string(separator) + "'",
            values->size(),
            [=] {
                for (double value : *values) {
                    std::string text = calc::NumberToText(value, pattern, separator);
                    benchmark::DoNotOptimize(text);
                }
            },
            [=] {
                char buffer[64];
                for (double value : *values) {
                    char* end = standardText(value, decimals, separator, buffer);
                    benchmark::DoNotOptimize(buffer);
                    benchmark::DoNotOptimize(end);
                }
            }};
}

// What users type and what the form reads back: loads, mains voltages, shown powers.
constexpr std::string_view kCommaTexts[] = {"220", "24", "500", "48,5", "12,5", "1000",  "27,0", "0,12",
                                            "130", "3",  "100", " 230", "21,6", "414,4", "6,8",  "1628"};

// Under the comma, the texts as typed; under the point, the same with the point. The library
// reads them with the point, without the blank it refuses.
Pair textToNumberPair(std::string_view separator)
{
    auto ours = std::make_shared<std::vector<std::string>>();
    auto standard = std::make_shared<std::vector<std::string>>();
    for (std::string_view text : kCommaTexts) {
        ours->push_back(separator == "," ? std::string(text) : withPoint(text));
        std::string point = withPoint(text);
        standard->push_back(point.substr(point.find_first_not_of(' ')));
    }
    const std::string sep(separator);
    return {"TextToNumber '" + sep + "'", ours->size(),
            [=] {
                for (const std::string& text : *ours) {
                    std::optional<double> number = calc::TextToNumber(text, sep);
                    benchmark::DoNotOptimize(number);
                }
            },
            [=] {
                for (const std::string& text : *standard) {
                    double number = standardNumber(text);
                    benchmark::DoNotOptimize(number);
                }
            }};
}

// Schet's steps in its order, each text read by std::from_chars after the comma is turned into
// the point and each result written as standardText writes it.
void schetThroughStandard(calc::FormValues& v, Fields& fields)
{
    const auto read = [&](Field field) { return standardNumber(withPoint(fields.Text(field))); };
    const auto numberOf = [](const calc::Value& value) {
        if (const auto* text = std::get_if<std::string>(&value))
            return standardNumber(withPoint(*text));
        if (const auto* whole = std::get_if<std::int16_t>(&value))
            return static_cast<double>(*whole);
        return std::get<double>(value);
    };
    const auto show = [&](Field field, calc::Value& into, double value, int decimals) {
        into = value;
        char buffer[64];
        fields.SetText(field, std::string_view(buffer, standardText(value, decimals, ",", buffer)));
    };
    calc::Value unkept;

    v.U_Nagr = fields.Text(Field::U_Nagr_Disp1);
    const double iNagr = read(Field::I_Nagr_Disp1) / 1000.0;
    v.I_Nagr = iNagr;
    const double uii = numberOf(v.U_Nagr) * numberOf(v.K_Nagr);
    show(Field::U_ii_Disp1, v.U_ii, uii, 2);
    const double iii = iNagr * 1.5;
    show(Field::I_ii1_Disp, v.I_ii, iii, 2);
    const double pii = iii * uii;
    show(Field::P_ii1_Disp, v.P_ii, pii, 1);
    const double pTrans = pii * 1.25;
    show(Field::P_Trans_Disp, v.P_Trans, pTrans, 1);
    const double mains = numberOf(v.U_i);
    const double ii = read(Field::P_Trans_Disp) / mains;
    show(Field::I_i_Disp, v.I_i, ii, 2);
    const double sSerd = std::sqrt(pTrans) * 1.3;
    show(Field::S_Serd_Disp, v.S_Serd, sSerd, 1);
    show(Field::W_i_Disp, v.W_i, (50 * mains) / sSerd, 0);
    show(Field::W_ii_Disp1, v.W_ii, (55 * uii) / sSerd, 0);
    show(Field::D_i_Disp, v.D_i, std::sqrt(1000 * ii) * 0.02, 2);
    show(Field::D_ii_Disp1, unkept, std::sqrt(1000 * iii) * 0.02, 2);
    show(Field::S_Wind_Disp, v.S_Wind, (50 * pTrans) / 100, 1);
}

// The whole calculation for 24 V and 500 mA at a typed mains voltage, under the comma.
Pair schetPair()
{
    struct Form {
        Fields fields;
        calc::FormValues values;
    };
    const auto start = [] {
        auto form = std::make_shared<Form>();
        form->fields.texts[static_cast<std::size_t>(Field::U_Nagr_Disp1)] = "24";
        form->fields.texts[static_cast<std::size_t>(Field::I_Nagr_Disp1)] = "500";
        form->values.I_Nagr = 0.5;
        form->values.K_Nagr = 1.2;
        form->values.U_i = std::string("230");
        return form;
    };
    auto ours = start();
    auto standard = start();
    const calc::DecimalSeparators comma{",", ","};
    // The stand-in must do the same work: the same eleven texts.
    calc::Schet(ours->values, ours->fields, comma);
    schetThroughStandard(standard->values, standard->fields);
    if (ours->fields.texts != standard->fields.texts) {
        std::fputs("bench: Schet through the standard library shows other texts than Schet\n", stderr);
        std::abort();
    }
    return {"Schet", 1, [=] { calc::Schet(ours->values, ours->fields, comma); },
            [=] { schetThroughStandard(standard->values, standard->fields); }};
}

} // namespace

const std::vector<Pair>& Pairs()
{
    static const std::vector<Pair> pairs = [] {
        std::vector<Pair> all;
        for (Pattern pattern : {Pattern::Hundredths, Pattern::Tenths, Pattern::Whole})
            for (std::string_view separator : {".", ","})
                all.push_back(numberToTextPair(pattern, separator));
        for (std::string_view separator : {".", ","})
            all.push_back(textToNumberPair(separator));
        all.push_back(schetPair());
        return all;
    }();
    return pairs;
}

} // namespace bench
