/*
 * Checks the main window from outside, as a user meets it: layout, captions, focus order, typing,
 * copying, colours, picture and icon. Controls are found by object name, so those names tie the
 * tests to the form. Tests that need focus or keys go through ShownForm, which shows a fresh
 * window and waits until it is active; those that only read properties build a bare Moravel.
 * Positions are written in twips and turned into pixels before they are compared. The tables in
 * the _data slots hold what is expected, and the slots of the same name check one row at a time.
 */
#include "ui/moravel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// Fifteen twips make a pixel at 96 dots per inch, and adding 7 before the division rounds to the
// nearest: 1932 twips are 128.8 pixels and give 129, while 1548 are 103.2 and give 103. This holds
// for values from zero up, since integer division cuts towards zero.
int pixels(int twips) { return (twips + 7) / 15; }

// Where each control's parent stands in the client area, in twips.
QPoint parentOffset(const QString& parent)
{
    // The two offsets repeat the positions of the frames in controls_data() and have to change
    // with them. Any other parent counts as the client area itself.
    if (parent == "Frame1")
        return {120, 120};
    if (parent == "Frame2")
        return {90, 1920};
    return {0, 0};
}

// A window of its own for one test, shown and ready for keys. It goes away with the test, so no
// typed text or focus carries over to the next.
class ShownForm {
public:
    ShownForm()
    {
        form.show();
        // Without an active window there is no focus widget, and the tests that send keys to it or
        // ask for its name would have nothing to work on.
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Gives null when no child has both the name and the type T, so a wrong type shows up like a
    // missing control. With the default type any widget of that name is found.
    template<typename T = QWidget>
    T* control(const QString& name) const { return form.findChild<T*>(name); }

    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Fills in a load that is within the limits, 24 V and 500 mA, and presses the button that
    // calculates. The mains voltage keeps the 220 it starts with. The results are then in their
    // fields for the caller to look at.
    void calculate()
    {
        for (const auto& [name, text] : {std::pair{"U_Nagr_Disp1", "24"}, std::pair{"I_Nagr_Disp1", "500"}}) {
            // The fields start with "1" and "100". Selecting all makes the typed text replace them
            // instead of joining them.
            control<QLineEdit>(name)->selectAll();
            QTest::keyClicks(control<QLineEdit>(name), text);
        }
        QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    }

    Moravel form;
};

// The same eight controls that controls_data() lists as not shown; the two lists have to agree.
const QStringList kHidden = {"U_ii_Disp1", "I_ii1_Disp", "P_ii1_Disp", "I_i_Disp",
                             "Label4",     "Label9",     "Label10",    "Label12"};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data behind it has
// filled in, so the names of such a pair have to change together.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void latinLetters_data();
    void latinLetters();
    void buddiesAndAccessibleNames();
    void tabWalk_data();
    void tabWalk();
    void tabFromClickedField_data();
    void tabFromClickedField();
    void characterLimits_data();
    void characterLimits();
    void readOnlyFields_data();
    void readOnlyFields();
    void enterAndEscapePressNothing_data();
    void enterAndEscapePressNothing();
    void hiddenStayHidden();
    void informationWrapsAndScrolls();
    void captionsFit_data();
    void captionsFit();
    void nativeStyleOnWindows();
    void picture();
    void icon();
};

void TestWindow::window()
{
    ShownForm shown;
    const Moravel& form = shown.form;
    QCOMPARE(form.windowTitle(), "Moravel!...");
    QCOMPARE(form.size(), QSize(568, 411));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Typing can begin at once in the load voltage, not in the mains voltage above it.
    QCOMPARE(shown.focused(), "U_Nagr_Disp1");

    const QPoint centre = form.screen()->availableGeometry().center();
    const QPoint offset = form.frameGeometry().center() - centre;
    // Halving odd sizes loses up to a pixel in each direction, so an offset of 2 in all is let
    // through.
    QVERIFY2(offset.manhattanLength() <= 2, "the window opens centred on the screen");
}

