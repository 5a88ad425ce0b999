#pragma once

// Measurements of a circuit's pass band, found on its exact response by
// root finding rather than read off a sweep: the peak, the edges where S21
// crosses a level, and the ripple between the outermost maxima.

#include "model/circuit.h"

#include <optional>

namespace lcf::model {

struct BandMeasure {
    double peakMhz = 0, peakDb = 0;
    double lower = 0, upper = 0;  // MHz, where S21 crosses levelDb outermost
    double rippleDb = 0;          // the highest maximum less the lowest minimum between the edges

    [[nodiscard]] double width() const { return upper - lower; }
};

// The band of the circuit between fromMhz and toMhz, S21 (lossless) above
// levelDb (e.g. -3); nullopt when S21 never rises above the level there or
// the range ends inside the band. `points` samples bracket the features.
[[nodiscard]] std::optional<BandMeasure> measureBand(const Circuit& circuit, double levelDb, double fromMhz,
                                                     double toMhz, int points = 801);

}  // namespace lcf::model
