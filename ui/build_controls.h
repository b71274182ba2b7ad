// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "form/control_record.h"

#include <span>
#include <string>
#include <vector>

class QWidget;

namespace ui {

// Creates the controls on `form` with every setting of their records, buddies and tab order.
// Initial texts are set here, before any reaction is connected.
void BuildControls(QWidget& form, std::span<const form::ControlRecord> records);

// The rows of `records` that the window cannot build or wire as they say, one line a row, naming
// it: a kind it has no widget for, a setting its widget would ignore, a multi-line field to type
// into (its changes reach no reaction). The window stops at the start on one in a debug build.
std::vector<std::string> Unbuildable(std::span<const form::ControlRecord> records);

} // namespace ui
