#pragma once

// A response as CSV, for other programs.

#include "network/response.h"

#include <span>
#include <string>
#include <string_view>

namespace lcf {

// A number for a CSV file: 15 significant digits, shortest form.
[[nodiscard]] std::string csvNumber(double v);

// "circuit,MHz,S21_dB,S11_dB,delay_ns", after the given leading columns.
[[nodiscard]] std::string responseCsvHeader(std::string_view leadingColumns = {});

// One row per point: the leading fields, the circuit's id, the frequency,
// S21 and S11 in dB and the delay in ns, each with 15 significant digits.
void appendResponseCsv(std::string& out, std::string_view leadingFields, std::string_view circuit,
                       std::span<const ResponsePoint> points);

}  // namespace lcf
