/*
 * Holds the three box rules and builds the shared band-pass Design; checkBandPassInput passes only
 * when each of checkBandPassBoxes' three flags is true.
 */
#include "bandpass/band_pass_input.h"

#include <cmath>
#include <utility>

namespace lcf {

BandPassBoxes checkBandPassBoxes(const BandPassInput& in)
{
    return {.centre = in.f0 > 0.1, .width = in.f0 > in.bw, .impedance = in.r > 1};
}

bool checkBandPassInput(const BandPassInput& in)
{
    const BandPassBoxes ok = checkBandPassBoxes(in);
    return ok.centre && ok.impedance && ok.width;
}

WarningSequence bandPassWarnings()
{
    return {"０．１ＭＨｚ以上再入力", "中心周波数より小さい値を再入力", "１Ω以上再入力"};
}

Design bandPassDesign(FieldWrites writes, std::span<const Circuit* const> circuits, const BandPassInput& in)
{
    // fabs keeps the sweep span positive, because BW has no lower bound: a BW of -2 still gives f0
    // -/+ 6.
    return {std::move(writes), circuits, in.r, in.f0, 3 * std::fabs(in.bw), in.bw};
}

}  // namespace lcf
