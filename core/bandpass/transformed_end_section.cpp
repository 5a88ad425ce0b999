#include "bandpass/transformed_end_section.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/formulas.h"

#include <cmath>

namespace lcf {
namespace {

// The termination an end resonator of the unscaled design needs.
double designTermination(double g, const BandPassInput& in)
{
    return endResistance(g, kEndSectionDesignInductance, in.f0, in.bw);
}

// R / (Ry * s): the impedance step from the scaled third resonator to the load.
double loadStep(double lastG, double scale, const BandPassInput& in)
{
    return in.r / (designTermination(lastG, in) * scale);
}

}  // namespace

double endScale(double firstG, const BandPassInput& in) { return in.r / designTermination(firstG, in); }

double transformRatio(double lastG, double scale, const BandPassInput& in)
{
    return std::sqrt(loadStep(lastG, scale, in));
}

TransformedEndSection transformedEndSection(const ThirdOrderPrototype& g, const BandPassInput& in)
{
    const double k12 = couplingCoefficient(g.first, g.middle, in.f0, in.bw);
    const double k23 = couplingCoefficient(g.middle, g.last, in.f0, in.bw);
    const double ry = designTermination(g.last, in);
    const double c0 = resonantPartner(kEndSectionDesignInductance, in.f0);
    const double c12 = k12 * c0;
    const double c23 = k23 * c0;
    const double s = endScale(g.first, in);
    const double n = transformRatio(g.last, s, in);
    const double coil = kEndSectionDesignInductance * s;
    // Every capacitor of the design is scaled by 1 / s before the third
    // resonator is transformed: C23 / s is the coupling the transformation
    // splits between resonators 2 and 3.
    return {
        .coupling12 = c12 / s,
        .coupling23 = (c23 / s) / n,
        .resonator1 = (c0 - c12) / s,
        .resonator2 = (((c0 - c12) - c23) / s) + (((n - 1) / n) * (c23 / s)),
        .resonator3 = (((c0 - c23) / s) * ((ry * s) / in.r)) - (((n - 1) / (n * n)) * (c23 / s)),
        .coil = coil,
        .thirdCoil = coil * loadStep(g.last, s, in),
    };
}

}  // namespace lcf
