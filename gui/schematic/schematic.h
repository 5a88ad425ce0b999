#pragma once

// The schematic of any ladder or coupled-resonator circuit, drawn from the
// model in the program's drawing style: the coil's bumps and the
// capacitor's plates of the symbol pictures as vector paths, wires two
// pixels wide, each part's id and value beside it in the caption font, the
// source and load resistances at the ends, a ground rail below.
//
// Two steps: layOut() places every item from the circuit's topology, in
// pixels at 96 dpi, and drawLayout() paints the items into any rectangle
// of any painter (a widget, an image, a PDF page, an SVG file), scaled to
// fit and centred. The items are plain data, so what is placed where can
// be checked without reading pixels.

#include "model/circuit.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace lcf::schematic {

enum class Symbol { Coil, Capacitor, Resistor, Source, Ground };

// A symbol lying along from -> to (horizontal or vertical), its leads
// included. A ground hangs below `from`; `to` is unused.
struct SymbolItem {
    Symbol symbol;
    QPointF from, to;
    std::string part;  // the part's id, empty for a termination or ground
};

struct Wire {
    QPointF from, to;
};

// A caption: a part's id above its value ("C12" over "12.34 pF"), or a
// termination's ("Rs" over "50.00 Ω"). `part` is the part's id, empty for
// a termination.
struct Label {
    QRectF rect;
    QStringList lines;
    std::string part;
    Qt::Alignment align = Qt::AlignLeft;
};

struct Layout {
    QSizeF size;  // every item lies within (0, 0) - size
    std::vector<Wire> wires;
    std::vector<SymbolItem> symbols;
    std::vector<QPointF> junctions;
    std::vector<Label> labels;
    std::vector<std::string> unplaced;  // ids of parts the layout could not reach from "in"
};

// The unit a part is shown in ("pF", "μH", "nF", "nH") and the factor from
// its SI value to that unit.
struct ShownUnit {
    double scale;
    QString name;
};
[[nodiscard]] ShownUnit shownUnit(const model::Part& part);

// A part's value in its unit with 4 significant digits: "12.34 pF", "1.000 μH".
[[nodiscard]] QString valueText(const model::Part& part);

[[nodiscard]] Layout layOut(const model::Circuit& circuit);

[[nodiscard]] QSizeF schematicSize(const model::Circuit& circuit);

struct Colours {
    QColor wire = Qt::black;
    QColor text = Qt::black;
    QColor paper = Qt::white;  // behind symbols that hide the wire (a resistor's box)
};

// Paints the items scaled to fit target (keeping their proportions) and
// centred in it.
void drawLayout(QPainter& painter, const Layout& layout, const QRectF& target, const Colours& colours = {});

void drawSchematic(QPainter& painter, const model::Circuit& circuit, const QRectF& target,
                   const Colours& colours = {});

}  // namespace lcf::schematic
