// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

class QLineEdit;

namespace platform {

// Keeps `edit` to at most `characters` characters however text arrives: typed, pasted, dropped
// or committed by an input method. A character is a Unicode code point, so a pair of UTF-16
// surrogates counts once and is never cut in half, and every other code point (U+FEFF too) is
// kept as it came. Of text that does not fit, the last characters that arrived go, and what
// stood in the field before stays (form::CutToLimit).
void LimitCharacters(QLineEdit& edit, int characters);

} // namespace platform
