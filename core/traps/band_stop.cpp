#include "traps/band_stop.h"

#include "bandpass/formulas.h"
#include "design/drawn_circuits.h"

#include <utility>

namespace lcf {
namespace {

// The stop-band width is divided by this seven-digit literal, not by 1 / 6.28
// computed at run time: the two differ from the seventh significant digit on.
constexpr double kStopBandDivisor = 0.1592356;

// Series arm Lse || Cse and the two shunt arms Lsh + Csh, every arm tuned to
// f0. Lsh and Cse depend on the stop-band width and R alone; f0 enters only
// through the resonant partners.
constexpr const Circuit* kCircuits[] = {&circuits::kBandStop};

Design designBandStop(const BandStopInput& in)
{
    const double w = in.bw / kStopBandDivisor;
    const double lsh = (1 / w) * in.r;
    const double cse = ((0.5 / w) / in.r) * kMicroToPico;
    const double lse = resonantPartner(cse, in.f0);
    const double csh = resonantPartner(lsh, in.f0);

    FieldWrites writes{
        {"Text57", lse, mask::k2},
        {"Text58", lsh, mask::k2},
        {"Text59", lsh, mask::k2},
        {"Text60", cse, mask::k1},
        {"Text61", csh, mask::k1},
        {"Text62", csh, mask::k1},
    };
    return {std::move(writes), kCircuits, in.r, in.f0, 3 * in.bw, in.bw, true};
}

}  // namespace

bool checkBandStopInput(const BandStopInput& in)
{
    const bool impedanceOk = in.r > 1;
    const bool centreOk = in.f0 > 0.1;
    const bool widthOk = in.bw > 0.1;
    return impedanceOk && centreOk && widthOk;
}

WarningSequence bandStopWarnings()
{
    return {"阻止帯域を０．１ＭＨｚ以上再入力", "遮断周波数を０．１ＭＨｚ以上再入力", "インピーダンス１Ω以上再入力"};
}

DesignResult bandStopDesign(const BandStopInput& in)
{
    if (!checkBandStopInput(in))
        return bandStopWarnings();
    return designOrRefuse(designBandStop, in);
}

}  // namespace lcf
