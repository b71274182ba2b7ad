// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "ui/control_record.h"

#include <span>

namespace ui {

inline constexpr const char* kFormName = "Moravel";
inline constexpr const char* kFormCaption = "Moravel!...";
inline constexpr int kClientWidthTwips = 8520;
inline constexpr int kClientHeightTwips = 6165;
// The shortest labels whose captions are sized for two lines.
inline constexpr int kTwoLineCaptionTwips = 375;

// Every control of the window, in the order they are created.
std::span<const ControlRecord> Layout();

} // namespace ui
