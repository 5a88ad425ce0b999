/*
 * Computes the constant-K band-pass from the unit prototype values. It sizes the two- and
 * five-resonator ladders and the coupled pair, writes 19 boxes and builds the design over three
 * drawn circuits. Inputs failing the band-pass check get the standard three warnings instead.
 */
#include "bandpass/constant_k.h"

#include "bandpass/coupled_pair.h"
#include "bandpass/ladders.h"
#include "design/drawn_circuits.h"

#include <utility>

namespace lcf {
namespace {

// Normalised constant-K low-pass values. The five-resonator ladder is two
// pi-sections in cascade: its end arms carry half the inner arms' value.
constexpr double kSecondOrder = 1;  // both arms of the one L-section
constexpr FiveResonatorPrototype kFifthOrder{1, 2, 2, 2, 1};

// There is no three-resonator circuit, so Text20 to Text29 are never written here.
constexpr const Circuit* kCircuits[] = {&circuits::kLadder2, &circuits::kLadder5, &circuits::kPair};

Design designConstantK(const BandPassInput& in)
{
    const TwoResonatorLadder two = twoResonatorLadder(kSecondOrder, kSecondOrder, in);
    const FiveResonatorLadder five = fiveResonatorLadder(kFifthOrder, in);
    // This is the equal-value overload: both ends and the coupling use 1, with load factor 1 and g
    // applied after the reference coil.
    const CoupledPair pair = coupledPairSection(kSecondOrder, kSecondOrder, in);

    // Text38 is listed before Text37 and Text39; the list order is kept as written.
    FieldWrites writes{
        {"Text17", two.series.inductance, mask::k2},
        {"Text19", two.shunt.capacitance, mask::k1},
        {"Text16", two.series.capacitance, mask::k1},
        {"Text18", two.shunt.inductance, mask::k2},
        {"Text30", five.firstSeries.inductance, mask::k2},
        {"Text31", five.secondSeries.inductance, mask::k2Wide},
        {"Text32", five.firstShunt.capacitance, mask::k1},
        {"Text33", five.middleShunt.capacitance, mask::k1},
        {"Text34", five.lastShunt.capacitance, mask::k1},
        {"Text35", five.firstSeries.capacitance, mask::k1},
        {"Text36", five.secondSeries.capacitance, mask::k1},
        {"Text38", five.middleShunt.inductance, mask::k4},
        {"Text37", five.firstShunt.inductance, mask::k2},
        {"Text39", five.lastShunt.inductance, mask::k2},
        {"Text42", pair.couplingCapacitor, mask::k1},
        {"Text43", pair.resonatorCapacitor, mask::k1},
        {"Text44", pair.resonatorCapacitor, mask::k1},
        {"Text45", pair.resonatorCoil, mask::k3},
        {"Text46", pair.resonatorCoil, mask::k3},
    };
    return bandPassDesign(std::move(writes), kCircuits, in);
}

}  // namespace

DesignResult constantKDesign(const BandPassInput& in)
{
    // The check comes first, so designConstantK only ever sees f0 > 0.1, R > 1 and f0 > BW.
    if (!checkBandPassInput(in))
        return bandPassWarnings();
    return designOrRefuse(designConstantK, in);
}

}  // namespace lcf
