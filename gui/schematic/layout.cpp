/*
 * Lays a circuit out as a schematic in pixels. A Walk from the "in" node sorts the parts into
 * columns: shunt columns of lanes standing to ground, and series columns of groups along the top
 * wire. Each part it places is marked as used. layOut then places the source and Rs, each column
 * left to right with its symbols, wires, junction dots and captions, and then the load and the
 * ground rail. Finally it shifts everything so the ink starts a margin from the origin. Parts the
 * walk never reaches are listed as unplaced instead of drawn.
 */
#include "schematic/schematic.h"

#include "design/readable_value.h"
#include "schematic/geometry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <string>

namespace lcf::schematic {
namespace {

using model::Part;
using model::PartKind;

QString words(const std::string& s) { return QString::fromStdString(s); }

// A column of the drawing, left to right. A shunt column is lanes standing
// side by side from the top wire to the ground rail, each lane parts in
// series from top to bottom. A series column is groups along the top wire,
// left to right, each group parts in parallel stacked upwards.
struct Column {
    bool shunt = true;
    std::vector<std::vector<const Part*>> lanes;  // shunt: lanes; series: groups
    bool enterAtTap = false;  // the first lane is a tapped coil fed at its tap
    bool leaveAtTap = false;  // the last lane is a tapped coil that feeds on from its tap
};

// The circuit's columns, walking from "in" along the chain of nodes: at
// each node first what stands to ground, then a tapped coil, then the
// series arm to the next node.
class Walk {
public:
    // used_ holds one flag per part, in the circuit's order, so each part is taken at most once.
    explicit Walk(const model::Circuit& c) : c_(c), used_(c.parts.size(), false) {}

    std::vector<Column> columns()
    {
        std::vector<Column> out;
        std::string node = "in";
        // Every pass that goes on has placed at least one part, so the number of parts plus one
        // passes is enough to bound the walk.
        for (std::size_t guard = 0; guard <= c_.parts.size(); ++guard) {
            Column shunt;
            // A tapped coil whose tap is this node is fed at its tap. It becomes the column's
            // first lane, and the walk goes on from its end a, so the other shunt parts and the
            // series arm hang from that end.
            if (const Part* t = take([&](const Part& p) { return p.kind == PartKind::TappedCoil && p.tapNode == node; })) {
                shunt.lanes.push_back({t});
                shunt.enterAtTap = true;
                node = t->a;
            }
            addShuntLanes(node, shunt);
            // A tapped coil hanging from this node by its end a, with a tap that is not ground,
            // leaves through its tap. The walk continues from the tap node.
            const Part* out2 = take([&](const Part& p) {
                return p.kind == PartKind::TappedCoil && p.a == node && !p.tapNode.empty() && p.tapNode != "0";
            });
            if (out2) {
                shunt.lanes.push_back({out2});
                shunt.leaveAtTap = true;
                node = out2->tapNode;
            }
            if (!shunt.lanes.empty())
                out.push_back(std::move(shunt));
            // After a leaving coil the series arm is skipped, and the tap node starts the next
            // pass's shunt column.
            if (out2)
                continue;
            Column series;
            series.shunt = false;
            std::string from = node;
            while (true) {
                std::vector<const Part*> group = seriesGroup(from);
                if (group.empty())
                    break;
                const std::string to = other(*group.front(), from);
                series.lanes.push_back(std::move(group));
                from = to;
                // Groups stay in one series column only while the node between them is internal.
                // For example, L1 from in to n1 and then L2 from n1 to n2 share a column: n1 was
                // reached by one part, one goes on, and it has two terminals. A capacitor from n1
                // to ground would end the column there.
                if (!internal(from, series.lanes.back().size()))
                    break;
            }
            // No series arm leaves this node, so the chain has ended.
            if (series.lanes.empty())
                break;
            out.push_back(std::move(series));
            node = from;
        }
        return out;
    }

