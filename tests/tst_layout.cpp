// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The window's size, controls, captions, frames and accessible names, as laid out.
#include "form/layout.h"
#include "tests/form_driver.h"
#include "ui/build_controls.h"
#include "ui/moravel.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using testing::FormDriver;

namespace {

// Fifteen twips make a pixel, and adding 7 rounds to the nearest: 285 twips are 292 / 15 = 19
// pixels, 1548 are 1555 / 15 = 103. This holds for values from zero up, since integer division
// cuts towards zero.
int pixels(int twips) { return (twips + 7) / 15; }

// Where each control's parent stands in the client area, in twips.
QPoint parentOffset(const QString& parent)
{
    // These are the left and top of the two frames as recorded in kRecorded, so moving a frame
    // means changing both places. For any other parent the control stands directly in the window
    // and needs no offset.
    if (parent == "Frame1")
        return {120, 120};
    if (parent == "Frame2")
        return {90, 1920};
    return {0, 0};
}

// Each control as laid out, written out here rather than read from the form's table: a wrong
// edit of the table shows as a difference from this record.
struct Recorded {
    // The object name finds the control and also names its test row, so it has to be unique.
    const char* name;
    // Compared with the name the meta-object reports, so a subclass that has its own Q_OBJECT
    // would show under its own name and fail.
    const char* className;
    const char* parent;
    // Left, top, width and height, measured from the parent and not from the window.
    QRect twips;
    // In UTF-8: a title, a label's or button's text, or what an input field holds at the start,
    // such as "220".
    const char* caption;
    bool shown;
    // Compared for text fields only; for the other kinds it stays false.
    bool readOnly;
    int focus; // Qt::FocusPolicy
};
// StrongFocus takes the focus by Tab and by click, ClickFocus by click alone. The read-only fields
// have the latter, so they can be clicked and copied from without being stops on the Tab key's
// way.
constexpr int kTab = Qt::StrongFocus, kClick = Qt::ClickFocus, kNone = Qt::NoFocus;
// clang-format off
const Recorded kRecorded[] = {
    {"Inform_Txt", "QPlainTextEdit", "Moravel", {4320, 240, 4095, 1548}, "", true, true, kClick},
    {"Command2", "QPushButton", "Moravel", {240, 5400, 1215, 495}, "Расчет", true, false, kTab},
    {"Command1", "QPushButton", "Moravel", {7080, 5400, 1215, 480}, "Выход", true, false, kTab},
    {"Frame1", "QGroupBox", "Moravel", {120, 120, 4095, 1695}, "Нагрузка", true, false, kNone},
    {"Frame2", "QGroupBox", "Moravel", {90, 1920, 8325, 4140}, "", true, false, kNone},
    {"U_i_Disp", "QLineEdit", "Frame1", {120, 240, 855, 285}, "220", true, false, kTab},
    {"U_Nagr_Disp1", "QLineEdit", "Frame1", {120, 720, 855, 285}, "1", true, false, kTab},
    {"I_Nagr_Disp1", "QLineEdit", "Frame1", {120, 1200, 855, 285}, "100", true, false, kTab},
    {"Label8", "QLabel", "Frame1", {1080, 240, 2895, 255}, "Напряжение сети (В)", true, false, kNone},
    {"Label2", "QLabel", "Frame1", {1080, 720, 2655, 375},
     "Напряжение питания (В) - Min 3B, Max 130В", true, false, kNone},
    {"Label3", "QLabel", "Frame1", {1080, 1200, 2895, 375},
     "Максимальный ток (mА) - Min 100 mA, Max 1000 mA = 1A", true, false, kNone},
    {"P_Trans_Disp", "QLineEdit", "Frame2", {3480, 240, 1215, 285}, "", true, true, kClick},
    {"W_i_Disp", "QLineEdit", "Frame2", {3480, 600, 1215, 285}, "", true, true, kClick},
    {"W_ii_Disp1", "QLineEdit", "Frame2", {3480, 960, 1215, 285}, "", true, true, kClick},
    {"D_i_Disp", "QLineEdit", "Frame2", {3480, 1440, 1215, 285}, "", true, true, kClick},
    {"D_ii_Disp1", "QLineEdit", "Frame2", {3480, 2040, 1215, 285}, "", true, true, kClick},
    {"S_Serd_Disp", "QLineEdit", "Frame2", {3480, 2640, 1215, 285}, "", true, true, kClick},
    {"S_Wind_Disp", "QLineEdit", "Frame2", {3480, 3000, 1215, 285}, "", true, true, kClick},
    {"Label11", "QLabel", "Frame2", {4800, 240, 3375, 255}, "Мощность трансформатора (Вт)", true, false, kNone},
    {"Label14", "QLabel", "Frame2", {4800, 600, 3375, 255}, "Число витков первичной обмотки", true, false, kNone},
    {"Label15", "QLabel", "Frame2", {4800, 960, 3375, 255}, "Число витков вторичной обмотки", true, false, kNone},
    {"Label16", "QLabel", "Frame2", {4800, 1440, 3375, 495}, "Диаметр провода первичной обмотки (мм)", true, false, kNone},
    {"Label17", "QLabel", "Frame2", {4800, 2040, 3375, 495}, "Диаметр провода вторичной обмотки (мм)", true, false, kNone},
    {"Label13", "QLabel", "Frame2", {4800, 2640, 3375, 255}, "S - Площадь сердечника (см.кв)", true, false, kNone},
    {"Label18", "QLabel", "Frame2", {4800, 3000, 3375, 255}, "P - Площадь окна, не менее (см.кв)", true, false, kNone},
    {"Moravel_Img", "QLabel", "Frame2", {120, 360, 3210, 2460}, "", true, false, kNone},
    {"U_ii_Disp1", "QLineEdit", "Frame2", {120, 315, 1215, 285}, "", false, true, kClick},
    {"I_ii1_Disp", "QLineEdit", "Frame2", {120, 615, 1215, 285}, "", false, true, kClick},
    {"P_ii1_Disp", "QLineEdit", "Frame2", {120, 960, 1215, 285}, "", false, true, kClick},
    {"I_i_Disp", "QLineEdit", "Frame2", {120, 1320, 1215, 285}, "", false, true, kClick},
    {"Label4", "QLabel", "Frame2", {1440, 315, 1935, 255}, "Напряжение вторичной обмотки (В)", false, false, kNone},
    {"Label9", "QLabel", "Frame2", {1440, 630, 1815, 255}, "Ток вторичной обмотки (А)", false, false, kNone},
    {"Label10", "QLabel", "Frame2", {1320, 960, 1935, 255}, "Мощность  вторичной обмотки (Вт)", false, false, kNone},
    {"Label12", "QLabel", "Frame2", {1440, 1320, 1932, 252}, "Ток первичной обмотки (А)", false, false, kNone},
};
// clang-format on

const QStringList kHidden = {"U_ii_Disp1", "I_ii1_Disp", "P_ii1_Disp", "I_i_Disp",
                             "Label4",     "Label9",     "Label10",    "Label12"};

// Where a frame's border runs along one line of pixels drawn by the frame alone: the first run
// of pixels, from `from` on by `step`, that differ from the window's colour.
struct Band {
    // Stays -1 when the line meets no border at all, which the caller checks before it uses the
    // numbers.
    int first = -1;
    // The end of the run farthest from where the scan began. Scanning from the right or bottom
    // edge inwards makes `last` smaller than `first`, yet `first` is still the outer side of the
    // border and `last` the inner one.
    int last = -1;
};

// The step goes along one axis, and the positions returned are on that axis. With window colour at
// 0, ink at 1 and 2 and window colour at 3, the result is first 1, last 2, and the scan stops at
// 3, before it can reach any ink farther in.
Band borderAlong(const QImage& image, QColor window, QPoint from, QPoint step)
{
    Band band;
    for (QPoint p = from; image.rect().contains(p); p += step) {
        const bool ink = image.pixelColor(p) != window;
        const int at = step.x() != 0 ? p.x() : p.y();
        if (ink && band.first < 0)
            band.first = at;
        if (ink)
            band.last = at;
        else if (band.first >= 0)
            break;
    }
    return band;
}

} // namespace

