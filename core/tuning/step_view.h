#pragma once

// The curve a builder watches at one step of tuning, and the point it is
// tuned to:
// - a resonance: the susceptance (mS) seen at the resonator's node in the
//   circuit it is tuned in (the other tops shorted, or on its own), which
//   crosses zero going up at the target;
// - an S11 group delay: the delay (ns) of S11 over the band with
//   resonators 1 .. k in and the rest shorted, read at f0;
// - the last resonator and the finished filter: the whole circuit's |S11|
//   in dB (its group delay would be no guide: at each of S11's zeros its
//   phase turns by half a turn at once), read at f0.
// Each with the parts' Q the plan was worked out for (a delay the plan
// keeps lossless: the lossless curve).
// Over f0 -/+ 2 bandwidths (a resonance: about its target), with f0 (or the
// target) exactly the middle point.

#include "model/circuit.h"
#include "tuning/tuning.h"

#include <complex>
#include <cstddef>
#include <vector>

namespace lcf::tuning {

enum class Reading { S11DelayNs, SusceptanceMs, S11Db };

// The floor of an |S11| in dB: a lossless filter's S11 vanishes at its zeros.
inline constexpr double kS11FloorDb = -120;

struct StepView {
    Reading reading = Reading::S11DelayNs;
    std::vector<double> mhz, value;
    double markerMhz = 0, markerValue = 0;  // the target
};

inline constexpr int kStepViewPoints = 401;

// The view of plan.steps[step] (plan as tuning::plan gives it for circuit
// and f0Mhz).
[[nodiscard]] StepView stepView(const model::Circuit& circuit, const Plan& plan, std::size_t step, double f0Mhz,
                                double bwMhz, int points = kStepViewPoints);

// |S11| in dB, kS11FloorDb at the least.
// The group delay of a measured S11 in ns, from its phase by central
// differences: at each inner point i, -(arg S11[i+1] - arg S11[i-1]) /
// (2 pi (f[i+1] - f[i-1])), the phase difference taken as arg(S11[i+1]
// conj(S11[i-1])) so that no unwrapping is needed while the phase turns by
// less than half a turn between them. The ends have none: the result has
// two points fewer, the frequencies in outMhz.
[[nodiscard]] double s11Db(std::complex<double> s11);

[[nodiscard]] std::vector<double> phaseDelayNs(const std::vector<double>& mhz,
                                               const std::vector<std::complex<double>>& s11,
                                               std::vector<double>& outMhz);

}  // namespace lcf::tuning
