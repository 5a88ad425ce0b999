/*
 * Builds the curve and target marker shown at one tuning step. stepView picks a reading from the
 * step's check, lays a centred frequency grid through gridAbout, and fills the values from the
 * tuning probes or from a model::Analysis of the whole circuit. s11Db clamps readings to
 * kS11FloorDb, and phaseDelayNs turns a sampled S11 into group delay.
 */
#include "tuning/step_view.h"

#include "model/analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lcf::tuning {
namespace {

// points frequencies (made odd) from centre - half to centre + half, centre exactly the middle.
std::vector<double> gridAbout(double centre, double half, int points)
{
    // Any count gives 2 * side + 1 frequencies: 400 and 401 both give 401 points, and below 2 the
    // minimum side of 1 gives 3.
    const int side = std::max(points / 2, 1);
    const double step = half / side;
    std::vector<double> mhz;
    mhz.reserve(static_cast<std::size_t>(2 * side + 1));
    for (int i = -side; i <= side; ++i)
        mhz.push_back(centre + i * step);
    return mhz;
}

}  // namespace

StepView stepView(const model::Circuit& circuit, const Plan& plan, std::size_t step, double f0Mhz, double bwMhz,
                  int points)
{
    const Step& s = plan.steps.at(step);
    StepView view;
    if (s.check == Check::Resonance) {
        // A resonance step holds NaN when plan found none, so the view centres on f0 instead.
        const double target = std::isfinite(s.targetMhz) ? s.targetMhz : f0Mhz;
        view.reading = Reading::SusceptanceMs;
        // Capping the half-width at 0.9 of the target keeps the lowest frequency at a tenth of the
        // target, above zero.
        view.mhz = gridAbout(target, std::min(2 * bwMhz, 0.9 * target), points);
        const TunedAlone alone = tunedAlone(circuit, plan.method, plan.resonators, s.resonator);
        for (const double f : view.mhz)
            view.value.push_back(admittanceAt(alone.circuit, alone.node, f, plan.losses).imag() * 1e3);
        view.markerMhz = target;
        view.markerValue = 0;
        return view;
    }
    view.mhz = gridAbout(f0Mhz, std::min(2 * bwMhz, 0.9 * f0Mhz), points);
    view.markerMhz = f0Mhz;
    if (s.check == Check::S11Delay) {
        view.reading = Reading::S11DelayNs;
        // The curve the target was worked out on: lossless where the step says so.
        view.value = s11DelaysNs(circuit, plan.resonators, s.resonator, view.mhz, s.lossless ? Losses{} : plan.losses);
        view.markerValue = *s.delayNs;
        return view;
    }
    view.reading = Reading::S11Db;
    model::Analysis analysis(circuit, plan.losses);
    for (const double f : view.mhz)
        view.value.push_back(s11Db(analysis.at(f, false).s11));
    view.markerValue = s11Db(plan.s11);
    return view;
}

double s11Db(std::complex<double> s11)
{
    // An S11 of zero gives -infinity, which fails the comparison and so returns the floor.
    const double db = 20 * std::log10(std::abs(s11));
    return db > kS11FloorDb ? db : kS11FloorDb;
}

std::vector<double> phaseDelayNs(const std::vector<double>& mhz, const std::vector<std::complex<double>>& s11,
                                 std::vector<double>& outMhz)
{
    outMhz.clear();
    std::vector<double> delay;
    const std::size_t n = std::min(mhz.size(), s11.size());
    // Fewer than three usable points leave both outputs empty. For example, a phase fall of 0.1
    // rad over a 1 MHz span gives 0.1 / (2 pi 1e6) s, about 15.9 ns.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double turn = std::arg(s11[i + 1] * std::conj(s11[i - 1]));
        const double seconds = -turn / (2 * std::numbers::pi * (mhz[i + 1] - mhz[i - 1]) * 1e6);
        outMhz.push_back(mhz[i]);
        delay.push_back(seconds * 1e9);
    }
    return delay;
}

}  // namespace lcf::tuning
