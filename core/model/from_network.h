#pragma once

// A drawn circuit over result boxes, its values read (network/network.h),
// as a circuit that owns its parts: every calculator's circuit in the one
// model. Parts keep the ids of the network's netlist ("L3", "C2"); a
// tapped coil's two windings become one tapped coil named after its upper
// winding. Words come from the boxes' descriptions.

#include "model/circuit.h"
#include "network/network.h"

namespace lcf::model {

[[nodiscard]] Circuit fromNetwork(const Network& net);

}  // namespace lcf::model
