#pragma once

// The response of a circuit between its source and load resistances by
// modified nodal analysis: node voltages, and the winding currents of the
// tapped coils, solved by LU decomposition at each frequency. The group
// delay comes from the derivative of the same solution, not from a
// difference of phases.
//
// With the source an EMF E behind Rs into "in" and the load Rl across
// "out": S21 = 2 sqrt(Rs / Rl) V(out) / E, S11 = 2 V(in) / E - 1.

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
};

[[nodiscard]] std::vector<ResponsePoint> respond(const Circuit& circuit, const FrequencyGrid& grid,
                                                 const Losses& losses = {}, bool withDelay = true);

}  // namespace lcf::model
