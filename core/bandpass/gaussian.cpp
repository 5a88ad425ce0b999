/*
 * Computes the Gaussian band-pass from its prototype constants. It sizes the two-, three- and
 * five-resonator ladders, an unequal-ended coupled pair and a transformed-end section, adds -3 dB
 * edges for the two-resonator ladder, writes 35 boxes and builds the design over five drawn
 * circuits. gaussianDesign checks the inputs first and returns the Gaussian warnings on any failed
 * rule. Otherwise it hands designGaussian to designOrRefuse.
 */
#include "bandpass/gaussian.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/half_power_edges.h"
#include "bandpass/ladders.h"
#include "bandpass/transformed_end_section.h"
#include "design/drawn_circuits.h"

#include <utility>

namespace lcf {
namespace {

// Normalised Gaussian low-pass values, falling from the input end, so no two
// elements of a ladder are alike. The transformed section ends on 0.337422,
// not on the 0.262394 of the three-resonator ladder.
constexpr double kSecondOrderSeries = 2.185008;
constexpr double kSecondOrderShunt = 0.473809;
constexpr ThirdOrderPrototype kThirdOrder{2.226246, 0.816652, 0.262394};
constexpr FiveResonatorPrototype kFifthOrder{2.253333, 0.978203, 0.648536, 0.389617, 0.131163};
// Shares the ladder's first and middle values, so only the third resonator's end differs between
// the ladder and the section.
constexpr ThirdOrderPrototype kSection{kThirdOrder.first, kThirdOrder.middle, 0.337422};

// Fixed list: every Gaussian design carries all five circuits, whatever the inputs.
constexpr const Circuit* kCircuits[] = {&circuits::kLadder2, &circuits::kLadder3, &circuits::kLadder5, &circuits::kPair, &circuits::kCoupled3};

Design designGaussian(const BandPassInput& in)
{
    const TwoResonatorLadder two = twoResonatorLadder(kSecondOrderSeries, kSecondOrderShunt, in);
    const ThreeResonatorLadder three = threeResonatorLadder(kThirdOrder, in);
    // The edges are written only for the two-resonator ladder (Text20, Text21); Text28, Text29,
    // Text40 and Text41 stay unwritten here.
    const double ratio = edgeRatio(in.f0, in.bw);
    const FiveResonatorLadder five = fiveResonatorLadder(kFifthOrder, in);
    // The pair takes the two-resonator ladder's series and shunt values as its ends. Because they
    // differ, it uses the unequal-end variant.
    const UnequalEndPair pair = unequalEndPairSection(kSecondOrderSeries, kSecondOrderShunt, in);
    const TransformedEndSection section = transformedEndSection(kSection, in);

    // The five-resonator ladder goes series inductors, series capacitors,
    // then each shunt arm from first to last, capacitor before coil.
    FieldWrites writes{
        {"Text17", two.series.inductance, mask::k2},
        {"Text19", two.shunt.capacitance, mask::k1},
        {"Text16", two.series.capacitance, mask::k1},
        {"Text18", two.shunt.inductance, mask::k2},
        {"Text20", lowerHalfPowerEdge(in.f0, ratio), mask::k2Wide},
        {"Text21", upperHalfPowerEdge(in.f0, ratio), mask::k2Wide},
        {"Text22", three.series.inductance, mask::k2},
        {"Text23", three.firstShunt.capacitance, mask::k1},
        {"Text24", three.lastShunt.capacitance, mask::k1},
        {"Text25", three.series.capacitance, mask::k2},
        {"Text26", three.firstShunt.inductance, mask::k2},
        {"Text27", three.lastShunt.inductance, mask::k2},
        {"Text30", five.firstSeries.inductance, mask::k2},
        {"Text31", five.secondSeries.inductance, mask::k2},
        {"Text35", five.firstSeries.capacitance, mask::k1},
        {"Text36", five.secondSeries.capacitance, mask::k1},
        {"Text32", five.firstShunt.capacitance, mask::k1},
        {"Text37", five.firstShunt.inductance, mask::k2},
        {"Text33", five.middleShunt.capacitance, mask::k1},
        {"Text38", five.middleShunt.inductance, mask::k1},
        {"Text34", five.lastShunt.capacitance, mask::k1},
        {"Text39", five.lastShunt.inductance, mask::k2},
        {"Text42", pair.couplingCapacitor, mask::k1},
        {"Text43", pair.firstCapacitor, mask::k1},
        {"Text44", pair.secondCapacitor, mask::k1},
        {"Text45", pair.firstCoil, mask::k3},
        {"Text46", pair.secondCoil, mask::k3},
        {"Text47", section.coupling12, mask::k1},
        {"Text48", section.coupling23, mask::k1},
        {"Text49", section.resonator1, mask::kGrouped},
        {"Text50", section.resonator2, mask::k1},
        {"Text51", section.resonator3, mask::k1},
        {"Text52", section.coil, mask::k2},
        {"Text53", section.coil, mask::k2},
        {"Text54", section.thirdCoil, mask::k2},
    };
    // The 35 writes move into the design, so the list is not used after this.
    return bandPassDesign(std::move(writes), kCircuits, in);
}

}  // namespace

// These are the same three warnings as bandPassWarnings, but with the impedance warning second and
// the width warning last.
WarningSequence gaussianWarnings()
{
    return {"０．１ＭＨｚ以上再入力", "１Ω以上再入力", "中心周波数より小さい値を再入力"};
}

DesignResult gaussianDesign(const BandPassInput& in)
{
    // A failed check returns this Gaussian order, not bandPassWarnings, and nothing is computed.
    if (!checkBandPassInput(in))
        return gaussianWarnings();
    return designOrRefuse(designGaussian, in);
}

}  // namespace lcf
