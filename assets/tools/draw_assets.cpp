// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Draws the pictures moravel shows: the E-core sketch and the window icon.
// Run it with the folder to write core.png, icon.png and icon.ico into; the output is the same
// byte for byte on every run, so the committed files only change when this drawing does.

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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

// N navy, Y yellow, G dark green, from the standard sixteen colours.
// clang-format off
const Glyph kIcon{
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
    "NNNYYYYYYYYYYYYYYYYYYYYYYYYYYNNN",
    "NNNYYYYYYYYYYYYYYYYYYYYYYYYYYNNN",
    "NNNYGGGGGGGGGGGYYYGGGYYYYYYYYNNN",
    "NNNYGGGGGGGGGGGGYYGGGYYYYYYYYNNN",
    "NNNYGGGGGGGGGGGGGYGGGYYYYYYYYNNN",
    "NNNYYYYYYYYYYYYGGYGGGYYYYYYYYNNN",
    "NNNYYYYYYYYYYYYGGYGGGYYYYYYYYNNN",
    "NNNYGGGGGGGGGGGGGYGGGYYYGGGGYNNN",
    "NNNYGGGGGGGGGGGGYYGGGYYGGGGGYNNN",
    "NNNYGGGGGGGGGGGGGYGGGYGGGGGGYNNN",
    "NNNYYYYYYYYYYYYGGYGGGYGGYYYYYNNN",
    "NNNYYYYYYYYYYYYGGYGGGYGGYYYYYNNN",
    "NNNYGGGGGGGGGGGGGYGGGYGGGGGGYNNN",
    "NNNYGGGGGGGGGGGGYYGGGYYGGGGGYNNN",
    "NNNYGGGGGGGGGGGGGYGGGYGGGGGGYNNN",
    "NNNYYYYYYYYYYYYGGYGGGYGGYYYYYNNN",
    "NNNYYYYYYYYYYYYGGYGGGYGGYYYYYNNN",
    "NNNYGGGGGGGGGGGGGYGGGYGGGGGGYNNN",
    "NNNYGGGGGGGGGGGGYYGGGYYGGGGGYNNN",
    "NNNYGGGGGGGGGGGYYYGGGYGGGGGGYNNN",
    "NNNYYYYYYYYYYYYYYYGGGYGGYYYYYNNN",
    "NNNYYYYYYYYYYYYYYYGGGYGGYYYYYNNN",
    "NNNYYYYYYYYYYYYYYYGGGYGGGGGGYNNN",
    "NNNYYYYYYYYYYYYYYYGGGYYGGGGGYNNN",
    "NNNYYYYYYYYYYYYYYYGGGYYYGGGGYNNN",
    "NNNYYYYYYYYYYYYYYYYYYYYYYYYYYNNN",
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
};
// clang-format on

QImage drawIcon()
{
    constexpr std::string_view kKeys = "NYG";
    QImage icon(int(kIcon.front().size()), int(kIcon.size()), QImage::Format_Indexed8);
    icon.setColorTable({qRgb(0x00, 0x00, 0x80), qRgb(0xFF, 0xFF, 0x00), qRgb(0x00, 0x80, 0x00)});
    for (std::size_t row = 0; row < kIcon.size(); ++row)
        for (std::size_t column = 0; column < kIcon[row].size(); ++column)
            icon.setPixel(int(column), int(row), uint(kKeys.find(kIcon[row][column])));
    return icon;
}

// ---- Output ---------------------------------------------------------------------------------

bool save(const QImage& image, const QDir& folder, const char* name, const char* format)
{
    QImageWriter writer(folder.filePath(QString::fromLatin1(name)), format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "draw_assets: %s: %s\n", name, qPrintable(writer.errorString()));
    return false;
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
    const QImage icon = drawIcon();
    const bool written = save(core, folder, "core.png", "png") && save(icon, folder, "icon.png", "png")
        && save(icon, folder, "icon.ico", "ico");
    return written ? 0 : 1;
}
