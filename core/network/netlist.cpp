#include "network/netlist.h"

#include "design/box_descriptions.h"

#include <cctype>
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
            b.tappedCoil(s, std::string(s.to), node);
            break;
        case StepKind::TapOut:
            b.tappedCoil(s, node, std::string(s.to));
            break;
        }
        if (s.kind != StepKind::Shunt)
            node = s.to;
    }
    return std::move(b.elements);
}

namespace {

// The names of one circuit's nodes and parts in a deck. A deck of one
// circuit uses them as they are; a deck of several tags each with the
// circuit's id ("ladder2_in", "L1_ladder2"), spelt as ngspice reads a name
// in an expression ("band-stop" as "band_stop").
class DeckNames {
public:
    explicit DeckNames(std::string_view id = {})
    {
        for (const char c : id)
            tag_ += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }

    [[nodiscard]] std::string node(std::string_view n) const
    {
        return tag_.empty() || n == "0" ? std::string(n) : tag_ + "_" + std::string(n);
    }
    [[nodiscard]] std::string part(std::string_view n) const
    {
        return tag_.empty() ? std::string(n) : std::string(n) + "_" + tag_;
    }

private:
    std::string tag_;
};

constexpr std::string_view kTwoPi = "6.2831853071795862";

// The loss of the parts as a deck's comment, empty for lossless parts.
std::string lossComment(const Losses& losses)
{
    std::string out;
    if (losses.coilLoss() != 0)
        out += "* coil Q " + full(losses.coilQ) + ": every coil in series with RQ = omega L / " + full(losses.coilQ) + "\n";
    if (losses.capacitorLoss() != 0)
        out += "* capacitor Q " + full(losses.capacitorQ) + ": every capacitor in series with RQ = 1 / (omega C "
            + full(losses.capacitorQ) + ")\n";
    if (!out.empty())
        out += "* RQ follows the frequency of the AC sweep (ngspice's hertz), as a real part's loss does;\n"
               "* max(hertz,1) keeps it finite at DC, where ngspice first finds the operating point\n";
    return out;
}

// The series resistance of a part's loss at every frequency, as ngspice's
// expression; empty for a lossless or empty part. At DC (hertz 0) the
// resistance of a capacitor's loss would be infinite and leave the node
// between it and its capacitor floating: it is taken at 1 Hz there, far
// below any sweep, and so is the coil's.
std::string lossResistance(const Element& e, const Losses& losses)
{
    if (e.kind == 'L' && losses.coilLoss() != 0 && e.value != 0)
        return "R={" + std::string(kTwoPi) + "*max(hertz,1)*" + full(e.value) + "/" + full(losses.coilQ) + "}";
    if (e.kind == 'C' && losses.capacitorLoss() != 0 && e.value != 0)
        return "R={1/(" + std::string(kTwoPi) + "*max(hertz,1)*" + full(e.value) + "*" + full(losses.capacitorQ) + ")}";
    return {};
}

// One circuit's source, parts and load: V1 (1 V AC) from src to ground, RS
// from src to in, the parts with a comment naming each box and component
// (a lossy part behind its resistance RQ), RL across out.
void appendCircuit(std::string& deck, const Network& net, const DeckNames& names, const Losses& losses)
{
    const std::string r = full(net.impedance);
    deck += names.part("V1") + " " + names.node("src") + " 0 AC 1\n";
    deck += names.part("RS") + " " + names.node("src") + " " + names.node("in") + " " + r + "\n";
    int lossy = 0;
    for (const Element& e : netlist(net)) {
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
        std::string a = e.kind == 'K' ? names.part(e.a) : names.node(e.a);
        const std::string b = e.kind == 'K' ? names.part(e.b) : names.node(e.b);
        if (const std::string loss = lossResistance(e, losses); !loss.empty()) {
            const std::string between = names.node("q" + std::to_string(++lossy));
            deck += names.part("RQ" + std::to_string(lossy)) + " " + a + " " + between + " " + loss + "\n";
            a = between;
        }
        deck += names.part(e.name) + " " + a + " " + b + " " + full(e.value) + "\n";
    }
    deck += names.part("RL") + " " + names.node("out") + " 0 " + r + "\n";
}

std::string acLine(const FrequencyGrid& grid)
{
    return ".ac lin " + std::to_string(grid.points) + " " + full(grid.from * 1e6) + " " + full(grid.to * 1e6) + "\n";
}

}  // namespace

std::string spiceDeck(const Network& net, const FrequencyGrid& grid, std::string_view title, const Losses& losses,
                      ValuesKind values)
{
    std::string deck;
    deck += title;
    deck += "\n* " + valuesLine(values, losses);
    deck += "\n* source: 1 V AC behind ";
    deck += full(net.impedance);
    deck += " ohm into node in; load ";
    deck += full(net.impedance);
    deck += " ohm across node out\n";
    deck += lossComment(losses);
    appendCircuit(deck, net, DeckNames(), losses);
    deck += acLine(grid);
    deck += "* S21 = 2 V(out), so S21 in dB is vdb(out) + 6.0206\n";
    deck += ".print ac vdb(out) vp(out)\n";
    deck += ".end\n";
    return deck;
}

std::string combinedSpiceDeck(std::span<const Network> nets, const FrequencyGrid& grid, std::string_view calculator,
                              const Losses& losses, ValuesKind values)
{
    std::string deck = "* lcfilter " + std::string(calculator) + ":";
    for (const Network& net : nets)
        deck += " " + std::string(net.circuit->id);
    deck += "\n* " + valuesLine(values, losses);
    deck += "\n* each circuit ID: 1 V AC behind its impedance into node ID_in, its load across node ID_out;\n"
            "* its parts' names end in _ID (a - of the id reads _)\n";
    deck += lossComment(losses);
    std::string print = ".print ac";
    for (const Network& net : nets) {
        const DeckNames names(net.circuit->id);
        deck += spiceTitle(calculator, *net.circuit) + ", " + full(net.impedance) + " ohm\n";
        appendCircuit(deck, net, names, losses);
        print += " vdb(" + names.node("out") + ")";
    }
    deck += acLine(grid);
    deck += "* S21 = 2 V(ID_out), so S21 in dB is vdb(ID_out) + 6.0206\n";
    deck += print + "\n.end\n";
    return deck;
}

std::string spiceTitle(std::string_view calculator, const Circuit& circuit)
{
    return "* lcfilter " + std::string(calculator) + " " + std::string(circuit.id) + " (" + std::string(circuit.drawing)
        + ")";
}

}  // namespace lcf
