#include "window/schematic.h"

#include "window/colours.h"
#include "window/control_table.h"
#include "window/fonts.h"
#include "window/qstring_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <array>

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

void paintLabel(QPainter& p, const LabelRow& row, const QFont& defaultFont, const QPalette& paper)
{
    const QRect rect(px(row.x), px(row.y), px(row.width), px(row.height));
    p.fillRect(rect, systemColour(row.back, paper));
    p.setFont(row.ownFontPoints > 0 ? captionFont(row.ownFontPoints, row.bold) : defaultFont);
    p.setPen(systemColour(SystemColour::ButtonText, paper));
    p.save();
    p.setClipRect(rect);
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qs(row.caption));
    p.restore();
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

}  // namespace

const QImage& symbolImage(Symbol symbol)
{
    static const std::array<QImage, 4> images = [] {
        auto load = [](const char* const* xpm) { return QImage(xpm).convertToFormat(QImage::Format_RGB32); };
        return std::array<QImage, 4>{load(vertical_capacitor_xpm), load(vertical_coil_xpm),
                                     load(horizontal_capacitor_xpm), load(horizontal_coil_xpm)};
    }();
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
    const QFont defaultFont = font();

    // The paper is painted here, not left to the window's background, so
    // that no style sheet can change it.
    p.fillRect(rect(), systemColour(SystemColour::HighlightedText, paper));
    p.drawImage(0, 0, symbolImage(Symbol::VerticalCapacitor));  // the window's background picture
    for (std::size_t stack = kBackmost; stack >= 1; --stack) {
        const Placed& item = kByStack[stack];
        switch (item.kind) {
        case Placed::Kind::Label: paintLabel(p, kLabels[item.row], defaultFont, paper); break;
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
