// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstdint>
#include <optional>

namespace form {

enum class Kind { TextField, Label, Frame, Button, Image };

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

// One control of the window. Places and sizes are in twips, relative to the parent's
// outer top-left corner; captions are UTF-8.
struct ControlRecord {
    const char* name;
    Kind kind;
    const char* parent; // "Moravel", "Frame1" or "Frame2"
    int left;
    int top;
    int width;
    int height;
    const char* caption = "";
    std::optional<Colour> backColor = {}; // unset: the platform's colour for the kind
    std::optional<Colour> foreColor = {};
    bool shown = true; // false: never shown, out of reach of the user
    bool readOnly = false;
    bool multiLine = false;
    int maxLength = 0;           // in Unicode code points; 0: no limit
    int tabIndex = -1;           // -1: none
    bool tabStop = false;        // whether Tab stops here
    const char* buddy = nullptr; // the field a label captions
    // What a screen reader says for a control that no label names; UTF-8.
    const char* accessibleName = nullptr;
    const char* accessibleDescription = nullptr;
};

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, to the nearest pixel.
constexpr int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

} // namespace form
