#include "traps/notch_band_pass.h"

#include "bandpass/formulas.h"
#include "design/drawn_circuits.h"

#include <algorithm>
#include <utility>

#include <cmath>

namespace lcf {
namespace {

// The section: a series arm Cs + Ls tuned to f0, and a shunt arm made of a
// trap (Lt + Ct in series, tuned to f0) in series with a tank (Ck || Lk,
// tuned to f0). The tank opens the shunt arm at f0; below and above the
// passband trap and tank together short the line: the two notches.
constexpr const Circuit* kCircuits[] = {&circuits::kNotch};

Design designNotch(const NotchBandPassInput& in)
{
    // The m-derived factor: the closer the notches come to the passband, the
    // smaller m. R / (6.28 * BW) is formed afresh for each coil, from the
    // product 6.28 * BW (not angularBandwidth).
    const double m = std::sqrt(1 - ((in.bw * in.bw) / (in.nw * in.nw)));
    const double ls = m * (in.r / (kTwoPi * in.bw));
    const double lt = ((1 - (m * m)) / m) * (in.r / (kTwoPi * in.bw));
    const double ck = (m * (1 / ((kTwoPi * in.bw) * in.r))) * kMicroToPico;

    const double cs = resonantPartner(ls, in.f0);
    const double ct = resonantPartner(lt, in.f0);
    const double lk = resonantPartner(ck, in.f0);

    // The notches solve f - f0^2 / f = -/+ NW: they lie NW apart, with f0 as
    // their geometric mean. q = fhigh / f0 = f0 / flow.
    const double q = (in.nw + std::sqrt((in.nw * in.nw) + (4 * (in.f0 * in.f0)))) / (2 * in.f0);
    const double flow = in.f0 / q;
    const double fhigh = in.f0 * q;

    FieldWrites writes{
        {"Text5", cs, mask::k1},
        {"Text6", ls, mask::k2},
        {"Text7", lt, mask::k2},
        {"Text8", ct, mask::k1},
        {"Text10", ck, mask::k1},
        {"Text9", lk, mask::k2},
        {"Text11", flow, mask::k1},
        {"Text12", fhigh, mask::k1},
    };
    // Swept wide enough to show both notches.
    return {std::move(writes), kCircuits, in.r, in.f0, std::max(3 * std::fabs(in.bw), in.nw), in.bw};
}

}  // namespace

bool checkNotchBandPassInput(const NotchBandPassInput& in)
{
    const bool centreOk = in.f0 > 1;
    const bool impedanceOk = in.r > 1;
    const bool widthOk = in.f0 > in.bw;
    const bool notchOk = in.nw > in.bw;
    return centreOk && impedanceOk && widthOk && notchOk;
}

WarningSequence notchWarnings()
{
    return {"１ＭＨｚ以上再入力", "中心周波数より小さな値を再入力", "ノッチ巾は帯域巾より大きく再入力",
            "１Ω以上再入力"};
}

DesignResult notchDesign(const NotchBandPassInput& in)
{
    if (!checkNotchBandPassInput(in))
        return notchWarnings();
    return designOrRefuse(designNotch, in);
}

}  // namespace lcf
