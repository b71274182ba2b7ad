// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "form/control_record.h"

#include <span>

class QWidget;

namespace ui {

// Creates the controls on `form` with every setting of their records, buddies and tab order.
// Initial texts are set here, before any reaction is connected.
void BuildControls(QWidget& form, std::span<const form::ControlRecord> records);

} // namespace ui
