// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

class QWidget;

namespace platform {

// Shows the program's only window as the platform has windows: on a desktop as it is; in a web
// page as a normal window that the page holds and lays out, and whose end the page is told of.
void ShowMainWindow(QWidget& window);

} // namespace platform
