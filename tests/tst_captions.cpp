// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Every caption, button text and field text of the window shows whole in its fixed box under
// each of the sans fonts Debian's desktops default to. CTest runs this once per scale factor.
#include "tests/form_driver.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

using testing::FormDriver;

namespace {

struct DesktopFont {
    const char* family;
    const char* file; // under the folder the font packages install into
    const char* package;
};

constexpr DesktopFont kFonts[] = {
    {"DejaVu Sans", "truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"Liberation Sans", "truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"},
    {"Noto Sans", "truetype/noto/NotoSans-Regular.ttf", "fonts-noto-core"},
    {"Cantarell", "opentype/cantarell/Cantarell-Regular.otf", "fonts-cantarell"},
};

// Desktops set their font larger than the 8 points the window is drawn for.
constexpr int kDesktopPointSize = 10;

// The loads at the corners of their ranges: between them the widest results.
const QList<QPair<QString, QString>> kCornerLoads = {
    {"3", "100"}, {"3", "1000"}, {"130", "100"}, {"130", "1000"}};

// A pixel counts as ink once it is a quarter of the way from the ground to the text colour:
// fainter edges of smoothing are not letters cut off.
bool isInk(QRgb pixel, QRgb ground)
{
    const int delta =
        std::max({std::abs(qRed(pixel) - qRed(ground)), std::abs(qGreen(pixel) - qGreen(ground)),
                  std::abs(qBlue(pixel) - qBlue(ground))});
    return delta >= 64;
}

// Where and how a control draws its text: the box it keeps it in, and the alignment flags.
struct TextPlace {
    QRect box;
    int flags = 0;
};

TextPlace placeOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return {label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap};
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return {button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                Qt::AlignCenter | Qt::TextShowMnemonic};
    }
    // A line field centres its one line in its frame's inside, two pixels in from the sides.
    const auto* edit = qobject_cast<const QLineEdit*>(&control);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    option.state |= QStyle::State_Sunken;
    const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return {inside.marginsRemoved(margins).adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter};
}

// The control's text drawn as the control draws it, with its font, colours and device pixels,
// on a canvas reaching `kSpill` pixels beyond the control on every side, so nothing is cut.
constexpr int kSpill = 40;

QImage drawnUncut(const QWidget& control, const TextPlace& place, const QString& text)
{
    const qreal ratio = control.devicePixelRatioF();
    QImage canvas((control.size() + QSize(2 * kSpill, 2 * kSpill)) * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(control.palette().color(control.backgroundRole()));
    QPainter painter(&canvas);
    painter.setFont(control.font());
    painter.translate(kSpill, kSpill);
    // The control's own drawing cuts the text at the box: here it runs on.
    control.style()->drawItemText(&painter, place.box, place.flags | Qt::TextDontClip, control.palette(),
                                  control.isEnabled(), text, control.foregroundRole());
    return canvas;
}

// The box in the canvas's device pixels.
QRect deviceBox(const QWidget& control, const QRect& box)
{
    const qreal ratio = control.devicePixelRatioF();
    return QRectF(QRectF(box.translated(kSpill, kSpill)).topLeft() * ratio, QSizeF(box.size()) * ratio)
        .toAlignedRect();
}

int inkOutside(const QImage& canvas, const QRect& box, QRgb ground)
{
    int ink = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            ink += !box.contains(x, y) && isInk(canvas.pixel(x, y), ground);
    return ink;
}

// Pixels of the box where the drawing on the canvas differs from the control on screen.
int differences(const QImage& canvas, const QRect& box, const QImage& screen)
{
    const int spill = qRound(kSpill * canvas.devicePixelRatio());
    const QRect shown = box & screen.rect().translated(spill, spill);
    int differ = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            differ += canvas.pixel(x, y) != screen.pixel(x - spill, y - spill);
    return differ;
}

// What a control shows: a caption, or a field's widest texts.
QStringList textsOf(FormDriver& form, const QString& name)
{
    if (auto* label = form.control<QLabel>(name))
        return {label->text()};
    if (auto* button = form.control<QPushButton>(name))
        return {button->text()};
    const qsizetype result = testing::kResultFields.indexOf(name);
    if (result < 0)
        return {form.field(name)->maxLength() == 4 ? QStringLiteral("1000") : form.field(name)->text()};
    QStringList texts;
    for (const auto& [volts, milliamps] : kCornerLoads) {
        form.calculate(volts, milliamps);
        texts << form.results().at(result);
    }
    return texts;
}

// Loads the font from its package's file once and makes it the application's, as a desktop would.
bool useDesktopFont(const QString& family, const QString& file)
{
    static QHash<QString, int> loaded;
    if (!loaded.contains(file))
        loaded.insert(file, QFontDatabase::addApplicationFont(file));
    if (loaded.value(file) < 0
        || !QFontDatabase::applicationFontFamilies(loaded.value(file)).contains(family))
        return false;
    QApplication::setFont(QFont(family, kDesktopPointSize));
    return true;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void wholeInEveryFont_data();
    void wholeInEveryFont();
};

void TestCaptions::wholeInEveryFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("name");

    QStringList names;
    const Moravel form;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool texted = (label && !label->text().isEmpty()) || qobject_cast<const QPushButton*>(control)
            || qobject_cast<const QLineEdit*>(control);
        if (texted && control->isVisibleTo(&form))
            names << control->objectName();
    }
    // Windows has one font for dialogs, and the platform brings it.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        for (const QString& name : names)
            QTest::addRow("Windows/%s", qPrintable(name)) << QString() << QString() << QString() << name;
        return;
    }
    for (const DesktopFont& font : kFonts) {
        for (const QString& name : names) {
            QTest::addRow("%s/%s", font.family, qPrintable(name))
                << font.family << QStringLiteral(MORAVEL_FONT_DIR "/%1").arg(font.file) << font.package
                << name;
        }
    }
}

void TestCaptions::wholeInEveryFont()
{
    QFETCH(QString, family);
    QFETCH(QString, file);
    QFETCH(QString, package);
    QFETCH(QString, name);

    if (file.isEmpty())
        family = QFontInfo(QApplication::font()).family();
    else
        QVERIFY2(useDesktopFont(family, file),
                 qPrintable(QStringLiteral("%1 not loaded from %2: install %3").arg(family, file, package)));
    FormDriver form;
    QVERIFY(form.show());
    QWidget* control = form.control(name);
    // The window keeps the desktop's font, whatever size it draws it at.
    QCOMPARE(QFontInfo(control->font()).family(), family);
    const TextPlace place = placeOf(*control);
    const QRect box = deviceBox(*control, place.box);
    const QRgb ground = control->palette().color(control->backgroundRole()).rgb();
    for (const QString& text : textsOf(form, name)) {
        const QImage canvas = drawnUncut(*control, place, text);
        // Drawn as the control draws it: a label on screen shows the same pixels in its box.
        if (qobject_cast<QLabel*>(control))
            QCOMPARE(
                differences(canvas, box, control->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
        const int cut = inkOutside(canvas, box, ground);
        QVERIFY2(cut == 0,
                 qPrintable(QStringLiteral("«%1»: %2 px of ink outside its %3 × %4 px box (%5)")
                                .arg(text)
                                .arg(cut)
                                .arg(place.box.width())
                                .arg(place.box.height())
                                .arg(control->font().toString())));
    }
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