    // Returns the ids of the parts that no column took, in the circuit's order.
    std::vector<std::string> unplaced() const
    {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < used_.size(); ++i)
            if (!used_[i])
                ids.push_back(c_.parts[i].id);
        return ids;
    }

private:
    static std::string other(const Part& p, const std::string& node) { return p.a == node ? p.b : p.a; }
    static bool touches(const Part& p, const std::string& node) { return p.a == node || p.b == node; }

    // Counts every end and tap that lands on the node, placed parts included, so a node between
    // just two parts gives 2.
    int terminals(const std::string& node) const
    {
        int n = 0;
        for (const Part& p : c_.parts)
            n += int(p.a == node) + int(p.b == node) + int(p.tapNode == node);
        return n;
    }

    // A node only between two parts of one arm, not a port.
    bool internal(const std::string& node, std::size_t reachedBy) const
    {
        if (node == "in" || node == "out" || node == "0")
            return false;
        int onward = 0;
        std::string next;
        for (std::size_t i = 0; i < used_.size(); ++i) {
            if (used_[i] || !touches(c_.parts[i], node))
                continue;
            const std::string to = other(c_.parts[i], node);
            // An onward part to ground, to a second node, or a tapped coil means the node
            // branches, so it is a column boundary.
            if (to == "0" || (!next.empty() && to != next) || c_.parts[i].kind == PartKind::TappedCoil)
                return false;
            next = to;
            ++onward;
        }
        // The count also rejects a node that already placed parts touch, beyond the group that
        // reached it.
        return onward > 0 && terminals(node) == int(reachedBy) + onward;
    }

    template <class Pred>
    const Part* take(Pred pred)
    {
        for (std::size_t i = 0; i < used_.size(); ++i)
            if (!used_[i] && pred(c_.parts[i])) {
                used_[i] = true;
                return &c_.parts[i];
            }
        return nullptr;
    }

    void addShuntLanes(const std::string& node, Column& column)
    {
        for (std::size_t i = 0; i < used_.size(); ++i) {
            const Part& p = c_.parts[i];
            // Tapped coils with a tap are placed only as entering or leaving lanes. A tapped coil
            // with an empty tap node is treated like any other part.
            if (used_[i] || !touches(p, node) || (p.kind == PartKind::TappedCoil && !p.tapNode.empty()))
                continue;
            const std::string to = other(p, node);
            if (to == "0") {
                used_[i] = true;
                column.lanes.push_back({&p});
                continue;
            }
            // Through a node between two parts only, on to ground.
            if (terminals(to) != 2 || to == "in" || to == "out")
                continue;
            // The first unused, untapped part from that middle node to ground completes a two-part
            // lane. Without one, the first part is left for the series arm or stays unplaced.
            for (std::size_t j = 0; j < used_.size(); ++j)
                if (j != i && !used_[j] && touches(c_.parts[j], to) && other(c_.parts[j], to) == "0"
                    && c_.parts[j].kind != PartKind::TappedCoil) {
                    used_[i] = used_[j] = true;
                    column.lanes.push_back({&p, &c_.parts[j]});
                    break;
                }
        }
    }

    // The parts from node to one next node, side by side.
    std::vector<const Part*> seriesGroup(const std::string& node)
    {
        std::vector<const Part*> group;
        std::string to;
        // The first eligible part fixes the far node, and later parts join only if they reach the
        // same node, so a group is parts in parallel between one pair of nodes. Parts to ground
        // and tapped coils never join. The result is empty when nothing leaves the node.
        for (std::size_t i = 0; i < used_.size(); ++i) {
            const Part& p = c_.parts[i];
            if (used_[i] || !touches(p, node) || other(p, node) == "0" || p.kind == PartKind::TappedCoil)
                continue;
            if (!to.empty() && other(p, node) != to)
                continue;
            to = other(p, node);
            used_[i] = true;
            group.push_back(&p);
        }
        return group;
    }

