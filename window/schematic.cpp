#include "window/schematic.h"

#include "window/artwork_table.h"
#include "window/control_table.h"
#include "window/fonts.h"
#include "window/system_colours.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace lcf {
namespace {

using namespace artwork;

constexpr int px(int twips) { return twips / controls::kTwipsPerPixel; }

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

const QImage& symbolImage(Symbol symbol)
{
    static const std::array<QImage, 4> images = [] {
        auto load = [](const char* path) { return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32); };
        return std::array<QImage, 4>{
            load(":/symbols/vertical_capacitor.xpm"),
            load(":/symbols/vertical_coil.xpm"),
            load(":/symbols/horizontal_capacitor.xpm"),
            load(":/symbols/horizontal_coil.xpm"),
        };
    }();
    return images[static_cast<std::size_t>(symbol)];
}

QColor labelBackground(Back back, const QPalette& palette)
{
    switch (back) {
    case Back::Window14: return systemColour(SystemColour::HighlightedText, palette);
    case Back::Highlight20: return systemColour(SystemColour::ButtonHighlight, palette);
    case Back::ButtonFace15: return systemColour(SystemColour::ButtonFace, palette);
    }
    return {};
}

void paintLabel(QPainter& p, const LabelRow& row, const QFont& defaultFont, const QPalette& palette)
{
    const QRect rect(px(row.x), px(row.y), px(row.w), px(row.h));
    p.fillRect(rect, labelBackground(row.back, palette));
    p.setFont(row.points > 0 ? captionFont(row.points, row.bold) : defaultFont);
    p.setPen(systemColour(SystemColour::ButtonText, palette));
    p.save();
    p.setClipRect(rect);
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
    p.restore();
}

// A line covers whole pixels: both end points, and for a 2-pixel line the
// pixel row (or column) before its coordinate as well, centred as a pen is.
void paintLine(QPainter& p, const LineRow& row, const QColor& colour)
{
    const int x1 = std::min(px(row.x1), px(row.x2)), x2 = std::max(px(row.x1), px(row.x2));
    const int y1 = std::min(px(row.y1), px(row.y2)), y2 = std::max(px(row.y1), px(row.y2));
    const int before = row.width / 2;
    if (y1 == y2)
        p.fillRect(QRect(x1, y1 - before, x2 - x1 + 1, row.width), colour);
    else
        p.fillRect(QRect(x1 - before, y1, row.width, y2 - y1 + 1), colour);
}

}  // namespace

Schematic::Schematic(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("Schematic"));
    setGeometry(0, 0, px(controls::kClientWidth), px(controls::kClientHeight));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Schematic::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    const QPalette& pal = palette();
    const QColor lineColour = systemColour(SystemColour::WindowText, pal);
    const QFont defaultFont = font();

    p.drawImage(0, 0, symbolImage(Symbol::VerticalCapacitor));  // the window's background picture
    for (std::size_t stack = kBackmost; stack >= 1; --stack) {
        const Placed& item = kByStack[stack];
        switch (item.kind) {
        case Placed::Kind::Label: paintLabel(p, kLabels[item.row], defaultFont, pal); break;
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
