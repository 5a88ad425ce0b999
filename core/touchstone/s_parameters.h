#pragma once

// The S-parameters of a circuit over a sweep, for a Touchstone file. S11
// and S21 come from the circuit as the response computes them; S22 and S12
// from the same circuit turned end for end (source and load exchanged),
// not from an assumed symmetry: a ladder with unequal ends or arms has an
// S22 whose phase differs from S11's even where their sizes agree.

#include "model/circuit.h"
#include "network/network.h"
#include "network/response.h"
#include "touchstone/touchstone.h"

namespace lcf::touchstone {

// The drawn circuit with its steps in the opposite order, each tapped coil
// entered from its other end.
[[nodiscard]] Network reversed(const Network& net);

// The circuit with "in" and "out" exchanged, and with them the source and
// load resistances; a circuit whose load lies across "in" keeps its parts
// as they are, its resistances exchanged.
[[nodiscard]] model::Circuit reversed(const model::Circuit& circuit);

// Both ends terminated in the network's impedance.
[[nodiscard]] SParameters sParameters(const Network& net, const FrequencyGrid& grid, const Losses& losses = {});

// Port 1 referred to the source resistance, port 2 to the load's.
[[nodiscard]] SParameters sParameters(const model::Circuit& circuit, const FrequencyGrid& grid,
                                      const Losses& losses = {});

}  // namespace lcf::touchstone
