#pragma once

// A network flattened to parts between named nodes, as a circuit simulator
// reads it, and written as a SPICE deck.

#include "network/network.h"
#include "network/response.h"
#include "network/values_words.h"

#include <span>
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

// An ngspice deck for the network: a title line, a comment saying which
// values it holds and the parts' Q (valuesLine), V1 (1 V AC) from src to
// ground, RS from src to in, the parts with a comment naming each box and
// component, RL across out, an .ac line for the grid, a .print of V(out),
// .end. Lossy parts (a finite Q) sit behind a resistance of omega L / Q or
// 1 / (omega C Q) that follows the sweep's frequency (ngspice's hertz), so
// that the deck answers as respond() with the same losses does.
[[nodiscard]] std::string spiceDeck(const Network& net, const FrequencyGrid& grid, std::string_view title,
                                    const Losses& losses = {}, ValuesKind values = ValuesKind::Exact);

// One deck for several circuits side by side, each with its own source and
// load: every node and part is tagged with the circuit's id ("ladder2_out",
// "L1_ladder2"), and the .print names vdb(ID_out) of every circuit.
[[nodiscard]] std::string combinedSpiceDeck(std::span<const Network> nets, const FrequencyGrid& grid,
                                            std::string_view calculator, const Losses& losses = {},
                                            ValuesKind values = ValuesKind::Exact);

// The title line of a circuit's deck: "* lcfilter bessel ladder5 (5段ラダー)".
[[nodiscard]] std::string spiceTitle(std::string_view calculator, const Circuit& circuit);

}  // namespace lcf
