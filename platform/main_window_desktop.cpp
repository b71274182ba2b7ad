// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// A desktop shows the window where it centred itself, and the program ends with it.
#include "platform/main_window.h"

#include <QWidget>

namespace platform {

void ShowMainWindow(QWidget& window) { window.show(); }

} // namespace platform
