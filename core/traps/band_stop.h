#pragma once

#include "design/design.h"

namespace lcf {

// The lower-left block: one constant-K band-reject section of pi form.
// Read in the boxes' order on the screen, Text63, Text65, Text64.
struct BandStopInput {
    double bw;  // stop-band width, MHz (Text63)
    double f0;  // centre frequency, MHz (Text65)
    double r;   // impedance, ohm (Text64)
};

// R > 1, f0 > 0.1 and BW > 0.1, all strict. BW is not compared with f0.
[[nodiscard]] bool checkBandStopInput(const BandStopInput& in);

// The three warnings of a failed check, always all three, in this order.
[[nodiscard]] WarningSequence bandStopWarnings();

// Series arm (Text57, Text60) and the two equal shunt arms (Text58, Text61
// and Text59, Text62). 6 writes, with the circuits they make.
[[nodiscard]] DesignResult bandStopDesign(const BandStopInput& in);

}  // namespace lcf
