/*
 * Element formulas: each arm helper sizes its main element from g, w and R, then resonantPartner
 * gives the partner tuned to fr.
 */
#include "bandpass/formulas.h"

#include <cmath>

namespace lcf {

double angularBandwidth(double bw)
{
    const double t = 1 / kTwoPi;
    return bw / t;
}

double seriesInductance(double g, double w, double r) { return (g / w) * r; }

double shuntCapacitance(double g, double w, double r) { return ((g / w) / r) * kMicroToPico; }

double resonantPartner(double x, double f)
{
    // Written as two separate products rather than a square. Example x = 0.01 uH, f = 10: 62.8 *
    // 62.8 = 3943.84, times 0.01 gives 39.4384, and the reciprocal times 1000000 is about 25356
    // pF.
    const double a = kTwoPi * f;
    const double b = kTwoPi * f;
    const double c = a * b;
    const double d = c * x;
    const double e = 1 / d;
    return e * kMicroToPico;
}

double lowerEdge(double f0, double bw) { return f0 - (bw / 2); }

double upperEdge(double f0, double bw) { return f0 + (bw / 2); }

double geometricCenter(double lower, double upper) { return std::sqrt(lower * upper); }

SeriesArm seriesArm(double g, double w, double r, double fr)
{
    const double l = seriesInductance(g, w, r);
    return {l, resonantPartner(l, fr)};
}

ShuntArm shuntArm(double g, double w, double r, double fr)
{
    const double c = shuntCapacitance(g, w, r);
    return {c, resonantPartner(c, fr)};
}

}  // namespace lcf
