#include "bandpass/band_pass_input.h"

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

}  // namespace lcf
