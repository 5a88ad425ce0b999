#pragma once

// The tuning mode of the command line, for the calculators' circuits and
// the designers' alike:
//
//   --tuning
//       the steps a builder takes to tune each circuit, resonator by
//       resonator: CSV circuit,step,box,action,target_MHz,target_delay_ns

#include "model/circuit.h"
#include "network/network.h"
#include "network/response.h"

#include <span>
#include <string>

namespace lcf::cli {

// The steps of every drawn circuit, the box column the result box of the
// part to adjust. The targets are for parts of the Q given (--coil-q,
// --cap-q). A circuit without a resonator is left out, and stderr says so.
// Exit status: 0, or 1 when no circuit is left.
[[nodiscard]] int printTuning(std::span<const Network> nets, double f0Mhz, const Losses& losses = {});

// The same for a designed circuit, the box column the part's id.
[[nodiscard]] int printTuning(const model::Circuit& circuit, double f0Mhz, const Losses& losses = {});

}  // namespace lcf::cli
