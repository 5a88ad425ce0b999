/*
 * Writes a circuit as an ngspice deck. Comment lines describe the source, the load and each part.
 * A 1 V AC source drives node in through RS, and every part becomes SPICE elements. RL runs from
 * the load node to ground, followed by an .ac sweep in Hz and a print of the load voltage.
 */
#include "model/spice.h"

#include <charconv>
#include <cmath>

namespace lcf::model {
namespace {

std::string full(double v)
{
    char buf[32];
    // 17 significant digits let each double read back exactly, and 32 bytes hold the longest such
    // text.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr;
    return std::string(buf, end);
}

}  // namespace

std::string spiceDeck(const Circuit& circuit, const FrequencyGrid& grid, lcf::ValuesKind values)
{
    std::string deck = "* lcfilter " + circuit.id + " (" + circuit.name + ")\n";
    deck += "* " + lcf::valuesLine(values, {}) + "\n";
    const std::string load = circuit.loadNode();
    deck += "* source: 1 V AC behind " + full(circuit.sourceResistance) + " ohm into node in; load "
        + full(circuit.loadResistance) + " ohm across node " + load
        + (circuit.loadAtInput ? " (one node is both input and output)\n" : "\n");
    deck += "V1 src 0 AC 1\n";
    deck += "RS src in " + full(circuit.sourceResistance) + "\n";
    for (const Part& p : circuit.parts) {
        deck += "* " + p.id + " " + p.words + "\n";
        switch (p.kind) {
        case PartKind::Coil:
            deck += "L_" + p.id + " " + p.a + " " + p.b + " " + full(p.value) + "\n";
            break;
        case PartKind::Capacitor:
            deck += "C_" + p.id + " " + p.a + " " + p.b + " " + full(p.value) + "\n";
            break;
        case PartKind::TappedCoil:
            deck += "* tapped at " + full(p.tap) + " of its turns from " + p.b + "\n";
            // Tap 0.25 of a 1e-6 H coil gives windings of 5.625e-7 H and 6.25e-8 H, coupled at 1.
            deck += "L_" + p.id + "_upper " + p.a + " " + p.tapNode + " " + full(p.upperWinding()) + "\n";
            deck += "L_" + p.id + "_lower " + p.tapNode + " " + p.b + " " + full(p.lowerWinding()) + "\n";
            deck += "K_" + p.id + " L_" + p.id + "_upper L_" + p.id + "_lower 1\n";
            break;
        }
    }
    deck += "RL " + load + " 0 " + full(circuit.loadResistance) + "\n";
    // The grid is in MHz and SPICE takes Hz.
    deck += ".ac lin " + std::to_string(grid.points) + " " + full(grid.from * 1e6) + " " + full(grid.to * 1e6) + "\n";
    deck += "* S21 = 2 sqrt(Rs/Rl) V(" + load + "), so S21 in dB is vdb(" + load + ") + "
        + full(20 * std::log10(2 * std::sqrt(circuit.sourceResistance / circuit.loadResistance))) + "\n";
    deck += ".print ac vdb(" + load + ") vp(" + load + ")\n";
    deck += ".end\n";
    return deck;
}

}  // namespace lcf::model
