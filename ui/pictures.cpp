// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/pictures.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cmath>

namespace ui {
namespace {

QImage enlarged(const QImage& picture, int factor)
{
    return factor == 1
        ? picture
        : picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

QImage LoadPicture(const QString& resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap SharpPixmap(const QImage& picture, qreal ratio)
{
    const int whole = static_cast<int>(std::ceil(ratio - 1e-9));
    QImage image = enlarged(picture, whole);
    if (whole != ratio) {
        const QSize size(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
        image = image.convertToFormat(QImage::Format_RGB32)
                    .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon SharpIcon(const QImage& picture)
{
    QIcon icon(QPixmap::fromImage(picture));
    icon.addPixmap(QPixmap::fromImage(enlarged(picture, 2)));
    return icon;
}

} // namespace ui