// Qt Test calls a slot's _data function first, then the slot once for each row. Tests that look at
// the window build their own, so a calculation in one leaves no texts behind for the next.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void nothingUnrecorded();
    void latinLetters_data();
    void latinLetters();
    void buddiesAndAccessibleNames();
    void accessible_data();
    void accessible();
    void hiddenStayHidden();
    void informationWrapsAndScrolls();
    void frameBorders_data();
    void frameBorders();
    void unbuildableRows_data();
    void unbuildableRows();
};

void TestLayout::window()
{
    FormDriver shown;
    QVERIFY(shown.show());
    const Moravel& form = shown.form;
    COMPARE_TEXTS(form.windowTitle(), "Moravel!...");
    // Frame2 ends at pixel 6 + 555 = 561 across and 128 + 276 = 404 down, so this size leaves 7
    // pixels beyond it on both sides.
    QCOMPARE(form.size(), QSize(568, 411));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(shown.focused(), "U_Nagr_Disp1");
}

void TestLayout::controls_data()
{
    // The columns have to come in the order the values are streamed below, and with the types that
    // QFETCH names in controls().
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("focus"); // Qt::FocusPolicy

    for (const Recorded& r : kRecorded) {
        QTest::newRow(r.name) << QString(r.name) << QString(r.className) << QString(r.parent) << r.twips
                              << QString::fromUtf8(r.caption) << r.shown << r.readOnly << r.focus;
    }
}

