// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QFont>

namespace ui {

// The window's one font: the desktop's own face at the 8 points the layout is drawn for, made
// smaller only where that face's lines are too tall for the captions sized for two lines.
QFont FormFont(QFont desktop);

} // namespace ui
