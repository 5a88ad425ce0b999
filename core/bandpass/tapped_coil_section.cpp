#include "bandpass/tapped_coil_section.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/formulas.h"

#include <cmath>

namespace lcf {

double tapFraction(double r, double endTermination) { return std::sqrt(r / endTermination); }

TappedCoilSection tappedCoilSection(const ThirdOrderPrototype& g, const BandPassInput& in)
{
    const double k12 = couplingCoefficient(g.first, g.middle, in.f0, in.bw);
    const double k23 = couplingCoefficient(g.middle, g.last, in.f0, in.bw);
    const double rEnd = endResistance(g.first, kTapCoilInductance, in.f0, in.bw);
    // Every node tunes the coil to f0 with C0; each resonator capacitor is C0
    // less the coupling capacitors that reach its node.
    const double c0 = resonantPartner(kTapCoilInductance, in.f0);
    const double c12 = k12 * c0;
    const double c23 = k23 * c0;
    const double p = tapFraction(in.r, rEnd);
    const double tapToGround = kTapCoilInductance * p;
    return {
        .coupling12 = c12,
        .coupling23 = c23,
        .resonator1 = c0 - c12,
        .resonator2 = (c0 - c12) - c23,
        .resonator3 = c0 - c23,
        .coilTapToTop = kTapCoilInductance - tapToGround,
        .coilTapToGround = tapToGround,
        .tapOnCoil = p <= 1,
    };
}

}  // namespace lcf
