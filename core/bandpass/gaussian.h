#pragma once

#include "bandpass/band_pass_input.h"

namespace lcf {

// Gaussian band-pass: the two-resonator ladder with its -3 dB band edges, the
// three- and five-resonator ladders, the coupled pair and the three-resonator
// section with a transformed end. 35 writes, with the circuits they make.
[[nodiscard]] DesignResult gaussianDesign(const BandPassInput& in);

// The warnings of a failed check: the same three texts as bandPassWarnings,
// but the impedance warning second and the bandwidth warning last.
[[nodiscard]] WarningSequence gaussianWarnings();

}  // namespace lcf
