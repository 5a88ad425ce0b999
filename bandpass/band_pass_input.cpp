/*
 * Checks the band-pass input shared by the calculators, gives their warning list, and packs
 * computed writes into a Design carrying R, f0 and three times |BW|.
 */
#include "bandpass/band_pass_input.h"

#include <cmath>
#include <utility>

namespace lcf {

bool checkBandPassInput(const BandPassInput& in)
{
    const bool centreOk = in.f0 > 0.1;
    const bool impedanceOk = in.r > 1;
    const bool widthOk = in.f0 > in.bw;
    return centreOk && impedanceOk && widthOk;
}

WarningSequence bandPassWarnings()
{
    return {"０．１ＭＨｚ以上再入力", "中心周波数より小さい値を再入力", "１Ω以上再入力"};
}

Design bandPassDesign(FieldWrites writes, std::span<const Circuit* const> circuits, const BandPassInput& in)
{
    // The check puts no lower bound on BW, so fabs keeps this positive; for example BW = -1 or 1
    // both give 3.
    return {std::move(writes), circuits, in.r, in.f0, 3 * std::fabs(in.bw)};
}

}  // namespace lcf
