#include "network/response.h"

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lcf {
namespace {

using Complex = std::complex<double>;
using Matrix = Eigen::Matrix2cd;
constexpr Complex kJ{0, 1};

// Stand-ins for exact zeros, far beyond anything a sweep can tell apart:
// a 0 H coil is 1e-24 H (6e-15 ohm at 1 GHz), a 0 F capacitor 1e-27 F
// (1.6e17 ohm at 1 GHz), and an exactly vanishing impedance or admittance
// 1e-30 of its unit.
constexpr double kWireCoil = 1e-24;
constexpr double kOpenCapacitor = 1e-27;
constexpr double kVanishing = 1e-30;

// A value with its derivative with respect to omega.
struct Differentiable {
    Complex value;
    Complex slope;
};

Differentiable inverse(Differentiable z)
{
    if (z.value == Complex{})
        z.value = kVanishing;
    const Complex y = 1.0 / z.value;
    return {y, -z.slope * y * y};
}

Differentiable operator+(Differentiable a, Differentiable b) { return {a.value + b.value, a.slope + b.slope}; }

// Impedances of single parts at omega: a coil is omega * a with
// a = L (j + 1/Q), a capacitor b / omega with b = (-j + 1/Q) / C.
struct PartModel {
    double omega;
    double coilLoss;       // 1 / Q of the coils
    double capacitorLoss;  // 1 / Q of the capacitors

    Differentiable coil(double henry) const
    {
        const Complex a = (henry == 0 ? kWireCoil : henry) * (kJ + coilLoss);
        return {omega * a, a};
    }
    Differentiable capacitor(double farad) const
    {
        const Complex b = (-kJ + capacitorLoss) / (farad == 0 ? kOpenCapacitor : farad);
        return {b / omega, -b / (omega * omega)};
    }
    Differentiable group(const NetworkGroup& g) const
    {
        if (g.hasCoil && g.hasCapacitor)
            return inverse(inverse(coil(g.coil)) + inverse(capacitor(g.capacitor)));
        return g.hasCoil ? coil(g.coil) : capacitor(g.capacitor);
    }
    Differentiable arm(const NetworkStep& s) const
    {
        Differentiable z = group(s.groups[0]);
        for (int i = 1; i < s.groupCount; ++i)
            z = z + group(s.groups[i]);
        return z;
    }
};

// A chain matrix and its derivative with respect to omega.
struct ChainMatrix {
    Matrix value;
    Matrix slope;
};

ChainMatrix seriesArm(Differentiable z)
{
    ChainMatrix m{Matrix::Identity(), Matrix::Zero()};
    m.value(0, 1) = z.value;
    m.slope(0, 1) = z.slope;
    return m;
}

ChainMatrix shuntArm(Differentiable z)
{
    const Differentiable y = inverse(z);
    ChainMatrix m{Matrix::Identity(), Matrix::Zero()};
    m.value(1, 0) = y.value;
    m.slope(1, 0) = y.slope;
    return m;
}

// From the impedance matrix of a reciprocal two-port (z11, z21 = z12, z22):
// A = z11 / z21, B = (z11 z22 - z21^2) / z21, C = 1 / z21, D = z22 / z21.
ChainMatrix fromImpedances(Differentiable z11, Differentiable z21, Differentiable z22)
{
    const Differentiable c = inverse(z21);
    const Complex det = z11.value * z22.value - z21.value * z21.value;
    const Complex detSlope = z11.slope * z22.value + z11.value * z22.slope - 2.0 * z21.value * z21.slope;
    ChainMatrix m;
    m.value << z11.value * c.value, det * c.value, c.value, z22.value * c.value;
    m.slope << z11.slope * c.value + z11.value * c.slope, detSlope * c.value + det * c.slope, c.slope,
        z22.slope * c.value + z22.value * c.slope;
    return m;
}

// The tapped coil between its tap and its top. From the tap: the lower
// winding to ground; from the top: both windings in series, aiding.
ChainMatrix tappedCoil(const PartModel& parts, const NetworkStep& s, bool fromTap)
{
    const Differentiable lower = parts.coil(s.lowerWinding);
    const Differentiable upper = parts.coil(s.upperWinding);
    const Differentiable mutual{kJ * parts.omega * s.mutual, kJ * s.mutual};
    const Differentiable atTap = lower;
    const Differentiable across = lower + mutual;
    const Differentiable atTop = upper + lower + mutual + mutual;
    return fromTap ? fromImpedances(atTap, across, atTop) : fromImpedances(atTop, across, atTap);
}

ChainMatrix stepMatrix(const PartModel& parts, const NetworkStep& s)
{
    switch (s.kind) {
    case StepKind::Series:
        return seriesArm(parts.arm(s));
    case StepKind::Shunt:
        return shuntArm(parts.arm(s));
    case StepKind::TapIn:
        return tappedCoil(parts, s, true);
    case StepKind::TapOut:
        return tappedCoil(parts, s, false);
    }
    return {Matrix::Identity(), Matrix::Zero()};
}

double lossOf(double q) { return std::isinf(q) ? 0.0 : 1.0 / q; }

}  // namespace

FrequencyGrid defaultGrid(const Design& design, int points)
{
    const double from = std::max(design.centre - design.span, design.centre / 1000);
    return {from, design.centre + design.span, points};
}

ResponsePoint respondAt(const Network& net, double mhz, const Losses& losses)
{
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    const PartModel parts{omega, lossOf(losses.coilQ), lossOf(losses.capacitorQ)};
    ChainMatrix total{Matrix::Identity(), Matrix::Zero()};
    for (const NetworkStep& s : net.steps) {
        const ChainMatrix m = stepMatrix(parts, s);
        total.slope = total.slope * m.value + total.value * m.slope;
        total.value = total.value * m.value;
    }
    // With source and load R: S21 = 2 / (A + B/R + C R + D).
    const double r = net.impedance;
    const Matrix& t = total.value;
    const Matrix& d = total.slope;
    Complex sum = t(0, 0) + t(0, 1) / r + t(1, 0) * r + t(1, 1);
    const Complex sumSlope = d(0, 0) + d(0, 1) / r + d(1, 0) * r + d(1, 1);
    if (sum == Complex{})
        sum = kVanishing;
    ResponsePoint p{mhz, 2.0 / sum, (t(0, 0) + t(0, 1) / r - t(1, 0) * r - t(1, 1)) / sum,
                    (sumSlope / sum).imag()};
    // Values beyond the range of a double: no transmission, all reflected.
    if (!std::isfinite(p.s21.real()) || !std::isfinite(p.s21.imag()) || !std::isfinite(p.s11.real())
        || !std::isfinite(p.s11.imag()) || !std::isfinite(p.delay))
        p = {mhz, 0.0, 1.0, 0.0};
    return p;
}

void respond(const Network& net, const FrequencyGrid& grid, const Losses& losses, std::span<ResponsePoint> out)
{
    const int n = std::min<int>(grid.points, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i)
        out[i] = respondAt(net, grid.at(i), losses);
}

std::vector<ResponsePoint> respond(const Network& net, const FrequencyGrid& grid, const Losses& losses)
{
    std::vector<ResponsePoint> out(std::max(grid.points, 0));
    respond(net, grid, losses, out);
    return out;
}

double decibels(std::complex<double> x)
{
    const double magnitude = std::abs(x);
    return magnitude < 1e-20 ? -400.0 : 20 * std::log10(magnitude);
}

}  // namespace lcf
