#pragma once

#include "bandpass/band_pass_input.h"

namespace lcf {

// Two shunt resonators (coil Lr parallel to Cr) joined at their tops by a
// coupling capacitor Cc, source and load of R straight across them. Designed
// on coils of 0.01 uH, then scaled to R.

// C0: the pF that tunes referenceInductance (0.01 uH) to f0.
[[nodiscard]] double referenceCapacitance(double f0);

// k = (BW * kn) / f0 with kn = 1 / sqrt(ga * gb): product, root, reciprocal.
[[nodiscard]] double couplingCoefficient(double ga, double gb, double f0, double bw);

// (((6.28 * (f0 * f0)) * lref) * g) / BW, ohm: the termination giving an end
// resonator with an lref coil tuned to f0 the loaded Q of prototype value g.
[[nodiscard]] double endResistance(double g, double lref, double f0, double bw);

// The same with g applied before lref: (((6.28 * (f0 * f0)) * g) * lref) / BW.
// Differs from endResistance in the last bits.
[[nodiscard]] double endResistanceGFirst(double g, double lref, double f0, double bw);

// R / endResistance(g, 0.01): coils are multiplied by it, capacitors divided.
[[nodiscard]] double impedanceScale(double g, double r, double f0, double bw);

// The prototype of one response as the coupled pair uses it. Most responses
// put the same two values under the coupling's root and into the end
// resistances; some carry them in two precisions, or a load factor (applied
// to the second end after its division by BW), or evaluate the second end
// with g before the reference coil.
struct CoupledPairPrototype {
    double couplingA, couplingB;  // under the root of the normalised coupling
    double endA, endB;            // in the end resistances of the first and second resonator
    double loadFactor = 1;        // on the second end; multiplying by 1 changes nothing
    bool secondEndGFirst = false;
};

struct CoupledPair {
    double couplingCapacitor;   // Cc, pF
    double resonatorCapacitor;  // Cr, pF
    double resonatorCoil;       // Lr, uH
};

[[nodiscard]] CoupledPair coupledPairSection(const CoupledPairPrototype& g, const BandPassInput& in);

// The common case: the same ga, gb everywhere, no load factor.
[[nodiscard]] CoupledPair coupledPairSection(double ga, double gb, const BandPassInput& in);

// For unequal ends (ga != gb): each resonator is scaled for its own end, its
// coil by sa or sb and its capacitor by 1 / sa or 1 / sb, so that both stay
// tuned to f0; the coupling capacitor is scaled by the geometric mean.
//   Cc = C12 / sqrt(sa * sb), Cr1 = (C0 / sa) - Cc, Cr2 = (C0 / sb) - Cc,
//   Lr1 = 0.01 * sa, Lr2 = 0.01 * sb
struct UnequalEndPair {
    double couplingCapacitor;                        // Cc, pF
    double firstCapacitor, secondCapacitor;          // Cr1, Cr2, pF
    double firstCoil, secondCoil;                    // Lr1, Lr2, uH
};
[[nodiscard]] UnequalEndPair unequalEndPairSection(double ga, double gb, const BandPassInput& in);

}  // namespace lcf