// One row for each control. The rectangle is relative to the parent, not to the window. Inform_Txt
// has an empty caption because controls() reads no text from that type.
void TestWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("focus"); // Qt::FocusPolicy

    // Strong focus comes by Tab and by click, click focus by click alone. The result fields have
    // the latter, so their text can be selected and copied while Tab passes them by.
    const int tab = Qt::StrongFocus, click = Qt::ClickFocus, none = Qt::NoFocus;
    // Turns the plain literals into the types the columns were declared with, in the order of the
    // columns; Qt Test stops at a value of another type. The captions are Cyrillic and have to be
    // read as UTF-8.
    const auto row = [](const char* name, const char* className, const char* parent, QRect twips,
                        const char* caption, bool shown, bool readOnly, int focus) {
        QTest::newRow(name) << QString(name) << QString(className) << QString(parent) << twips
                            << QString::fromUtf8(caption) << shown << readOnly << focus;
    };
    row("Inform_Txt", "QPlainTextEdit", "Moravel", {4320, 240, 4095, 1548}, "", true, true, click);
    row("Command2", "QPushButton", "Moravel", {240, 5400, 1215, 495}, "Расчет", true, false, tab);
    row("Command1", "QPushButton", "Moravel", {7080, 5400, 1215, 480}, "Выход", true, false, tab);
    row("Frame1", "QGroupBox", "Moravel", {120, 120, 4095, 1695}, "Нагрузка", true, false, none);
    row("Frame2", "QGroupBox", "Moravel", {90, 1920, 8325, 4140}, "", true, false, none);
    row("U_i_Disp", "QLineEdit", "Frame1", {120, 240, 855, 285}, "220", true, false, tab);
    row("U_Nagr_Disp1", "QLineEdit", "Frame1", {120, 720, 855, 285}, "1", true, false, tab);
    row("I_Nagr_Disp1", "QLineEdit", "Frame1", {120, 1200, 855, 285}, "100", true, false, tab);
    row("Label8", "QLabel", "Frame1", {1080, 240, 2895, 255}, "Напряжение сети (В)", true, false, none);
    row("Label2", "QLabel", "Frame1", {1080, 720, 2655, 375},
        "Напряжение питания (В) - Min 3B, Max 130В", true, false, none);
    // Latin and Cyrillic letters that look alike are mixed in these captions: the A in the first
    // "mА" here is Cyrillic, the later ones are Latin. latinLetters() holds them to that, so
    // retyping a caption can break both tests.
    row("Label3", "QLabel", "Frame1", {1080, 1200, 2895, 375},
        "Максимальный ток (mА) - Min 100 mA, Max 1000 mA = 1A", true, false, none);
    row("P_Trans_Disp", "QLineEdit", "Frame2", {3480, 240, 1215, 285}, "", true, true, click);
    row("W_i_Disp", "QLineEdit", "Frame2", {3480, 600, 1215, 285}, "", true, true, click);
    row("W_ii_Disp1", "QLineEdit", "Frame2", {3480, 960, 1215, 285}, "", true, true, click);
    row("D_i_Disp", "QLineEdit", "Frame2", {3480, 1440, 1215, 285}, "", true, true, click);
    row("D_ii_Disp1", "QLineEdit", "Frame2", {3480, 2040, 1215, 285}, "", true, true, click);
    row("S_Serd_Disp", "QLineEdit", "Frame2", {3480, 2640, 1215, 285}, "", true, true, click);
    row("S_Wind_Disp", "QLineEdit", "Frame2", {3480, 3000, 1215, 285}, "", true, true, click);
    row("Label11", "QLabel", "Frame2", {4800, 240, 3375, 255}, "Мощность трансформатора (Вт)", true, false, none);
    row("Label14", "QLabel", "Frame2", {4800, 600, 3375, 255}, "Число витков первичной обмотки", true, false, none);
    row("Label15", "QLabel", "Frame2", {4800, 960, 3375, 255}, "Число витков вторичной обмотки", true, false, none);
    row("Label16", "QLabel", "Frame2", {4800, 1440, 3375, 495}, "Диаметр провода первичной обмотки (мм)", true, false, none);
    row("Label17", "QLabel", "Frame2", {4800, 2040, 3375, 495}, "Диаметр провода вторичной обмотки (мм)", true, false, none);
    row("Label13", "QLabel", "Frame2", {4800, 2640, 3375, 255}, "S - Площадь сердечника (см.кв)", true, false, none);
    row("Label18", "QLabel", "Frame2", {4800, 3000, 3375, 255}, "P - Площадь окна, не менее (см.кв)", true, false, none);
    row("Moravel_Img", "QLabel", "Frame2", {120, 360, 3210, 2460}, "", true, false, none);
    // From here on come the controls that are not shown. They lie over the place of the picture,
    // so showing one would cover part of it.
    row("U_ii_Disp1", "QLineEdit", "Frame2", {120, 315, 1215, 285}, "", false, true, click);
    row("I_ii1_Disp", "QLineEdit", "Frame2", {120, 615, 1215, 285}, "", false, true, click);
    row("P_ii1_Disp", "QLineEdit", "Frame2", {120, 960, 1215, 285}, "", false, true, click);
    row("I_i_Disp", "QLineEdit", "Frame2", {120, 1320, 1215, 285}, "", false, true, click);
    row("Label4", "QLabel", "Frame2", {1440, 315, 1935, 255}, "Напряжение вторичной обмотки (В)", false, false, none);
    row("Label9", "QLabel", "Frame2", {1440, 630, 1815, 255}, "Ток вторичной обмотки (А)", false, false, none);
    row("Label10", "QLabel", "Frame2", {1320, 960, 1935, 255}, "Мощность  вторичной обмотки (Вт)", false, false, none);
    row("Label12", "QLabel", "Frame2", {1440, 1320, 1932, 252}, "Ток первичной обмотки (А)", false, false, none);
}

void TestWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(bool, shown);
    QFETCH(bool, readOnly);
    QFETCH(int, focus);

    ShownForm form;
    // The name has to be unique, or the lookups by name in the other tests could find the wrong
    // widget.
    QCOMPARE(form.form.findChildren<QWidget*>(name).size(), 1);
    QWidget* control = form.control(name);
    // The exact class is asked for: a subclass that declares its own Q_OBJECT would give another
    // name and fail.
    QCOMPARE(control->metaObject()->className(), className);
    QCOMPARE(control->parentWidget()->objectName(), parent);

    const QRect expected(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height()));
    QCOMPARE(control->geometry(), expected);
    // The place is checked again from the window's corner, which also catches a parent that is
    // itself out of place. U_i_Disp at 120, 240 in a frame at 120, 120 has to be at pixel 16, 24
    // of the client area, give or take one pixel.
    const QPoint offset = parentOffset(parent);
    const QPoint inClientArea(pixels(twips.x() + offset.x()), pixels(twips.y() + offset.y()));
    QVERIFY((control->mapTo(&form.form, QPoint()) - inClientArea).manhattanLength() <= 1);

    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        text = edit->text();
        QCOMPARE(edit->isReadOnly(), readOnly);
        // The mask leaves out the vertical part, which may be anything.
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
        // Only a label without a caption, the one that holds the picture, may do without word
        // wrap.
        QVERIFY(label->wordWrap() || caption.isEmpty());
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        text = box->title();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        text = button->text();
        // A default button would be pressed by Enter from any field; enterAndEscapePressNothing()
        // checks the same by real keys.
        QVERIFY(!button->isDefault() && !button->autoDefault());
    } else if (auto* info = qobject_cast<QPlainTextEdit*>(control)) {
        QCOMPARE(info->isReadOnly(), readOnly);
    }
    QCOMPARE(text, caption);
    // This asks whether the control would be seen once the window is, so it tells an explicitly
    // hidden control from one that merely waits for its parent.
    QCOMPARE(control->isVisibleTo(&form.form), shown);
    QCOMPARE(int(control->focusPolicy()), focus);
}