    const model::Circuit& c_;
    std::vector<bool> used_;
};

// Caption lines are the id and the value with its unit. A tapped coil adds its tap as a
// percentage: a tap of 0.25 is multiplied to 25.
QStringList partLines(const Part& p)
{
    QStringList lines{words(p.id), valueText(p)};
    if (p.kind == PartKind::TappedCoil)
        lines << QStringLiteral("タップ ") + words(fourSignificant(p.tap * 100)) + QStringLiteral(" %");
    return lines;
}

QStringList resistanceLines(const char* id, double ohm)
{
    return {QString::fromLatin1(id), words(fourSignificant(ohm)) + QStringLiteral(" Ω")};
}

class Placer {
public:
    Placer() : metrics_(labelFont()) {}

    // Width comes from the widest line and height from the line spacing times the number of lines.
    // Each is rounded up and given 2 pixels to spare.
    QSizeF measure(const QStringList& lines) const
    {
        qreal w = 0;
        for (const QString& l : lines)
            w = std::max(w, metrics_.horizontalAdvance(l));
        return {std::ceil(w) + 2, std::ceil(metrics_.lineSpacing() * lines.size()) + 2};
    }

    Layout layout;
    void wire(QPointF a, QPointF b) { layout.wires.push_back({a, b}); }
    void symbol(Symbol s, QPointF a, QPointF b, std::string part = {}) { layout.symbols.push_back({s, a, b, std::move(part)}); }
    void label(QRectF r, QStringList lines, std::string part, Qt::Alignment align)
    {
        layout.labels.push_back({r, std::move(lines), std::move(part), align});
    }

private:
    QFontMetricsF metrics_;
};

// Capacitors take their own body length; every other part, tapped coils included, takes the
// coil's. This is used only to place a tap.
double bodyLength(const Part& p) { return p.kind == PartKind::Capacitor ? kCapacitorBody : kCoilBody; }

}  // namespace

// Known unit strings keep their own scale, with "uH" and "μH" both shown as μH. Any other unit
// falls back by kind: pF for capacitors, μH for the rest. For example, 2.437e-10 with unit "pF" is
// scaled by 1e12 to 243.7.
ShownUnit shownUnit(const Part& part)
{
    const std::string& u = part.unit;
    if (u == "nF")
        return {1e9, QStringLiteral("nF")};
    if (u == "nH")
        return {1e9, QStringLiteral("nH")};
    if (u == "pF")
        return {1e12, QStringLiteral("pF")};
    if (u == "uH" || u == "μH")
        return {1e6, QStringLiteral("μH")};
    return part.kind == PartKind::Capacitor ? ShownUnit{1e12, QStringLiteral("pF")} : ShownUnit{1e6, QStringLiteral("μH")};
}

QString valueText(const Part& part)
{
    const ShownUnit unit = shownUnit(part);
    return words(fourSignificant(part.value * unit.scale)) + u' ' + unit.name;
}