// The window holds the recorded controls and no other.
void TestLayout::nothingUnrecorded()
{
    Moravel form;
    QStringList named, recorded;
    // The search goes through all depths, so controls inside the frames are found too. The window
    // itself is not among its own children, which is why "Moravel" has no row.
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        // Qt names the parts it makes inside a control itself.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            named << widget->objectName();
    }
    for (const Recorded& r : kRecorded)
        recorded << r.name;
    // Children come in the order they were made, the record in its own; sorting makes them
    // comparable. Names are not merged, so a control created twice also shows.
    named.sort();
    recorded.sort();
    QCOMPARE(named.join(' '), recorded.join(' '));
}

void TestLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(bool, shown);
    QFETCH(bool, readOnly);
    QFETCH(int, focus);

    FormDriver form;
    QVERIFY(form.show());
    // A second control of the same name would leave it open which one the checks below look at.
    QCOMPARE(form.form.findChildren<QWidget*>(name).size(), 1);
    QWidget* control = form.control(name);
    QCOMPARE(control->metaObject()->className(), className);
    QCOMPARE(control->parentWidget()->objectName(), parent);

    // Each of the four numbers is rounded by itself. Rounding the right and bottom edges instead
    // could give a width or height one pixel off.
    const QRect expected(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height()));
    QCOMPARE(control->geometry(), expected);
    const QPoint offset = parentOffset(parent);
    // The offset is added in twips and rounded once, while a control inside a frame has its own
    // place and the frame's rounded apart. With 8 and 8 twips that is 1 + 1 = 2 pixels against 16
    // twips = 1 pixel, hence the tolerance of one pixel, counted over both axes together.
    const QPoint inClientArea(pixels(twips.x() + offset.x()), pixels(twips.y() + offset.y()));
    QVERIFY((control->mapTo(&form.form, QPoint()) - inClientArea).manhattanLength() <= 1);

    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        text = edit->text();
        QCOMPARE(edit->isReadOnly(), readOnly);
        // alignment() also holds the vertical flags, so they are masked off before comparing.
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
        // Labels with a caption wrap, as some captions need more than one line. The picture's
        // label has none and is exempt.
        QVERIFY(label->wordWrap() || caption.isEmpty());
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        text = box->title();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        text = button->text();
        // A default or auto-default button is pressed by Enter in a dialog; these must wait for a
        // click or their own key press.
        QVERIFY(!button->isDefault() && !button->autoDefault());
    } else if (auto* info = qobject_cast<QPlainTextEdit*>(control)) {
        // The information text itself is not compared: `text` stays empty here and matches the
        // empty caption in the record.
        QCOMPARE(info->isReadOnly(), readOnly);
    }
    COMPARE_TEXTS(text, caption);
    QCOMPARE(control->isVisibleTo(&form.form), shown);
    QCOMPARE(int(control->focusPolicy()), focus);
}

