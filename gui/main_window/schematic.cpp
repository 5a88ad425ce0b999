#include "main_window/schematic.h"

#include "artwork/captions.h"
#include "main_window/colours.h"
#include "main_window/control_table.h"

#include <QImage>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lcf {
namespace {

// The pictures are compiled in: XPM is C source, and reading it from an
// array costs no image reader at start-up.
#include "assets/horizontal_capacitor.xpm"
#include "assets/horizontal_coil.xpm"
#include "assets/vertical_capacitor.xpm"
#include "assets/vertical_coil.xpm"

using namespace artwork;

// Where each stacking place is taken: by which table, which row.
struct Placed {
    enum class Kind { None, Label, Image, Line } kind = Kind::None;
    std::size_t row = 0;
};

constexpr std::size_t kBackmost = kLabels.size() + kImages.size() + kLines.size();

constexpr std::array<Placed, kBackmost + 1> byStack()
{
    std::array<Placed, kBackmost + 1> places{};
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        places[kLabels[i].stack] = {Placed::Kind::Label, i};
    for (std::size_t i = 0; i < kImages.size(); ++i)
        places[kImages[i].stack] = {Placed::Kind::Image, i};
    for (std::size_t i = 0; i < kLines.size(); ++i)
        places[kLines[i].stack] = {Placed::Kind::Line, i};
    return places;
}
constexpr std::array<Placed, kBackmost + 1> kByStack = byStack();

// Whether the baked captions look as drawing them would, on a device of
// this pixel ratio and logical dpi.
bool bakedCaptionsFit(qreal devicePixelRatio, int logicalDpi)
{
    return devicePixelRatio == 1.0 && logicalDpi == baked::kDpi;
}

// Where the captions come from in one paint: the baked atlas, in the
// caption colour, or the font.
struct CaptionSource {
    const QImage* atlas;  // nullptr: draw from the font
};

void paintLabel(QPainter& p, std::size_t index, const CaptionSource& captions, const QPalette& paper)
{
    const LabelRow& row = kLabels[index];
    const QRect rect(px(row.x), px(row.y), px(row.width), px(row.height));
    p.fillRect(rect, systemColour(row.back, paper));
    if (captions.atlas) {
        const baked::Place& place = baked::kPlaces[index];
        p.drawImage(rect.topLeft() + QPoint(place.labelX, place.labelY), *captions.atlas,
                    QRect(place.atlasX, place.atlasY, place.width, place.height));
        return;
    }
    p.setPen(systemColour(SystemColour::ButtonText, paper));
    drawCaption(p, row, rect);
}

// A line covers whole pixels: both end points, and for a 2-pixel line the
// pixel row (or column) before its coordinate as well, centred as a pen is.
void paintLine(QPainter& p, const LineRow& row, const QColor& colour)
{
    const int x1 = std::min(px(row.x1), px(row.x2)), x2 = std::max(px(row.x1), px(row.x2));
    const int y1 = std::min(px(row.y1), px(row.y2)), y2 = std::max(px(row.y1), px(row.y2));
    const int before = row.penWidth / 2;
    if (y1 == y2)
        p.fillRect(QRect(x1, y1 - before, x2 - x1 + 1, row.penWidth), colour);
    else
        p.fillRect(QRect(x1 - before, y1, row.penWidth, y2 - y1 + 1), colour);
}

// Reads a picture from its XPM array. The four are written with one
// character a pixel and colours as #RRGGBB, which this reads directly, a
// good deal faster than the general reader it leaves anything else to.
QImage readPicture(const char* const* xpm)
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    std::array<QRgb, 256> table{};
    bool plain = std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel) == 4
        && charsPerPixel == 1 && width > 0 && height > 0;
    for (int i = 0; plain && i < colours; ++i) {
        const char* line = xpm[1 + i];
        const char* hash = std::strchr(line + 1, '#');  // after the key, which may be a # itself
        plain = hash && std::strlen(hash) >= 7;
        if (plain)
            table[static_cast<unsigned char>(line[0])] = 0xFF000000u | std::strtoul(std::string(hash + 1, 6).c_str(), nullptr, 16);
    }
    if (!plain)
        return QImage(xpm).convertToFormat(QImage::Format_RGB32);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const char* in = xpm[1 + colours + y];
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = table[static_cast<unsigned char>(in[x])];
    }
    return image;
}

// The baked captions in one colour, kept for the next paint and made again
// only when the colour changes: each coverage byte picks its premultiplied
// pixel from a table (no image conversion, which Qt would spread over a pool
// of threads). The window's one thread paints.
const QImage& captionAtlas(const QColor& colour)
{
    static QImage coloured;
    static QColor colouredIn;
    if (colouredIn != colour || coloured.isNull()) {
        std::array<QRgb, 256> pixel{};
        for (int a = 0; a < 256; ++a)
            pixel[a] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), a));
        coloured = QImage(baked::kAtlasWidth, baked::kAtlasHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < baked::kAtlasHeight; ++y) {
            const unsigned char* in = baked::kAtlas + std::size_t(y) * baked::kAtlasWidth;
            auto* out = reinterpret_cast<QRgb*>(coloured.scanLine(y));
            for (int x = 0; x < baked::kAtlasWidth; ++x)
                out[x] = pixel[in[x]];
        }
        colouredIn = colour;
    }
    return coloured;
}

}  // namespace

const QImage& symbolImage(Symbol symbol)
{
    static const std::array<QImage, 4> images{readPicture(vertical_capacitor_xpm), readPicture(vertical_coil_xpm),
                                              readPicture(horizontal_capacitor_xpm), readPicture(horizontal_coil_xpm)};
    return images[static_cast<std::size_t>(symbol)];
}

Schematic::Schematic(QWidget* clientArea) : QWidget(clientArea)
{
    setObjectName(QStringLiteral("Schematic"));
    setGeometry(0, 0, px(controls::kClientWidth), px(controls::kClientHeight));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);  // it paints its paper itself
}

void Schematic::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    const QPalette paper = paperPalette(palette());
    const QColor lineColour = systemColour(SystemColour::WindowText, paper);
    CaptionSource captions{nullptr};
    // The device painted on, which is not this widget when it is rendered
    // into an image, as a grab or a print is.
    const QPaintDevice* device = p.paintEngine()->paintDevice();
    if (bakedCaptionsFit(device->devicePixelRatioF(), device->logicalDpiY()))
        captions.atlas = &captionAtlas(systemColour(SystemColour::ButtonText, paper));

    // The paper is painted here, not left to the window's background, so
    // that no style sheet can change it.
    p.fillRect(rect(), systemColour(SystemColour::HighlightedText, paper));
    p.drawImage(0, 0, symbolImage(Symbol::VerticalCapacitor));  // the window's background picture
    for (std::size_t stack = kBackmost; stack >= 1; --stack) {
        const Placed& item = kByStack[stack];
        switch (item.kind) {
        case Placed::Kind::Label: paintLabel(p, item.row, captions, paper); break;
        case Placed::Kind::Image: {
            const ImageRow& row = kImages[item.row];
            p.drawImage(px(row.x), px(row.y), symbolImage(row.symbol));
            break;
        }
        case Placed::Kind::Line: paintLine(p, kLines[item.row], lineColour); break;
        case Placed::Kind::None: break;
        }
    }
}

}  // namespace lcf
