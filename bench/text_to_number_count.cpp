// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// TextToNumber and std::from_chars on the same texts, for counting instructions under callgrind:
//   valgrind --tool=callgrind --toggle-collect=moravel_counted text_to_number_count ours|std point|comma
// counts only moravel_counted, which reads every text 1000 times after a first round that binds
// the library's symbols; the totals of `ours` and `std` under one separator give the ratio.
#include "bench/text_to_number_texts.h"
#include "calc/number_text.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

const std::vector<std::string>* texts = nullptr;
std::string_view separator;
double sum = 0; // what the compiler cannot leave out

void readOurs()
{
    for (const std::string& text : *texts)
        sum += calc::TextToNumber(text, separator).value_or(0.0);
}

void readStd()
{
    for (const std::string& text : *texts) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        sum += value;
    }
}

} // namespace

extern "C" __attribute__((noinline)) void moravel_counted(void (*read)(), int rounds)
{
    for (int round = 0; round < rounds; ++round)
        read();
}

int main(int argc, char** argv)
{
    const std::string_view which = argc > 1 ? argv[1] : "", kind = argc > 2 ? argv[2] : "";
    if ((which != "ours" && which != "std") || (kind != "point" && kind != "comma")) {
        std::fprintf(stderr, "usage: text_to_number_count ours|std point|comma\n");
        return 2;
    }
    static const std::vector<std::string> commaTexts = bench::kCommaTexts;
    static const std::vector<std::string> pointTexts = bench::WithPoint(bench::kCommaTexts);
    static const std::vector<std::string> plainTexts = bench::ForFromChars(bench::kCommaTexts);
    separator = kind == "point" ? "." : ",";
    texts = which == "std" ? &plainTexts : kind == "point" ? &pointTexts : &commaTexts;
    void (*const read)() = which == "std" ? readStd : readOurs;
    read();
    moravel_counted(read, 1000);
    std::printf("%zu texts read 1000 times: sum %.17g\n", texts->size(), sum);
}
