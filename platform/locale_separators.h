// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "form/separators.h"

class QLocale;

namespace platform {

// The decimal separators the form reads and writes under a locale, by the form's rule from the
// locale's own separator and digits.
form::Separators SeparatorsOf(const QLocale& locale);

} // namespace platform
