// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "form/character_limit.h"

#include <algorithm>

namespace form {
namespace {

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code points, a lone surrogate counting as one.
std::size_t codePoints(const std::u16string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        if (isHigh(text[i]) && i + 1 < text.size() && isLow(text[i + 1]))
            ++i;
    }
    return count;
}

} // namespace

void CutToLimit(std::u16string& text, std::size_t& caret, std::size_t characters)
{
    caret = std::min(caret, text.size());
    const std::size_t count = codePoints(text);
    // New text ends at the caret, so what does not fit is cut there, one code point at a time.
    for (std::size_t excess = count > characters ? count - characters : 0; excess > 0; --excess) {
        const std::size_t end = caret > 0 ? caret : text.size();
        std::size_t start = end - 1;
        if (start > 0 && isLow(text[start]) && isHigh(text[start - 1]))
            --start;
        text.erase(start, end - start);
        if (caret > 0)
            caret = start;
    }
}

} // namespace form
