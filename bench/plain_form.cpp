// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The yardstick for moravel's start-up: a plain Qt Widgets form with the same controls, places,
// texts, colours and picture, written the obvious way, one control after another, with the
// toolkit's defaults for all else (its font among them). It stops where it holds another number
// of controls than the form's table: a new control is added here too, or the yardstick measures
// less than the program does.
#include "form/layout.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

// The constructor builds everything. Each control gets the window or one of its two frames as
// parent, so Qt deletes it with the form and the raw pointers need no delete.
class PlainForm : public QWidget {
public:
    PlainForm()
    {
        setWindowTitle(QStringLiteral("Moravel!..."));
        setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
        setFixedSize(568, 411);
        // Filled before the first control that copies it: field() and the text box take grey_ as
        // it is at the time of their call. Base is the background of text entries, so the other
        // colours stay the window's own.
        grey_ = palette();
        grey_.setColor(QPalette::Base, QColor(0xE0E0E0));

        auto* frame1 = new QGroupBox(QStringLiteral("Нагрузка"), this);
        frame1->setGeometry(8, 8, 273, 113);
        auto* frame2 = new QGroupBox(this);
        frame2->setGeometry(6, 128, 555, 276);

        auto* text = new QPlainTextEdit(this);
        text->setGeometry(288, 16, 273, 103);
        text->setPalette(grey_);
        // Read-only with click focus: the text can be selected with the mouse, but Tab passes it
        // by.
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::ClickFocus);
        text->setPlainText(QString::fromUtf8(form::kInformation));

        // Places are relative to the frame: (8, 16) here is (16, 24) in the window.
        auto* mains = field(frame1, 8, 16, 57, 19, "220");
        auto* volts = field(frame1, 8, 48, 57, 19, "1");
        auto* current = field(frame1, 8, 80, 57, 19, "100");
        volts->setMaxLength(4);
        current->setMaxLength(4);
        label(frame1, 72, 16, 193, 17, "Напряжение сети (В)");
        label(frame1, 72, 48, 177, 25, "Напряжение питания (В) - Min 3B, Max 130В");
        label(frame1, 72, 80, 193, 25, "Максимальный ток (mА) - Min 100 mA, Max 1000 mA = 1A");

        result(frame2, 16, 17, "Мощность трансформатора (Вт)");
        result(frame2, 40, 17, "Число витков первичной обмотки");
        result(frame2, 64, 17, "Число витков вторичной обмотки");
        // A height of 33 in place of 17 leaves room for a caption that wraps to a second line.
        result(frame2, 96, 33, "Диаметр провода первичной обмотки (мм)");
        result(frame2, 136, 33, "Диаметр провода вторичной обмотки (мм)");
        result(frame2, 176, 17, "S - Площадь сердечника (см.кв)");
        result(frame2, 200, 17, "P - Площадь окна, не менее (см.кв)");

        auto* picture = new QLabel(frame2);
        picture->setGeometry(8, 24, 214, 164);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(2);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(QPixmap(QStringLiteral(":/core.png")));

        hidden(frame2, 21, 96, 21, 129, "Напряжение вторичной обмотки (В)");
        hidden(frame2, 41, 96, 42, 121, "Ток вторичной обмотки (А)");
        hidden(frame2, 64, 88, 64, 129, "Мощность  вторичной обмотки (Вт)");
        hidden(frame2, 88, 96, 88, 129, "Ток первичной обмотки (А)");

        auto* calculate = new QPushButton(QStringLiteral("Расчет"), this);
        calculate->setGeometry(16, 360, 81, 33);
        auto* exit = new QPushButton(QStringLiteral("Выход"), this);
        exit->setGeometry(472, 360, 81, 32);
        connect(exit, &QPushButton::clicked, this, &QWidget::close);

        // Each call puts its second widget right after its first, so the chain grows link by link
        // and the calls must keep this order.
        setTabOrder(volts, current);
        setTabOrder(current, calculate);
        setTabOrder(calculate, exit);
        setTabOrder(exit, mains);
        // Typing at once replaces the preset "1", since it is selected.
        volts->setFocus();
        volts->selectAll();
        // Relies on the fixed size set above, as the window is not shown yet. On a free area of
        // 1920 x 1080 at the origin: (959, 539) - (283, 205) = (676, 334).
        move(screen()->availableGeometry().center() - rect().center());
    }

private:
    QLineEdit* field(QWidget* parent, int x, int y, int w, int h, const char* text)
    {
        auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
        edit->setGeometry(x, y, w, h);
        edit->setPalette(grey_);
        return edit;
    }

    void label(QWidget* parent, int x, int y, int w, int h, const char* caption)
    {
        auto* text = new QLabel(QString::fromUtf8(caption), parent);
        text->setGeometry(x, y, w, h);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // One output row: the box at x 232 and its caption at x 320 share the same top, and `h` is the
    // caption's height only.
    void result(QWidget* frame, int y, int h, const char* caption)
    {
        QLineEdit* edit = field(frame, 232, y, 81, 19, "");
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        label(frame, 320, y, 225, h, caption);
    }

    // Builds a box and caption that stay out of sight but still cost their creation and still
    // count in main's check, two for each call.
    void hidden(QWidget* frame, int y, int labelX, int labelY, int labelW, const char* caption)
    {
        auto* edit = new QLineEdit(frame);
        edit->setGeometry(8, y, 81, 19);
        // An explicit hide() lasts: showing the form later shows only those children that were not
        // hidden this way.
        edit->hide();
        auto* text = new QLabel(QString::fromUtf8(caption), frame);
        text->setGeometry(labelX, labelY, labelW, 17);
        text->hide();
    }

    QPalette grey_;
};

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before any widget, and, declared first, is destroyed after the form.
    QApplication application(argc, argv);
    PlainForm form;
    // The window's controls and those of its frames; the widgets inside a control are its own.
    const auto held = [](const QWidget* parent) {
        return parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size();
    };
    // The window holds 5 (two frames, the text box, two buttons); the frames add 6 and 23, which
    // makes 34.
    qsizetype controls = held(&form);
    for (const QGroupBox* frame : form.findChildren<QGroupBox*>())
        controls += held(frame);
    // Compared before show(), so a mismatch ends with a failure code and no window appears to be
    // timed.
    if (controls != static_cast<qsizetype>(form::Layout().size())) {
        std::fprintf(stderr, "plain_form: %lld controls, the form's table %zu\n",
                     static_cast<long long>(controls), form::Layout().size());
        return EXIT_FAILURE;
    }
    form.show();
    return QApplication::exec();
}
