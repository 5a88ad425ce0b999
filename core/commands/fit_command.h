#pragma once

// lcfilter-cli --fit FILE [--circuit ID] CALC TEXT...: which part of a
// drawn circuit is off, from the circuit's measured S-parameters.

#include "design/design.h"
#include "model/circuit.h"

#include <string_view>

namespace lcf::cli {

// A broken or missing file: status 1, the file (and its line) on stderr,
// nothing on stdout. `circuit` empty: the design's only circuit. Throws
// FitUsage for a circuit the design lacks or leaves unnamed.
struct FitUsage {
    std::string message;
};

[[nodiscard]] int printFit(std::string_view file, std::string_view circuit, const Design& design);

// A designer's circuit fitted to the file: CSV part,designed,... with the
// part's id (a tapped coil's shares L1.upper and L1.lower) in its unit.
[[nodiscard]] int printPartsFit(std::string_view file, const model::Circuit& design);

}  // namespace lcf::cli
