#include "bandpass/chebyshev.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/ladders.h"
#include "design/drawn_circuits.h"

#include <utility>

namespace lcf {
namespace {

// Normalised 0.5 dB-ripple Chebyshev low-pass values. The second order comes
// in two precisions: 1.4 and 0.7 for the ladder, 1.4029 and 0.70708 for the
// coupled pair. Its load is 1.98406 times its source; only the coupled pair
// allows for that, on the end resistance of its second end (after the
// division by BW). The ladders are sized for R at both ends.
constexpr double kSecondOrderSeries = 1.4;
constexpr double kSecondOrderShunt = 0.7;
constexpr ThirdOrderPrototype kThirdOrder{1.58928, 1.09669, 1.58928};
constexpr FiveResonatorPrototype kFifthOrder{1.70577, 1.22963, 2.54083, 1.22963, 1.70577};
constexpr CoupledPairPrototype kPair{
    .couplingA = 1.4029, .couplingB = 0.70708, .endA = 1.4029, .endB = 0.70708, .loadFactor = 1.98406};

constexpr const Circuit* kCircuits[] = {&circuits::kLadder2, &circuits::kLadder3, &circuits::kLadder5, &circuits::kPair};

Design designChebyshev(const BandPassInput& in)
{
    const TwoResonatorLadder two = twoResonatorLadder(kSecondOrderSeries, kSecondOrderShunt, in);
    const ThreeResonatorLadder three = threeResonatorLadder(kThirdOrder, in);
    const FiveResonatorLadder five = fiveResonatorLadder(kFifthOrder, in);
    const CoupledPair pair = coupledPairSection(kPair, in);

    FieldWrites writes{
        {"Text17", two.series.inductance, mask::k2},
        {"Text19", two.shunt.capacitance, mask::k1},
        {"Text16", two.series.capacitance, mask::k1},
        {"Text18", two.shunt.inductance, mask::k2},
        {"Text22", three.series.inductance, mask::k2},
        {"Text23", three.firstShunt.capacitance, mask::k1},
        {"Text24", three.lastShunt.capacitance, mask::k2},
        {"Text25", three.series.capacitance, mask::k1},
        {"Text26", three.firstShunt.inductance, mask::k2},
        {"Text27", three.lastShunt.inductance, mask::k2},
        {"Text30", five.firstSeries.inductance, mask::k2},
        {"Text31", five.secondSeries.inductance, mask::k2},
        {"Text32", five.firstShunt.capacitance, mask::k1},
        {"Text33", five.middleShunt.capacitance, mask::k1},
        {"Text34", five.lastShunt.capacitance, mask::k1},
        {"Text35", five.firstSeries.capacitance, mask::k1},
        {"Text36", five.secondSeries.capacitance, mask::k1},
        {"Text37", five.firstShunt.inductance, mask::k4},
        {"Text38", five.middleShunt.inductance, mask::k4},
        {"Text39", five.lastShunt.inductance, mask::k4},
        {"Text42", pair.couplingCapacitor, mask::k1},
        {"Text43", pair.resonatorCapacitor, mask::k2Wide},
        {"Text44", pair.resonatorCapacitor, mask::k2Wide},
        {"Text45", pair.resonatorCoil, mask::k2Wide},
        {"Text46", pair.resonatorCoil, mask::k2},
    };
    return bandPassDesign(std::move(writes), kCircuits, in);
}

}  // namespace

DesignResult chebyshevDesign(const BandPassInput& in)
{
    if (!checkBandPassInput(in))
        return bandPassWarnings();
    return designOrRefuse(designChebyshev, in);
}

}  // namespace lcf
