// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/pictures.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {
namespace {

QImage enlarged(const QImage& picture, int factor)
{
    return factor == 1
        ? picture
        : picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

struct Share {
    int pixel;
    double weight;
};

// For each of `device` pixels along an axis, the picture's pixels it covers at `ratio` and how much
// of each; the last device pixel may reach past the picture, and covers only what lies inside it.
std::vector<std::vector<Share>> shares(int pixels, int device, qreal ratio)
{
    std::vector<std::vector<Share>> all(device);
    for (int d = 0; d < device; ++d) {
        const double from = d / ratio, to = std::min((d + 1) / ratio, double(pixels));
        for (int p = static_cast<int>(from); p < pixels && p < to; ++p)
            all[d].push_back({p, std::min(to, p + 1.0) - std::max(from, double(p))});
    }
    return all;
}

// Each device pixel takes the colours of the picture's pixels in the share of its area that each
// covers, measured on the exact grid of the ratio: one inside a picture pixel keeps its colour.
QImage reduced(const QImage& picture, qreal ratio)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const QSize size(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
    const auto columns = shares(picture.width(), size.width(), ratio);
    const auto rows = shares(picture.height(), size.height(), ratio);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            double red = 0, green = 0, blue = 0, area = 0;
            for (const Share& row : rows[y]) {
                for (const Share& column : columns[x]) {
                    const QRgb colour = source.pixel(column.pixel, row.pixel);
                    const double weight = row.weight * column.weight;
                    red += qRed(colour) * weight;
                    green += qGreen(colour) * weight;
                    blue += qBlue(colour) * weight;
                    area += weight;
                }
            }
            image.setPixel(x, y, qRgb(qRound(red / area), qRound(green / area), qRound(blue / area)));
        }
    }
    return image;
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
    const int whole = static_cast<int>(std::round(ratio));
    QPixmap pixmap = QPixmap::fromImage(whole == ratio ? enlarged(picture, whole) : reduced(picture, ratio));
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
