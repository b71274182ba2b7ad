// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace ui {
namespace {

// Lays out and paints group boxes itself and hands everything else to a base style. The caption is
// measured first, border and contents are derived from it, and painting asks subControlRect for
// the same rectangles, so the drawn frame matches the layout reported to Qt.
constexpr int kCaptionIndent = 8;  // from the frame's left edge to the caption's gap
constexpr int kCaptionPadding = 2; // border left open on each side of the caption

QRect captionRect(const QStyleOptionGroupBox& box)
{
    if (box.text.isEmpty())
        return {};
    const int width = box.fontMetrics.horizontalAdvance(box.text) + 2 * kCaptionPadding;
    return {box.rect.left() + kCaptionIndent, box.rect.top(), width, box.fontMetrics.height()};
}

} // namespace

// QProxyStyle takes ownership of its base style, so it gets a new instance of the same name; the
// application's own style object must not be handed over.
FrameStyle::FrameStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect FrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect caption = captionRect(*box);
    const QRect border = box->rect.adjusted(0, caption.height() / 2, 0, 0);
    switch (part) {
    case SC_GroupBoxLabel: return caption;
    case SC_GroupBoxFrame: return border;
    case SC_GroupBoxContents:
        // With a caption 15 high the border starts at 7 and the contents at 7 + 8 = 15, just below
        // the caption. Without a caption both heights are 0 and the contents start 2 inside the
        // border.
        return border.adjusted(2, qMax(2, caption.height() - caption.height() / 2), -2, -2);
    default: return {};
    }
}

void FrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    // Leaves the gap in the line by not painting there, so whatever background lies behind the
    // caption stays.
    painter->setClipRegion(QRegion(box->rect) - caption);
    // An etched line: dark with a light one beside it, readable on light and dark windows alike.
    qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), box->palette, true, 1,
                   0);
    // The clip shuts out the caption's area, so it has to be lifted before the text is drawn.
    painter->restore();
    drawItemText(painter, caption, Qt::AlignCenter | Qt::TextHideMnemonic, box->palette,
                 box->state & State_Enabled, box->text, QPalette::WindowText);
}

} // namespace ui
