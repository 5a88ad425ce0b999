#pragma once

// The inputs of the designers' windows, by the names their widgets carry:
// the one list the windows make their boxes from and a design file's
// reader checks against. Plain C++, no Qt.

#include "bandpass/band_pass_input.h"

#include <span>
#include <string_view>

namespace lcf {

enum class InputKind {
    Number,  // a number box: a value from `from` to `to`, shown to `decimals`
    Whole,   // a whole number from `from` to `to`
    Choice,  // one of `to` + 1 choices, by its place from 0
    Check,   // ticked or not
    Coil,    // the coil wound: "" (given in μH), "air" or a core of the table
};

struct DesignerInput {
    std::string_view name;  // the widget's object name ("centreMhz")
    InputKind kind;
    double from = 0, to = 0;  // the range of a Number or Whole; a Choice's last place
    int decimals = 0;         // a Number's
    double start = 0;         // the value the window starts with (a Check: 0 or 1)
};

struct DesignerInputs {
    std::string_view designer;  // "coupled", "ladder": its name in a design file and on the command line
    std::span<const DesignerInput> inputs;  // in the order a file's values are put back
};

// Both designers, coupled first.
[[nodiscard]] std::span<const DesignerInputs> designerInputs();
// One designer's inputs; nullptr for an unknown name.
[[nodiscard]] const DesignerInputs* findDesignerInputs(std::string_view designer);
// One input of a designer; nullptr when it has none of that name.
[[nodiscard]] const DesignerInput* findInput(const DesignerInputs& designer, std::string_view name);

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
