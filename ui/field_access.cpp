// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/field_access.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace ui {
namespace {

// Reads and writes text fields by object name, with UTF-8 outside and QString inside. A name is
// looked up through the whole widget tree, so fields inside frames are found too, and the widget's
// type then picks the call. A view need not end in a null character, so its length is passed
// along.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QWidget* FieldAccess::field(std::string_view name) const
{
    QWidget* widget = form_.findChild<QWidget*>(fromUtf8(name));
    Q_ASSERT_X(widget, "FieldAccess", "no control of that name");
    return widget;
}

// A single-line field is a QLineEdit, a multi-line one (the information text) a QPlainTextEdit.
std::string FieldAccess::Text(std::string_view name) const
{
    QWidget* widget = field(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text().toStdString();
    // The cast is unchecked: the name must belong to one of the two field types.
    return static_cast<QPlainTextEdit*>(widget)->toPlainText().toStdString();
}

void FieldAccess::SetText(std::string_view name, std::string_view text)
{
    QWidget* widget = field(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(fromUtf8(text));
    else
        static_cast<QPlainTextEdit*>(widget)->setPlainText(fromUtf8(text));
}

} // namespace ui
