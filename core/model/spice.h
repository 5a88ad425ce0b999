#pragma once

// An ngspice deck of a circuit: a title, the values it holds (valuesLine:
// the circuit is lossless, so both Q are), V1 (1 V AC) from src to ground,
// RS from src to in, every part in SI units at full precision with a
// comment naming its id and what it is, a tapped coil as its two windings
// and the K line that couples them, RL across out, an .ac line for the
// sweep and a .print of V(out). S21 in dB is vdb(out) + 20 log10(2 sqrt(Rs/Rl)).
// A circuit whose load lies across "in" (Circuit::loadAtInput) has RL
// across in and prints V(in), the deck saying so.

#include "model/circuit.h"
#include "network/response.h"
#include "network/values_words.h"

#include <string>

namespace lcf::model {

[[nodiscard]] std::string spiceDeck(const Circuit& circuit, const FrequencyGrid& grid,
                                    lcf::ValuesKind values = lcf::ValuesKind::Exact);

}  // namespace lcf::model
