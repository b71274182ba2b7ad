// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Draws the pictures moravel shows: the E-core sketch and the window icon.
// Run it with the folder to write core.png, the icon's PNGs and icon.ico into; the output is the same
// byte for byte on every run, so the committed files only change when this drawing does.

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// A picture kept as text: equally long rows, one character a pixel.
using Glyph = std::vector<std::string_view>;

// ---- The core -------------------------------------------------------------------------------

constexpr int kCoreWidth = 210;
constexpr int kCoreHeight = 160;

// Pixel-centre coordinates of the front face's edges.
constexpr double kLeft = 5;           // outer side of the left leg
constexpr double kLeftInner = 29;     // left leg | left window
constexpr double kMidLeft = 67;       // left window | middle leg
constexpr double kMidRight = 120;     // middle leg | right window
constexpr double kRightInner = 157;   // right window | right leg
constexpr double kRight = 184;        // outer side of the right leg and yoke
constexpr double kTop = 31;           // ends of the legs
constexpr double kWindowBottom = 118; // top of the yoke
constexpr double kBottom = 153;       // foot of the yoke

// The stack recedes up and to the right by this much.
constexpr double kDepthX = 20;
constexpr double kDepthY = 23;
// The inner faces of the windows are drawn only this far back, so that the windows stay open
// for the letter P.
constexpr double kInnerDepth = 0.6;
constexpr int kPlates = 8;

// Grey levels: index 0 is black, for the letters; index i > 0 is 8 i + 7, so 0x0F ... 0xFF.
// The faces are filled with levels of their own:
//   front faces 0x97 / 0x9F / 0xA7 in rolled streaks,
//   ends of the legs 0xD7 with 0xCF seams between the plates,
//   right-hand faces 0xC7 with 0xBF seams,
//   top of the yoke inside the windows 0xB7 with 0xAF seams,
//   edges 0x0F, and the white ground 0xFF;
// smoothed edges take the level nearest to their mix, which brings every level into use.
constexpr int kLevels = 32;
constexpr int kBlackLevel = 0;
constexpr int kEdgeGrey = 0x0F;
constexpr int kGroundGrey = 0xFF;

int greyOfLevel(int level) { return level == kBlackLevel ? 0 : 8 * level + 7; }

int levelOfGrey(double grey) { return std::clamp(int(std::lround((grey - 7) / 8)), 1, kLevels - 1); }

// Edges are traced on a finer grid of kSubpixels x kSubpixels per pixel and averaged.
constexpr int kSubpixels = 8;
constexpr int kGroundId = 0;
constexpr int kEdgeId = 255;

struct Face {
    QPolygonF outline;
    std::function<int(int column, int row)> grey;
};

QPointF receded(double x, double y, double depth) { return {x + kDepthX * depth, y - kDepthY * depth}; }

// A face seen edge-on to the plates shows a seam wherever one plate ends and the next begins;
// offset is the pixel's distance from the front, span the full depth along that axis.
int plated(double offset, double span, int plate, int seam)
{
    const double pitch = span / kPlates;
    const long nearest = std::lround(offset / pitch);
    const bool onSeam = nearest > 0 && nearest < kPlates && std::abs(offset - double(nearest) * pitch) < 0.5;
    return onSeam ? seam : plate;
}

// Rows of the front face alternate irregularly between three close greys, like rolled sheet.
int frontGrey(int row)
{
    static constexpr std::array kStreaks{0x9F, 0x9F, 0xA7, 0x9F, 0x97, 0x9F, 0xA7, 0xA7, 0x9F, 0x97, 0x9F};
    return kStreaks[std::size_t(row) % kStreaks.size()];
}

Face endFace(double from, double to)
{
    return {QPolygonF{{QPointF(from, kTop), QPointF(to, kTop), receded(to, kTop, 1), receded(from, kTop, 1)}},
            [](int, int row) { return plated(kTop - row, kDepthY, 0xD7, 0xCF); }};
}

Face sideFace(double x, double top, double bottom, double depth)
{
    return {
        QPolygonF{{QPointF(x, top), receded(x, top, depth), receded(x, bottom, depth), QPointF(x, bottom)}},
        [x](int column, int) { return plated(column - x, kDepthX, 0xC7, 0xBF); }};
}

Face yokeInWindow(double from, double to)
{
    return {QPolygonF{{QPointF(from, kWindowBottom), QPointF(to, kWindowBottom),
                       receded(to, kWindowBottom, 1), receded(from, kWindowBottom, 1)}},
            [](int, int row) { return plated(kWindowBottom - row, kDepthY, 0xB7, 0xAF); }};
}

