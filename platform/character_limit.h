// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

class QLineEdit;

namespace platform {

// Keeps `edit` to at most `characters` characters however text arrives: typed, pasted, dropped
// or committed by an input method. A character is a Unicode code point, so a pair of UTF-16
// surrogates counts once and is never cut in half; of text that does not fit, the first
// characters that do are kept.
void LimitCharacters(QLineEdit& edit, int characters);

} // namespace platform
