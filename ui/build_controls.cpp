// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "ui/build_controls.h"

#include "platform/character_limit.h"
#include "ui/frame_style.h"
#include "ui/pictures.h"
#include "ui/sharp_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <vector>

namespace ui {
namespace {

using form::ControlRecord;
using form::Kind;

// Selected text on a fixed field colour: white on a blue that the field's grey sets off.
constexpr QRgb kSelection = 0x15539E;
constexpr QRgb kSelectedText = 0xFFFFFF;

// QColor::fromRgb ignores the top byte and makes the colour opaque, so a plain 0xRRGGBB number is
// enough.
QColor toQColor(form::Colour colour) { return QColor::fromRgb(static_cast<QRgb>(colour)); }

// A field with a colour of its own keeps text, caret and selection readable on it whatever
// colours the desktop's theme gives the rest of the window.
void applyColours(QWidget& widget, const ControlRecord& record)
{
    // A widget that gets no palette of its own goes on following the theme.
    if (!record.backColor && !record.foreColor)
        return;
    QPalette palette = widget.palette();
    if (record.backColor) {
        const QColor back = toQColor(*record.backColor);
        palette.setColor(QPalette::Base, back);
        // Black or white is picked by the field's lightness: 0xC0C0C0 gives 192/255, about 0.75,
        // and so black text; a dark blue such as 0x000080 gives about 0.25 and so white.
        palette.setColor(QPalette::Text, back.lightnessF() < 0.5 ? Qt::white : Qt::black);
        palette.setColor(QPalette::Highlight, QColor::fromRgb(kSelection));
        palette.setColor(QPalette::HighlightedText, QColor::fromRgb(kSelectedText));
    }
    // Comes after the background's block, so that a text colour named by the record wins over the
    // black or white picked there.
    if (record.foreColor)
        palette.setColor(QPalette::Text, toQColor(*record.foreColor));
    widget.setPalette(palette);
}

// A null text leaves the widget's own setting alone. For a field with a caption label,
// BuildControls later puts the label's text in place of the name set here.
void applyAccessibleTexts(QWidget& widget, const ControlRecord& record)
{
    if (record.accessibleName)
        widget.setAccessibleName(QString::fromUtf8(record.accessibleName));
    if (record.accessibleDescription)
        widget.setAccessibleDescription(QString::fromUtf8(record.accessibleDescription));
}

QWidget* makeTextField(const ControlRecord& record, QWidget* parent)
{
    if (record.multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        // setReadOnly resets the interaction flags, so it has to come before they are set below.
        // Those flags leave out editing whatever readOnly says, which is why unbuildable() turns
        // down a multi-line row that is not read-only.
        edit->setReadOnly(record.readOnly);
        // Read-only still lets the user place the caret, select and copy.
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        edit->setWordWrapMode(QTextOption::WordWrap);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        edit->setPlainText(QString::fromUtf8(record.caption));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(record.readOnly);
    // Zero means no limit. QLineEdit's own default is 32767 characters, so the maximum is raised
    // explicitly, and before the text is set, or a longer text would be cut.
    if (record.maxLength > 0)
        platform::LimitCharacters(*edit, record.maxLength);
    else
        edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(QString::fromUtf8(record.caption));
    return edit;
}

QWidget* makeLabel(const ControlRecord& record, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(record.caption), parent);
    // The default format guesses, and would render a caption that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* makeButton(const ControlRecord& record, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(record.caption), parent);
    // Neither button answers Enter or Esc.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QWidget* makeImage(QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image->setLineWidth(2);
    image->setAlignment(Qt::AlignCenter);
    image->setScaledContents(false);
    // The pointer need not be kept: SharpPicture makes the label its QObject parent and is deleted
    // with it.
    new SharpPicture(*image, LoadPicture(QStringLiteral(":/core.png")));
    return image;
}

QWidget* makeFrame(const ControlRecord& record, QWidget* parent)
{
    auto* frame = new QGroupBox(QString::fromUtf8(record.caption), parent);
    auto* style = new FrameStyle;
    style->setParent(frame); // deleted with the frame, once the frame is done with it
    frame->setStyle(style);
    return frame;
}

// Nothing for a kind without a widget.
QWidget* makeControl(const ControlRecord& record, QWidget* parent)
{
    // Without a default case, a compiler that checks enum switches can point out a Kind added
    // without a widget.
    switch (record.kind) {
    case Kind::TextField: return makeTextField(record, parent);
    case Kind::Label: return makeLabel(record, parent);
    case Kind::Frame: return makeFrame(record, parent);
    case Kind::Button: return makeButton(record, parent);
    case Kind::Image: return makeImage(parent);
    }
    return nullptr;
}

// Why the window cannot build or wire the row as it says; empty where it can.
std::string unbuildable(const ControlRecord& record)
{
    switch (record.kind) {
    case Kind::TextField:
        // makeTextField does not read maxLength on its multi-line path, so the limit would be
        // dropped without a word.
        if (record.multiLine && record.maxLength > 0)
            return "a multi-line field takes no character limit";
        if (record.multiLine && !record.readOnly)
            return "a multi-line field is read-only: its changes would reach no reaction";
        break;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Button:
    case Kind::Image:
        if (record.multiLine || record.readOnly || record.maxLength > 0)
            return "only a text field is multi-line, read-only or limited";
        break;
    default: return "the window has no widget for its kind";
    }
    if (record.buddy && record.kind != Kind::Label)
        return "only a label captions a field";
    return {};
}

Qt::FocusPolicy focusPolicy(const ControlRecord& record)
{
    // StrongFocus takes the focus by Tab and by click.
    if (record.tabStop)
        return Qt::StrongFocus;
    // Result fields and the information text take the focus only when clicked.
    return record.kind == Kind::TextField ? Qt::ClickFocus : Qt::NoFocus;
}

QWidget* parentOf(QWidget& form, const ControlRecord& record)
{
    // The form must have its object name before BuildControls runs, since top-level rows find it
    // by that name.
    if (form.objectName() == QLatin1String(record.parent))
        return &form;
    // Only direct children are searched, so a frame that holds controls must itself stand directly
    // on the form.
    QWidget* parent = form.findChild<QWidget*>(QLatin1String(record.parent), Qt::FindDirectChildrenOnly);
    // Only controls made already can be found: a frame must come before what it holds.
    Q_ASSERT_X(parent, record.name, "the parent is not among the controls made before it");
    return parent;
}

void setTabOrder(QWidget& form, std::span<const ControlRecord> records)
{
    std::vector<const ControlRecord*> focusable;
    for (const ControlRecord& record : records) {
        if (focusPolicy(record) != Qt::NoFocus)
            focusable.push_back(&record);
    }
    // std::sort keeps no order among equal elements, so two focusable rows with the same tabIndex
    // may come out either way round.
    std::sort(focusable.begin(), focusable.end(),
              [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    // Links each neighbouring pair: tab indexes 3, 1, 2 are sorted to 1, 2, 3 and give the calls
    // (1, 2) and (2, 3). With fewer than two controls nothing is called.
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(form.findChild<QWidget*>(QLatin1String(focusable[i - 1]->name)),
                             form.findChild<QWidget*>(QLatin1String(focusable[i]->name)));
    }
}

} // namespace

std::vector<std::string> Unbuildable(std::span<const ControlRecord> records)
{
    std::vector<std::string> rows;
    for (const ControlRecord& record : records) {
        // One reason a row, the first that unbuildable() meets; a row with two faults shows the
        // second once the first is mended.
        if (std::string why = unbuildable(record); !why.empty())
            rows.push_back(std::string(record.name) + ": " + why);
    }
    return rows;
}

// Works in two passes, because a label may come before the field it captions: the first makes and
// names every widget, the second links them by name. Qt's parent-child tree owns the widgets.
void BuildControls(QWidget& form, std::span<const ControlRecord> records)
{
    for (const ControlRecord& record : records) {
        QWidget* widget = makeControl(record, parentOf(form, record));
        // The name must be set before the next row, whose parentOf() may look for it.
        widget->setObjectName(QLatin1String(record.name));
        // Positions count from the parent's corner, so those of a control in a frame are relative
        // to the frame.
        widget->setGeometry(form::Pixels(record.left), form::Pixels(record.top), form::Pixels(record.width),
                            form::Pixels(record.height));
        // Replaces the default policy of the widget's class; a QPushButton, for one, would
        // otherwise take the focus when clicked.
        widget->setFocusPolicy(focusPolicy(record));
        applyColours(*widget, record);
        applyAccessibleTexts(*widget, record);
        widget->setVisible(record.shown);
    }
    for (const ControlRecord& record : records) {
        // The buttons stand in front of Frame2, over its lower part.
        if (record.kind == Kind::Button)
            form.findChild<QWidget*>(QLatin1String(record.name))->raise();
        if (!record.buddy)
            continue;
        auto* label = form.findChild<QLabel*>(QLatin1String(record.name));
        QWidget* field = form.findChild<QWidget*>(QLatin1String(record.buddy));
        label->setBuddy(field);
        // Assistive tools then announce the field by its visible caption, even where its record
        // gave another name.
        field->setAccessibleName(label->text());
    }
    // Runs last, as it needs every widget findable by name and its focus policy already set.
    setTabOrder(form, records);
}

} // namespace ui
