/*
 * Paints a laid-out schematic. drawLayout scales the layout's pixel size to fit a target rectangle
 * and centres it. It then draws the wires, each symbol in a frame along its own wire, the junction
 * dots on top, and the captions last. symbolBounds gives each symbol's ink extent, which the
 * layout uses for its bounds, so it must follow any change to the drawing code here.
 */
#include "schematic/geometry.h"
#include "schematic/schematic.h"

#include "artwork/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lcf::schematic {
namespace {

// A symbol's own frame: u along its wire from `from` (0) to `to`
// (length), v across it.
struct Frame {
    QPointF origin, along, across;
    double length;

    // A zero-length item such as ground gets a downward along. across is along turned a quarter,
    // so for a standing part it points left and for a lying part it points down.
    explicit Frame(const SymbolItem& s) : origin(s.from)
    {
        const QPointF d = s.to - s.from;
        length = std::hypot(d.x(), d.y());
        along = length > 0 ? d / length : QPointF(0, 1);
        across = QPointF(-along.y(), along.x());
    }
    [[nodiscard]] QPointF at(double u, double v) const { return origin + along * u + across * v; }
};

// The leads from either end to a body of the given length in the middle;
// returns where the body starts.
double drawLeads(QPainter& p, const Frame& f, double body)
{
    // A length of 80 with a capacitor's 12-pixel body puts the body at 34 to 46.
    const double start = (f.length - body) / 2;
    p.drawLine(f.at(0, 0), f.at(start, 0));
    p.drawLine(f.at(start + body, 0), f.at(f.length, 0));
    return start;
}

// The coil of the pictures: four loops of wire seen from the side, each a
// flattened ring leaning along the coil, as a spring is drawn.
void drawCoil(QPainter& p, const Frame& f)
{
    constexpr int kTurns = 4;
    constexpr double kLean = 4.5;  // how far each loop swings back along the coil
    // The pitch makes the loops' farthest forward swing, at the last half turn, land exactly at
    // the body's end: 3.5 pitches plus the lean's full 9-pixel swing make 40.
    constexpr double kPitch = (kCoilBody - 2 * kLean) / (kTurns - 0.5);
    const double start = (f.length - kCoilBody) / 2;
    // The path ends at t = 8π, where the cosine is 1 again: four pitches, about 35.4 pixels,
    // along. The right lead starts there.
    const double end = start + kPitch * kTurns;
    QPainterPath path(f.at(start, 0));
    constexpr int kSteps = 48;  // per turn
    for (int i = 1; i <= kTurns * kSteps; ++i) {
        const double t = 2 * std::numbers::pi * i / kSteps;
        // v swings kSymbolHalf to each side, and symbolBounds allows one pixel more.
        path.lineTo(f.at(start + kPitch * t / (2 * std::numbers::pi) + kLean * (1 - std::cos(t)), kSymbolHalf * std::sin(t)));
    }
    p.drawLine(f.at(0, 0), f.at(start, 0));
    p.drawLine(f.at(end, 0), f.at(f.length, 0));
    p.drawPath(path);
}

// Two plates four pixels thick, four apart, 26 long.
void drawCapacitor(QPainter& p, const Frame& f, const QColor& ink)
{
    const double start = drawLeads(p, f, kCapacitorBody);
    constexpr double kPlate = 4, kHalfLength = 13;
    // The plates start at each end of the body and are 4 thick, leaving a 4-pixel gap in its 12.
    for (const double u : {start, start + kCapacitorBody - kPlate}) {
        QPainterPath plate(f.at(u, -kHalfLength));
        plate.lineTo(f.at(u + kPlate, -kHalfLength));
        plate.lineTo(f.at(u + kPlate, kHalfLength));
        plate.lineTo(f.at(u, kHalfLength));
        plate.closeSubpath();
        p.fillPath(plate, ink);
    }
}

void drawResistor(QPainter& p, const Frame& f, const QColor& paper)
{
    const double start = drawLeads(p, f, kResistorBody);
    constexpr double kHalfWidth = 6;
    QPainterPath box(f.at(start, -kHalfWidth));
    box.lineTo(f.at(start + kResistorBody, -kHalfWidth));
    box.lineTo(f.at(start + kResistorBody, kHalfWidth));
    box.lineTo(f.at(start, kHalfWidth));
    box.closeSubpath();
    // The box is filled with paper before its outline is drawn, so it shows hollow over whatever
    // lies beneath.
    p.fillPath(box, paper);
    p.drawPath(box);
}

// A circle with one period of a sine in it.
void drawSource(QPainter& p, const Frame& f)
{
    constexpr double kRadius = 12;
    const double start = drawLeads(p, f, 2 * kRadius);
    const QPointF centre = f.at(start + kRadius, 0);
    p.drawEllipse(centre, kRadius, kRadius);
    QPainterPath wave(centre + QPointF(-7, 0));
    // The wave is 14 pixels wide and 4 high on either side, drawn in half-pixel steps across the
    // circle's centre.
    for (int i = 1; i <= 28; ++i)
        wave.lineTo(centre + QPointF(-7 + i * 0.5, -4 * std::sin(i * std::numbers::pi / 7)));
    p.drawPath(wave);
}

void drawGround(QPainter& p, QPointF at)
{
    p.drawLine(at, at + QPointF(0, 8));
    // Three bars narrowing from 24 to 8 pixels, 5 apart, hang under an 8-pixel stem; symbolBounds'
    // 26 by 21 box covers them.
    for (const auto& [down, half] : {std::pair{8.0, 12.0}, {13.0, 8.0}, {18.0, 4.0}})
        p.drawLine(at + QPointF(-half, down), at + QPointF(half, down));
}

}  // namespace

