/*
 * Computes the Bessel band-pass from its prototype constants and the three inputs. It sizes the
 * two-, three- and five-resonator ladders, an unequal-ended coupled pair and a transformed-end
 * section, writes their values to 33 boxes and builds the design over all five drawn circuits.
 * besselDesign checks the inputs first. On any failed rule it returns the three band-pass warnings
 * and computes nothing; otherwise it hands designBessel to designOrRefuse.
 */
#include "bandpass/bessel.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/ladders.h"
#include "bandpass/transformed_end_section.h"
#include "design/drawn_circuits.h"

#include <utility>

namespace lcf {
namespace {

// Normalised Bessel low-pass values (maximally flat group delay), falling
// from the input end. The second-order series value is 2.147895 in the
// ladder but 2.147805 in the coupled pair: two constants, not one.
constexpr double kSecondOrderSeries = 2.147895;
// Equal to kPairSecondEnd but kept apart, so the ladder and the pair can be changed one without
// the other.
constexpr double kSecondOrderShunt = 0.575503;
// Feeds both the three-resonator ladder and the transformed section, so a change here moves Text22
// to Text27 and Text47 to Text54 together.
constexpr ThirdOrderPrototype kThirdOrder{2.203411, 0.970512, 0.337422};  // also the transformed section
constexpr FiveResonatorPrototype kFifthOrder{2.258217, 1.111033, 0.804011, 0.507241, 0.174319};
constexpr double kPairFirstEnd = 2.147805;
constexpr double kPairSecondEnd = 0.575503;

// Not chosen per input: every Bessel design carries these five circuits, handed to bandPassDesign
// as a span.
constexpr const Circuit* kCircuits[] = {&circuits::kLadder2, &circuits::kLadder3, &circuits::kLadder5, &circuits::kPair, &circuits::kCoupled3};

Design designBessel(const BandPassInput& in)
{
    const TwoResonatorLadder two = twoResonatorLadder(kSecondOrderSeries, kSecondOrderShunt, in);
    const ThreeResonatorLadder three = threeResonatorLadder(kThirdOrder, in);
    const FiveResonatorLadder five = fiveResonatorLadder(kFifthOrder, in);
    // The two ends differ (2.147805 against 0.575503), so each resonator is scaled for its own end
    // rather than sharing one scale.
    const UnequalEndPair pair = unequalEndPairSection(kPairFirstEnd, kPairSecondEnd, in);
    const TransformedEndSection section = transformedEndSection(kThirdOrder, in);

    // The writes are kept in this order, not sorted by box number. Text52 and Text53 both show
    // section.coil because the two coils share one value.
    FieldWrites writes{
        {"Text17", two.series.inductance, mask::k2},
        {"Text19", two.shunt.capacitance, mask::k1},
        {"Text16", two.series.capacitance, mask::k1},
        {"Text18", two.shunt.inductance, mask::k2},
        {"Text22", three.series.inductance, mask::k2},
        {"Text23", three.firstShunt.capacitance, mask::k1},
        {"Text24", three.lastShunt.capacitance, mask::k1},
        {"Text25", three.series.capacitance, mask::k1},
        {"Text26", three.firstShunt.inductance, mask::k2},
        {"Text27", three.lastShunt.inductance, mask::k2},
        {"Text30", five.firstSeries.inductance, mask::k2},
        {"Text31", five.secondSeries.inductance, mask::k2},
        {"Text32", five.firstShunt.capacitance, mask::k1},
        {"Text33", five.middleShunt.capacitance, mask::k4Wide},
        {"Text34", five.lastShunt.capacitance, mask::k1},
        {"Text35", five.firstSeries.capacitance, mask::k1},
        {"Text36", five.secondSeries.capacitance, mask::k1},
        {"Text37", five.firstShunt.inductance, mask::k2},
        {"Text38", five.middleShunt.inductance, mask::k2},
        {"Text39", five.lastShunt.inductance, mask::k2},
        {"Text42", pair.couplingCapacitor, mask::k1},
        {"Text43", pair.firstCapacitor, mask::k1},
        {"Text44", pair.secondCapacitor, mask::k1},
        {"Text45", pair.firstCoil, mask::k3},
        {"Text46", pair.secondCoil, mask::k3},
        {"Text47", section.coupling12, mask::k1},
        {"Text48", section.coupling23, mask::k1},
        {"Text49", section.resonator1, mask::k1},
        {"Text50", section.resonator2, mask::k1},
        {"Text51", section.resonator3, mask::k1},
        {"Text52", section.coil, mask::k2},
        {"Text53", section.coil, mask::k2},
        {"Text54", section.thirdCoil, mask::k2},
    };
    return bandPassDesign(std::move(writes), kCircuits, in);
}

}  // namespace

DesignResult besselDesign(const BandPassInput& in)
{
    // A failed check returns before any section is computed, so no box is written.
    if (!checkBandPassInput(in))
        return bandPassWarnings();
    return designOrRefuse(designBessel, in);
}

}  // namespace lcf
