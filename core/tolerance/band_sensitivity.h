#pragma once

// How the -3 dB band moves with each part, exact to first order: at each
// edge |S21|^2 is fixed at the level, so by the implicit function theorem
// df/dx = -(d|S21|^2/dx) / (d|S21|^2/df), both from the analysis's exact
// derivatives. The band is the pass band around the highest point of the
// search sweep, or, when S21 at the centre given lies below -3 dB, the
// stop band around the lowest.

#include "model/circuit.h"
#include "network/response.h"

#include <optional>
#include <vector>

namespace lcf::tolerance {

// d ln(centre) / d ln(x) and d ln(width) / d ln(x) of the band, the centre
// the geometric mean of the edges sqrt(f1 f2), the width f2 - f1.
struct Shift {
    double centre = 0, width = 0;
};

struct BandSensitivity {
    bool stopBand = false;
    double lowerMhz = 0, upperMhz = 0;
    // Against each part's value, in the circuit's order (a tapped coil:
    // the whole coil, its tap's fraction kept).
    std::vector<Shift> value;
    // Against a tapped coil's tap fraction p, d ln / dp (zero for the other parts).
    std::vector<Shift> tap;
};

// The level of the band's edges: -3 dB.
inline constexpr double kEdgeDb = -3;

// nullopt when the search sweep finds no band whose edges lie inside it.
[[nodiscard]] std::optional<BandSensitivity> bandSensitivity(const model::Circuit& circuit, double centreMhz,
                                                             const FrequencyGrid& search);

// A tapped coil whose two windings are given as values of their own (the
// calculators' boxes: the upper L (1 - p)^2 and the lower L p^2): the
// shifts against the upper and the lower winding's value, from those
// against the whole coil and the tap.
struct WindingShifts {
    Shift upper, lower;
};
[[nodiscard]] WindingShifts windingShifts(double tap, const Shift& wholeCoil, const Shift& tapShift);

}  // namespace lcf::tolerance
