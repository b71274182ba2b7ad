// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Checks for the core's tests, which build without Qt so that they run natively and, compiled by
// emscripten as the page's module is, under node: each failure printed with what it names, the
// program's exit status the verdict.
#pragma once

#include <cstdio>
#include <string>

namespace plain {

inline int failures = 0;
inline int checks = 0;

inline void Check(bool ok, const std::string& what)
{
    ++checks;
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

// A double's text, all 17 digits.
inline std::string Shown(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline int Verdict()
{
    std::printf("%d passed, %d failed\n", checks - failures, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace plain
