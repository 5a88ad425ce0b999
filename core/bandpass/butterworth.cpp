#include "bandpass/butterworth.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/half_power_edges.h"
#include "bandpass/ladders.h"
#include "bandpass/tapped_coil_section.h"
#include "design/drawn_circuits.h"

#include <span>
#include <utility>

namespace lcf {
namespace {

// Normalised Butterworth low-pass values (1 ohm, -3 dB at 1 rad/s).
constexpr double kSecondOrder = 1.4142;  // both arms
constexpr ThirdOrderPrototype kThirdOrder{1, 2, 1};  // also the tapped section
constexpr FiveResonatorPrototype kFifthOrder{0.61803, 1.61803, 2, 1.61803, 0.61803};

// The coupled pair carries the second-order value in two precisions: 1.4142
// and 1.41421 under the root of its coupling, 1.41421 in both end
// resistances; its second end applies g before the reference coil.
constexpr CoupledPairPrototype kPair{
    .couplingA = 1.4142, .couplingB = 1.41421, .endA = 1.41421, .endB = 1.41421, .secondEndGFirst = true};

// Without the three-resonator section when its taps would lie beyond the
// tops of its end coils.
constexpr const Circuit* kCircuits[] = {&circuits::kLadder2, &circuits::kLadder3, &circuits::kLadder5,
                                        &circuits::kPair, &circuits::kCoupled3Tapped};
constexpr const Circuit* kCircuitsUntapped[] = {&circuits::kLadder2, &circuits::kLadder3, &circuits::kLadder5,
                                                &circuits::kPair};

Design designButterworth(const BandPassInput& in)
{
    const TwoResonatorLadder two = twoResonatorLadder(kSecondOrder, kSecondOrder, in);
    const ThreeResonatorLadder three = threeResonatorLadder(kThirdOrder, in);
    const FiveResonatorLadder five = fiveResonatorLadder(kFifthOrder, in);
    // The two- and three-resonator ladders share one pair of -3 dB edges.
    const double ratio = edgeRatio(in.f0, in.bw);
    const double e1 = lowerHalfPowerEdge(in.f0, ratio);
    const double e2 = upperHalfPowerEdge(in.f0, ratio);
    const CoupledPair pair = coupledPairSection(kPair, in);
    const TappedCoilSection tapped = tappedCoilSection(kThirdOrder, in);
    // A tap beyond the top of its coil cannot be wound: its four boxes are
    // left empty rather than show a negative coil.
    const DisplayMask tapMask = tapped.tapOnCoil ? mask::k2 : mask::kBlank;
    const std::string_view tapBlank = tapped.tapOnCoil ? std::string_view{} : kTapBeyondCoil;

    FieldWrites writes{
        {"Text17", two.series.inductance, mask::k2},
        {"Text19", two.shunt.capacitance, mask::k1},
        {"Text16", two.series.capacitance, mask::k1},
        {"Text18", two.shunt.inductance, mask::k2},
        {"Text20", e1, mask::k2Wide},
        {"Text21", e2, mask::k2Wide},
        {"Text22", three.series.inductance, mask::k2},
        {"Text23", three.firstShunt.capacitance, mask::k1},
        {"Text24", three.lastShunt.capacitance, mask::k1},
        {"Text25", three.series.capacitance, mask::k1},
        {"Text26", three.firstShunt.inductance, mask::k2},
        {"Text27", three.lastShunt.inductance, mask::k2},
        {"Text28", e1, mask::k2Wide},
        {"Text29", e2, mask::k2Wide},
        {"Text30", five.firstSeries.inductance, mask::k2},
        {"Text31", five.secondSeries.inductance, mask::k2},
        {"Text32", five.firstShunt.capacitance, mask::k1},
        {"Text33", five.middleShunt.capacitance, mask::k1},
        {"Text34", five.lastShunt.capacitance, mask::k1},
        {"Text35", five.firstSeries.capacitance, mask::k1},
        {"Text36", five.secondSeries.capacitance, mask::k1},
        {"Text37", five.firstShunt.inductance, mask::k3},
        {"Text38", five.middleShunt.inductance, mask::k4},
        {"Text39", five.lastShunt.inductance, mask::k3},
        {"Text40", five.lowerEdge, mask::k3Wide},
        {"Text41", five.upperEdge, mask::k3Wide},
        {"Text42", pair.couplingCapacitor, mask::k1},
        {"Text43", pair.resonatorCapacitor, mask::k1},
        {"Text44", pair.resonatorCapacitor, mask::k1},
        {"Text45", pair.resonatorCoil, mask::k4},
        {"Text46", pair.resonatorCoil, mask::k4},
        {"Text47", tapped.coupling12, mask::k1},
        {"Text48", tapped.coupling23, mask::k1},
        {"Text49", tapped.resonator1, mask::k1},
        {"Text50", tapped.resonator2, mask::k1},
        {"Text51", tapped.resonator3, mask::k1},
        {"Text52", tapped.coilTapToTop, tapMask, tapBlank},
        {"Text53", kTapCoilInductance, mask::k2},
        {"Text54", tapped.coilTapToTop, tapMask, tapBlank},
        {"Text55", tapped.coilTapToGround, tapMask, tapBlank},
        {"Text56", tapped.coilTapToGround, tapMask, tapBlank},
    };
    return bandPassDesign(std::move(writes), tapped.tapOnCoil ? std::span<const Circuit* const>(kCircuits)
                                                            : kCircuitsUntapped,
                          in);
}

}  // namespace

DesignResult butterworthDesign(const BandPassInput& in)
{
    if (!checkBandPassInput(in))
        return bandPassWarnings();
    return designOrRefuse(designButterworth, in);
}

}  // namespace lcf
