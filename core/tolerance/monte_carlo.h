#pragma once

// The spread of S21 over circuits whose parts are varied within their
// tolerances: every coil and capacitor independently and uniformly within
// ± its tolerance of its value (a tapped coil as a whole, its tap's
// fraction kept). The numbers come from std::mt19937_64, whose sequence
// the C++ standard fixes, mapped to [-1, 1) here: the same seed gives the
// same figures on any machine.

#include "model/circuit.h"
#include "network/response.h"
#include "tolerance/yield.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace lcf::tolerance {

// Fractions of the value: 0.05 is ±5 %.
struct Tolerances {
    double capacitor = 0.05;
    double coil = 0.05;
};

// The next number of the generator mapped to [-1, 1): its top 53 bits k
// give 2 k / 2^53 - 1, exactly.
[[nodiscard]] double symmetricUnit(std::mt19937_64& generator);

// The nearest rank of a percentile among n sorted values, counted from 1:
// the smallest rank r with r >= percent n / 100, at least 1.
[[nodiscard]] std::size_t nearestRank(double percent, std::size_t n);

// S21 in dB at one frequency over the samples: the lowest, the 10th, 50th
// and 90th percentiles (nearest rank) and the highest.
struct Spread {
    double mhz;
    double minDb, p10Db, p50Db, p90Db, maxDb;
};

// `samples` circuits drawn from the generator, sample after sample, each
// drawing one number per part in the circuit's order (a value v becomes
// v (1 + t u) for its tolerance t), lossless, over the grid.
[[nodiscard]] std::vector<Spread> monteCarlo(const model::Circuit& circuit, const FrequencyGrid& grid,
                                             const Tolerances& tolerances, int samples,
                                             std::mt19937_64& generator);

// The same draws with the parts' losses, each sample also checked against
// the mask (every sample meets an empty one).
struct Run {
    std::vector<Spread> spread;
    Yield yield;
};

// Asked after each sample with the samples done so far; false stops the run.
using KeepGoing = std::function<bool(int done)>;

// A run `going` stopped gives nothing; the generator has then drawn part
// of the run's numbers.
[[nodiscard]] std::optional<Run> monteCarloRun(const model::Circuit& circuit, const FrequencyGrid& grid,
                                               const Tolerances& tolerances, int samples,
                                               std::mt19937_64& generator, const Mask& mask = {},
                                               const Losses& losses = {}, const KeepGoing& going = {});

}  // namespace lcf::tolerance
