// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/field_access.h"

#include "form/field_names.h"

#include <QLineEdit>
#include <QString>

namespace ui {

FieldAccess::FieldAccess(const QWidget& form)
{
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        const std::string_view name = form::FieldName(static_cast<calc::Field>(i));
        edits_[i] =
            form.findChild<QLineEdit*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        Q_ASSERT(edits_[i]);
    }
}

QLineEdit* FieldAccess::edit(calc::Field field) const { return edits_[static_cast<std::size_t>(field)]; }

std::string FieldAccess::Text(calc::Field field) const { return edit(field)->text().toStdString(); }

void FieldAccess::SetText(calc::Field field, std::string_view text)
{
    edit(field)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ui
