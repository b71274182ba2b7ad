// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/sharp_picture.h"

#include "ui/pictures.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace ui {

SharpPicture::SharpPicture(QLabel& label, QImage picture)
    : QObject(&label), label_(label), picture_(std::move(picture))
{
    fit();
    label.installEventFilter(this);
}

bool SharpPicture::eventFilter(QObject* watched, QEvent* event)
{
    // Every change of the ratio repaints the label; the pixmap is swapped before the label paints.
    if (event->type() == QEvent::Paint)
        fit();
    return QObject::eventFilter(watched, event);
}

void SharpPicture::fit()
{
    const qreal ratio = label_.devicePixelRatio();
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    label_.setPixmap(SharpPixmap(picture_, ratio));
}

} // namespace ui
