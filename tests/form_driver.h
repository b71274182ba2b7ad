// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "tests/differences.h"
#include "ui/moravel.h"

#include <QString>
#include <QStringList>

class QLineEdit;

namespace testing {

// The result fields by name, in the order in which the command writes them (form::kResultFields).
extern const QStringList kResultFields;

// The decimal separator the run's locale types (MORAVEL_TYPED_SEPARATOR), and the one its results
// show (MORAVEL_SHOWN_SEPARATOR); by default the locale's own. A test checks the first against
// the locale, to know it runs under the locale it was meant for.
QString TypedSeparator();
QString ShownSeparator();

// A test's text written with the point, as the user under this locale types it.
QString Typed(QString text);
// A test's texts written with the point, as the form under this locale shows them.
QStringList Shown(QStringList texts);

// Each result field whose text differs from the expected one, named with both texts; empty when
// none does. A list of another length than the results' is said too.
QString ResultDifferences(const QStringList& shown, const QStringList& expected);

// Types `text` into the focused `widget` one key event at a time, each carrying its character,
// so that letters beyond ASCII (a two-byte decimal separator, a pair of UTF-16 surrogates) are
// typed as a keyboard would.
void TypeText(QWidget* widget, const QString& text);

// Drives the real window as a user does: type over a field, paste, press a button, read results.
class FormDriver {
public:
    // Shows the window; false when it never became active (then the test cannot go on).
    [[nodiscard]] bool show();

    template <typename T = QWidget> T* control(const QString& name) const { return form.findChild<T*>(name); }
    QLineEdit* field(const QString& name) const;
    QString focused() const;

    // Types `keys` as they come, each into the control that has the focus by then: "\t" is Tab,
    // " " is Space, so "24\t500\t " fills both load fields and presses «Расчет».
    void typeKeys(const QString& keys);
    // Selects the field's whole text and types over it; an empty text deletes it.
    void typeOver(const QString& name, const QString& text);
    // Selects the field's whole text and pastes over it from the clipboard.
    void paste(const QString& name, const QString& text);
    void press(const QString& button);
    // Types the load (with the point; the locale's separator is typed) and presses "Расчет".
    void calculate(const QString& volts, const QString& milliamps);
    QStringList results() const;

    Moravel form;
};

} // namespace testing

// QCOMPARE of two lists names no field, and of lists of other lengths only the lengths.
#define COMPARE_RESULTS(shown, expected) VERIFY_NO_DIFFERENCE(testing::ResultDifferences(shown, expected))
