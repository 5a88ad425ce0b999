/*
 * Works out the band a designer's window opens with from the band-pass values typed in the main
 * window. Each typed value is rounded to its box's decimals, then kept only if the band-pass check
 * passed it and the box's range holds it; otherwise the designer's start value stays. Without a
 * centre the start width stays too; with one, a width that fails falls back to the start's share
 * of the centre.
 */
#include "design_file/designer_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lcf {
namespace {

// A number as its box shows it: rounded to the box's decimals.
double shown(const DesignerInput& box, double value)
{
    // e.g. two decimals: scale 100, so 4.567 shows as 4.57.
    const double scale = std::pow(10.0, box.decimals);
    return std::round(value * scale) / scale;
}

bool holds(const DesignerInput& box, double value) { return value >= box.from && value <= box.to; }

}  // namespace

DesignerBand designerBand(const DesignerInputs& designer, const BandPassInput& typed)
{
    const DesignerInput& centre = *findInput(designer, "centreMhz");
    const DesignerInput& width = *findInput(designer, "bandwidthMhz");
    const DesignerInput& source = *findInput(designer, "sourceOhm");
    const DesignerInput& load = *findInput(designer, "loadOhm");
    const BandPassBoxes passed = checkBandPassBoxes(typed);
    DesignerBand band{centre.start, width.start, source.start};

    // One ohm value feeds both ends, so it must fit the source box and the load box alike, or the
    // source's start value stays.
    const double ohm = shown(source, typed.r);
    if (passed.impedance && holds(source, ohm) && holds(load, ohm))
        band.ohm = ohm;

    const double f0 = shown(centre, typed.f0);
    if (!(passed.centre && holds(centre, f0)))
        return band;
    band.centreMhz = f0;
    if (const double bw = shown(width, typed.bw); passed.width && holds(width, bw) && bw < f0) {
        band.bandwidthMhz = bw;
        return band;
    }
    const double share = width.start / centre.start;
    const double scale = std::pow(10.0, width.decimals);
    const double steps = std::floor(f0 * width.start / centre.start * scale);
    band.bandwidthMhz = steps / scale;
    if (band.bandwidthMhz / f0 > share)  // rounded above the share: a step less
        band.bandwidthMhz = (steps - 1) / scale;
    return band;
}

}  // namespace lcf
