#pragma once

#include "bandpass/band_pass_input.h"

namespace lcf {

// Constant-K band-pass: the two- and five-resonator ladders and the coupled
// pair (the three-resonator ladder equals the Butterworth one). 19 writes, with the circuits they make.
[[nodiscard]] DesignResult constantKDesign(const BandPassInput& in);

}  // namespace lcf
