#pragma once

// A network flattened to parts between named nodes, as a circuit simulator
// reads it, and written as a SPICE deck.

#include "network/network.h"
#include "network/response.h"

#include <string>
#include <string_view>
#include <vector>

namespace lcf {

struct Element {
    char kind;              // 'L', 'C', or 'K' for the coupling of two coils
    std::string name;       // "L3"
    std::string a, b;       // nodes; for 'K' the names of the two coils
    double value;           // H or F; for 'K' the coupling coefficient
    std::string_view box;   // the result box the value comes from ("" for 'K')
    std::string_view note;  // what part of the box's value it is, if not all of it
};

// The parts of the network, in the order of its chain. Nodes: "in", "out",
// "0" (ground), the chain's own ("n2", "t1"), and "x1", "x2", ... between
// the parts of an arm.
[[nodiscard]] std::vector<Element> netlist(const Network& net);

// An ngspice deck for the network: a title line, V1 (1 V AC) from src to
// ground, RS from src to in, the parts with a comment naming each box and
// component, RL across out, an .ac line for the grid, a .print of V(out),
// .end.
[[nodiscard]] std::string spiceDeck(const Network& net, const FrequencyGrid& grid, std::string_view title);

// The title line of a circuit's deck: "* lcfilter bessel ladder5 (5段ラダー)".
[[nodiscard]] std::string spiceTitle(std::string_view calculator, const Circuit& circuit);

}  // namespace lcf
