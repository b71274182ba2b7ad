// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The number texts against their standard-library counterparts, and the calculation as a whole.
//   NumberToText(value, pattern)  vs  std::to_chars(value, fixed, the pattern's decimals)
//   TextToNumber(text)            vs  std::from_chars(the same text with the point)
//   Schet                         with its eleven texts
// on the values and texts the form really shows and reads.
#include "bench/text_to_number_texts.h"
#include "calc/coefficient.h"
#include "calc/number_text.h"
#include "calc/schet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

using calc::Pattern;

// The form's fields as plain texts.
class Fields final : public calc::FieldTexts {
public:
    std::string Text(calc::Field field) const override { return texts[static_cast<std::size_t>(field)]; }
    void SetText(calc::Field field, std::string_view text) override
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
                fields.texts[static_cast<std::size_t>(calc::Field::U_Nagr_Disp1)] = volts;
                fields.texts[static_cast<std::size_t>(calc::Field::I_Nagr_Disp1)] = milliamps;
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
    const int decimals = calc::DecimalsOf(pattern);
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

// Under the comma (range 0: texts with the comma, as typed) and under the point (range 1).
void TextToNumber(benchmark::State& state)
{
    static const std::vector<std::string> pointTexts = bench::WithPoint(bench::kCommaTexts);
    const bool point = state.range(0) == 1;
    const std::vector<std::string>& texts = point ? pointTexts : bench::kCommaTexts;
    const char* const separator = point ? "." : ",";
    std::size_t i = 0;
    for (auto _ : state) {
        auto number = calc::TextToNumber(texts[i], separator);
        benchmark::DoNotOptimize(number);
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}

// The same texts as TextToNumber reads under either separator, with the point and no blank.
void FromChars(benchmark::State& state)
{
    static const std::vector<std::string> texts = bench::ForFromChars(bench::kCommaTexts);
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
        calc::Schet(values, fields, {",", ","});
        benchmark::DoNotOptimize(fields.texts);
    }
}

} // namespace

BENCHMARK(NumberToText)->ArgName("pattern")->DenseRange(0, 2);
BENCHMARK(ToChars)->ArgName("pattern")->DenseRange(0, 2);
BENCHMARK(ToChars15Digits)->ArgName("pattern")->DenseRange(0, 2);
BENCHMARK(TextToNumber)->ArgName("point")->DenseRange(0, 1);
BENCHMARK(FromChars)->ArgName("point")->DenseRange(0, 1);
BENCHMARK(Schet)->ArgName("typed_mains")->DenseRange(0, 1);

BENCHMARK_MAIN();
