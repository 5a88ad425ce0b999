#pragma once

// lcfilter-cli --fit FILE [--circuit ID] CALC TEXT...: which part of a
// drawn circuit is off, from the circuit's measured S-parameters.

#include "design/design.h"

#include <string_view>

namespace lcf::cli {

// A broken or missing file: status 1, the file (and its line) on stderr,
// nothing on stdout. `circuit` empty: the design's only circuit. Throws
// FitUsage for a circuit the design lacks or leaves unnamed.
struct FitUsage {
    std::string message;
};

[[nodiscard]] int printFit(std::string_view file, std::string_view circuit, const Design& design);

}  // namespace lcf::cli
