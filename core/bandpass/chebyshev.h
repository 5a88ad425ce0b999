#pragma once

#include "bandpass/band_pass_input.h"

namespace lcf {

// Chebyshev band-pass, 0.5 dB ripple: the two-, three- and five-resonator
// ladders and the coupled pair. 25 writes, with the circuits they make.
[[nodiscard]] DesignResult chebyshevDesign(const BandPassInput& in);

}  // namespace lcf
