// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "tests/form_driver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <cmath>
#include <map>

using testing::FormDriver;

namespace {

// WCAG relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Palettes as desktops hand them to the program: Qt's own; dark ones, GTK's Adwaita dark and
// qt6ct's "darker"; and two that select with black text, macOS's light one on a pale blue and the
// high-contrast black theme of Windows on cyan.
struct Scheme {
    const char* name;
    QRgb window, windowText, button, buttonText, base, text, highlight, highlightedText;
};
constexpr Scheme kSchemes[] = {
    {"Adwaita dark", 0x353535, 0xEEEEEC, 0x353535, 0xEEEEEC, 0x2D2D2D, 0xEEEEEC, 0x15539E, 0xFFFFFF},
    {"darker", 0x222020, 0xFFFFFF, 0x424245, 0xFFFFFF, 0x3D3D3D, 0xFFFFFF, 0x12608A, 0xF9F9F9},
    {"macOS light", 0xECECEC, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xB3D7FF, 0x000000},
    {"high contrast black", 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x1AEBFF, 0x000000},
};

QPalette palette(const QString& name)
{
    for (const Scheme& scheme : kSchemes) {
        if (name != QLatin1String(scheme.name))
            continue;
        QPalette chosen(QColor(scheme.button), QColor(scheme.window));
        chosen.setColor(QPalette::WindowText, QColor(scheme.windowText));
        chosen.setColor(QPalette::ButtonText, QColor(scheme.buttonText));
        chosen.setColor(QPalette::Base, QColor(scheme.base));
        chosen.setColor(QPalette::Text, QColor(scheme.text));
        chosen.setColor(QPalette::Highlight, QColor(scheme.highlight));
        chosen.setColor(QPalette::HighlightedText, QColor(scheme.highlightedText));
        return chosen;
    }
    return QApplication::style()->standardPalette();
}

// The colour most pixels of `image` have: what lies behind its text.
QColor background(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

// The strongest contrast any pixel of `image` has with `behind`: that of the text's core.
double strongestContrast(const QImage& image, const QColor& behind)
{
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrast(QColor(image.pixel(x, y)), behind));
    return best;
}

// Texts whose colours, as the widgets' palettes give them, contrast too little with what lies
// behind them; selected text on its highlight too, and the highlight against the field.
QStringList paletteFaults(const QWidget& form)
{
    QStringList faults;
    const auto check = [&faults](const QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole behind,
                                 double least, const char* what) {
        const double ratio = contrast(widget->palette().color(text), widget->palette().color(behind));
        if (ratio < least)
            faults << QString("%1 %2: %3:1").arg(widget->objectName(), what).arg(ratio, 0, 'f', 2);
    };
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty())
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* frame = qobject_cast<const QGroupBox*>(widget);
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)) {
            check(widget, QPalette::Text, QPalette::Base, 4.5, "text");
            check(widget, QPalette::HighlightedText, QPalette::Highlight, 4.5, "selected text");
            check(widget, QPalette::Highlight, QPalette::Base, 3, "selection on the field");
        } else if (qobject_cast<const QPushButton*>(widget)) {
            check(widget, QPalette::ButtonText, QPalette::Button, 4.5, "caption");
        } else if ((label && !label->text().isEmpty()) || (frame && !frame->title().isEmpty())) {
            check(widget, QPalette::WindowText, QPalette::Window, 4.5, "caption");
        }
    }
    return faults;
}

// Visible line edits whose text, as drawn, contrasts too little with the field's colour.
QStringList screenFaults(const testing::FormDriver& driver)
{
    QStringList faults;
    for (const QString& name :
         QStringList{"U_i_Disp", "U_Nagr_Disp1", "I_Nagr_Disp1"} + testing::kResultFields) {
        QLineEdit* field = driver.field(name);
        if (!field->isVisible())
            continue;
        const QImage image = field->grab(field->rect().adjusted(3, 3, -3, -3)).toImage();
        const double ratio = strongestContrast(image, background(image));
        if (ratio < 4.5)
            faults << QString("%1 on screen: %2:1").arg(name).arg(ratio, 0, 'f', 2);
    }
    return faults;
}

} // namespace

class TestColours : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void readable_data();
    void readable();
};

void TestColours::cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

void TestColours::readable_data()
{
    // clang-format off
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("afterShown"); // the desktop's palette changes while the window is open

    QTest::newRow("standard") << "standard" << false;
    for (const Scheme& scheme : kSchemes) {
        QTest::addRow("%s at start", scheme.name) << scheme.name << false;
        QTest::addRow("%s once shown", scheme.name) << scheme.name << true;
    }
    // clang-format on
}

void TestColours::readable()
{
    QFETCH(QString, palette);
    QFETCH(bool, afterShown);

    if (!afterShown)
        QApplication::setPalette(::palette(palette));
    FormDriver driver;
    QVERIFY(driver.show());
    if (afterShown)
        QApplication::setPalette(::palette(palette));
    driver.calculate("24", "500");

    const QStringList faults = paletteFaults(driver.form) + screenFaults(driver);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
