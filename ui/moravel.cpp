// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/moravel.h"

#include "calc/coefficient.h"
#include "calc/number_text.h"
#include "calc/ranges.h"
#include "calc/schet.h"
#include "platform/window_placement.h"
#include "ui/build_controls.h"
#include "ui/field_names.h"
#include "ui/form_font.h"
#include "ui/layout.h"
#include "ui/pictures.h"

#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

constexpr const char* kInformation =
    "Программа написана для простейшего расчета трансиков. Напряжение питания нагрузки - "
    "требуемое напряжение после выпрямителя (диодного моста). При любых расчетах диаметр провода "
    "возможно округлять до одной цифры после запятой к большему значению. Отношение ширины "
    "сердечника к толщине набора желательно считать в пределах 1,5 - 1,7. Площадь окна должна "
    "быть не менее чем показана в расчете для размещения провода на каркасе.";

} // namespace

Moravel::Moravel(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      separators_(platform::SeparatorsOf(QLocale::system()))
{
    setObjectName(QLatin1String(ui::kFormName));
    setWindowTitle(QString::fromUtf8(ui::kFormCaption));
    setWindowIcon(ui::SharpIcon(ui::LoadPicture(QStringLiteral(":/icon.png"))));
    setFixedSize(ui::Pixels(ui::kClientWidthTwips), ui::Pixels(ui::kClientHeightTwips));
    // Before any control exists, so that each is made with it rather than told of it after.
    setFont(ui::FormFont(font()));

    ui::BuildControls(*this, ui::Layout());
    fields_.emplace(*this);

    connect(lineEdit("I_Nagr_Disp1"), &QLineEdit::textChanged, this, &Moravel::I_Nagr_Disp1_Change);
    connect(lineEdit("U_i_Disp"), &QLineEdit::textChanged, this, &Moravel::U_i_Disp_Change);
    connect(lineEdit("U_Nagr_Disp1"), &QLineEdit::textChanged, this, &Moravel::U_Nagr_Disp1_Change);
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &Moravel::Command2_Click);
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &Moravel::Command1_Click);

    Form_Load();
    lineEdit("U_Nagr_Disp1")->setFocus();
    // The first keystrokes replace the start text, as when Tab enters the field.
    lineEdit("U_Nagr_Disp1")->selectAll();
}

QLineEdit* Moravel::lineEdit(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

void Moravel::Form_Load()
{
    values_.U_i = std::int16_t{220};
    lineEdit("U_Nagr_Disp1")->setText(QString::number(1));
    lineEdit("I_Nagr_Disp1")->setText(QString::number(100));
    findChild<QPlainTextEdit*>(QStringLiteral("Inform_Txt"))->setPlainText(QString::fromUtf8(kInformation));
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

void Moravel::I_Nagr_Disp1_Change()
{
    const auto milliamps = calc::TextToNumber(fields_->Text(calc::Field::I_Nagr_Disp1), separators_.read);
    if (!milliamps)
        return;
    const double amperes = *milliamps / 1000.0;
    values_.I_Nagr = amperes;
    if (auto coefficient = calc::CoefficientFor(amperes))
        values_.K_Nagr = std::move(*coefficient);
}

void Moravel::U_i_Disp_Change() { values_.U_i = lineEdit("U_i_Disp")->text().toStdString(); }

// The load voltage is read from its field when the command runs.
void Moravel::U_Nagr_Disp1_Change() {}

void Moravel::Command2_Click()
{
    if (calc::LoadsAdmissible(fields_->Text(calc::Field::I_Nagr_Disp1),
                              fields_->Text(calc::Field::U_Nagr_Disp1), separators_.read)) {
        calc::Schet(values_, *fields_, separators_.view());
        return;
    }
    for (calc::Field field : ui::kResultFields)
        fields_->SetText(field, "");
}

void Moravel::Command1_Click() { close(); }
