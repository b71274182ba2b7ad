// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/form_font.h"

#include "form/control_record.h"
#include "form/layout.h"

#include <QFontMetricsF>

namespace ui {

QFont FormFont(QFont desktop)
{
    constexpr qreal kPointSize = 8;
    desktop.setPointSizeF(kPointSize);
    // Two lines, but for the last one's descent: the captions' second lines reach below their
    // baseline with a comma's tail at most.
    const QFontMetricsF metrics(desktop);
    const qreal needed = 2 * metrics.height() - metrics.descent();
    const qreal room = form::Pixels(form::kTwoLineCaptionTwips);
    if (needed > room)
        desktop.setPointSizeF(kPointSize * room / needed);
    return desktop;
}

} // namespace ui
