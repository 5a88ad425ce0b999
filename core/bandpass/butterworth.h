#pragma once

#include "bandpass/band_pass_input.h"

namespace lcf {

// Butterworth band-pass: the two-, three- and five-resonator ladders with
// their band edges, the coupled pair and the three-resonator section with
// tapped end coils. 41 writes, Text16 to Text56, with the circuits they make.
[[nodiscard]] DesignResult butterworthDesign(const BandPassInput& in);

}  // namespace lcf