void TestLayout::latinLetters_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    // The Latin letters expected, in the order they stand in the caption. Some look just like
    // Cyrillic ones: in Label2 the B after 3 is Latin and belongs in "MinBMax", while the В after
    // 130 is Cyrillic and does not.
    QTest::addColumn<QString>("latin"); // every other letter is Cyrillic

    QTest::newRow("Label2") << "Label2" << "MinBMax";
    QTest::newRow("Label3") << "Label3" << "mMinmAMaxmAA";
    QTest::newRow("Label13") << "Label13" << "S";
    QTest::newRow("Label18") << "Label18" << "P";
    for (const char* name : {"Label8", "Label11", "Label14", "Label15", "Label16", "Label17", "Label4",
                             "Label9", "Label10", "Label12"})
        QTest::newRow(name) << name << "";
    // clang-format on
}

void TestLayout::latinLetters()
{
    QFETCH(QString, name);
    QFETCH(QString, latin);

    Moravel form;
    QString seen;
    // Digits, spaces and punctuation are passed over. A letter below 0x80 is collected as Latin,
    // and any other has to be Cyrillic, so an accented Latin letter fails at once.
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

void TestLayout::buddiesAndAccessibleNames()
{
    Moravel form;
    const QList<std::pair<const char*, const char*>> pairs = {
        {"Label8", "U_i_Disp"},      {"Label2", "U_Nagr_Disp1"}, {"Label3", "I_Nagr_Disp1"},
        {"Label11", "P_Trans_Disp"}, {"Label14", "W_i_Disp"},    {"Label15", "W_ii_Disp1"},
        {"Label16", "D_i_Disp"},     {"Label17", "D_ii_Disp1"},  {"Label13", "S_Serd_Disp"},
        {"Label18", "S_Wind_Disp"},  {"Label4", "U_ii_Disp1"},   {"Label9", "I_ii1_Disp"},
        {"Label10", "P_ii1_Disp"},   {"Label12", "I_i_Disp"},
    };
    // The hidden labels and fields are paired as well. The buddy link and the accessible name are
    // checked separately, since one can be right while the other is not.
    for (const auto& [labelName, fieldName] : pairs) {
        auto* label = form.findChild<QLabel*>(labelName);
        QWidget* field = form.findChild<QWidget*>(fieldName);
        QCOMPARE(label->buddy(), field);
        COMPARE_TEXTS(field->accessibleName(), label->text());
    }
    // The loop compares two texts of the same window, which would agree even if both were empty or
    // wrong. This compares one of them with a text written out here.
    COMPARE_TEXTS(form.findChild<QWidget*>("U_i_Disp")->accessibleName(),
                  QString::fromUtf8("Напряжение сети (В)"));
}

void TestLayout::accessible_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role"); // QAccessible::Role
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("shown");

    // Builds a row named after its control. The role goes in as an int, matching the column and
    // the QFETCH in accessible().
    const auto row = [](const char* control, QAccessible::Role role, const char* name, const char* description,
                        bool shown) {
        QTest::newRow(control) << QString(control) << int(role) << QString::fromUtf8(name)
                               << QString::fromUtf8(description) << shown;
    };
    row("Moravel_Img", QAccessible::Graphic, "Рисунок Ш-образного сердечника трансформатора",
        "S отмечает площадь сечения среднего стержня сердечника, P - площадь окна между стержнями", true);
    row("Inform_Txt", QAccessible::EditableText, "Пояснения к расчету", "", true);
    row("U_Nagr_Disp1", QAccessible::EditableText, "Напряжение питания (В) - Min 3B, Max 130В", "", true);
    row("S_Wind_Disp", QAccessible::EditableText, "P - Площадь окна, не менее (см.кв)", "", true);
    row("Command2", QAccessible::Button, "Расчет", "", true);
    row("U_ii_Disp1", QAccessible::EditableText, "Напряжение вторичной обмотки (В)", "", false);
    row("I_ii1_Disp", QAccessible::EditableText, "Ток вторичной обмотки (А)", "", false);
    // The two spaces after the first word are part of the caption of Label10, from which this name
    // is taken, and have to stay.
    row("P_ii1_Disp", QAccessible::EditableText, "Мощность  вторичной обмотки (Вт)", "", false);
    row("I_i_Disp", QAccessible::EditableText, "Ток первичной обмотки (А)", "", false);
    row("Label4", QAccessible::StaticText, "Напряжение вторичной обмотки (В)", "", false);
    row("Label12", QAccessible::StaticText, "Ток первичной обмотки (А)", "", false);
    // clang-format on
}

