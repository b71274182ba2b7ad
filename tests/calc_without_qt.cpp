// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Built twice with only the core's include paths: as it stands it must compile, and with
// MORAVEL_REACH_QT it must not, since the engineering core never sees the toolkit's headers.
#include "calc/coefficient.h"
#include "calc/fields.h"
#include "calc/form_values.h"
#include "calc/number_text.h"
#include "calc/portable_decimal.h"
#include "calc/ranges.h"
#include "calc/schet.h"
#include "calc/unicode_chars.h"

#ifdef MORAVEL_REACH_QT
#include <QString>
#endif
