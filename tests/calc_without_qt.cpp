// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Must not compile: the engineering core is built without the toolkit's headers.
#include "calc/number_text.h"

#include <QString>
