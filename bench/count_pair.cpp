// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// One side of a pair of bench/pairs.h for callgrind to count (scripts/bench): runs the side once
// to settle it (lazy binding, first allocations), then RUNS times with callgrind collecting, so
// that under --collect-atstart=no the count holds those runs and nothing else.
//   count_pair                   lists the pairs: index, items a run, name (tab-separated)
//   count_pair INDEX SIDE RUNS   SIDE is "ours" or "standard"
#include "bench/pairs.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    const std::vector<bench::Pair>& pairs = bench::Pairs();
    if (argc == 1) {
        for (std::size_t i = 0; i < pairs.size(); ++i)
            std::printf("%zu\t%zu\t%s\n", i, pairs[i].items, pairs[i].name.c_str());
        return 0;
    }
    const std::size_t index = argc == 4 ? std::strtoul(argv[1], nullptr, 10) : pairs.size();
    const std::string_view side = argc == 4 ? argv[2] : "";
    if (index >= pairs.size() || (side != "ours" && side != "standard")) {
        std::fputs("usage: count_pair [INDEX ours|standard RUNS]\n", stderr);
        return 2;
    }
    const std::function<void()>& run = side == "ours" ? pairs[index].ours : pairs[index].standard;
    const long runs = std::strtol(argv[3], nullptr, 10);
    run();
    CALLGRIND_TOGGLE_COLLECT;
    for (long i = 0; i < runs; ++i)
        run();
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}
