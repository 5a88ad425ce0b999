#pragma once

// The -3 dB band edges of a band-pass filter tuned to f0 with a -3 dB width
// of BW: they lie BW apart and their geometric mean is f0. MHz throughout.

namespace lcf {

// a = (BW + sqrt((BW * BW) + (4 * (f0 * f0)))) / (2 * f0); above 1 for BW > 0.
[[nodiscard]] double edgeRatio(double f0, double bw);

// f0 / a and f0 * a, with a = edgeRatio(f0, BW). A negative BW gives an a
// below 1, and the two edges change places.
[[nodiscard]] double lowerHalfPowerEdge(double f0, double ratio);
[[nodiscard]] double upperHalfPowerEdge(double f0, double ratio);

}  // namespace lcf
