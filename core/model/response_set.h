#pragma once

// What the response window shows for circuits that own their parts (a
// designer's circuits): each one's curves with the designed values, kept
// as the drawn circuits' curves are (network/response_set.h), and what its
// pass band measures. Computed here; the plot only draws.

#include "model/circuit.h"
#include "network/response_set.h"

#include <optional>
#include <span>
#include <vector>

namespace lcf::model {

// The sweep of network/response.h, by the name the window uses.
using Sweep = lcf::Sweep;

// The circuits, and for each a drawn circuit that only names it (its id
// and name, no steps), so that its curves are named as a drawn circuit's
// are. Moved, never copied: the names point into the circuits.
struct CircuitSet {
    std::vector<Circuit> circuits;
    std::vector<lcf::Circuit> named;

    explicit CircuitSet(std::vector<Circuit> all);
    CircuitSet(CircuitSet&&) = default;
    CircuitSet& operator=(CircuitSet&&) = default;
    CircuitSet(const CircuitSet&) = delete;
    CircuitSet& operator=(const CircuitSet&) = delete;
};

// Every circuit's designed curve over the sweep (the shown curves left
// empty, no markers); the grid spans the sweep. built, when given, holds
// each circuit of the set as built from its parts, or none where a part
// cannot be made: its curve is the circuit's parts curve.
[[nodiscard]] lcf::ResponseSet responseSet(const CircuitSet& set, const Sweep& sweep, const lcf::Losses& losses,
                                           bool withDelay, std::span<const std::optional<Circuit>> built = {});

struct BandReading {
    BandShape shape = BandShape::BandPass;
    // The loss in dB at `atMhz`: a band-pass's centre (the geometric mean of
    // its edges, or its peak when an edge lies outside the sweep), a low- or
    // high-pass's peak, a band-stop's deepest point.
    double lossDb = 0;
    double atMhz = 0;
    // The -3 dB edges, 3 dB below the curve's highest point, found on the
    // circuit itself between the points of the sweep that bracket them; an
    // edge outside the sweep is absent. A low-pass has only `upper`, a
    // high-pass only `lower`.
    std::optional<double> lower, upper;
};

// The band of a circuit of the given shape, read on its curve over the sweep.
[[nodiscard]] BandReading readBand(const Circuit& circuit, std::span<const lcf::ResponsePoint> designed,
                                   const lcf::Losses& losses, BandShape shape);

}  // namespace lcf::model
