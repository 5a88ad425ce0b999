#pragma once

// A drawn circuit and its response as text for other programs: the parts
// list a builder pastes into a spreadsheet, and the response as CSV.

#include "design/circuit.h"
#include "network/network.h"
#include "network/response.h"

#include <span>
#include <string>
#include <string_view>

namespace lcf {

// One line per part, in the chain's order: component, value with 4
// significant digits, unit, box; separated by tabs. A tapped coil gives its
// two boxes.
[[nodiscard]] std::string partsTable(const Circuit& circuit, const BoxValue& value);

// "circuit,MHz,S21_dB,S11_dB,delay_ns", after the given leading columns.
[[nodiscard]] std::string responseCsvHeader(std::string_view leadingColumns = {});

// One row per point: the leading fields, the circuit's id, the frequency,
// S21 and S11 in dB and the delay in ns, each with 15 significant digits.
void appendResponseCsv(std::string& out, std::string_view leadingFields, std::string_view circuit,
                       std::span<const ResponsePoint> points);

}  // namespace lcf
