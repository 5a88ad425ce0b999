#include "model/from_network.h"

#include "design/box_descriptions.h"
#include "network/netlist.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace lcf::model {
namespace {

std::string wordsOf(std::string_view box)
{
    const BoxDescription* d = findBoxDescription(box);
    return d ? std::string(d->component) : std::string(box);
}

// The chain step each netlist element comes from, in netlist order: a
// series or shunt step gives one element per coil and capacitor, a tap
// step its two windings and their coupling.
std::vector<Position> positionsOf(const Network& net)
{
    std::vector<Position> out;
    int series = 0, shunt = 0;
    for (const NetworkStep& s : net.steps) {
        int count = 3;
        if (s.kind == StepKind::Series || s.kind == StepKind::Shunt) {
            count = 0;
            for (int i = 0; i < s.groupCount; ++i)
                count += int(s.groups[i].hasCoil) + int(s.groups[i].hasCapacitor);
        }
        const Position at = s.kind == StepKind::Shunt ? Position{Role::ShuntArm, ++shunt}
                                                       : Position{Role::SeriesArm, ++series};
        out.insert(out.end(), static_cast<std::size_t>(count), at);
    }
    return out;
}

}  // namespace

Circuit fromNetwork(const Network& net)
{
    Circuit c;
    c.id = std::string(net.circuit->id);
    c.name = std::string(net.circuit->drawing);
    c.sourceResistance = net.impedance;
    c.loadResistance = net.impedance;
    const std::vector<Element> elements = netlist(net);
    const std::vector<Position> positions = positionsOf(net);
    // Which elements are windings of a tapped coil: both named by a K line.
    auto coupled = [&](const std::string& name) {
        for (const Element& e : elements)
            if (e.kind == 'K' && (e.a == name || e.b == name))
                return &e;
        return static_cast<const Element*>(nullptr);
    };
    auto named = [&](const std::string& name) -> const Element& {
        for (const Element& e : elements)
            if (e.name == name)
                return e;
        throw std::logic_error("coupling of an unknown coil");
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const Position at = i < positions.size() ? positions[i] : Position{};
        if (e.kind == 'C') {
            c.parts.push_back({e.name, PartKind::Capacitor, e.value, 0, "pF", wordsOf(e.box), e.a, e.b, {}, at, {},
                               std::string(e.box)});
        } else if (e.kind == 'L' && !coupled(e.name)) {
            c.parts.push_back({e.name, PartKind::Coil, e.value, 0, "uH", wordsOf(e.box), e.a, e.b, {}, at, {},
                               std::string(e.box)});
        } else if (e.kind == 'K') {
            // Upper winding from the top to the tap, lower from the tap to
            // ground: Lc (1 - p)^2 and Lc p^2.
            const Element& upper = named(e.a);
            const Element& lower = named(e.b);
            const double su = std::sqrt(upper.value), sl = std::sqrt(lower.value);
            Part p{upper.name, PartKind::TappedCoil, (su + sl) * (su + sl), sl / (su + sl), "uH",
                   wordsOf(upper.box) + " / " + wordsOf(lower.box), upper.a, lower.b, upper.b, at, {},
                   std::string(upper.box), std::string(lower.box), lower.name};
            c.parts.push_back(std::move(p));
        }
    }
    return c;
}

namespace {

// A box's value (uH or pF) in SI units: of the doubles nearest
// shown * toSi, one that reads back as the box's value exactly
// (times 1 / toSi), so that a part shows what its box shows.
double siOf(double shown, double toSi)
{
    const double back = 1 / toSi;
    const double si = shown * toSi;
    double down = si, up = si;
    for (int i = 0; i < 4 && si * back != shown; ++i) {
        down = std::nextafter(down, -std::numeric_limits<double>::infinity());
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        if (down * back == shown)
            return down;
        if (up * back == shown)
            return up;
    }
    return si;
}

}  // namespace

Circuit fromDrawn(const lcf::Circuit& drawn, double impedance, const BoxValue& value)
{
    Circuit c = fromNetwork(resolveNetwork(drawn, impedance, value));
    for (Part& p : c.parts) {
        const double toSi = p.kind == PartKind::Capacitor ? 1e-12 : 1e-6;
        if (p.kind != PartKind::TappedCoil) {
            p.value = siOf(value(p.box), toSi);
            continue;
        }
        // A tapped coil from its boxes themselves, not back from its
        // windings: the coil is what the two boxes add up to.
        const double upper = value(p.box), lower = value(p.lowerBox);
        p.value = siOf(upper + lower, toSi);
        p.tap = upper + lower == 0 ? 0 : lower / (upper + lower);
    }
    return c;
}

Circuit fromDesign(const Design& design, const lcf::Circuit& drawn, const BoxValue& value)
{
    Circuit c = fromDrawn(drawn, design.impedance, value);
    c.shape = design.stopsBand ? BandShape::BandStop : BandShape::BandPass;
    c.promise.centreMhz = design.centre;
    c.promise.widthMhz = design.width;
    return c;
}

std::vector<Circuit> fromDesign(const Design& design, const BoxValue& value)
{
    std::vector<Circuit> out;
    out.reserve(design.circuits.size());
    for (const lcf::Circuit* drawn : design.circuits)
        out.push_back(fromDesign(design, *drawn, value));
    return out;
}

}  // namespace lcf::model
