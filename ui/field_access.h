// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "form/behaviour.h"

class QWidget;

namespace ui {

// The form's view of the window's text fields, found by object name when asked; setting a text
// raises its change notification, and so its reaction.
class FieldAccess final : public form::Texts {
public:
    explicit FieldAccess(const QWidget& form) : form_(form) {}

    std::string Text(std::string_view name) const override;
    void SetText(std::string_view name, std::string_view text) override;

private:
    QWidget* field(std::string_view name) const;

    const QWidget& form_;
};

} // namespace ui
