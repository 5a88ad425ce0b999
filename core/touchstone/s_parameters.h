#pragma once

// The S-parameters of a circuit over a sweep, for a Touchstone file. S11
// and S21 come from the circuit as the response computes them; S22 and S12
// from the same circuit turned end for end (source and load exchanged),
// not from an assumed symmetry: a ladder with unequal ends or arms has an
// S22 whose phase differs from S11's even where their sizes agree.

#include "model/circuit.h"
#include "network/response.h"
#include "touchstone/touchstone.h"

namespace lcf::touchstone {

// The circuit with "in" and "out" exchanged, and with them the source and
// load resistances; a circuit whose load lies across "in" keeps its parts
// as they are, its resistances exchanged.
[[nodiscard]] model::Circuit reversed(const model::Circuit& circuit);

// Port 1 referred to the source resistance, port 2 to the load's.
[[nodiscard]] SParameters sParameters(const model::Circuit& circuit, const FrequencyGrid& grid,
                                      const Losses& losses = {});

}  // namespace lcf::touchstone
