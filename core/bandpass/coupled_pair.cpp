/*
 * Sizes the coupled-pair sections. Each formula is first worked on 0.01 uH coils, giving the
 * coupling coefficient, the tuning capacitance C0 and the end resistances. The coupling C12 = k *
 * C0 is then split out of C0, and everything is scaled to R through impedanceScale.
 * coupledPairSection scales the coupling capacitor and the coil by the first end's sa and the
 * resonator capacitor by the second end's sb. unequalEndPairSection keeps a separate coil and
 * capacitor for each end.
 */
#include "bandpass/coupled_pair.h"

#include "bandpass/formulas.h"

#include <cmath>

namespace lcf {

double referenceCapacitance(double f0) { return resonantPartner(kReferenceInductance, f0); }

double couplingCoefficient(double ga, double gb, double f0, double bw)
{
    // Example: ga = gb = 1, f0 = 10, BW = 1 gives kn = 1 and k = 0.1.
    const double kn = 1 / std::sqrt(ga * gb);
    return (bw * kn) / f0;
}

double endResistance(double g, double lref, double f0, double bw)
{
    // Example: g = 1, lref = 0.01, f0 = 10, BW = 1 gives 628 * 0.01 * 1 / 1 = 6.28 ohm.
    return (((kTwoPi * (f0 * f0)) * lref) * g) / bw;
}

double endResistanceGFirst(double g, double lref, double f0, double bw)
{
    return (((kTwoPi * (f0 * f0)) * g) * lref) / bw;
}

double impedanceScale(double g, double r, double f0, double bw)
{
    // With the example above and R = 50, the scale is 50 / 6.28, about 7.96.
    return r / endResistance(g, kReferenceInductance, f0, bw);
}

CoupledPair coupledPairSection(const CoupledPairPrototype& g, const BandPassInput& in)
{
    const double k = couplingCoefficient(g.couplingA, g.couplingB, in.f0, in.bw);
    // The load factor multiplies after the division by BW. sa is computed without it, so only the
    // second end sees it.
    const double rb = (g.secondEndGFirst ? endResistanceGFirst(g.endB, kReferenceInductance, in.f0, in.bw)
                                         : endResistance(g.endB, kReferenceInductance, in.f0, in.bw))
        * g.loadFactor;
    const double c0 = referenceCapacitance(in.f0);
    const double c12 = k * c0;
    const double sa = impedanceScale(g.endA, in.r, in.f0, in.bw);
    const double sb = in.r / rb;
    return {
        .couplingCapacitor = c12 / sa,
        .resonatorCapacitor = (c0 - c12) / sb,
        .resonatorCoil = kReferenceInductance * sa,
    };
}

CoupledPair coupledPairSection(double ga, double gb, const BandPassInput& in)
{
    // Fills couplingA, couplingB, endA and endB in that order, leaving loadFactor at 1 and
    // secondEndGFirst false.
    return coupledPairSection(CoupledPairPrototype{ga, gb, ga, gb}, in);
}

UnequalEndPair unequalEndPairSection(double ga, double gb, const BandPassInput& in)
{
    const double k = couplingCoefficient(ga, gb, in.f0, in.bw);
    const double rb = endResistance(gb, kReferenceInductance, in.f0, in.bw);
    const double c0 = referenceCapacitance(in.f0);
    const double c12 = k * c0;
    const double sa = impedanceScale(ga, in.r, in.f0, in.bw);
    const double sb = in.r / rb;
    // The geometric mean of the two scales keeps the coupling between two resonators that are
    // scaled differently.
    const double cc = c12 / std::sqrt(sa * sb);
    return {
        .couplingCapacitor = cc,
        .firstCapacitor = (c0 / sa) - cc,
        .secondCapacitor = (c0 / sb) - cc,
        .firstCoil = kReferenceInductance * sa,
        .secondCoil = kReferenceInductance * sb,
    };
}

}  // namespace lcf
