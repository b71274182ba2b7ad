// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstddef>
#include <string>

namespace form {

// Cuts `text` (UTF-16, as a field holds it) to at most `characters` code points, as a field with
// a character limit keeps after every change: the code points cut are the last ones before
// `caret` (a UTF-16 index; the last ones of all with the caret at the start), a surrogate pair as
// one, never in half; `caret` moves to where the cut text began.
void CutToLimit(std::u16string& text, std::size_t& caret, std::size_t characters);

} // namespace form