QFont labelFont()
{
    QFont font = captionFont(kCaptionPoints);
    // The pixel size replaces the point size, so captions are 12 units high at any scale.
    font.setPixelSize(12);
    return font;
}

QRectF symbolBounds(const SymbolItem& s)
{
    if (s.symbol == Symbol::Ground)
        return QRectF(s.from.x() - 13, s.from.y() - 1, 26, 21);
    // The half widths are the resistor box's 6 plus a pixel, the source's radius of 12 plus one,
    // and kSymbolHalf plus one for the rest.
    const double half = s.symbol == Symbol::Resistor ? 7 : s.symbol == Symbol::Source ? 13 : kSymbolHalf + 1;
    return QRectF(s.from, s.to).normalized().adjusted(-half, -half, half, half);
}

void drawLayout(QPainter& p, const Layout& layout, const QRectF& target, const Colours& colours)
{
    // An empty size or target leaves nothing to scale, which also avoids dividing by zero.
    if (layout.size.isEmpty() || target.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the proportions: a 400 by 200 layout in an 800 by 300 target scales
    // by 1.5, and the spare width is shared by centring.
    const double scale = std::min(target.width() / layout.size.width(), target.height() / layout.size.height());
    p.translate(target.center());
    p.scale(scale, scale);
    p.translate(-layout.size.width() / 2, -layout.size.height() / 2);

    // Wires go first, then symbols over them, the dots over both, and the captions last.
    p.setPen(QPen(colours.wire, kWireWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    for (const Wire& w : layout.wires)
        p.drawLine(w.from, w.to);
    for (const SymbolItem& s : layout.symbols) {
        const Frame f(s);
        switch (s.symbol) {
        case Symbol::Coil: drawCoil(p, f); break;
        case Symbol::Capacitor: drawCapacitor(p, f, colours.wire); break;
        case Symbol::Resistor: drawResistor(p, f, colours.paper); break;
        case Symbol::Source: drawSource(p, f); break;
        case Symbol::Ground: drawGround(p, s.from); break;
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colours.wire);
    for (const QPointF& j : layout.junctions)
        p.drawEllipse(j, 3, 3);

    p.setPen(colours.text);
    p.setFont(labelFont());
    for (const Label& l : layout.labels)
        p.drawText(l.rect, int(l.align | Qt::AlignVCenter), l.lines.join(u'\n'));
    p.restore();
}

void drawSchematic(QPainter& painter, const model::Circuit& circuit, const QRectF& target, const Colours& colours)
{
    // The circuit is laid out anew on every paint.
    drawLayout(painter, layOut(circuit), target, colours);
}

}  // namespace lcf::schematic
