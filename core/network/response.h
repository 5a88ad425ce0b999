#pragma once

// The frequency response of a network between its source and load
// resistances: S21, S11 and the group delay of S21, by cascading the chain
// matrices of its steps. Exact for every drawn circuit, since each is a
// chain of two-ports.

#include "network/network.h"

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace lcf {

// The points of a sweep when none are asked for.
inline constexpr int kDefaultSweepPoints = 1001;

// A sweep from `from` to `to` MHz (both above zero when logarithmic), both
// ends included; its points evenly spaced in frequency or, when
// logarithmic, in its logarithm. Every response is swept by one of these,
// a drawn circuit's and a circuit's that owns its parts alike.
struct Sweep {
    double from = 1;
    double to = 10;
    int points = kDefaultSweepPoints;
    bool logarithmic = false;

    [[nodiscard]] double at(int i) const
    {
        if (points <= 1)
            return from;
        if (!logarithmic)
            return from + ((to - from) * i) / (points - 1);
        return i == points - 1 ? to : from * std::pow(to / from, static_cast<double>(i) / (points - 1));
    }
};

// The name many callers still use.
using FrequencyGrid = Sweep;

// The default sweep of a design: centre -/+ span, its lower end kept above
// zero (at a thousandth of the centre at least).
[[nodiscard]] FrequencyGrid defaultGrid(const Design& design, int points);

// Quality factors of the parts: a coil of Q has a series resistance of
// omega L / Q, a capacitor one of 1 / (omega C Q). Lossless by default.
struct Losses {
    double coilQ = std::numeric_limits<double>::infinity();
    double capacitorQ = std::numeric_limits<double>::infinity();

    // 1 / Q, 0 for a lossless part.
    [[nodiscard]] double coilLoss() const { return std::isinf(coilQ) ? 0.0 : 1 / coilQ; }
    [[nodiscard]] double capacitorLoss() const { return std::isinf(capacitorQ) ? 0.0 : 1 / capacitorQ; }
};

struct ResponsePoint {
    double mhz;
    std::complex<double> s21;  // 2 V(out) / E
    std::complex<double> s11;  // (Zin - R) / (Zin + R), the load attached
    double delay;              // -d(arg S21)/d(omega), seconds
};

// One point. The frequency must be above zero. Values that make a part
// degenerate still give a finite answer: a 0 uH coil acts as a wire, a
// 0 pF capacitor as an open circuit, a resonance hit exactly as a very
// high (or very low) impedance.
[[nodiscard]] ResponsePoint respondAt(const Network& net, double mhz, const Losses& losses = {});

// A whole sweep into out (out.size() == grid.points); allocates nothing.
// Without the delay (left 0), the derivative is not carried along: about
// half the work.
void respond(const Network& net, const FrequencyGrid& grid, const Losses& losses, std::span<ResponsePoint> out,
             bool withDelay = true);

[[nodiscard]] std::vector<ResponsePoint> respond(const Network& net, const FrequencyGrid& grid,
                                                 const Losses& losses = {}, bool withDelay = true);

// The chain cascade of a list of steps between a source and a load
// resistance, its constants worked out once for many sweeps: what respond()
// runs, and what the analysis of a ladder-shaped circuit that owns its parts
// runs (model/analysis.h). Only the steps' kinds and values are read.
class Cascade {
public:
    Cascade(std::span<const NetworkStep> steps, double sourceOhm, double loadOhm, const Losses& losses = {});
    ~Cascade();
    Cascade(Cascade&&) noexcept;
    Cascade& operator=(Cascade&&) noexcept;

    // The constants for other steps or values, the storage kept.
    void prepare(std::span<const NetworkStep> steps, double sourceOhm, double loadOhm, const Losses& losses = {});

    // As respondAt, with or without the delay.
    [[nodiscard]] ResponsePoint at(double mhz, bool withDelay) const;
    // As respond: out.size() == grid.points; allocates nothing.
    void sweep(const FrequencyGrid& grid, std::span<ResponsePoint> out, bool withDelay) const;
    // S21 alone at every point of the grid; allocates nothing.
    void s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out) const;

private:
    struct Model;
    std::unique_ptr<Model> model_;
};

// 20 log10 |x|, at least -400 dB (for an exact zero).
[[nodiscard]] double decibels(std::complex<double> x);

}  // namespace lcf
