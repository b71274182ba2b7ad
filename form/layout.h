// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "form/control_record.h"

#include <span>

namespace form {

// The form's name (the parent of its own controls) and its window's caption, UTF-8.
inline constexpr const char* kFormName = "Moravel";
inline constexpr const char* kFormCaption = "Moravel!...";
// The window's fixed client area.
inline constexpr int kClientWidthTwips = 8520;
inline constexpr int kClientHeightTwips = 6165;
// The shortest labels whose captions are sized for two lines.
inline constexpr int kTwoLineCaptionTwips = 375;

// The one paragraph that the load writes into Inform_Txt, wrapped by the field; UTF-8.
inline constexpr const char* kInformation =
    "Программа написана для простейшего расчета трансиков. Напряжение питания нагрузки - "
    "требуемое напряжение после выпрямителя (диодного моста). При любых расчетах диаметр провода "
    "возможно округлять до одной цифры после запятой к большему значению. Отношение ширины "
    "сердечника к толщине набора желательно считать в пределах 1,5 - 1,7. Площадь окна должна "
    "быть не менее чем показана в расчете для размещения провода на каркасе.";

// Every control of the window, in the order they are created: a frame before what it holds.
std::span<const ControlRecord> Layout();

} // namespace form
