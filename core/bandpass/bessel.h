#pragma once

#include "bandpass/band_pass_input.h"

namespace lcf {

// Bessel band-pass: the two-, three- and five-resonator ladders, the coupled
// pair and the three-resonator section with a transformed end. 33 writes, with the circuits they make.
[[nodiscard]] DesignResult besselDesign(const BandPassInput& in);

}  // namespace lcf
