#pragma once

#include "bandpass/band_pass_input.h"
#include "bandpass/ladders.h"

#include <string_view>

// Three parallel resonators on 0.1 uH coils, joined at their tops by two
// coupling capacitors. The source and the load of R are tapped into the two
// end coils, at the point where R presents the termination the end
// resonator needs across the whole coil.

namespace lcf {

inline constexpr double kTapCoilInductance = 0.1;  // uH, the coil of every resonator

// Why the boxes of the tap split stay empty when the tap would lie beyond
// the top of its coil.
inline constexpr std::string_view kTapBeyondCoil = "タップがコイルの外になるため空欄";

// p = sqrt(R / Rend): the part of an end coil between its tap and ground.
// Above 1 when R exceeds Rend: the tap would lie beyond the coil's top.
[[nodiscard]] double tapFraction(double r, double endTermination);

struct TappedCoilSection {
    double coupling12, coupling23;              // coupling capacitors, pF
    double resonator1, resonator2, resonator3;  // resonator capacitors, pF
    double coilTapToTop;                        // end coil above the tap, uH
    double coilTapToGround;                     // end coil below the tap, uH
    bool tapOnCoil;                             // p <= 1: the tap lies on the coil
};

// For a symmetric third-order prototype: both ends take the first end's
// termination and so the same tap.
[[nodiscard]] TappedCoilSection tappedCoilSection(const ThirdOrderPrototype& g, const BandPassInput& in);

}  // namespace lcf
