// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// What the keyboard and the mouse reach: tab order, limits, pastes, read-only fields, buttons.
#include "tests/form_driver.h"
#include "ui/moravel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using testing::FormDriver;

class TestInput : public QObject {
    Q_OBJECT

private slots:
    void tabWalk_data();
    void tabWalk();
    void tabFromClickedField_data();
    void tabFromClickedField();
    void characterLimits_data();
    void characterLimits();
    void pastedLengths_data();
    void pastedLengths();
    void clickReachesButton_data();
    void clickReachesButton();
    void readOnlyFields_data();
    void readOnlyFields();
    void enterAndEscapePressNothing_data();
    void enterAndEscapePressNothing();
};

void TestInput::tabWalk_data()
{
    // clang-format off
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("visited");

    QTest::newRow("Tab") << false
                         << QStringList{"I_Nagr_Disp1", "Command2", "Command1", "U_i_Disp", "U_Nagr_Disp1"};
    QTest::newRow("Shift+Tab") << true
                               << QStringList{"U_i_Disp", "Command1", "Command2", "I_Nagr_Disp1", "U_Nagr_Disp1"};
    // clang-format on
}

void TestInput::tabWalk()
{
    QFETCH(bool, backwards);
    QFETCH(QStringList, visited);

    FormDriver form;
    QVERIFY(form.show());
    form.calculate("24", "500"); // result fields hold texts, and still never take the focus
    form.control("U_Nagr_Disp1")->setFocus();
    QStringList seen;
    for (int i = 0; i < visited.size(); ++i) {
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << form.focused();
    }
    QCOMPARE(seen, visited);
}

void TestInput::tabFromClickedField_data()
{
    // clang-format off
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("next");

    for (const char* name : {"P_Trans_Disp", "W_i_Disp", "W_ii_Disp1", "D_i_Disp", "D_ii_Disp1",
                             "S_Serd_Disp", "S_Wind_Disp"})
        QTest::newRow(name) << name << "U_i_Disp";
    QTest::newRow("Inform_Txt") << "Inform_Txt" << "U_Nagr_Disp1";
    // clang-format on
}

void TestInput::tabFromClickedField()
{
    QFETCH(QString, clicked);
    QFETCH(QString, next);

    FormDriver form;
    QVERIFY(form.show());
    QWidget* field = form.control(clicked);
    if (auto* info = qobject_cast<QPlainTextEdit*>(field))
        field = info->viewport();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(form.focused(), clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focused(), next);
}

void TestInput::characterLimits_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("load voltage takes four") << "U_Nagr_Disp1" << "1000" << "1000";
    QTest::newRow("load voltage refuses a fifth") << "U_Nagr_Disp1" << "12345" << "1234";
    QTest::newRow("load current refuses a fifth") << "I_Nagr_Disp1" << "10005" << "1000";
    const QString longText(300, '7');
    QTest::newRow("mains takes any length") << "U_i_Disp" << longText << longText;
    // clang-format on
}

void TestInput::characterLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    FormDriver form;
    QVERIFY(form.show());
    auto* edit = form.control<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void TestInput::pastedLengths_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    // Past QLineEdit's own default limit of 32,767 characters.
    const QString longText(40'000, '7');
    QTest::newRow("mains keeps a long paste whole") << "U_i_Disp" << longText << longText;
    QTest::newRow("load voltage keeps four") << "U_Nagr_Disp1" << "12345" << "1234";
    QTest::newRow("load current keeps four") << "I_Nagr_Disp1" << "100000" << "1000";
    // clang-format on
}

void TestInput::pastedLengths()
{
    QFETCH(QString, name);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    FormDriver form;
    QVERIFY(form.show());
    form.paste(name, pasted);
    QCOMPARE(form.field(name)->text(), kept);
}

void TestInput::clickReachesButton_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    for (const char* name : {"Command2", "Command1"})
        QTest::newRow(name) << name;
    // clang-format on
}

// A click at a button's centre goes through the window to whatever stands there: the button
// must stand in front of Frame2, which it overlaps.
void TestInput::clickReachesButton()
{
    QFETCH(QString, name);

    FormDriver form;
    QVERIFY(form.show());
    auto* button = form.control<QPushButton>(name);
    const QPoint centre = button->mapTo(&form.form, button->rect().center());
    QCOMPARE(form.form.childAt(centre), button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(form.form.windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.count(), 1);
}

void TestInput::readOnlyFields_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    for (const char* name : {"P_Trans_Disp", "S_Wind_Disp", "Inform_Txt"})
        QTest::newRow(name) << name;
    // clang-format on
}

void TestInput::readOnlyFields()
{
    QFETCH(QString, name);

    FormDriver form;
    QVERIFY(form.show());
    form.calculate("24", "500");
    QWidget* field = form.control(name);
    const auto text = [field] {
        auto* edit = qobject_cast<QLineEdit*>(field);
        return edit ? edit->text() : qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };
    const QString before = text();
    QVERIFY(!before.isEmpty());
    field->setFocus();

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);

    QApplication::clipboard()->setText("999");
    QTest::keyClicks(field, "42");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(), before);
}

void TestInput::enterAndEscapePressNothing_data()
{
    // clang-format off
    QTest::addColumn<QString>("focused");
    for (const char* name : {"U_Nagr_Disp1", "I_Nagr_Disp1", "U_i_Disp", "Command2", "Command1"})
        QTest::newRow(name) << name;
    // clang-format on
}

void TestInput::enterAndEscapePressNothing()
{
    QFETCH(QString, focused);

    FormDriver form;
    QVERIFY(form.show());
    QSignalSpy calculate(form.control<QPushButton>("Command2"), &QPushButton::clicked);
    QSignalSpy exit(form.control<QPushButton>("Command1"), &QPushButton::clicked);
    QWidget* control = form.control(focused);
    control->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(control, key);
    QCOMPARE(calculate.count(), 0);
    QCOMPARE(exit.count(), 0);
    QVERIFY(form.form.isVisible());
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
