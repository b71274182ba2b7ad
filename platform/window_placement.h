// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

class QWidget;

namespace platform {

// Places the top-level `window`, about to be shown for the first time: its frame centred in the work
// area of the monitor under the pointer, else of the primary monitor, its title bar within reach. Where
// the window manager tells the frame only after mapping the window, centres it again then, unless the
// user has moved it meanwhile.
void PlaceOnFirstShow(QWidget& window);

} // namespace platform
