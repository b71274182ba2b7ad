// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

class QPixmap;
class QString;

namespace ui {

// A PNG from the resources, decoded without asking the image plugins which format it is:
// probing them costs more at start-up than decoding the picture.
QPixmap LoadPicture(const QString& resource);

} // namespace ui
