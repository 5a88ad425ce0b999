#pragma once

// The response of a circuit between its source and load resistances by
// modified nodal analysis: node voltages, and the winding currents of the
// tapped coils, solved by LU decomposition at each frequency. The group
// delay comes from the derivative of the same solution, not from a
// difference of phases.
//
// With the source an EMF E behind Rs into "in" and the load Rl across
// "out": S21 = 2 sqrt(Rs / Rl) V(out) / E, S11 = 2 V(in) / E - 1; with the
// load across "in" (Circuit::loadAtInput), V(in) in place of V(out).

#include "model/circuit.h"
#include "network/response.h"

#include <Eigen/Dense>

#include <complex>
#include <span>
#include <vector>

namespace lcf::model {

using lcf::FrequencyGrid;
using lcf::Losses;
using lcf::ResponsePoint;

// A circuit prepared for analysis at many frequencies: its parts resolved
// to matrix positions once, its buffers kept. Not thread-safe; cheap to make.
class Analysis {
public:
    explicit Analysis(const Circuit& circuit, const Losses& losses = {});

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
    // many runs over changing values: the unknowns are ordered along the
    // circuit from "in" to "out", so the matrix is banded and "out" comes
    // last, and S21 needs the forward elimination only (partial pivoting
    // within the band). The matrix's entries are a + b omega + c / omega,
    // their a, b and c worked out once for the values. Allocates nothing.
    void s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out);

private:
    void assemble(double omega);

    struct Stamp {
        int kind;  // 0 coil, 1 capacitor, 2 tapped coil
        int p, q, t;  // node rows (-1 ground); t the tap's
        int k1, k2;   // winding rows of a tapped coil
        double value, tap, upper, lower, mutual;
    };
    std::vector<Stamp> stamps_;
    int in_ = 0, out_ = 1, size_ = 0;
    double gs_, gl_, s21Scale_, coilLoss_, capacitorLoss_;
    Eigen::MatrixXcd a_, da_;
    Eigen::VectorXcd rhs_, x_, dx_, yOut_, yIn_, unit_;
    Sensitivity sensitivity_;
    Eigen::PartialPivLU<Eigen::MatrixXcd> lu_;

    // The banded form: each unknown's place in the elimination order, the
    // band's lower width, and for every entry its place in the band and
    // its a, b and c (valid while bandCurrent_), found by its place
    // through entryAt_ (-1 where the band holds no entry).
    struct BandEntry {
        int at;
        std::complex<double> a, b, c;
    };
    void orderBand();
    void bandCoefficients();
    void s21Points(const FrequencyGrid& grid, int first, int count, std::span<std::complex<double>> out);
    std::vector<int> place_;
    int lower_ = 0, width_ = 0;
    std::vector<BandEntry> entries_;
    std::vector<int> entryAt_;
    static constexpr int kPoints = 16;
    // The same band at a block of points side by side, real and imaginary
    // parts apart (see s21Points).
    std::vector<double> pointsRe_, pointsIm_, pointsRhsRe_, pointsRhsIm_;
    bool bandCurrent_ = false;
};

[[nodiscard]] std::vector<ResponsePoint> respond(const Circuit& circuit, const FrequencyGrid& grid,
                                                 const Losses& losses = {}, bool withDelay = true);

}  // namespace lcf::model