Face frontFace()
{
    return {QPolygonF{{QPointF(kLeft, kTop), QPointF(kLeftInner, kTop), QPointF(kLeftInner, kWindowBottom),
                       QPointF(kMidLeft, kWindowBottom), QPointF(kMidLeft, kTop), QPointF(kMidRight, kTop),
                       QPointF(kMidRight, kWindowBottom), QPointF(kRightInner, kWindowBottom),
                       QPointF(kRightInner, kTop), QPointF(kRight, kTop), QPointF(kRight, kBottom),
                       QPointF(kLeft, kBottom)}},
            [](int, int row) { return frontGrey(row); }};
}

// Back to front, so that each face hides what lies behind it.
std::vector<Face> coreFaces()
{
    return {sideFace(kRight, kTop, kBottom, 1),
            endFace(kLeft, kLeftInner),
            endFace(kMidLeft, kMidRight),
            endFace(kRightInner, kRight),
            yokeInWindow(kLeftInner, kMidLeft),
            sideFace(kLeftInner, kTop, kWindowBottom, kInnerDepth),
            yokeInWindow(kMidRight, kRightInner),
            sideFace(kMidRight, kTop, kWindowBottom, kInnerDepth),
            frontFace()};
}

// Which face, or edge, covers each subpixel; ids are the faces' places in the list plus one.
QImage traceFaces(const std::vector<Face>& faces)
{
    QImage ids(kCoreWidth * kSubpixels, kCoreHeight * kSubpixels, QImage::Format_RGB32);
    ids.fill(qRgb(kGroundId, kGroundId, kGroundId));
    QPainter painter(&ids);
    painter.scale(kSubpixels, kSubpixels);
    painter.translate(0.5, 0.5);
    QPen edge(QColor(kEdgeId, kEdgeId, kEdgeId), 1.0);
    edge.setJoinStyle(Qt::MiterJoin);
    painter.setPen(edge);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const int id = int(i) + 1;
        painter.setBrush(QColor(id, id, id));
        painter.drawPolygon(faces[i].outline);
    }
    return ids;
}

// '#' marks the letters' ink.
// clang-format off
const Glyph kLetterS{
    "....######.##..",
    "..###....####..",
    ".###.......###.",
    ".###........##.",
    ".#####.........",
    "..########.....",
    "....#########..",
    ".........#####.",
    ".##........###.",
    ".##.........##.",
    ".###.......###.",
    ".####....###...",
    ".##.######.....",
};

const Glyph kLetterP{
    "###########....",
    ".####.....####.",
    "..###......####",
    "..###.......###",
    "..###.......###",
    "..###......####",
    "..###.....####.",
    "..##########...",
    "..###..........",
    "..###..........",
    "..###..........",
    "..###..........",
    "..###..........",
    ".#####.........",
    "#########......",
};
// clang-format on

void ink(QImage& image, const Glyph& glyph, int left, int top)
{
    for (std::size_t row = 0; row < glyph.size(); ++row)
        for (std::size_t column = 0; column < glyph[row].size(); ++column)
            if (glyph[row][column] == '#')
                image.setPixel(left + int(column), top + int(row), uint(kBlackLevel));
}

QImage drawCore()
{
    const std::vector<Face> faces = coreFaces();
    const QImage ids = traceFaces(faces);
    QImage core(kCoreWidth, kCoreHeight, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int level = 0; level < kLevels; ++level)
        palette.append(qRgb(greyOfLevel(level), greyOfLevel(level), greyOfLevel(level)));
    core.setColorTable(palette);
    for (int row = 0; row < kCoreHeight; ++row) {
        for (int column = 0; column < kCoreWidth; ++column) {
            int sum = 0;
            for (int y = 0; y < kSubpixels; ++y) {
                for (int x = 0; x < kSubpixels; ++x) {
                    const int id = qRed(ids.pixel(column * kSubpixels + x, row * kSubpixels + y));
                    sum += id == kGroundId ? kGroundGrey
                        : id == kEdgeId    ? kEdgeGrey
                                           : faces[std::size_t(id) - 1].grey(column, row);
                }
            }
            core.setPixel(column, row, uint(levelOfGrey(double(sum) / (kSubpixels * kSubpixels))));
        }
    }
    // S for the cross-section of the middle leg, P for the window area.
    ink(core, kLetterS, 86, 14);
    ink(core, kLetterP, 44, 69);
    return core;
}

