#pragma once

// The share of circuits built within their tolerances that meet a mask: a
// limit on the loss over the pass band and a least attenuation at chosen
// frequencies of the stop band. A sample is checked at a fixed list of
// frequencies (checkFrequencies), so two runs with the same seed check
// the same points.

#include "model/circuit.h"
#include "network/response.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lcf::tolerance {

// S21 no lower than -maxLossDb from fromMhz to toMhz, both included.
struct PassLimit {
    double fromMhz, toMhz, maxLossDb;
    friend bool operator==(const PassLimit&, const PassLimit&) = default;
};

// S21 no higher than -minDb at mhz.
struct StopPoint {
    double mhz, minDb;
    friend bool operator==(const StopPoint&, const StopPoint&) = default;
};

struct Mask {
    std::optional<PassLimit> pass;
    std::vector<StopPoint> stops;

    [[nodiscard]] bool empty() const { return !pass && stops.empty(); }
    friend bool operator==(const Mask&, const Mask&) = default;
};

// The points of the pass band a sample is checked at, evenly from edge to edge.
inline constexpr int kPassPoints = 51;

// The frequencies a sample is checked at: the pass band's kPassPoints,
// then each stop point in the mask's order.
[[nodiscard]] std::vector<double> checkFrequencies(const Mask& mask);

// Whether S21 in dB at checkFrequencies(mask), in that order, meets every
// line of the mask. An empty mask is met by any curve.
[[nodiscard]] bool meets(const Mask& mask, std::span<const double> s21Db);

struct Yield {
    int passed = 0;
    int samples = 0;

    [[nodiscard]] double percent() const { return samples > 0 ? 100.0 * passed / samples : 0.0; }
    friend bool operator==(const Yield&, const Yield&) = default;
};

// A mask as a line of text, the form a design file keeps it in:
// "9.5-10.5:4, 6:30, 14:30" is a loss of at most 4 dB from 9.5 to 10.5 MHz
// and at least 30 dB at 6 and at 14 MHz. The pass band, where there is
// one, comes first; an empty text is an empty mask.
[[nodiscard]] std::string maskText(const Mask& mask);
// The text of an empty mask chosen as such, where an empty text stands
// for another (the mask a design suggests).
inline constexpr std::string_view kNoMask = "none";

// The mask of a text maskText writes, or kNoMask (spaces around the items free);
// nothing when the text is no mask: a pass band whose lower edge is not
// below its upper one, a frequency not above 0, a level below 0 dB, more
// than one pass band.
[[nodiscard]] std::optional<Mask> parseMask(std::string_view text);

// The mask a band-pass from lowerMhz to upperMhz suggests for its
// circuits: the band's loss limit is the highest loss any of them has at
// the band's edges or within it, 1 dB more, rounded up to 0.1 dB; a stop
// point at each of centre -/+ 2 (upper - lower) (the centre the geometric
// mean of the edges; the lower one only above 0), at the least attenuation
// any circuit has there, 6 dB less, rounded down to whole dB, left out
// where that is not above 0 dB.
[[nodiscard]] Mask suggestedMask(double lowerMhz, double upperMhz, std::span<const model::Circuit> circuits,
                                 const Losses& losses);

}  // namespace lcf::tolerance
