// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/fields.h"

#include <array>

class QLineEdit;
class QWidget;

namespace ui {

// The calculation's view of the form's line edits; setting a text raises its change reaction.
class FieldAccess final : public calc::FieldTexts {
public:
    explicit FieldAccess(const QWidget& form);

    std::string Text(calc::Field field) const override;
    void SetText(calc::Field field, std::string_view text) override;

private:
    QLineEdit* edit(calc::Field field) const;

    std::array<QLineEdit*, calc::kFieldCount> edits_{};
};

} // namespace ui
