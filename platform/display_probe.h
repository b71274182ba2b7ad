// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <span>
#include <string>

namespace platform {

// Whether the toolkit will find a display to open the window on, judged before it starts (it aborts
// where it finds none): the platform named by -platform or QT_QPA_PLATFORM, else Wayland where the
// session says so and X11, is tried as the toolkit will try it. Platforms without a display server
// (offscreen, a frame buffer) always count as found.
bool DisplayReachable(std::span<char* const> arguments);

// The one line (without its end) that says why no display was found: what DISPLAY and
// WAYLAND_DISPLAY name and that nothing answers there, in Russian under a Russian locale
// (LC_ALL, LC_MESSAGES, LANG) and in English otherwise, in the words scripts/run uses too.
std::string NoDisplayLine(std::span<char* const> arguments);

} // namespace platform
