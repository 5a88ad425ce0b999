#pragma once

// What the response window shows for one design: each drawn circuit's
// response with the values designed and with the values the boxes show,
// and the frequencies worth marking. Computed here; the plot only draws.

#include "network/network.h"
#include "network/response.h"

#include <string>
#include <string_view>
#include <vector>

namespace lcf {

struct CircuitCurves {
    const Circuit* circuit;
    std::vector<ResponsePoint> designed;  // the exact values
    std::vector<ResponsePoint> shown;     // the values as the boxes show them
    std::vector<ResponsePoint> parts;     // the parts as bought and wound; empty when none can be
};

// The values of the parts chosen for a design, and the circuits all of
// whose parts can be bought or wound.
struct PartsValues {
    BoxValue values;
    std::vector<const Circuit*> buildable;
};

struct FrequencyMarker {
    double mhz;
    std::string label;  // "f0", or what the boxes give: "2段ラダー －３ｄＢ下側周波数"
    std::string text;   // "f0", or the frequency with 4 significant digits: "9.512"
    std::vector<std::string_view> boxes;  // the boxes that give it, in the order written; none for f0
};

struct ResponseSet {
    FrequencyGrid grid;
    std::vector<CircuitCurves> curves;
    std::vector<FrequencyMarker> markers;  // f0 first, then the frequencies the design writes
};

// Every circuit of the design over its default sweep of `points` points;
// with parts, the parts' curves too.
// The delay is computed only when asked for.
[[nodiscard]] ResponseSet responseSet(const Design& design, const BoxValue& shown, const Losses& losses, int points,
                                      bool withDelay, const PartsValues* parts = nullptr);

// The shown curves again, after the boxes changed.
void updateShown(ResponseSet& set, const Design& design, const BoxValue& shown, const Losses& losses, bool withDelay);

}  // namespace lcf
