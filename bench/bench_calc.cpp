// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The number texts against their standard-library counterparts, and the calculation as a whole.
//   NumberToText(value, pattern)  vs  std::to_chars(value, fixed, the pattern's decimals)
//   TextToNumber(text)            vs  std::from_chars(the same text with the point)
//   Schet                         with its eleven texts
// on the values and texts the form really shows and reads.
#include "calc/number_text.h"
#include "calc/schet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

using calc::Pattern;

// The results the form shows for a grid of loads, by pattern: what NumberToText really formats.
struct Shown {
    std::vector<double> hundredths, tenths, whole;
};

const Shown& shownValues()
{
    static const Shown values = [] {
        Shown v;
        for (double volts : {3.0, 5.0, 9.0, 12.0, 24.0, 48.5, 100.0, 130.0}) {
            for (double milliamps : {100.0, 250.0, 400.0, 500.0, 660.0, 800.0, 1000.0}) {
                const double k = milliamps < 150 ? 0.8
                    : milliamps < 350            ? 1
                    : milliamps < 550            ? 1.2
                    : milliamps < 750            ? 1.4
                    : milliamps < 900            ? 1.5
                                                 : 1.7;
                const double uii = volts * k, iii = milliamps / 1000.0 * 1.5, pii = iii * uii;
                const double pTrans = pii * 1.25, sSerd = std::sqrt(pTrans) * 1.3, ii = pTrans / 220;
                v.hundredths.insert(
                    v.hundredths.end(),
                    {uii, iii, ii, std::sqrt(1000 * ii) * 0.02, std::sqrt(1000 * iii) * 0.02});
                v.tenths.insert(v.tenths.end(), {pii, pTrans, sSerd, 50 * pTrans / 100});
                v.whole.insert(v.whole.end(), {50 * 220 / sSerd, 55 * uii / sSerd});
            }
        }
        return v;
    }();
    return values;
}

const std::vector<double>& valuesFor(Pattern pattern)
{
    const Shown& v = shownValues();
    return pattern == Pattern::Hundredths ? v.hundredths : pattern == Pattern::Tenths ? v.tenths : v.whole;
}

int decimalsOf(Pattern pattern)
{
    return pattern == Pattern::Hundredths ? 2 : pattern == Pattern::Tenths ? 1 : 0;
}

void NumberToText(benchmark::State& state)
{
    const auto pattern = static_cast<Pattern>(state.range(0));
    const std::vector<double>& values = valuesFor(pattern);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = calc::NumberToText(values[i], pattern, ",");
        benchmark::DoNotOptimize(text);
        i = i + 1 == values.size() ? 0 : i + 1;
    }
}

void ToChars(benchmark::State& state)
{
    const auto pattern = static_cast<Pattern>(state.range(0));
    const std::vector<double>& values = valuesFor(pattern);
    const int decimals = decimalsOf(pattern);
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::fixed, decimals).ptr;
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(end);
        i = i + 1 == values.size() ? 0 : i + 1;
    }
}

// What NumberToText starts from: the 15-significant-digit form (for the record, no target).
void ToChars15Digits(benchmark::State& state)
{
    const std::vector<double>& values = valuesFor(static_cast<Pattern>(state.range(0)));
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::scientific, 14).ptr;
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(end);
        i = i + 1 == values.size() ? 0 : i + 1;
    }
}

// What users type and what the form reads back: loads, mains voltages, shown powers.
const std::vector<std::string> kCommaTexts = {"220", "24", "500", "48,5", "12,5", "1000",  "27,0", "0,12",
                                              "130", "3",  "100", " 230", "21,6", "414,4", "6,8",  "1628"};

std::vector<std::string> withPoint(std::vector<std::string> texts)
{
    for (std::string& text : texts)
        for (char& c : text)
            if (c == ',')
                c = '.';
    return texts;
}

// Under the comma (range 0: texts with the comma, as typed) and under the point (range 1).
void TextToNumber(benchmark::State& state)
{
    static const std::vector<std::string> pointTexts = withPoint(kCommaTexts);
    const bool point = state.range(0) == 1;
    const std::vector<std::string>& texts = point ? pointTexts : kCommaTexts;
    const char* const separator = point ? "." : ",";
    std::size_t i = 0;
    for (auto _ : state) {
        auto number = calc::TextToNumber(texts[i], separator);
        benchmark::DoNotOptimize(number);
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}

void FromChars(benchmark::State& state)
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t = withPoint(kCommaTexts);
        for (std::string& text : t) // from_chars takes no blanks
            text.erase(0, text.find_first_not_of(' '));
        return t;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        double value;
        const std::string& text = texts[i];
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(value);
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}

class Fields final : public calc::FieldTexts {
public:
    std::string Text(calc::Field field) const override { return texts[static_cast<std::size_t>(field)]; }
    void SetText(calc::Field field, std::string_view text) override
    {
        texts[static_cast<std::size_t>(field)] = text;
    }
    std::array<std::string, calc::kFieldCount> texts;
};

// The whole calculation: 24 V, 500 mA, at the start's mains voltage or at one typed in.
void Schet(benchmark::State& state)
{
    Fields fields;
    fields.texts[static_cast<std::size_t>(calc::Field::U_Nagr_Disp1)] = "24";
    fields.texts[static_cast<std::size_t>(calc::Field::I_Nagr_Disp1)] = "500";
    calc::FormValues values;
    values.I_Nagr = 0.5;
    values.K_Nagr = 1.2;
    if (state.range(0) == 0)
        values.U_i = std::int16_t{220};
    else
        values.U_i = std::string("230");
    for (auto _ : state) {
        calc::Schet(values, fields, ",");
        benchmark::DoNotOptimize(fields.texts);
    }
}

} // namespace

BENCHMARK(NumberToText)->ArgName("pattern")->DenseRange(0, 2);
BENCHMARK(ToChars)->ArgName("pattern")->DenseRange(0, 2);
BENCHMARK(ToChars15Digits)->ArgName("pattern")->DenseRange(0, 2);
BENCHMARK(TextToNumber)->ArgName("point")->DenseRange(0, 1);
BENCHMARK(FromChars);
BENCHMARK(Schet)->ArgName("typed_mains")->DenseRange(0, 1);

BENCHMARK_MAIN();