// The palette is the levels the picture uses and no more, so a change to the drawing that
// leaves one out has to be caught here.
bool usesEveryLevel(const QImage& core)
{
    std::array<bool, kLevels> used{};
    for (int row = 0; row < core.height(); ++row)
        for (int column = 0; column < core.width(); ++column)
            used[std::size_t(core.pixelIndex(column, row))] = true;
    return std::ranges::all_of(used, [](bool inUse) { return inUse; });
}

// ---- The icon -------------------------------------------------------------------------------

// A transformer on a navy frame: the primary winding's four bars on the left, joined at their
// right ends, the core in the middle and the secondary's four bars on the right, joined at their
// left ends; each winding's joining stroke bulges in a flat arc between two bars, like the turns
// of a coil. Each size is drawn at that size from these measures in whole pixels, so that every
// stroke, gap and edge stays sharp: 32 is the drawing itself, its multiples scale every measure,
// and the sizes between are chosen so that each keeps at least a pixel of yellow around the strokes.
struct IconMeasures {
    int size;
    int frame;  // the navy frame's width
    int stroke; // the height of a bar and the core's width
    int gap;    // between two bars
    int joint;  // the width of the stroke that joins a winding's bars
    int top;    // yellow rows above the first bar
    int side;   // yellow columns between the frame, the windings and the core
};

// The sizes Windows asks of a program's icon (16 to 64 and 256) and the icon themes' 128.
constexpr std::array kIconMeasures{
    IconMeasures{16, 2, 1, 1, 1, 2, 1},       IconMeasures{20, 2, 2, 1, 1, 1, 1},
    IconMeasures{24, 2, 2, 2, 2, 1, 1},       IconMeasures{32, 3, 3, 2, 2, 2, 1},
    IconMeasures{40, 3, 4, 3, 3, 1, 1},       IconMeasures{48, 4, 5, 3, 3, 2, 2},
    IconMeasures{64, 6, 6, 4, 4, 4, 2},       IconMeasures{128, 12, 12, 8, 8, 8, 4},
    IconMeasures{256, 24, 24, 16, 16, 16, 8},
};
constexpr int kIconSize = 32;
// Each winding has four bars; the secondary's begin a bar lower than the primary's.
constexpr int kBars = 4;
// The primary's share of the width the two windings have, 13 : 6 as in the 32-pixel drawing.
constexpr double kPrimaryShare = 13.0 / 19.0;
// The arcs' radius, against the distance between two bars.
constexpr double kArcRadius = 0.8;

enum IconColour : uint { kNavy, kYellow, kGreen };

// How far a winding's joining stroke reaches from the centre line of its arcs at a pixel row's
// centre: the farthest of the arcs between its bars, or nothing where no arc reaches.
double arcReach(const std::vector<double>& centres, double radius, double y)
{
    double reach = -1;
    for (double centre : centres) {
        const double d = y - centre;
        if (std::abs(d) < radius)
            reach = std::max(reach, std::sqrt(radius * radius - d * d));
    }
    return reach;
}

QImage drawIcon(const IconMeasures& m)
{
    QImage icon(m.size, m.size, QImage::Format_Indexed8);
    icon.setColorTable({qRgb(0x00, 0x00, 0x80), qRgb(0xFF, 0xFF, 0x00), qRgb(0x00, 0x80, 0x00)});
    icon.fill(kNavy);
    const int field = m.size - 2 * m.frame;
    for (int y = m.frame; y < m.size - m.frame; ++y)
        for (int x = m.frame; x < m.size - m.frame; ++x)
            icon.setPixel(x, y, kYellow);

    const int pitch = m.stroke + m.gap;
    const int firstBar = m.frame + m.top;
    const int windings = field - 4 * m.side - m.stroke;
    const int primaryWidth = int(std::lround(windings * kPrimaryShare));
    const int primaryLeft = m.frame + m.side;
    const int primaryRight = primaryLeft + primaryWidth; // one past the last column
    const int coreLeft = primaryRight + m.side;
    const int secondaryLeft = coreLeft + m.stroke + m.side;
    const int secondaryRight = m.size - m.frame - m.side;
    const double radius = kArcRadius * pitch;

    // A winding whose first bar starts at row top; its arcs lie between two of its bars' centres.
    const auto winding = [&](int top, int left, int right, bool joinedOnTheRight) {
        std::vector<double> centres;
        for (int bar = 0; bar + 1 < kBars; ++bar)
            centres.push_back(top + bar * pitch + m.stroke + m.gap / 2.0);
        const int bottom = top + (kBars - 1) * pitch + m.stroke;
        for (int y = top; y < bottom; ++y) {
            const bool onBar = (y - top) % pitch < m.stroke;
            const double reach = arcReach(centres, radius, y + 0.5);
            for (int x = left; x < right; ++x) {
                const bool onJoint = joinedOnTheRight ? x >= right - m.joint : x < left + m.joint;
                // The arcs' centre line lies a radius inside the winding's joined end.
                const double fromArcs =
                    joinedOnTheRight ? x + 0.5 - (right - radius) : (left + radius) - (x + 0.5);
                if ((onBar || onJoint) && fromArcs < reach)
                    icon.setPixel(x, y, kGreen);
            }
        }
    };
    winding(firstBar, primaryLeft, primaryRight, true);
    winding(firstBar + pitch, secondaryLeft, secondaryRight, false);
    // From the primary's first bar to the secondary's last.
    for (int y = firstBar; y < firstBar + kBars * pitch + m.stroke; ++y)
        for (int x = coreLeft; x < coreLeft + m.stroke; ++x)
            icon.setPixel(x, y, kGreen);
    return icon;
}

