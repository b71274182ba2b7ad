// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/moravel.h"

#include "form/layout.h"
#include "platform/window_placement.h"
#include "ui/build_controls.h"
#include "ui/form_font.h"
#include "ui/pictures.h"

#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

Moravel::Moravel(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      separators_(platform::SeparatorsOf(QLocale::system()))
{
    setObjectName(QLatin1String(form::kFormName));
    setWindowTitle(QString::fromUtf8(form::kFormCaption));
    setWindowIcon(ui::SharpIcon(ui::LoadPicture(QStringLiteral(":/icon.png"))));
    setFixedSize(form::Pixels(form::kClientWidthTwips), form::Pixels(form::kClientHeightTwips));
    // Before any control exists, so that each is made with it rather than told of it after.
    setFont(ui::FormFont(font()));

    // A row the window cannot build as the table says stops a debug build here, not later in silence.
    [[maybe_unused]] const std::vector<std::string> unbuildable = ui::Unbuildable(form::Layout());
    Q_ASSERT_X(unbuildable.empty(), "Moravel", unbuildable.empty() ? "" : unbuildable.front().c_str());
    ui::BuildControls(*this, form::Layout());

    // Each input's changes, «Расчет» and the load go to the form; «Выход» closes the window.
    for (const form::ControlRecord& record : form::Layout()) {
        if (record.kind == form::Kind::TextField && !record.readOnly) {
            connect(findChild<QLineEdit*>(QLatin1String(record.name)), &QLineEdit::textChanged, this,
                    [this, name = record.name] { behaviour_.Change(name); });
        }
    }
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { behaviour_.Command2_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &QWidget::close);

    behaviour_.Form_Load();
    auto* first = findChild<QLineEdit*>(QStringLiteral("U_Nagr_Disp1"));
    first->setFocus();
    // The first keystrokes replace the start text, as when Tab enters the field.
    first->selectAll();
}

void Moravel::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centred_ = true;
        platform::PlaceOnFirstShow(*this);
        // Moved by another client to a screen of another scale, the window keeps its device pixels
        // under X11, and with them a size of another scale: it takes its own back.
        connect(
            windowHandle(), &QWindow::screenChanged, this, [this] { resize(minimumSize()); },
            Qt::QueuedConnection);
    }
    QWidget::showEvent(event);
}
