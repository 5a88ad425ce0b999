#pragma once

#include "bandpass/calc_result.h"

namespace lcf {

// The shared input block of the five band-pass calculators.
struct BandPassInput {
    double f0;  // centre frequency, MHz (Text13)
    double bw;  // passband width, MHz (Text14)
    double r;   // source and load impedance, ohm (Text15)
};

// f0 > 0.1, R > 1 and f0 > BW, all strict. BW has no lower bound.
[[nodiscard]] bool checkBandPassInput(const BandPassInput& in);

// The three warnings of a failed check, always all three, in this order.
[[nodiscard]] WarningSequence bandPassWarnings();

}  // namespace lcf
