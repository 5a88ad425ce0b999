#pragma once

#include "bandpass/band_pass_input.h"
#include "bandpass/formulas.h"

// The three ladders of the response calculators, each built arm by arm from
// the prototype values of its order, input end first: a series arm becomes a
// series inductor with the capacitor that tunes it, a shunt arm a shunt
// capacitor with the coil that tunes it. All arms are sized for the one
// impedance R.

namespace lcf {

// Second order: series arm, then shunt arm, tuned to f0.
struct TwoResonatorLadder {
    SeriesArm series;
    ShuntArm shunt;
};
[[nodiscard]] TwoResonatorLadder twoResonatorLadder(double seriesG, double shuntG, const BandPassInput& in);

// Third order: shunt, series, shunt, tuned to f0.
struct ThirdOrderPrototype {
    double first, middle, last;
};
struct ThreeResonatorLadder {
    ShuntArm firstShunt;
    SeriesArm series;
    ShuntArm lastShunt;
};
[[nodiscard]] ThreeResonatorLadder threeResonatorLadder(const ThirdOrderPrototype& g, const BandPassInput& in);

// Fifth order: shunt, series, shunt, series, shunt, tuned to the geometric
// centre of f0 -/+ BW/2 (not to f0), whose band edges it keeps.
struct FiveResonatorPrototype {
    double firstShunt, firstSeries, middleShunt, secondSeries, lastShunt;
};
struct FiveResonatorLadder {
    double lowerEdge, upperEdge;  // f0 - (BW / 2), f0 + (BW / 2), MHz
    ShuntArm firstShunt;
    SeriesArm firstSeries;
    ShuntArm middleShunt;
    SeriesArm secondSeries;
    ShuntArm lastShunt;
};
[[nodiscard]] FiveResonatorLadder fiveResonatorLadder(const FiveResonatorPrototype& g, const BandPassInput& in);

}  // namespace lcf
