// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QImage>
#include <QObject>

class QLabel;

namespace ui {

// Shows a picture on a label at the label's device-pixel ratio and draws it anew, sharp, when
// that ratio changes: the window moved to another screen, or the screen's scale changed.
// Belongs to the label.
class SharpPicture final : public QObject {
public:
    SharpPicture(QLabel& label, QImage picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QLabel& label_;
    const QImage picture_;
    qreal ratio_ = 0;
};

} // namespace ui
