/*
 * Finds a filter's -3 dB edges from its centre and width through one ratio a: f0 / a and f0 * a.
 */
#include "bandpass/half_power_edges.h"

#include <cmath>

namespace lcf {

double edgeRatio(double f0, double bw) { return (bw + std::sqrt((bw * bw) + (4 * (f0 * f0)))) / (2 * f0); }

double lowerHalfPowerEdge(double f0, double ratio) { return f0 / ratio; }

double upperHalfPowerEdge(double f0, double ratio) { return f0 * ratio; }

}  // namespace lcf
