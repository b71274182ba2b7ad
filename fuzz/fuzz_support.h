// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// The separators a locale may have: the point, the comma and a two-byte one (U+066B).
inline constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"};

// What std::from_chars reads from the whole of a text written with the point; nothing when it
// does not take all of it or when the value lies beyond the double range.
inline std::optional<double> FromChars(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

[[noreturn]] inline void Fail(const char* what, std::string_view text, std::string_view separator)
{
    std::fprintf(stderr, "FAILED: %s\n  text (%zu bytes): \"%.*s\"\n  separator: \"%.*s\"\n", what,
                 text.size(), static_cast<int>(text.size() > 400 ? 400 : text.size()), text.data(),
                 static_cast<int>(separator.size()), separator.data());
    std::abort();
}

} // namespace fuzz
