#pragma once

// A drawn circuit with numbers in it: each part of the chain given its
// value in SI units (henry, farad), read from the result boxes it names.

#include "design/circuit.h"
#include "design/design.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace lcf {

// The value a result box holds, in its own unit (uH or pF).
using BoxValue = std::function<double(std::string_view box)>;

// The exact values a design wrote.
[[nodiscard]] BoxValue exactValues(const FieldWrites& writes);

// The values as the boxes show them: each write formatted with its mask and
// read back with parseShownNumber (an empty text reads as 0).
[[nodiscard]] BoxValue shownValues(const FieldWrites& writes);

struct NetworkGroup {
    bool hasCoil = false, hasCapacitor = false;
    double coil = 0;       // H
    double capacitor = 0;  // F
    std::string_view coilBox, capacitorBox;
};

struct NetworkStep {
    StepKind kind = StepKind::Series;
    std::string_view to;
    std::array<NetworkGroup, 3> groups;  // series and shunt steps
    int groupCount = 0;
    // Tap steps: the two windings of the tapped coil and their mutual
    // inductance (coupling 1): Lc (1 - p)^2, Lc p^2 and Lc p (1 - p), in H.
    double upperWinding = 0, lowerWinding = 0, mutual = 0;
    std::string_view upperBox, lowerBox;
};

struct Network {
    const Circuit* circuit;
    double impedance;  // source and load, ohm
    std::vector<NetworkStep> steps;
};

// The circuit with its values read from the boxes, terminated in R.
[[nodiscard]] Network resolveNetwork(const Circuit& circuit, double impedance, const BoxValue& value);

// Every circuit of a design, with the exact or the shown values.
enum class ValueSource { Exact, Shown };
[[nodiscard]] std::vector<Network> designNetworks(const Design& design, ValueSource source);

}  // namespace lcf
