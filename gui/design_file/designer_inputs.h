#pragma once

// The band a designer's window starts from. The designers' inputs
// themselves are the core's table (commands/designer_inputs.h), which the
// windows, the design files and the command line all read. Plain C++, no Qt.

#include "bandpass/band_pass_input.h"
#include "commands/designer_inputs.h"

#include <span>
#include <string_view>

namespace lcf {

// The band a designer's window starts from, given the calculators'
// band-pass boxes as a press reads them: each value the band-pass press
// takes (checkBandPassBoxes) and the window's box holds, the designer's
// start value for any other. The width goes with its centre: a centre not
// taken takes the start's width with it (a width typed for another centre
// means nothing at this one), and beside a centre taken a width not taken
// is the start's share of the centre (a tenth for 10 MHz and 1 MHz),
// rounded down to the box's step, so that it fits any centre. Source and
// load both take ohm.
struct DesignerBand {
    double centreMhz, bandwidthMhz, ohm;
};
[[nodiscard]] DesignerBand designerBand(const DesignerInputs& designer, const BandPassInput& typed);

}  // namespace lcf
