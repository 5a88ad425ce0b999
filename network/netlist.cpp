/*
 * Flattens a network's chain of steps into named two-terminal parts and writes them as an ngspice
 * deck. netlist walks the steps with a running node that starts at "in". A Builder numbers each
 * kind of part on its own and makes up "x" nodes inside arms of several groups. spiceDeck places
 * those parts between a source resistor and a load resistor of the network's impedance and adds an
 * AC sweep over the grid.
 */
#include "network/netlist.h"

#include "design/box_descriptions.h"

#include <charconv>
#include <cmath>

namespace lcf {
namespace {

constexpr std::string_view kUpperWinding = "タップから上の巻線 (Lc (1-p)^2)";
constexpr std::string_view kLowerWinding = "タップから下の巻線 (Lc p^2)";

class Builder {
public:
    std::vector<Element> elements;

    void part(char kind, const std::string& a, const std::string& b, double value, std::string_view box,
              std::string_view note = {})
    {
        // Each kind has its own counter, so names run L1, L2, C1, K1 separately; any kind other
        // than 'L' or 'C' is counted as a coupling.
        int& count = kind == 'L' ? coils_ : kind == 'C' ? capacitors_ : couplings_;
        elements.push_back({kind, std::string(1, kind) + std::to_string(++count), a, b, value, box, note});
    }

    std::string innerNode() { return "x" + std::to_string(++inner_); }

    // A group between a and b: one part, or a coil and a capacitor in parallel.
    void group(const NetworkGroup& g, const std::string& a, const std::string& b)
    {
        if (g.hasCoil)
            part('L', a, b, g.coil, g.coilBox);
        if (g.hasCapacitor)
            part('C', a, b, g.capacitor, g.capacitorBox);
    }

    // The groups of an arm in series from a to b.
    void arm(const NetworkStep& s, const std::string& a, const std::string& b)
    {
        std::string from = a;
        for (int i = 0; i < s.groupCount; ++i) {
            // Only the last group ends at b; each earlier one ends at a new inner node, so three
            // groups from n1 to 0 give n1-x1, x1-x2, x2-0. The counter is shared by the whole
            // netlist, so inner nodes never repeat across arms.
            const std::string to = i + 1 == s.groupCount ? b : innerNode();
            group(s.groups[i], from, to);
            from = to;
        }
    }

    // Upper winding from the top to the tap, lower from the tap to ground,
    // wound the same way (dots on the top and on the tap).
    void tappedCoil(const NetworkStep& s, const std::string& top, const std::string& tap)
    {
        part('L', top, tap, s.upperWinding, s.upperBox, kUpperWinding);
        // The coil names are read back here because the coupling part refers to its two coils by
        // name, not by node.
        const std::string upper = elements.back().name;
        part('L', tap, "0", s.lowerWinding, s.lowerBox, kLowerWinding);
        const std::string lower = elements.back().name;
        // Coupling 1 (or -1 for a winding entered as a negative value).
        part('K', upper, lower, s.mutual < 0 ? -1 : 1, {});
    }

private:
    int coils_ = 0, capacitors_ = 0, couplings_ = 0, inner_ = 0;
};

std::string full(double v)
{
    char buf[32];
    // Seventeen significant digits, so the written decimal reads back as the same double.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr;
    return std::string(buf, end);
}

}  // namespace

std::vector<Element> netlist(const Network& net)
{
    Builder b;
    std::string node = "in";
    for (const NetworkStep& s : net.steps) {
        switch (s.kind) {
        case StepKind::Series:
            b.arm(s, node, std::string(s.to));
            break;
        case StepKind::Shunt:
            b.arm(s, node, "0");
            break;
        case StepKind::TapIn:
            // For TapIn the running node is the tap and the step's node is the top; TapOut is the
            // other way round.
            b.tappedCoil(s, std::string(s.to), node);
            break;
        case StepKind::TapOut:
            b.tappedCoil(s, node, std::string(s.to));
            break;
        }
        // A shunt arm ends at ground, so the chain stays on its node; every other step moves on to
        // its own node.
        if (s.kind != StepKind::Shunt)
            node = s.to;
    }
    return std::move(b.elements);
}

std::string spiceDeck(const Network& net, const FrequencyGrid& grid, std::string_view title)
{
    std::string deck;
    deck += title;
    deck += "\n* source: 1 V AC behind ";
    deck += full(net.impedance);
    deck += " ohm into node in; load ";
    deck += full(net.impedance);
    deck += " ohm across node out\n";
    deck += "V1 src 0 AC 1\n";
    deck += "RS src in " + full(net.impedance) + "\n";
    for (const Element& e : netlist(net)) {
        // Couplings have an empty box, so they get no comment line.
        if (!e.box.empty()) {
            deck += "* ";
            deck += e.box;
            if (const BoxDescription* box = findBoxDescription(e.box)) {
                deck += " ";
                deck += box->component;
            }
            if (!e.note.empty()) {
                deck += ": ";
                deck += e.note;
            }
            deck += "\n";
        }
        deck += e.name + " " + e.a + " " + e.b + " " + full(e.value) + "\n";
    }
    deck += "RL out 0 " + full(net.impedance) + "\n";
    // The grid is in MHz, and SPICE wants hertz.
    deck += ".ac lin " + std::to_string(grid.points) + " " + full(grid.from * 1e6) + " " + full(grid.to * 1e6) + "\n";
    deck += "* S21 = 2 V(out), so S21 in dB is vdb(out) + 6.0206\n";
    deck += ".print ac vdb(out) vp(out)\n";
    deck += ".end\n";
    return deck;
}

std::string spiceTitle(std::string_view calculator, const Circuit& circuit)
{
    return "* lcfilter " + std::string(calculator) + " " + std::string(circuit.id) + " (" + std::string(circuit.drawing)
        + ")";
}

}  // namespace lcf
