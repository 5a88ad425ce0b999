#pragma once

#include "bandpass/band_pass_input.h"
#include "bandpass/ladders.h"

// Three parallel resonators joined at their tops by two coupling capacitors,
// for a third-order prototype with unequal end values. Designed on 0.1 uH
// coils, then scaled so that its first end meets R; the third resonator is
// transformed to the impedance level R so that the load meets it too.

namespace lcf {

inline constexpr double kEndSectionDesignInductance = 0.1;  // uH, coils of the unscaled design

// s = R / endResistance(first, 0.1): coils of the design are multiplied by
// it, capacitors divided, so that the first end meets R.
[[nodiscard]] double endScale(double firstG, const BandPassInput& in);

// n = sqrt(R / (Ry * s)) with Ry = endResistance(last, 0.1): the ratio that
// transforms the third resonator to the load. Equal to sqrt(first / last)
// for every input.
[[nodiscard]] double transformRatio(double lastG, double scale, const BandPassInput& in);

struct TransformedEndSection {
    double coupling12, coupling23;              // coupling capacitors, pF
    double resonator1, resonator2, resonator3;  // resonator capacitors, pF
    double coil;                                // resonators 1 and 2, uH
    double thirdCoil;                           // resonator 3, uH
};

[[nodiscard]] TransformedEndSection transformedEndSection(const ThirdOrderPrototype& g, const BandPassInput& in);

}  // namespace lcf
