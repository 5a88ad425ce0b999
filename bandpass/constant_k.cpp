#include "bandpass/constant_k.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/formulas.h"

namespace lcf {
namespace {

// Normalised constant-K low-pass values. The five-resonator ladder is two
// pi-sections in cascade: its end arms carry half the inner arms' value.
constexpr double kArm = 1;       // two-resonator ladder, both arms; outer shunt arms of the five
constexpr double kInnerArm = 2;  // inner arms of the five-resonator ladder

FieldWrites constantKWrites(const BandPassInput& in)
{
    const double w = angularBandwidth(in.bw);

    // Two-resonator ladder, tuned to f0.
    const SeriesArm s1 = seriesArm(kArm, w, in.r, in.f0);
    const ShuntArm p1 = shuntArm(kArm, w, in.r, in.f0);

    // Five-resonator ladder, tuned to the geometric centre of f0 -/+ BW/2.
    const double fg = geometricCenter(lowerEdge(in.f0, in.bw), upperEdge(in.f0, in.bw));
    const SeriesArm s2 = seriesArm(kInnerArm, w, in.r, fg);
    const ShuntArm p1g = shuntArm(kArm, w, in.r, fg);
    const ShuntArm p2 = shuntArm(kInnerArm, w, in.r, fg);

    const CoupledPair pair = coupledPairSection(1, 1, in);

    return {
        {"Text17", s1.inductance, mask::k2},
        {"Text19", p1.capacitance, mask::k1},
        {"Text16", s1.capacitance, mask::k1},
        {"Text18", p1.inductance, mask::k2},
        {"Text30", s2.inductance, mask::k2},
        {"Text31", s2.inductance, mask::k2Wide},
        {"Text32", p1g.capacitance, mask::k1},
        {"Text33", p2.capacitance, mask::k1},
        {"Text34", p1g.capacitance, mask::k1},
        {"Text35", s2.capacitance, mask::k1},
        {"Text36", s2.capacitance, mask::k1},
        {"Text38", p2.inductance, mask::k4},
        {"Text37", p1g.inductance, mask::k2},
        {"Text39", p1g.inductance, mask::k2},
        {"Text42", pair.couplingCapacitor, mask::k1},
        {"Text43", pair.resonatorCapacitor, mask::k1},
        {"Text44", pair.resonatorCapacitor, mask::k1},
        {"Text45", pair.resonatorCoil, mask::k3},
        {"Text46", pair.resonatorCoil, mask::k3},
    };
}

}  // namespace

CalcResult constantKBandPass(const BandPassInput& in)
{
    if (!checkBandPassInput(in))
        return bandPassWarnings();
    return computeOrRefuse(constantKWrites, in);
}

}  // namespace lcf
