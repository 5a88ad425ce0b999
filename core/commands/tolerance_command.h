#pragma once

// The tolerance modes of the command line, for the calculators' circuits
// and the designers' alike:
//
//   --tolerance [--cap-tol PCT] [--coil-tol PCT] [--samples N] [--seed S]
//       the spread of S21 over circuits whose parts are varied within their
//       tolerances: CSV circuit,MHz,S21_min_dB,S21_p10_dB,S21_p50_dB,S21_p90_dB,S21_max_dB
//   --sensitivity
//       how each part moves the -3 dB band: CSV circuit,box,centre,width

#include "model/circuit.h"
#include "network/network.h"
#include "network/response.h"
#include "tolerance/monte_carlo.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lcf::cli {

struct ToleranceOptions {
    tolerance::Tolerances tolerances;
    int samples = 1000;
    std::uint64_t seed = 1;
};

// The points of the sweep of --tolerance when none are asked for.
inline constexpr int kTolerancePoints = 401;

// The points the band is looked for on before its edges are refined.
inline constexpr int kSensitivitySearchPoints = 2001;

// Reads the option at args[i] when it is one of --cap-tol, --coil-tol,
// --samples and --seed, its value from args[i + 1] (i moved past it).
// nullopt when it is none of them; otherwise "" or what is wrong with it.
[[nodiscard]] std::optional<std::string> readToleranceOption(const std::vector<std::string_view>& args,
                                                             std::size_t& i, ToleranceOptions& options);

// The spread of every circuit, in order, all drawn from one generator
// seeded with the seed: the header and one row per circuit per point.
void printTolerance(const ToleranceOptions& options, std::span<const model::Circuit> circuits,
                    const FrequencyGrid& grid);

// The sensitivities of every drawn circuit, one row per result box (a
// tapped coil's two boxes each); a circuit whose band the search sweep
// does not hold is left out, and stderr says so. Exit status: 0, or 1 when
// no circuit is left.
[[nodiscard]] int printSensitivity(std::span<const Network> nets, double centreMhz, const FrequencyGrid& search);

// The same for a designed circuit, one row per part, named by its id.
[[nodiscard]] int printSensitivity(const model::Circuit& circuit, double centreMhz, const FrequencyGrid& search);

}  // namespace lcf::cli