void TestWindow::latinLetters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("latin"); // every other letter is Cyrillic

    QTest::newRow("Label2") << "Label2" << "MinBMax";
    QTest::newRow("Label3") << "Label3" << "mMinmAMaxmAA";
    QTest::newRow("Label13") << "Label13" << "S";
    QTest::newRow("Label18") << "Label18" << "P";
    for (const char* name : {"Label8", "Label11", "Label14", "Label15", "Label16", "Label17", "Label4",
                             "Label9", "Label10", "Label12"})
        QTest::newRow(name) << name << "";
}

// Collects the ASCII letters in their order and demands that every other letter is Cyrillic;
// digits, blanks and signs are passed over. For Label2 the letters of "Min", the B behind the 3
// and "Max" give "MinBMax". The eye cannot tell such a B from the Cyrillic one, but a search or a
// screen reader can.
void TestWindow::latinLetters()
{
    QFETCH(QString, name);
    QFETCH(QString, latin);

    Moravel form;
    QString seen;
    for (const QChar c : form.findChild<QLabel*>(name)->text()) {
        if (!c.isLetter())
            continue;
        if (c.unicode() < 0x80)
            seen += c;
        else
            QCOMPARE(c.script(), QChar::Script_Cyrillic);
    }
    QCOMPARE(seen, latin);
}

void TestWindow::buddiesAndAccessibleNames()
{
    Moravel form;
    // Label first, then the field it describes. Screen readers announce a field by its accessible
    // name, which has to be the very text of the label.
    const QList<std::pair<const char*, const char*>> pairs = {
        {"Label8", "U_i_Disp"},     {"Label2", "U_Nagr_Disp1"}, {"Label3", "I_Nagr_Disp1"},
        {"Label11", "P_Trans_Disp"}, {"Label14", "W_i_Disp"},    {"Label15", "W_ii_Disp1"},
        {"Label16", "D_i_Disp"},    {"Label17", "D_ii_Disp1"},  {"Label13", "S_Serd_Disp"},
        {"Label18", "S_Wind_Disp"}, {"Label4", "U_ii_Disp1"},   {"Label9", "I_ii1_Disp"},
        {"Label10", "P_ii1_Disp"},  {"Label12", "I_i_Disp"},
    };
    for (const auto& [labelName, fieldName] : pairs) {
        auto* label = form.findChild<QLabel*>(labelName);
        QWidget* field = form.findChild<QWidget*>(fieldName);
        QCOMPARE(label->buddy(), field);
        QCOMPARE(field->accessibleName(), label->text());
    }
    // The loop only compares field and label with each other, and two empty texts would agree. One
    // caption written out rules that out.
    QCOMPARE(form.findChild<QWidget*>("U_i_Disp")->accessibleName(),
             QString::fromUtf8("Напряжение сети (В)"));
}

// Both walks start in U_Nagr_Disp1 and end there after five steps, so they prove that the chain is
// a closed ring with these five stops and no others.
void TestWindow::tabWalk_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("visited");

    QTest::newRow("Tab") << false
                         << QStringList{"I_Nagr_Disp1", "Command2", "Command1", "U_i_Disp", "U_Nagr_Disp1"};
    QTest::newRow("Shift+Tab") << true
                               << QStringList{"U_i_Disp", "Command1", "Command2", "I_Nagr_Disp1", "U_Nagr_Disp1"};
}

void TestWindow::tabWalk()
{
    QFETCH(bool, backwards);
    QFETCH(QStringList, visited);

    ShownForm form;
    form.calculate(); // result fields hold texts, and still never take the focus
    // The click on the button in calculate() may have moved the focus, so the start is set again.
    form.control("U_Nagr_Disp1")->setFocus();
    QStringList seen;
    for (int i = 0; i < visited.size(); ++i) {
        // Shift+Tab reaches a widget as the key Backtab with Shift held, not as Tab. The key goes
        // to whichever widget has the focus at that step, as it would from the keyboard.
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << form.focused();
    }
    QCOMPARE(seen, visited);
}