Layout layOut(const model::Circuit& circuit)
{
    Walk walk(circuit);
    const std::vector<Column> columns = walk.columns();
    Placer at;
    at.layout.unplaced = walk.unplaced();

    std::size_t deepest = 1;  // the most parts in series in a shunt lane
    for (const Column& c : columns)
        for (const auto& lane : c.lanes)
            if (c.shunt)
                deepest = std::max(deepest, lane.size());
    // The height of a two-line caption, used to lift stacked parallel parts clear of each other's
    // captions.
    const double labelHeight = at.measure({QStringLiteral("C"), QStringLiteral("0")}).height();
    const double up = labelHeight + 2 * kSymbolHalf + 10;  // between stacked parts of a series arm
    const double top = 0;
    // The ground rail sits 40 pixels plus one slot per part of the deepest lane below the top
    // wire; a deepest lane of two puts it at 200.
    const double ground = top + 40 + double(deepest) * kSlot;

    // The source: the generator standing on the ground rail, Rs along the top wire.
    double x = 0;
    at.symbol(Symbol::Source, {x, top}, {x, ground});
    at.symbol(Symbol::Ground, {x, ground}, {x, ground});
    {
        const QStringList lines = resistanceLines("Rs", circuit.sourceResistance);
        const QSizeF size = at.measure(lines);
        // Rs grows past the minimum length when its caption needs it, keeping 8 pixels on each
        // side.
        const double length = std::max(kSeriesMinimum, size.width() + 16);
        at.symbol(Symbol::Resistor, {x, top}, {x + length, top});
        at.label(QRectF(x + length / 2 - size.width() / 2, top - kSymbolHalf - 4 - size.height(), size.width(), size.height()),
                 lines, {}, Qt::AlignHCenter);
        x += length;
    }

    for (const Column& c : columns) {
        if (!c.shunt) {
            at.wire({x, top}, {x + kLead, top});
            x += kLead;
            for (const auto& group : c.lanes) {
                // All parts of a group share one length, the widest caption plus 16 but at least
                // 64, so their ends line up on the same verticals.
                double length = kSeriesMinimum;
                std::vector<QSizeF> sizes;
                for (const Part* p : group) {
                    sizes.push_back(at.measure(partLines(*p)));
                    length = std::max(length, sizes.back().width() + 16);
                }
                for (std::size_t k = 0; k < group.size(); ++k) {
                    // The k-th parallel part is lifted k times up above the top wire and joined to
                    // it by vertical wires at both ends.
                    const double y = top - double(k) * up;
                    if (k > 0) {
                        at.wire({x, top}, {x, y});
                        at.wire({x + length, top}, {x + length, y});
                    }
                    at.symbol(group[k]->kind == PartKind::Capacitor ? Symbol::Capacitor : Symbol::Coil, {x, y}, {x + length, y},
                              group[k]->id);
                    at.label(QRectF(x + length / 2 - sizes[k].width() / 2, y - kSymbolHalf - 4 - sizes[k].height(),
                                    sizes[k].width(), sizes[k].height()),
                             partLines(*group[k]), group[k]->id, Qt::AlignHCenter);
                }
                // Dots mark where parallel branches leave and rejoin the top wire.
                if (group.size() > 1) {
                    at.layout.junctions.push_back({x, top});
                    at.layout.junctions.push_back({x + length, top});
                }
                x += length;
            }
            at.wire({x, top}, {x + kLead, top});
            x += kLead;
            continue;
        }

        const double x0 = x;
        x += kColumnPad;
        std::vector<double> laneX;
        for (std::size_t l = 0; l < c.lanes.size(); ++l) {
            const auto& lane = c.lanes[l];
            const bool tapped = lane.front()->kind == PartKind::TappedCoil;
            double widest = 0;
            for (const Part* p : lane)
                widest = std::max(widest, at.measure(partLines(*p)).width());
            laneX.push_back(x);
            // A lane shares the height from the top wire to the ground rail evenly among its
            // parts; two parts with the ground at 200 get slots of 100.
            const double slot = (ground - top) / double(lane.size());
            for (std::size_t k = 0; k < lane.size(); ++k) {
                const Part& p = *lane[k];
                const double y0 = top + double(k) * slot, y1 = y0 + slot;
                at.symbol(p.kind == PartKind::Capacitor ? Symbol::Capacitor : Symbol::Coil, {x, y0}, {x, y1}, p.id);
                const QSizeF size = at.measure(partLines(p));
                const double middle = (y0 + y1) / 2;
                double labelTop = middle - size.height() / 2;
                if (tapped) {
                    // The tap is measured up from the body's lower end. A tap of 0.25 on a
                    // 40-pixel coil centred at 100 lands at 100 + 20 - 10 = 110.
                    const double tapY = middle + bodyLength(p) / 2 - p.tap * bodyLength(p);
                    const bool enters = l == 0 && c.enterAtTap;
                    // A coil fed at its tap takes the feed on its left. Any other tapped coil has
                    // its tap on the right, where a leaving wire can join it.
                    const double side = enters ? x - kSymbolHalf : x + kSymbolHalf;
                    if (enters) {
                        // The feed runs along the top from the column's left edge, turns down
                        // kLead pixels in, and crosses to the tap, staying apart from the coil's
                        // top end.
                        const double turn = x0 + kLead;
                        at.wire({x0, top}, {turn, top});
                        at.wire({turn, top}, {turn, tapY});
                        at.wire({turn, tapY}, {side, tapY});
                    }
                    at.layout.junctions.push_back({side, tapY});
                    // The caption is kept off the tap's wire: above it when the tap is below the
                    // middle, below it otherwise.
                    labelTop = tapY > middle ? tapY - 4 - size.height() : tapY + 4;
                }
                at.label(QRectF(x + kSymbolHalf + 6, labelTop, size.width(), size.height()), partLines(p), p.id,
                         Qt::AlignLeft);
            }
            x += kSymbolHalf + 6 + widest + 12 + kSymbolHalf;  // clear of the next lane's windings
        }
        const double x1 = x;
        // The top wire through the column, and the dots where lanes meet it.
        const double railFrom = c.enterAtTap ? laneX.front() : x0;
        const double railTo = c.leaveAtTap ? laneX.back() : x1;
        at.wire({railFrom, top}, {railTo, top});
        for (std::size_t l = 0; l < laneX.size(); ++l) {
            // A corner lane meets the top wire at the wire's end and gets no dot there. Every lane
            // gets a dot on the ground rail.
            const bool corner = (l == 0 && c.enterAtTap) || (l + 1 == laneX.size() && c.leaveAtTap);
            if (!corner)
                at.layout.junctions.push_back({laneX[l], top});
            at.layout.junctions.push_back({laneX[l], ground});
        }
        if (c.leaveAtTap) {
            // The leaving lane holds only the tapped coil, so its slot spans the whole height and
            // its middle is the column's. The tap height therefore matches the one drawn in the
            // lane loop.
            const Part& p = *c.lanes.back().front();
            const double middle = (top + ground) / 2;
            const double tapY = middle + bodyLength(p) / 2 - p.tap * bodyLength(p);
            const double turn = x1 - kLead;
            // The wire runs from the tap on the coil's right to kLead pixels short of the column's
            // right edge, then up to the top wire and on to the edge.
            at.wire({laneX.back() + kSymbolHalf, tapY}, {turn, tapY});
            at.wire({turn, tapY}, {turn, top});
            at.wire({turn, top}, {x1, top});
        }
    }

    // The load, standing on the ground rail at the end of the top wire.
    at.wire({x, top}, {x + kLead, top});
    x += kLead;
    at.symbol(Symbol::Resistor, {x, top}, {x, ground});
    {
        const QStringList lines = resistanceLines("RL", circuit.loadResistance);
        const QSizeF size = at.measure(lines);
        at.label(QRectF(x + kSymbolHalf + 6, (top + ground) / 2 - size.height() / 2, size.width(), size.height()), lines,
                 {}, Qt::AlignLeft);
    }
    // The ground rail runs from the generator to the load.
    at.wire({0, ground}, {x, ground});

    // Everything moved within a margin of the origin.
    QRectF bounds;
    for (const Wire& w : at.layout.wires)
        bounds |= QRectF(w.from, w.to).normalized().adjusted(-1, -1, 1, 1);
    for (const SymbolItem& s : at.layout.symbols)
        bounds |= symbolBounds(s);
    for (const Label& l : at.layout.labels)
        bounds |= l.rect;
    // Captions above the top wire lie at negative y, so the whole drawing is moved to put its top
    // left corner at (kMargin, kMargin). The size adds the margin on all four sides.
    const QPointF shift = QPointF(kMargin, kMargin) - bounds.topLeft();
    Layout& out = at.layout;
    for (Wire& w : out.wires)
        w.from += shift, w.to += shift;
    for (SymbolItem& s : out.symbols)
        s.from += shift, s.to += shift;
    for (QPointF& j : out.junctions)
        j += shift;
    for (Label& l : out.labels)
        l.rect.translate(shift);
    out.size = bounds.size() + QSizeF(2 * kMargin, 2 * kMargin);
    return std::move(at.layout);
}

// Lays out the whole circuit just to read its size.
QSizeF schematicSize(const model::Circuit& circuit) { return layOut(circuit).size; }

}  // namespace lcf::schematic