void TestLayout::accessible()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, shown);

    FormDriver form;
    QVERIFY(form.show());
    form.calculate("24", "500"); // the hidden fields hold texts and still stay hidden
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form.control(control));
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    COMPARE_TEXTS(face->text(QAccessible::Name), name);
    COMPARE_TEXTS(face->text(QAccessible::Description), description);
    QCOMPARE(face->state().invisible, !shown);
}

void TestLayout::hiddenStayHidden()
{
    FormDriver form;
    QVERIFY(form.show());
    form.calculate("24", "500");
    // Shows that the calculation did fill a hidden field. Without this the loop could pass merely
    // because nothing had been calculated.
    QVERIFY(!form.control<QLineEdit>("U_ii_Disp1")->text().isEmpty());
    for (const QString& name : kHidden)
        QVERIFY2(!form.control(name)->isVisible(), qPrintable(name));
}

void TestLayout::informationWrapsAndScrolls()
{
    FormDriver form;
    QVERIFY(form.show());
    auto* info = form.control<QPlainTextEdit>("Inform_Txt");
    QCOMPARE(info->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(info->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(info->wordWrapMode(), QTextOption::WordWrap);
    // Tab moves the focus on from the field instead of being handled as a character of the text.
    QVERIFY(info->tabChangesFocus());
    // A maximum above zero means the text is taller than the field and can be scrolled. The number
    // depends on the laid-out size, so the window is shown first.
    QVERIFY(info->verticalScrollBar()->maximum() > 0);
    QCOMPARE(info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Turning the bar off hides it but would still allow lines wider than the field. A maximum of
    // zero shows that wrapping leaves none.
    QCOMPARE(info->horizontalScrollBar()->maximum(), 0);
}

void TestLayout::frameBorders_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("captioned");

    QTest::newRow("Frame1") << "Frame1" << true;
    QTest::newRow("Frame2") << "Frame2" << false;
    // clang-format on
}

void TestLayout::frameBorders()
{
    QFETCH(QString, name);
    QFETCH(bool, captioned);

    FormDriver form;
    QVERIFY(form.show());
    auto* frame = form.control<QGroupBox>(name);
    // The frame as it draws itself, without the controls it holds.
    QImage image(frame->size(), QImage::Format_RGB32);
    // Drawing the window background without the DrawChildren flag leaves the controls out. The
    // background also fills the image, whose pixels are undefined until something is painted.
    frame->render(&image, {}, {}, QWidget::DrawWindowBackground);
    const QColor window = frame->palette().color(QPalette::Window);
    const int w = image.width(), h = image.height();

    // Scanned where no caption stands: the right-hand quarter and the middle height.
    const Band top = borderAlong(image, window, {w * 3 / 4, 0}, {0, 1});
    // The bottom and right borders are scanned from the outer edge inwards, so for every side
    // `last` is the pixel next to the frame's inside.
    const Band bottom = borderAlong(image, window, {w * 3 / 4, h - 1}, {0, -1});
    const Band left = borderAlong(image, window, {0, h / 2}, {1, 0});
    const Band right = borderAlong(image, window, {w - 1, h / 2}, {-1, 0});
    QVERIFY(top.first >= 0 && bottom.first >= 0 && left.first >= 0 && right.first >= 0);
    // Both corners belong to the rectangle, hence the one pixel added or taken off. With a left
    // border ending at 1 and a right one ending at 270, the inside runs from 2 to 269, and a
    // control touching a border line is refused.
    const QRect inside(QPoint(left.last + 1, top.last + 1), QPoint(right.last - 1, bottom.last - 1));
    for (const QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible())
            QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
    }

    // Along the top border: a gap where the caption stands in the line, or none at all.
    const QColor line = image.pixelColor(w * 3 / 4, top.first);
    // Runs of columns where the line is interrupted, with both ends included: columns 10, 11, 12
    // and 20 give (10, 12) and (20, 20). Pixels of the caption's letters count as part of the gap
    // where their colour differs from the line's.
    QList<std::pair<int, int>> gaps;
    for (int x = left.last + 1; x < right.last; ++x) {
        if (image.pixelColor(x, top.first) == line)
            continue;
        if (gaps.isEmpty() || gaps.last().second != x - 1)
            gaps.append({x, x});
        else
            gaps.last().second = x;
    }
    QCOMPARE(gaps.size(), captioned ? 1 : 0);
    if (!captioned)
        return;
    // Within the gap's columns, ink has to appear both above the border's first row and below its
    // last one. For a line on rows 7 and 8, ink on row 4 sets `above` and ink on row 12 sets
    // `below`. Stopping at half the height keeps the bottom border from counting as caption.
    bool above = false, below = false;
    for (int x = gaps[0].first; x <= gaps[0].second; ++x) {
        for (int y = 0; y < h / 2; ++y) {
            if (image.pixelColor(x, y) != window) {
                above = above || y < top.first;
                below = below || y > top.last;
            }
        }
    }
    QVERIFY2(above && below, "the caption straddles the top border line");
}

void TestLayout::unbuildableRows_data()
{
    QTest::addColumn<QList<form::ControlRecord>>("records");
    QTest::addColumn<QStringList>("unbuildable");

    const QList<form::ControlRecord> table(form::Layout().begin(), form::Layout().end());
    // The real table has to come through without a single complaint, so a rule that is too strict
    // shows here.
    QTest::newRow("the form's table") << table << QStringList{};
    // A multi-line field that breaks no rule. The rows below copy it and change what their own
    // rule is about, so the one expected line can be traced to that change.
    const form::ControlRecord notes{.name = "Notes",
                                    .kind = form::Kind::TextField,
                                    .parent = "Moravel",
                                    .left = 0,
                                    .top = 0,
                                    .width = 600,
                                    .height = 600,
                                    .readOnly = true,
                                    .multiLine = true};
    // The record goes in after the first one of the form's table, and just one line is expected,
    // "Notes: " and the reason. The first record must therefore draw no complaint, and the reason
    // has to match word for word.
    const auto row = [&](const char* name, form::ControlRecord record, const char* why) {
        QTest::newRow(name) << QList<form::ControlRecord>{table.first(), record}
                            << QStringList{QString("%1: %2").arg(record.name, why)};
    };
    form::ControlRecord limited = notes;
    limited.maxLength = 4;
    row("a limited multi-line field", limited, "a multi-line field takes no character limit");
    form::ControlRecord editable = notes;
    editable.readOnly = false;
    row("a multi-line field to type into", editable,
        "a multi-line field is read-only: its changes would reach no reaction");
    // The read-only and multi-line flags are kept from the copy: on a label they are what is
    // refused.
    form::ControlRecord label = notes;
    label.kind = form::Kind::Label;
    row("a multi-line read-only label", label, "only a text field is multi-line, read-only or limited");
    form::ControlRecord button = notes;
    button.kind = form::Kind::Button;
    // Both flags are cleared because they would be refused on a button too, and the row is meant
    // to show the caption rule alone.
    button.readOnly = button.multiLine = false;
    button.buddy = "U_i_Disp";
    row("a button that captions a field", button, "only a label captions a field");
    form::ControlRecord unknown = notes;
    // The cast makes a value that names no kind, which the compiler accepts and the check has to
    // catch at run time.
    unknown.kind = static_cast<form::Kind>(99);
    row("a kind with no widget", unknown, "the window has no widget for its kind");
}

// What the window would build wrongly or leave unwired is named, row by row, before it builds.
void TestLayout::unbuildableRows()
{
    QFETCH(QList<form::ControlRecord>, records);
    QFETCH(QStringList, unbuildable);

    QStringList named;
    // The span owns nothing and points into `records`, which lives until the end of the test. No
    // window is built here: the rows are judged from the table alone.
    for (const std::string& line :
         ui::Unbuildable(std::span<const form::ControlRecord>(records.begin(), records.end())))
        named << QString::fromStdString(line);
    // Joined, so that a failure shows the lines rather than the lists' sizes.
    QCOMPARE(named.join('\n'), unbuildable.join('\n'));
}

// The test class is declared in this source file, so the code moc generates for it is included
// after it, at the end.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
