#pragma once

#include "design/design.h"

namespace lcf {

// The upper-left block: one m-derived band-pass section with a notch on
// each side of the passband.
struct NotchBandPassInput {
    double f0;  // centre frequency, MHz (Text1)
    double bw;  // passband width, MHz (Text2)
    double nw;  // notch width, the distance between the two notches, MHz (Text3)
    double r;   // impedance, ohm (Text4)
};

// f0 > 1, R > 1, f0 > BW and NW > BW, all strict. BW is not compared with 0.
[[nodiscard]] bool checkNotchBandPassInput(const NotchBandPassInput& in);

// The four warnings of a failed check, always all four, in this order.
[[nodiscard]] WarningSequence notchWarnings();

// Series arm (Text5, Text6), trap (Text7, Text8), tank (Text10, Text9) and
// the two notch frequencies (Text11, Text12). 8 writes, with the circuits they make.
[[nodiscard]] DesignResult notchDesign(const NotchBandPassInput& in);

}  // namespace lcf
