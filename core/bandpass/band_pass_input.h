#pragma once

#include "design/design.h"

namespace lcf {

// The shared input block of the five band-pass calculators.
struct BandPassInput {
    double f0;  // centre frequency, MHz (Text13)
    double bw;  // passband width, MHz (Text14)
    double r;   // source and load impedance, ohm (Text15)
};

// f0 > 0.1, R > 1 and f0 > BW, all strict. BW has no lower bound.
[[nodiscard]] bool checkBandPassInput(const BandPassInput& in);

// The same check box by box: which of the three rules each box passes
// (the width's rule is the one it shares with the centre).
struct BandPassBoxes {
    bool centre, width, impedance;
};
[[nodiscard]] BandPassBoxes checkBandPassBoxes(const BandPassInput& in);

// The three warnings of a failed check, always all three, in this order.
[[nodiscard]] WarningSequence bandPassWarnings();

// A band-pass design: its writes and circuits, terminated in R at both ends,
// looked at around f0 (a default sweep of f0 -/+ 3 BW).
[[nodiscard]] Design bandPassDesign(FieldWrites writes, std::span<const Circuit* const> circuits,
                                    const BandPassInput& in);

}  // namespace lcf
