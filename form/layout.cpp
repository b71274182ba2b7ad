// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "form/layout.h"

namespace form {
namespace {

// Builds, at compile time, the fixed table that describes each control of the window: its place,
// size, texts, and keyboard and screen reader data. Small constexpr helpers fill in what a group
// of controls shares, so a row in the table gives only what differs; one-off controls are written
// out in full. Controls refer to each other by name, a child to its parent and a label to its
// field, so a renamed control must be changed in those references too. Layout() hands out the
// finished table, and nothing here changes at run time.
constexpr Colour kFieldGrey = 0xE0E0E0;
// Used by the information field alone; the other records leave foreColor unset and so take the
// platform's text colour.
constexpr Colour kBlack = 0x000000;

// Inputs in Frame1 and results in Frame2 share their sizes; the labels stand to their right.
constexpr int kInputLeft = 120, kInputWidth = 855, kInputHeight = 285, kInputLabelLeft = 1080;
// The result column ends at 3480 + 1215 = 4695 twips, which leaves 105 twips (7 pixels) before the
// labels at 4800. Inputs keep the same gap: 120 + 855 = 975, with labels at 1080.
constexpr int kResultLeft = 3480, kResultWidth = 1215, kResultHeight = 285;
// The labels' right edge, 4800 + 3375 = 8175, has to stay inside Frame2's width of 8325.
constexpr int kResultLabelLeft = 4800, kResultLabelWidth = 3375;
// These fields share the left edge of the picture in Frame2 and overlap its area, which works only
// while they stay hidden.
constexpr int kHiddenLeft = 120, kHiddenWidth = 1215, kHiddenHeight = 285;

// The records and their table keep several fields a line.
// clang-format off
constexpr ControlRecord input(const char* name, int top, const char* text, int maxLength, int tabIndex)
{
    // Designated initialisers must follow the member order of ControlRecord, and members left out
    // take their defaults there. A maxLength of 0 therefore means unlimited typing, as for the
    // mains voltage, while 4 still admits "1000" or "12,5".
    return {.name = name, .kind = Kind::TextField, .parent = "Frame1", .left = kInputLeft, .top = top,
            .width = kInputWidth, .height = kInputHeight, .caption = text, .backColor = kFieldGrey,
            .maxLength = maxLength, .tabIndex = tabIndex, .tabStop = true};
}

// A result starts with an empty caption and is read-only. It has a tab index but no tab stop, so
// Tab passes it by.
constexpr ControlRecord result(const char* name, int top, int tabIndex)
{
    // The grey is set explicitly so that results match the inputs instead of taking the platform's
    // colour for the kind.
    return {.name = name, .kind = Kind::TextField, .parent = "Frame2", .left = kResultLeft, .top = top,
            .width = kResultWidth, .height = kResultHeight, .backColor = kFieldGrey, .readOnly = true,
            .tabIndex = tabIndex};
}

// Differs from result() in being out of the user's reach; no colour is set, since the field is
// never seen.
constexpr ControlRecord hidden(const char* name, int top, int tabIndex)
{
    return {.name = name, .kind = Kind::TextField, .parent = "Frame2", .left = kHiddenLeft, .top = top,
            .width = kHiddenWidth, .height = kHiddenHeight, .shown = false, .readOnly = true,
            .tabIndex = tabIndex};
}

// The buddy must be the exact name of a field in the table. A label of a hidden field has to pass
// false for shown, because the default would leave its caption visible over the picture.
constexpr ControlRecord label(const char* name, const char* parent, int left, int top, int width,
                              int height, const char* caption, int tabIndex, const char* buddy,
                              bool shown = true)
{
    return {.name = name, .kind = Kind::Label, .parent = parent, .left = left, .top = top,
            .width = width, .height = height, .caption = caption, .shown = shown,
            .tabIndex = tabIndex, .buddy = buddy};
}

// Height is a parameter because it decides the number of lines: 255 is below kTwoLineCaptionTwips
// (375) and holds one line, 495 is above it and holds two. Rows after a one-line label are at
// least 360 twips further down, after a two-line label 600.
constexpr ControlRecord resultLabel(const char* name, int top, int height, const char* caption,
                                    int tabIndex, const char* buddy)
{
    return label(name, "Frame2", kResultLabelLeft, top, kResultLabelWidth, height, caption, tabIndex,
                 buddy);
}

// Row order is creation order, so Frame1 and Frame2 must precede their children; each label also
// follows its buddy field. Tab order is separate and comes from tabIndex: 0 to 32 are each used
// once, and the image has none. Tab thus stops at the two load inputs (0, 1), the two buttons (2,
// 3) and last the mains voltage (30). Child positions count from the frame's corner: P_Trans_Disp
// at 3480, 240 lies at 3570, 2160 in the window, so moving a frame moves its contents.
constexpr ControlRecord kControls[] = {
    {.name = "Inform_Txt", .kind = Kind::TextField, .parent = "Moravel", .left = 4320, .top = 240,
     .width = 4095, .height = 1548, .backColor = kFieldGrey, .foreColor = kBlack, .readOnly = true,
     .multiLine = true, .tabIndex = 32, .accessibleName = "Пояснения к расчету"},
    {.name = "Command2", .kind = Kind::Button, .parent = "Moravel", .left = 240, .top = 5400,
     .width = 1215, .height = 495, .caption = "Расчет", .tabIndex = 2, .tabStop = true},
    {.name = "Command1", .kind = Kind::Button, .parent = "Moravel", .left = 7080, .top = 5400,
     .width = 1215, .height = 480, .caption = "Выход", .tabIndex = 3, .tabStop = true},
    {.name = "Frame1", .kind = Kind::Frame, .parent = "Moravel", .left = 120, .top = 120,
     .width = 4095, .height = 1695, .caption = "Нагрузка", .tabIndex = 4},
    {.name = "Frame2", .kind = Kind::Frame, .parent = "Moravel", .left = 90, .top = 1920,
     .width = 8325, .height = 4140, .tabIndex = 7},

    input("U_i_Disp", 240, "220", 0, 30),
    input("U_Nagr_Disp1", 720, "", 4, 0),
    input("I_Nagr_Disp1", 1200, "", 4, 1),
    label("Label8", "Frame1", kInputLabelLeft, 240, 2895, 255, "Напряжение сети (В)", 31, "U_i_Disp"),
    label("Label2", "Frame1", kInputLabelLeft, 720, 2655, kTwoLineCaptionTwips,
          "Напряжение питания (В) - Min 3B, Max 130В", 5, "U_Nagr_Disp1"),
    label("Label3", "Frame1", kInputLabelLeft, 1200, 2895, kTwoLineCaptionTwips,
          "Максимальный ток (mА) - Min 100 mA, Max 1000 mA = 1A", 6, "I_Nagr_Disp1"),

    result("P_Trans_Disp", 240, 14),
    resultLabel("Label11", 240, 255, "Мощность трансформатора (Вт)", 15, "P_Trans_Disp"),
    result("W_i_Disp", 600, 20),
    resultLabel("Label14", 600, 255, "Число витков первичной обмотки", 21, "W_i_Disp"),
    result("W_ii_Disp1", 960, 22),
    resultLabel("Label15", 960, 255, "Число витков вторичной обмотки", 23, "W_ii_Disp1"),
    result("D_i_Disp", 1440, 24),
    resultLabel("Label16", 1440, 495, "Диаметр провода первичной обмотки (мм)", 25, "D_i_Disp"),
    result("D_ii_Disp1", 2040, 26),
    resultLabel("Label17", 2040, 495, "Диаметр провода вторичной обмотки (мм)", 27, "D_ii_Disp1"),
    result("S_Serd_Disp", 2640, 18),
    resultLabel("Label13", 2640, 255, "S - Площадь сердечника (см.кв)", 19, "S_Serd_Disp"),
    result("S_Wind_Disp", 3000, 28),
    resultLabel("Label18", 3000, 255, "P - Площадь окна, не менее (см.кв)", 29, "S_Wind_Disp"),

    {.name = "Moravel_Img", .kind = Kind::Image, .parent = "Frame2", .left = 120, .top = 360,
     .width = 3210, .height = 2460, .accessibleName = "Рисунок Ш-образного сердечника трансформатора",
     .accessibleDescription = "S отмечает площадь сечения среднего стержня сердечника, "
                              "P - площадь окна между стержнями"},

    // Intermediate results: kept as text for the calculation, never shown.
    hidden("U_ii_Disp1", 315, 8),
    label("Label4", "Frame2", 1440, 315, 1935, 255, "Напряжение вторичной обмотки (В)", 9,
          "U_ii_Disp1", false),
    hidden("I_ii1_Disp", 615, 10),
    label("Label9", "Frame2", 1440, 630, 1815, 255, "Ток вторичной обмотки (А)", 11, "I_ii1_Disp",
          false),
    hidden("P_ii1_Disp", 960, 12),
    label("Label10", "Frame2", 1320, 960, 1935, 255, "Мощность  вторичной обмотки (Вт)", 13,
          "P_ii1_Disp", false),
    hidden("I_i_Disp", 1320, 16),
    label("Label12", "Frame2", 1440, 1320, 1932, 252, "Ток первичной обмотки (А)", 17, "I_i_Disp",
          false),
};
// clang-format on

} // namespace

// The span views the static array without copying it, so it stays valid for the whole run, and its
// length follows the number of rows.
std::span<const ControlRecord> Layout() { return kControls; }

} // namespace form
