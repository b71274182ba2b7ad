// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

class QWidget;

namespace platform {

// Shows the program's only window as the platform has windows.
void ShowMainWindow(QWidget& window);

} // namespace platform
