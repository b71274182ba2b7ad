// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// What the keyboard and the mouse reach: tab order, limits, pastes, read-only fields, buttons.
#include "form/layout.h"
#include "tests/form_driver.h"
#include "ui/moravel.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QValidator>
#include <QtTest>

using testing::FormDriver;

namespace {

// Text dropped onto the middle of a field, as a drag from another program ends.
void drop(QLineEdit* edit, const QString& text)
{
    // sendEvent delivers an event before it returns, so the mime data and the three events can
    // live on the stack. The order is that of a real drag: the field accepts the enter, follows
    // the move, and then takes the drop at the same point.
    QMimeData data;
    data.setText(text);
    const QPoint at = edit->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &dropped);
}

// Text an input method commits at once, as a Chinese or Japanese one does with a whole word.
void commit(QLineEdit* edit, const QString& text)
{
    // An empty preedit with a commit string stands for a finished composition. The whole text
    // arrives in a single event, so the field has to cut it in one go rather than character by
    // character.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// A control as the tab order sees it: its name and its tab index in the form's table.
QString inTabOrder(const QString& name)
{
    for (const form::ControlRecord& record : form::Layout()) {
        if (name == QLatin1String(record.name))
            return QString("%1 (tab index %2%3)")
                .arg(name)
                .arg(record.tabIndex)
                .arg(record.tabStop ? ", a stop" : "");
    }
    return name.isEmpty() ? QString("no control") : name;
}

// Characters as the user counts them: a pair of UTF-16 surrogates is one.
qsizetype characters(const QString& text) { return text.toUcs4().size(); }

// The read-only fields the user sees (the results and the information text), from the form's table.
QList<const form::ControlRecord*> shownReadOnlyFields()
{
    QList<const form::ControlRecord*> fields;
    for (const form::ControlRecord& record : form::Layout()) {
        if (record.kind == form::Kind::TextField && record.shown && record.readOnly)
            fields << &record;
    }
    return fields;
}

// True when a surrogate stands without its partner: a high one that is last or not followed by a
// low one, or a low one that is first or not preceded by a high one. An empty text gives false.
bool halfPair(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bounds are tested before the neighbour is read, so the first and the last unit never
        // index outside the string. For "1" and a lone high surrogate, i = 1 makes i + 1 equal to
        // the size and the answer is true.
        if (text[i].isHighSurrogate() && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
            return true;
        if (text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. Each run builds its own
// FormDriver, so texts, focus and caret start afresh, while the clipboard belongs to the
// application and carries over. Tests that read the clipboard or paste from it therefore fill it
// first.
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
    void limitEveryWay_data();
    void limitEveryWay();
    void validatorAlone_data();
    void validatorAlone();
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
    // The control that should hold the focus after each press, in order, with U_Nagr_Disp1 as the
    // starting point.
    QTest::addColumn<QStringList>("visited");

    // Both rows end on U_Nagr_Disp1, the starting point. Five presses thus close the circle, and
    // another control taking part in the tab order would shift the list and fail the comparison.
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
    // The expected list sets the number of presses. Each key goes to the widget that holds the
    // focus at that moment, because the one before it has already moved it.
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

    // clang-format on
    // From a result Tab goes on to the mains, from the information text, the last in the order,
    // round to the load voltage.
    for (const form::ControlRecord* field : shownReadOnlyFields())
        QTest::newRow(field->name) << field->name << (field->multiLine ? "U_Nagr_Disp1" : "U_i_Disp");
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
    // Qt's focus chain follows the tab indices: Tab from a clicked field goes to the first stop
    // whose index is above the field's, round to the lowest.
    QVERIFY2(form.focused() == next,
             qPrintable(QString("Tab from the clicked %1 reached %2, expected %3, the first stop after it")
                            .arg(inTabOrder(clicked), inTabOrder(form.focused()), inTabOrder(next))));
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
    // 300 characters go in one by one, far beyond the four that the load fields take, to show that
    // this field has no such limit.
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
    // The first key replaces the selected starting text. Without the selection that text would
    // take up part of the limit and fewer typed characters would be kept.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void TestInput::pastedLengths_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pasted");
    // A paste that is too long is cut rather than refused: "12345" leaves "1234", the first four
    // characters.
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

void TestInput::limitEveryWay_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before"); // the field's text, "|" where the caret stands
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    // Mathematical bold digits lie beyond the 16-bit range: two UTF-16 units each.
    const QString bold1 = QString::fromUcs4(U"\U0001D7CF"), bold0 = QString::fromUcs4(U"\U0001D7CE");
    const QString bold4 = QString::fromUcs4(U"\U0001D7D2"), bold5 = QString::fromUcs4(U"\U0001D7D3");
    const QString boldThousand = bold1 + bold0 + bold0 + bold0;
    // A zero-width no-break space, which a conversion may take for a byte-order mark and drop.
    const QString mark(QChar(0xFEFF));
    QString mixed;
    for (int i = 0; i < 150; ++i)
        mixed += "2" + bold4;
    struct Case {
        const char* what;
        const char* name;
        QString before;
        QString text;
        QString kept;
        bool dropped; // a drop lands where the pointer is, not at the caret
    };
    const Case cases[] = {
        {"load voltage keeps four", "U_Nagr_Disp1", "|", "123456", "1234", true},
        {"load current keeps four", "I_Nagr_Disp1", "|", "100000", "1000", true},
        {"a pair at the limit stays whole", "U_Nagr_Disp1", "|", "123" + bold4 + "5", "123" + bold4, true},
        {"four pairs are four characters", "I_Nagr_Disp1", "|", boldThousand + bold1, boldThousand, true},
        {"mains keeps any length", "U_i_Disp", "|", mixed, mixed, true},
        {"inside, the last that arrived go", "U_Nagr_Disp1", "1|2", bold4 + bold5 + "6",
         "1" + bold4 + bold5 + "2", false},
        {"nothing more at the limit", "I_Nagr_Disp1", "10|00", bold5, "1000", false},
        {"a leading U+FEFF is kept", "U_Nagr_Disp1", mark + "365|", "1", mark + "365", false},
    };
    for (const char* way : {"typed", "pasted", "dropped", "committed"}) {
        for (const Case& c : cases) {
            if (c.dropped || way != QLatin1String("dropped"))
                QTest::addRow("%s, %s", way, c.what) << way << c.name << c.before << c.text << c.kept;
        }
    }
}

// However text arrives, the field cuts what arrived last beyond its limit, never half of a pair, and
// its change reactions never see more.
void TestInput::limitEveryWay()
{
    QFETCH(QString, way);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, kept);

    FormDriver form;
    QVERIFY(form.show());
    QLineEdit* edit = form.field(name);
    edit->setFocus();
    // The marker is removed from a copy, because its index in the original is still needed for the
    // caret. Nothing in front of it changes, so the index is also the caret position: "1|2" gives
    // the text "12" and the caret at 1.
    edit->setText(QString(before).remove('|'));
    edit->setCursorPosition(static_cast<int>(before.indexOf('|')));
    // Attached after the starting text is set, so the preparation is not counted among the
    // changes.
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    if (way == "typed") {
        testing::TypeText(edit, text);
    } else if (way == "pasted") {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "dropped") {
        drop(edit, text);
    } else {
        commit(edit, text);
    }

    QCOMPARE(edit->text(), kept);
    // Checks the intermediate texts too, which the final comparison cannot see: a field that first
    // took too much and then cut it would announce the long text here. The count of kept
    // characters is the ceiling, as no row expects fewer than the field held before. A row in
    // which nothing changes passes with no turns.
    for (const QList<QVariant>& change : changes) {
        const QString seen = change.first().toString();
        QVERIFY2(characters(seen) <= characters(kept) && !halfPair(seen), qPrintable(seen));
    }
}

void TestInput::validatorAlone_data()
{
    QTest::addColumn<QString>("before"); // "|" where the caret stands
    QTest::addColumn<QString>("after");

    const QString bold5 = QString::fromUcs4(U"\U0001D7D3");
    const struct {
        const char* name;
        QString before;
        QString after;
    } rows[] = {
        {"a pair before the caret", "1234" + bold5 + "|", "1234|"},
        {"a pair at the end, the caret at the start", "|1234" + bold5, "|1234"},
        {"within the limit", "12" + bold5 + "|", "12" + bold5 + "|"},
        {"a leading U+FEFF is kept", QChar(0xFEFF) + QString("3651|"), QChar(0xFEFF) + QString("365|")},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.before << row.after;
}

// The load field's validator asked on its own, as QLineEdit asks it once for each change: it
// leaves no half of a pair for a second pass to mend.
void TestInput::validatorAlone()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    FormDriver form;
    const QValidator* validator = form.field("U_Nagr_Disp1")->validator();
    QVERIFY(validator);
    QString text = before;
    // The marker's index is read before it is removed, and then names the same place in the
    // cleaned text.
    int caret = static_cast<int>(text.indexOf('|'));
    text.remove(caret, 1);
    // validate takes the text and the caret by reference and may change both. Text over the limit
    // must come back shortened and acceptable, not rejected.
    QCOMPARE(validator->validate(text, caret), QValidator::Acceptable);
    QVERIFY2(!halfPair(text), qPrintable(text));
    // Putting the marker back at the returned caret checks text and caret in one comparison. A
    // caret left beyond the end would fail as well, since insert pads the gap with spaces.
    QCOMPARE(text.insert(caret, '|'), after);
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
    // The centre is translated into the form's coordinates, which both childAt and the window's
    // mouse event use.
    const QPoint centre = button->mapTo(&form.form, button->rect().center());
    QCOMPARE(form.form.childAt(centre), button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    // Sent to the native window instead of the button, so Qt itself chooses the receiver. A click
    // sent straight to the button would succeed even if something covered it.
    QTest::mouseClick(form.form.windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.count(), 1);
}

void TestInput::readOnlyFields_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    // clang-format on
    for (const form::ControlRecord* field : shownReadOnlyFields())
        QTest::newRow(field->name) << field->name;
}

void TestInput::readOnlyFields()
{
    QFETCH(QString, name);

    FormDriver form;
    QVERIFY(form.show());
    // Fills the result fields. An empty field would make the copy and the final comparison prove
    // nothing, hence the check that the text is not empty.
    form.calculate("24", "500");
    QWidget* field = form.control(name);
    // Reads either kind of field anew at each call. The name must belong to a line edit or a plain
    // text box, since the second cast is used without a test.
    const auto text = [field] {
        auto* edit = qobject_cast<QLineEdit*>(field);
        return edit ? edit->text() : qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };
    const QString before = text();
    QVERIFY(!before.isEmpty());
    field->setFocus();

    // Read-only must still allow selecting and copying.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);

    // A text unlike the field's own makes a paste that got through visible. The selection from
    // Ctrl+A may still stand, so a key that worked would replace or remove the whole text.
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
    // The five stops of the tab order, so the keys are tried wherever the keyboard can bring the
    // user.
    for (const char* name : {"U_Nagr_Disp1", "I_Nagr_Disp1", "U_i_Disp", "Command2", "Command1"})
        QTest::newRow(name) << name;
    // clang-format on
}

void TestInput::enterAndEscapePressNothing()
{
    QFETCH(QString, focused);

    FormDriver form;
    QVERIFY(form.show());
    // Both buttons are watched whatever holds the focus, because a window can pass Enter on to a
    // default button elsewhere.
    QSignalSpy calculate(form.control<QPushButton>("Command2"), &QPushButton::clicked);
    QSignalSpy exit(form.control<QPushButton>("Command1"), &QPushButton::clicked);
    QWidget* control = form.control(focused);
    control->setFocus();
    // Return is the key of the main block and Enter that of the number pad; Qt reports them as
    // different keys. Escape is here because it closes dialogs, which the visibility check at the
    // end would notice.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(control, key);
    QCOMPARE(calculate.count(), 0);
    QCOMPARE(exit.count(), 0);
    QVERIFY(form.form.isVisible());
}

// Supplies main with the application object the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestInput)
#include "tst_input.moc"
