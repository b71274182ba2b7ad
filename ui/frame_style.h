// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QProxyStyle>

namespace ui {

// Draws a frame (QGroupBox) with its caption set into the top border line, which runs at half
// the caption's height, so that controls placed just below the caption stay inside the border.
// Everything else is drawn by the application's style.
class FrameStyle final : public QProxyStyle {
public:
    FrameStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

} // namespace ui
