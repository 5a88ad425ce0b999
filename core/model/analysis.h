#pragma once

// The response of a circuit between its source and load resistances. A
// ladder-shaped circuit (a chain of series and shunt arms and tapped coils
// from "in" to its load's node) runs on the chain cascade of its arms
// (network/response.h); any other on a modified nodal analysis: node
// voltages, and the winding currents of the tapped coils, solved by LU
// decomposition at each frequency. The two agree to the last few digits.
// The group delay comes from the derivative of the same solution, not from
// a difference of phases; the sensitivities always from the nodal analysis.
//
// With the source an EMF E behind Rs into "in" and the load Rl across
// "out": S21 = 2 sqrt(Rs / Rl) V(out) / E, S11 = 2 V(in) / E - 1; with the
// load across "in" (Circuit::loadAtInput), V(in) in place of V(out).

#include "model/circuit.h"
#include "network/response.h"

#include <complex>
#include <memory>
#include <span>
#include <vector>

namespace lcf::model {

using lcf::FrequencyGrid;
using lcf::Losses;
using lcf::ResponsePoint;

// Which solve the response takes: the cascade where the circuit is a
// ladder (the nodal analysis elsewhere), or the nodal analysis always.
enum class Solver { Fastest, Nodal };

// A circuit prepared for analysis at many frequencies: its parts resolved
// to matrix positions (and, for a ladder, to the steps of its chain) once,
// its buffers kept. Not thread-safe; cheap to make.
class Analysis {
public:
    explicit Analysis(const Circuit& circuit, const Losses& losses = {}, Solver solver = Solver::Fastest);
    ~Analysis();
    Analysis(Analysis&&) noexcept;
    Analysis& operator=(Analysis&&) noexcept;

    // Whether the response runs on the chain cascade.
    [[nodiscard]] bool cascaded() const;

    // One point; the frequency must be above zero. Without the delay (left
    // 0) one solve instead of two.
    [[nodiscard]] ResponsePoint at(double mhz, bool withDelay = true);

    void sweep(const FrequencyGrid& grid, std::span<ResponsePoint> out, bool withDelay = true);

    // S21 and S11 at one frequency with their derivatives with respect to
    // every part's value, in the order of the circuit's parts (a tapped
    // coil: with respect to its tap fraction, the whole coil kept), and to
    // the frequency in MHz. From the one LU: the matrix is symmetric, so
    // with A y = e_k, d(x_k)/dv = -y^T (dA/dv) x; three solves in all.
    // A tapped coil's derivatives against its whole coil, the tap's
    // fraction kept, stand in wholeCoil21 and wholeCoil11 at the same
    // index (0 for every other part).
    struct Sensitivity {
        std::complex<double> s21, s11;
        std::vector<std::complex<double>> ds21, ds11;
        std::vector<std::complex<double>> wholeCoil21, wholeCoil11;
        std::complex<double> ds21dMhz, ds11dMhz;
    };
    [[nodiscard]] const Sensitivity& sensitivity(double mhz);

    // Gives part `index` (in the circuit's order) another value, as if the
    // circuit had been built with it: a tapped coil's whole coil, its tap's
    // fraction kept.
    void setValue(std::size_t index, double value);

    // S21 alone at every point of the grid (out.size() == grid.points), for
    // many runs over changing values; allocates nothing. On the nodal path
    // the unknowns are ordered along the circuit from "in" to "out", so the
    // matrix is banded and "out" comes last, and S21 needs the forward
    // elimination only (partial pivoting within the band); the matrix's
    // entries are a + b omega + c / omega, their a, b and c worked out once
    // for the values.
    void s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

[[nodiscard]] std::vector<ResponsePoint> respond(const Circuit& circuit, const FrequencyGrid& grid,
                                                 const Losses& losses = {}, bool withDelay = true);

}  // namespace lcf::model
