// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Every caption, button text and field text of the window shows whole in its fixed box under
// each of the sans fonts Debian's desktops default to. CTest runs this once per scale factor.
#include "tests/form_driver.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

using testing::FormDriver;

namespace {

// A desktop font's regular face as fontconfig finds it, or why it has none.
struct DesktopFont {
    QString family;
    QString file;
    QString missing;
};

// The regular face fontconfig gives for the family, as a desktop asking for it gets it.
DesktopFont regularFace(const QString& family, const QString& package)
{
    QProcess match;
    match.start(
        QStringLiteral("fc-match"),
        {QStringLiteral("--format=%{index}\n%{file}\n%{family}"), family + QStringLiteral(":regular:roman")});
    if (!match.waitForFinished() || match.exitStatus() != QProcess::NormalExit || match.exitCode() != 0)
        return {family, {}, QStringLiteral("fc-match did not run: install the Debian package fontconfig")};
    const QStringList found = QString::fromUtf8(match.readAllStandardOutput()).split(u'\n');
    // Without the family fontconfig gives another.
    if (found.size() != 3 || !found.at(2).split(u',').contains(family))
        return {family,
                {},
                QStringLiteral("%1 is not installed: install the Debian package %2").arg(family, package)};
    // A variable font's default instance is its face 0, the one a raw font of the file holds.
    if (found.at(0) != QLatin1String("0"))
        return {family,
                {},
                QStringLiteral("%1's regular face is the instance %2 of %3, not its default")
                    .arg(family, found.at(0), found.at(1))};
    return {family, found.at(1), {}};
}

// The fonts scripts/packages.sh names for the release at hand, "family:package" each, between bars.
QList<DesktopFont> desktopFonts()
{
    QList<DesktopFont> fonts;
    for (const QString& entry : QStringLiteral(MORAVEL_DESKTOP_FONTS).split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        fonts << regularFace(entry.left(colon), entry.mid(colon + 1));
    }
    // Without them the test fails, saying why.
    const QString none =
        QStringLiteral("scripts/packages.sh named no desktop fonts when the build was configured");
    return fonts.isEmpty() ? QList<DesktopFont>{{QStringLiteral("none"), {}, none}} : fonts;
}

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

// Whether the font lays the text out with the advances of the file's face 0: what is measured is
// that face, and not another instance of a variable font (Cantarell on Debian 13).
bool laidOutInFace(const QFont& font, const QString& file, const QString& text)
{
    const QRawFont drawn = QRawFont::fromFont(font);
    const QRawFont face(file, drawn.pixelSize(), drawn.hintingPreference());
    const auto advances = [&text](const QRawFont& raw) {
        return raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text), QRawFont::UseDesignMetrics);
    };
    return face.isValid() && advances(drawn) == advances(face);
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
    void nothingOverlaps();
};

void TestCaptions::wholeInEveryFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("missing");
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
    const QList<DesktopFont> fonts = desktopFonts();
    for (const DesktopFont& font : fonts) {
        for (const QString& name : names)
            QTest::addRow("%s/%s", qPrintable(font.family), qPrintable(name))
                << font.family << font.file << font.missing << name;
    }
}

void TestCaptions::wholeInEveryFont()
{
    QFETCH(QString, family);
    QFETCH(QString, file);
    QFETCH(QString, missing);
    QFETCH(QString, name);

    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    if (family.isEmpty())
        family = QFontInfo(QApplication::font()).family();
    else
        QVERIFY2(useDesktopFont(family, file),
                 qPrintable(QStringLiteral("%1 not loaded from %2").arg(family, file)));
    FormDriver form;
    QVERIFY(form.show());
    QWidget* control = form.control(name);
    // The window keeps the desktop's font, whatever size it draws it at.
    QCOMPARE(QFontInfo(control->font()).family(), family);
    // A desktop font is drawn in the regular face fontconfig gave, below for each text.
    if (!file.isEmpty())
        QCOMPARE(QFontInfo(control->font()).weight(), int(QFont::Normal));
    const TextPlace place = placeOf(*control);
    const QRect box = deviceBox(*control, place.box);
    const QRgb ground = control->palette().color(control->backgroundRole()).rgb();
    for (const QString& text : textsOf(form, name)) {
        if (!file.isEmpty())
            QVERIFY2(
                laidOutInFace(control->font(), file, text),
                qPrintable(QStringLiteral("«%1» not laid out in the regular face of %2").arg(text, file)));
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

// Each text stays in its box (above); no box may then cover another's, nor a frame's caption,
// or one control's text would stand under another. A frame itself holds controls and stands
// behind the buttons, so only its caption counts.
void TestCaptions::nothingOverlaps()
{
    FormDriver form;
    QVERIFY(form.show());
    QList<std::pair<QString, QRect>> boxes;
    for (QWidget* control : form.form.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !control->isVisibleTo(&form.form))
            continue;
        QRect box(control->mapTo(&form.form, QPoint()), control->size());
        QString what = name;
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            if (frame->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.textAlignment = frame->alignment();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect caption =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            QVERIFY2(!caption.isEmpty(), qPrintable(name + ": no caption box"));
            box = caption.translated(box.topLeft());
            what = name + "'s caption";
        }
        boxes.append({what, box});
    }
    QStringList overlaps;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            const QRect common = boxes[i].second.intersected(boxes[j].second);
            if (!common.isEmpty())
                overlaps << QString("%1 overlaps %2 by %3 × %4 px")
                                .arg(boxes[i].first, boxes[j].first)
                                .arg(common.width())
                                .arg(common.height());
        }
    }
    QVERIFY2(overlaps.isEmpty(), qUtf8Printable(overlaps.join("; ")));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
