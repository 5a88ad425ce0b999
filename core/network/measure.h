#pragma once

// Measurements over a computed response: free functions of the points of a
// sweep, so that the window, the verdicts, the sensitivities, the command
// line and the tests measure alike. Where the circuit is at hand (its S21
// given), a band's edges are found on it by one root finding, crossing();
// over the points alone, between the points that bracket them.

#include "network/response.h"

#include <complex>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace lcf {

// S21 of the circuit measured, at a frequency in MHz.
using S21At = std::function<std::complex<double>(double mhz)>;

// Where S21 crosses levelDb between a and b, S21 on either side of the
// level at each: bisection on the circuit's response (above the level
// meaning at or above it) until the bracket is two neighbouring doubles.
[[nodiscard]] double crossing(const S21At& s21, double a, double b, double levelDb);

struct Peak {
    double mhz;
    double db;  // S21
};

// The highest S21 of the sweep.
[[nodiscard]] Peak peakOf(std::span<const ResponsePoint> points);

struct Band {
    double lower, upper;  // MHz

    [[nodiscard]] double width() const { return upper - lower; }
};

// The band around the peak where S21 stays above (peak - dropDb), its edges
// found by crossing() on `exact` when given, else interpolated linearly in
// dB; nullopt when the sweep ends inside it. So for the edges below.
[[nodiscard]] std::optional<Band> passBand(std::span<const ResponsePoint> points, double dropDb = 3,
                                           const S21At& exact = {});

// The band around the deepest point where S21 stays below -levelDb (a stop
// band); nullopt when the sweep ends inside it.
[[nodiscard]] std::optional<Band> stopBand(std::span<const ResponsePoint> points, double levelDb = 3,
                                           const S21At& exact = {});

// The -3 dB edge (below the peak by dropDb) of a low-pass: above the last
// point of the sweep at or above that level, which must not be the last;
// nullopt when the sweep does not start inside the band. The last point
// rather than the first, so that a pass band's ripple, however deep, is
// never taken for its edge.
[[nodiscard]] std::optional<double> lowPassEdge(std::span<const ResponsePoint> points, double dropDb = 3,
                                                const S21At& exact = {});

// The same of a high-pass: below the first point at or above the level;
// nullopt when the sweep does not end inside the band.
[[nodiscard]] std::optional<double> highPassEdge(std::span<const ResponsePoint> points, double dropDb = 3,
                                                 const S21At& exact = {});

// Peak-to-valley ripple of S21 in dB between the outermost maxima of the
// pass band (0 for a response with one maximum).
[[nodiscard]] double rippleDb(std::span<const ResponsePoint> points, double dropDb = 3);

struct Notch {
    double mhz;  // refined between the sweep's points
    double db;   // S21 at the sweep point nearest the notch
};

// Local minima of S21 at least depthDb below the peak, in frequency order.
// The frequency is refined by a parabola through |S21|^2 at the three
// points around each minimum, which is exact for a simple zero.
[[nodiscard]] std::vector<Notch> notchesOf(std::span<const ResponsePoint> points, double depthDb = 20);

// -S11 in dB at one frequency.
[[nodiscard]] double returnLossDb(const Network& net, double mhz, const Losses& losses = {});

}  // namespace lcf
