// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The pairs of bench/pairs.h side by side, on the values and texts the form really shows and
// reads: each of moravel's conversions ("moravel") and the standard library's way to the same
// result ("std"). An iteration runs the pair's whole set; "per_item" is the time of one
// conversion (of one calculation, for Schet).
#include "bench/pairs.h"

#include <benchmark/benchmark.h>

#include <utility>

int main(int argc, char** argv)
{
    for (const bench::Pair& pair : bench::Pairs()) {
        for (const auto& [side, run] : {std::pair{"moravel", &pair.ours}, std::pair{"std", &pair.standard}}) {
            benchmark::RegisterBenchmark(
                (pair.name + " / " + side).c_str(), [&pair, run](benchmark::State& state) {
                    for (auto _ : state)
                        (*run)();
                    state.counters["per_item"] = benchmark::Counter(
                        static_cast<double>(pair.items),
                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
                });
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
