// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QtGlobal>

class QIcon;
class QImage;
class QPixmap;
class QString;

namespace ui {

// A PNG from the resources, decoded without asking the image plugins which format it is:
// probing them costs more at start-up than decoding the picture.
QImage LoadPicture(const QString& resource);

// The picture for a screen of `ratio` device pixels per logical pixel, kept sharp: at a whole
// ratio every pixel becomes a square block; at a fractional one each device pixel takes the
// colours it covers on the ratio's exact grid, so that only device pixels across an edge mix.
QPixmap SharpPixmap(const QImage& picture, qreal ratio);

// An icon offering the picture at its own size and at twice its size, both sharp.
QIcon SharpIcon(const QImage& picture);

} // namespace ui