// A field that Tab never stops at still has its place in the chain, and this pins where Tab leads
// from there: from the results round to the first input, from the information text to the load
// voltage.
void TestWindow::tabFromClickedField_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("next");

    for (const char* name : {"P_Trans_Disp", "W_i_Disp", "W_ii_Disp1", "D_i_Disp", "D_ii_Disp1",
                             "S_Serd_Disp", "S_Wind_Disp"})
        QTest::newRow(name) << name << "U_i_Disp";
    QTest::newRow("Inform_Txt") << "Inform_Txt" << "U_Nagr_Disp1";
}

void TestWindow::tabFromClickedField()
{
    QFETCH(QString, clicked);
    QFETCH(QString, next);

    ShownForm form;
    QWidget* field = form.control(clicked);
    // A text edit takes its mouse events through its viewport, so the click has to go there to act
    // like a real one.
    if (auto* info = qobject_cast<QPlainTextEdit*>(field))
        field = info->viewport();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
    // Makes sure that the click did take the focus; otherwise the Tab below would start from the
    // wrong place.
    QCOMPARE(form.focused(), clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focused(), next);
}

void TestWindow::characterLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("load voltage takes four") << "U_Nagr_Disp1" << "1000" << "1000";
    QTest::newRow("load voltage refuses a fifth") << "U_Nagr_Disp1" << "12345" << "1234";
    QTest::newRow("load current refuses a fifth") << "I_Nagr_Disp1" << "10005" << "1000";
    // Far longer than the field is wide, to show that the mains voltage has no small limit like
    // the four characters of the two load fields.
    const QString longText(300, '7');
    QTest::newRow("mains takes any length") << "U_i_Disp" << longText << longText;
}

void TestWindow::characterLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    ShownForm form;
    auto* edit = form.control<QLineEdit>(name);
    edit->setFocus();
    // The text already there counts towards the limit: behind the "100" of the load current only
    // one more digit would fit. Once selected it is replaced, and the whole limit is free.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void TestWindow::readOnlyFields_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"P_Trans_Disp", "S_Wind_Disp", "Inform_Txt"})
        QTest::newRow(name) << name;
}

void TestWindow::readOnlyFields()
{
    QFETCH(QString, name);

    ShownForm form;
    // The result fields are empty until a calculation, and an unchanged empty field would prove
    // little.
    form.calculate();
    QWidget* field = form.control(name);
    // Reads the text from either kind of field, so the checks below are the same for a line and
    // for the information text.
    const auto text = [field] {
        auto* edit = qobject_cast<QLineEdit*>(field);
        return edit ? edit->text() : qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };
    const QString before = text();
    QVERIFY(!before.isEmpty());
    field->setFocus();

    // Reading and copying have to work although editing does not: select all and copy must bring
    // the whole text to the clipboard.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);

    // The clipboard gets another text, as pasting the field's own text over itself would go
    // unseen. All is still selected, so any key that got through would replace or delete the whole
    // text.
    QApplication::clipboard()->setText("999");
    QTest::keyClicks(field, "42");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(), before);
}

void TestWindow::enterAndEscapePressNothing_data()
{
    QTest::addColumn<QString>("focused");
    for (const char* name : {"U_Nagr_Disp1", "I_Nagr_Disp1", "U_i_Disp", "Command2", "Command1"})
        QTest::newRow(name) << name;
}

