// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Built twice with only the form library's include paths: as it stands it must compile, and with
// MORAVEL_REACH_QT it must not, since the browser's page builds the form without the toolkit.
#include "form/behaviour.h"
#include "form/character_limit.h"
#include "form/control_record.h"
#include "form/field_names.h"
#include "form/layout.h"

#ifdef MORAVEL_REACH_QT
#include <QString>
#endif
