#pragma once

// A drawn circuit over result boxes, its values read (network/network.h),
// as a circuit that owns its parts: every calculator's circuit in the one
// model. Parts keep the ids of the network's netlist ("L3", "C2") and are
// labelled with their boxes; a tapped coil's two windings become one
// tapped coil named after its upper winding, labelled with both boxes.
// Words come from the boxes' descriptions.

#include "design/design.h"
#include "model/circuit.h"
#include "network/network.h"

namespace lcf::model {

[[nodiscard]] Circuit fromNetwork(const Network& net);

// A drawn circuit with the values of its boxes, terminated in R at both
// ends. A tapped coil is the sum of its two boxes, tapped at the lower
// box's share of it.
[[nodiscard]] Circuit fromDrawn(const lcf::Circuit& drawn, double impedance, const BoxValue& value);

// A circuit of a calculator's design with the values of its boxes (the
// exact ones, or as shown), its shape and promise from the design: a
// band about the design's centre, as wide as its inputs ask.
[[nodiscard]] Circuit fromDesign(const Design& design, const lcf::Circuit& drawn, const BoxValue& value);

// Every circuit of a design so.
[[nodiscard]] std::vector<Circuit> fromDesign(const Design& design, const BoxValue& value);

}  // namespace lcf::model