// Tries the Enter keys of both the main block and the number pad, and Escape, with the focus on
// each input and on each button. None may calculate or exit, and the window has to stay open.
void TestWindow::enterAndEscapePressNothing()
{
    QFETCH(QString, focused);

    ShownForm form;
    // The spies are set up before the first key, since they count only the clicks that come after
    // them.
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

void TestWindow::hiddenStayHidden()
{
    ShownForm form;
    form.calculate();
    // The hidden field is filled by the calculation all the same. This also shows that the
    // calculation ran, so the check below is made in the state where a control might have been
    // brought up.
    QVERIFY(!form.control<QLineEdit>("U_ii_Disp1")->text().isEmpty());
    for (const QString& name : kHidden)
        QVERIFY2(!form.control(name)->isVisible(), qPrintable(name));
}

void TestWindow::informationWrapsAndScrolls()
{
    ShownForm form;
    auto* info = form.control<QPlainTextEdit>("Inform_Txt");
    QCOMPARE(info->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(info->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(info->wordWrapMode(), QTextOption::WordWrap);
    // Tab has to leave the field; tabFromClickedField() relies on it for this control.
    QVERIFY(info->tabChangesFocus());
    // The text is longer than the box from the start, before any calculation, so there is
    // something to scroll.
    QVERIFY(info->verticalScrollBar()->maximum() > 0);
    QCOMPARE(info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Word wrap does not break inside a word, so a maximum of zero also means that the longest
    // word fits the width.
    QCOMPARE(info->horizontalScrollBar()->maximum(), 0);
}

// Takes its rows from the form itself, so a new label or button is covered without a change here.
// Labels without text, such as the picture, and hidden controls are left out.
void TestWindow::captionsFit_data()
{
    QTest::addColumn<QString>("name");

    const Moravel form;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool captioned =
            (label && !label->text().isEmpty()) || qobject_cast<const QPushButton*>(control);
        // This form is never shown, so isVisible() would be false for each control; isVisibleTo()
        // works without showing it.
        if (captioned && control->isVisibleTo(&form))
            QTest::newRow(qPrintable(control->objectName())) << control->objectName();
    }
}

// The platform's own font must fit every caption in its fixed box: a line too many is cut off.
void TestWindow::captionsFit()
{
    QFETCH(QString, name);

    ShownForm form;
    QWidget* control = form.control(name);
    QRect room;
    QString text;
    // Measures a caption as it is drawn, with an ampersand that marks a shortcut not counted as a
    // letter.
    int flags = Qt::TextShowMnemonic;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        room = label->contentsRect();
        text = label->text();
        flags |= int(label->alignment()) | Qt::TextWordWrap;
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        // The style decides how much of a button its border takes up, so the room for the text is
        // asked from the style and not from the button's size.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        text = button->text();
    }
    const QFontMetrics metrics = control->fontMetrics();
    // The width is the real one, to wrap as the label does, but the height is as good as
    // unlimited, so the result tells how much is needed. With lines of 13 px and a descent of 3,
    // two lines need 26 - 3 = 23 and pass in a room of 25 px; three need 36 and fail.
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, text);
    // The last line's descent may touch the edge; a line whose letters are cut may not.
    QVERIFY2(needed.width() <= room.width() && needed.height() - metrics.descent() <= room.height(),
             qPrintable(QStringLiteral("%1 needs %2 × %3 px in %4 × %5 (font %6)")
                            .arg(text)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(control->font().toString())));
}

// A static Qt links the native style only when asked to; without it Fusion draws the window.
void TestWindow::nativeStyleOnWindows()
{
    // The name is that of the platform plugin in use, so a run on Windows with another plugin,
    // such as offscreen, is skipped too.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("the native style comes with the windows platform");
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
}

void TestWindow::picture()
{
    ShownForm form;
    auto* image = form.control<QLabel>("Moravel_Img");
    QCOMPARE(image->pixmap().size(), QSize(210, 160));
    QVERIFY(!image->hasScaledContents());
    // The label is 3210 by 2460 twips, or 214 by 164 pixels. A border of 2 pixels on each side
    // leaves just the size of the picture, which is therefore neither scaled nor cut.
    QCOMPARE(image->contentsRect().size(), QSize(210, 160));
}

void TestWindow::icon()
{
    Moravel form;
    // Images of different formats do not compare as equal, so both sides are brought to the same
    // one first.
    const QImage icon = form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    // QIcon does not enlarge a smaller picture, so this size shows that the icon really has 32 by
    // 32 pixels to give.
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon, QImage(":/icon.png").convertToFormat(QImage::Format_RGB32));
}

// Widgets need a QApplication, which this main creates before the first slot runs.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
