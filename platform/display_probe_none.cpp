// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Without X11 and Wayland the system's own window server is always there.
#include "platform/display_probe.h"

namespace platform {

bool DisplayReachable(std::span<char* const>) { return true; }

std::string NoDisplayLine(std::span<char* const>) { return {}; }

} // namespace platform