// ---- Output ---------------------------------------------------------------------------------

bool save(const QImage& image, const QDir& folder, const QString& name, const char* format)
{
    QImageWriter writer(folder.filePath(name), format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "draw_assets: %s: %s\n", qPrintable(name), qPrintable(writer.errorString()));
    return false;
}

// One image of an icon file as Windows reads it: 256 pixels and more as a PNG, smaller ones as a
// 32-bit bitmap, bottom row first, followed by the transparency mask, here all opaque.
QByteArray iconImageData(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (argb.width() >= 256) {
        argb.save(&buffer, "png");
        return data;
    }
    QDataStream out(&buffer);
    out.setByteOrder(QDataStream::LittleEndian);
    const int maskRow = (argb.width() + 31) / 32 * 4;
    const quint32 pixelBytes = quint32(argb.width() * 4 * argb.height());
    // BITMAPINFOHEADER; the height counts the colour rows and the mask's.
    out << quint32(40) << qint32(argb.width()) << qint32(2 * argb.height()) << quint16(1) << quint16(32)
        << quint32(0) << quint32(pixelBytes + quint32(maskRow * argb.height())) << qint32(0) << qint32(0)
        << quint32(0) << quint32(0);
    for (int y = argb.height() - 1; y >= 0; --y)
        for (int x = 0; x < argb.width(); ++x)
            out << quint32(argb.pixel(x, y));
    for (int i = 0; i < maskRow * argb.height(); ++i)
        out << quint8(0);
    return data;
}

// An icon file with one image of each size: the directory, then the images in its order.
bool saveIconFile(const std::vector<QImage>& images, const QDir& folder, const QString& name)
{
    std::vector<QByteArray> datas;
    for (const QImage& image : images)
        datas.push_back(iconImageData(image));
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = quint32(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        const auto side = [](int pixels) { return quint8(pixels & 0xFF); };
        out << side(images[i].width()) << side(images[i].height()) << quint8(0) << quint8(0) << quint16(1)
            << quint16(32) << quint32(datas[i].size()) << offset;
        offset += quint32(datas[i].size());
    }
    for (const QByteArray& data : datas)
        file += data;
    QFile target(folder.filePath(name));
    if (target.open(QIODevice::WriteOnly) && target.write(file) == file.size())
        return true;
    std::fprintf(stderr, "draw_assets: %s: %s\n", qPrintable(name), qPrintable(target.errorString()));
    return false;
}

const IconMeasures& iconMeasures(int size)
{
    const auto* found = std::ranges::find(kIconMeasures, size, &IconMeasures::size);
    if (found == kIconMeasures.end()) {
        std::fprintf(stderr, "draw_assets: no measures for an icon of %d pixels\n", size);
        std::exit(1);
    }
    return *found;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets OUTPUT_DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QImage core = drawCore();
    if (!usesEveryLevel(core)) {
        std::fprintf(stderr, "draw_assets: the core picture no longer uses all %d grey levels\n", kLevels);
        return 1;
    }
    bool written = save(core, folder, QStringLiteral("core.png"), "png")
        && save(drawIcon(iconMeasures(kIconSize)), folder, QStringLiteral("icon.png"), "png");
    // The icon themes' sizes beside the window's 32.
    for (int size : {16, 24, 48, 64, 128, 256})
        written = written
            && save(drawIcon(iconMeasures(size)), folder, QStringLiteral("icon-%1.png").arg(size), "png");
    // The sizes Windows shows a program's icon at, from the small list to the large tiles.
    std::vector<QImage> windowsIcon;
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256})
        windowsIcon.push_back(drawIcon(iconMeasures(size)));
    written = written && saveIconFile(windowsIcon, folder, QStringLiteral("icon.ico"));
    return written ? 0 : 1;
}
