// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/fields.h"
#include "calc/form_values.h"
#include "calc/number_text.h"

#include <string_view>

namespace calc {

// Designs the transformer for the load fields' texts, the mains voltage and the coefficient
// in `values`, writing each result into `values` and its text into its field as it goes.
// A result that cannot be had (a mains voltage that is no positive number) leaves its field empty.
void Schet(FormValues& values, FieldTexts& fields, const DecimalSeparators& separators);

} // namespace calc
