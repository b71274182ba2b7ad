// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "tests/form_driver.h"

#include "form/field_names.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace testing {

// Turns test steps into the key, clipboard and mouse events a user would cause in the window, and
// reads its result fields back as text. Tests write numbers with a point; Typed and Shown swap it
// for the run's separators, so one set of texts serves several locales. The names gathered here
// fix the order that results() returns and that ResultDifferences expects. The window has to be
// shown and active first, because typeKeys sends to whichever widget holds the focus.
const QStringList kResultFields = [] {
    QStringList names;
    for (const calc::Field field : form::kResultFields)
        names << QString::fromUtf8(form::FieldName(field));
    return names;
}();

QString TypedSeparator()
{
    const QString typed = qEnvironmentVariable("MORAVEL_TYPED_SEPARATOR");
    // A variable that is unset and one set to an empty text both read as empty, so either leaves
    // the system's separator in force.
    return typed.isEmpty() ? QLocale::system().decimalPoint() : typed;
}

QString ShownSeparator()
{
    const QString shown = qEnvironmentVariable("MORAVEL_SHOWN_SEPARATOR");
    // Falls back to the typed separator rather than straight to the locale, so setting only
    // MORAVEL_TYPED_SEPARATOR changes both.
    return shown.isEmpty() ? TypedSeparator() : shown;
}

QString Typed(QString text) { return text.replace('.', TypedSeparator()); }

QStringList Shown(QStringList texts)
{
    for (QString& text : texts)
        text.replace('.', ShownSeparator());
    return texts;
}

QString ResultDifferences(const QStringList& shown, const QStringList& expected)
{
    QStringList differences;
    if (shown.size() != kResultFields.size() || expected.size() != kResultFields.size())
        differences << QString("%1 results shown, %2 expected, %3 result fields")
                           .arg(shown.size())
                           .arg(expected.size())
                           .arg(kResultFields.size());
    // A missing text reads as nothing without quotes, which keeps it distinct from an empty text,
    // shown as a pair of quotes.
    const auto quoted = [](const QStringList& texts, qsizetype i) {
        return i < texts.size() ? '"' + texts[i] + '"' : QString("nothing");
    };
    // Runs to the end of the longer list, so surplus texts are reported too; past the known names
    // they are labelled by index, as in #3.
    for (qsizetype i = 0; i < std::max(shown.size(), expected.size()); ++i) {
        if (quoted(shown, i) != quoted(expected, i))
            differences << QString("%1 shows %2, expected %3")
                               .arg(i < kResultFields.size() ? kResultFields[i] : QString("#%1").arg(i),
                                    quoted(shown, i), quoted(expected, i));
    }
    return differences.join("; ");
}

void TypeText(QWidget* widget, const QString& text)
{
    // Going by code points keeps a surrogate pair together in one event.
    for (const char32_t c : text.toUcs4()) {
        // asciiToKey knows ASCII only; a character beyond it travels in the event's text alone.
        const Qt::Key key =
            c < 128 ? static_cast<Qt::Key>(QTest::asciiToKey(static_cast<char>(c))) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

bool FormDriver::show()
{
    form.show();
    return QTest::qWaitForWindowActive(&form);
}

QLineEdit* FormDriver::field(const QString& name) const { return control<QLineEdit>(name); }

QString FormDriver::focused() const
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void FormDriver::typeOver(const QString& name, const QString& text)
{
    QLineEdit* edit = field(name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text would send no key at all and leave the old one selected, hence the Delete.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        TypeText(edit, text);
}

void FormDriver::typeKeys(const QString& keys)
{
    // The focus is looked up again for each character, since a Tab just typed may have moved it.
    for (const QChar c : keys)
        TypeText(QApplication::focusWidget(), QString(c));
}

void FormDriver::paste(const QString& name, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QLineEdit* edit = field(name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void FormDriver::press(const QString& button)
{
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

void FormDriver::calculate(const QString& volts, const QString& milliamps)
{
    typeOver("U_Nagr_Disp1", Typed(volts));
    typeOver("I_Nagr_Disp1", Typed(milliamps));
    press("Command2");
}

QStringList FormDriver::results() const
{
    QStringList texts;
    for (const QString& name : kResultFields)
        texts << field(name)->text();
    return texts;
}

} // namespace testing
