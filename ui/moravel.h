// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/form_values.h"
#include "platform/locale_separators.h"
#include "ui/field_access.h"

#include <QWidget>

#include <optional>

class QLineEdit;

// The program's one window: three load inputs, the command "Расчет" and the transformer's data.
class Moravel : public QWidget {
    Q_OBJECT

public:
    explicit Moravel(QWidget* parent = nullptr);

    const calc::FormValues& values() const { return values_; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void I_Nagr_Disp1_Change();
    void U_i_Disp_Change();
    void U_Nagr_Disp1_Change();
    void Command2_Click();
    void Command1_Click();

private:
    void Form_Load();
    QLineEdit* lineEdit(const char* name) const;

    const platform::LocaleSeparators separators_;
    calc::FormValues values_;
    std::optional<ui::FieldAccess> fields_; // made once the controls exist
    bool centred_ = false;
};
