// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/form_values.h"
#include "form/behaviour.h"
#include "platform/locale_separators.h"
#include "ui/field_access.h"

#include <QWidget>

// The program's one window: three load inputs, the command "Расчет" and the transformer's data.
// Its reactions are the form's (form::Behaviour): the window only forwards its signals there.
class Moravel : public QWidget {
    Q_OBJECT

public:
    explicit Moravel(QWidget* parent = nullptr);

    const calc::FormValues& values() const { return behaviour_.values(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const form::Separators separators_;
    ui::FieldAccess fields_{*this};
    form::Behaviour behaviour_{fields_, separators_.view()};
    bool centred_ = false;
};
