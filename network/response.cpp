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

// The angular frequency of a point with the reciprocals its parts need,
// worked out once for the point.
struct Angular {
    double omega;
    double inverse;          // 1 / omega
    double inverseSquared;   // 1 / omega^2

    explicit Angular(double w) : omega(w), inverse(1 / w), inverseSquared(inverse * inverse) {}
};

// A value with its derivative with respect to omega.
struct Differentiable {
    Complex value;
    Complex slope;
};

// (a + jb)(c + jd) as (ac - bd) + j(ad + bc), the same operations as the
// library's product without its recovery of infinities from NaN results:
// the response turns non-finite points into "no transmission" at the end.
Complex product(Complex x, Complex y)
{
    return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}

// 1 / z as conj(z) times 1 / |z|^2: the library's complex division guards
// against overflow in every call and costs several times as much. Where
// |z|^2 is out of range it still serves.
Complex reciprocal(Complex z)
{
    const double norm = z.real() * z.real() + z.imag() * z.imag();
    if (!(norm > 1e-290 && std::isfinite(norm)))
        return 1.0 / z;
    const double scale = 1 / norm;
    return {z.real() * scale, -z.imag() * scale};
}

Differentiable inverse(Differentiable z)
{
    if (z.value == Complex{})
        z.value = kVanishing;
    const Complex y = reciprocal(z.value);
    return {y, -product(z.slope, product(y, y))};
}

Differentiable operator+(Differentiable a, Differentiable b) { return {a.value + b.value, a.slope + b.slope}; }

// An impedance or an admittance, whichever a group gives without a division.
struct Immittance {
    Differentiable value;
    bool admittance;

    Differentiable impedance() const { return admittance ? inverse(value) : value; }
    Differentiable admittanceValue() const { return admittance ? value : inverse(value); }
};

// A part's constants for a sweep: a coil is Z = omega * a with
// a = L (j + 1/Q), a capacitor Z = b / omega with b = (-j + 1/Q) / C; their
// reciprocals serve the admittances.
struct GroupModel {
    bool hasCoil = false, hasCapacitor = false;
    Complex a, aInverse, b, bInverse;

    Immittance at(const Angular& w) const
    {
        if (hasCoil && hasCapacitor) {
            // Y = 1 / (omega a) + omega / b
            return {{aInverse * w.inverse + w.omega * bInverse, -aInverse * w.inverseSquared + bInverse}, true};
        }
        if (hasCoil)
            return {{w.omega * a, a}, false};
        return {{b * w.inverse, -b * w.inverseSquared}, false};
    }
};

GroupModel groupModel(const NetworkGroup& g, double coilLoss, double capacitorLoss)
{
    GroupModel m;
    m.hasCoil = g.hasCoil;
    m.hasCapacitor = g.hasCapacitor;
    if (g.hasCoil) {
        m.a = (g.coil == 0 ? kWireCoil : g.coil) * (kJ + coilLoss);
        m.aInverse = reciprocal(m.a);
    }
    if (g.hasCapacitor) {
        m.b = (-kJ + capacitorLoss) / (g.capacitor == 0 ? kOpenCapacitor : g.capacitor);
        m.bInverse = reciprocal(m.b);
    }
    return m;
}

// A chain matrix and its derivative with respect to omega.
struct ChainMatrix {
    Matrix value = Matrix::Identity();
    Matrix slope = Matrix::Zero();
    bool withSlope = true;  // false: the slope is left zero (no delay wanted)

    // Column `to` += column `from` times x, the slope by the product rule.
    void addTimes(int to, int from, Differentiable x)
    {
        for (int row = 0; row < 2; ++row) {
            if (withSlope)
                slope(row, to) += product(slope(row, from), x.value) + product(value(row, from), x.slope);
            value(row, to) += product(value(row, from), x.value);
        }
    }

    // Times a series arm [[1, Z], [0, 1]]: only the second column changes,
    // by Z times the first.
    void series(Differentiable z) { addTimes(1, 0, z); }
    // Times a shunt arm [[1, 0], [Y, 1]]: only the first column changes, by
    // Y times the second.
    void shunt(Differentiable y) { addTimes(0, 1, y); }
    // The general product, for the tapped coils.
    void times(const ChainMatrix& m)
    {
        Matrix newSlope, newValue;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col) {
                if (withSlope)
                    newSlope(row, col) = product(slope(row, 0), m.value(0, col)) + product(slope(row, 1), m.value(1, col))
                        + product(value(row, 0), m.slope(0, col)) + product(value(row, 1), m.slope(1, col));
                newValue(row, col) = product(value(row, 0), m.value(0, col)) + product(value(row, 1), m.value(1, col));
            }
        if (withSlope)
            slope = newSlope;
        value = newValue;
    }
};

// From the impedance matrix of a reciprocal two-port (z11, z21 = z12, z22):
// A = z11 / z21, B = (z11 z22 - z21^2) / z21, C = 1 / z21, D = z22 / z21.
ChainMatrix fromImpedances(Differentiable z11, Differentiable z21, Differentiable z22)
{
    const Differentiable c = inverse(z21);
    const Complex det = product(z11.value, z22.value) - product(z21.value, z21.value);
    const Complex detSlope =
        product(z11.slope, z22.value) + product(z11.value, z22.slope) - 2.0 * product(z21.value, z21.slope);
    ChainMatrix m;
    m.value << product(z11.value, c.value), product(det, c.value), c.value, product(z22.value, c.value);
    m.slope << product(z11.slope, c.value) + product(z11.value, c.slope),
        product(detSlope, c.value) + product(det, c.slope), c.slope,
        product(z22.slope, c.value) + product(z22.value, c.slope);
    return m;
}

// A step's constants for a sweep.
struct StepModel {
    StepKind kind;
    std::array<GroupModel, 3> groups;
    int groupCount;
    Complex upper, lower, mutual;  // tap steps: Z = omega * these

    static Differentiable coil(Complex k, const Angular& w) { return {w.omega * k, k}; }

    // The arm's impedance, or for a shunt arm its admittance.
    Differentiable arm(const Angular& w, bool wantAdmittance) const
    {
        if (groupCount == 1) {
            const Immittance x = groups[0].at(w);
            return wantAdmittance ? x.admittanceValue() : x.impedance();
        }
        Differentiable z = groups[0].at(w).impedance();
        for (int i = 1; i < groupCount; ++i)
            z = z + groups[i].at(w).impedance();
        return wantAdmittance ? inverse(z) : z;
    }

    // The tapped coil between its tap and its top. From the tap: the lower
    // winding to ground; from the top: both windings in series, aiding.
    ChainMatrix tappedCoil(const Angular& w, bool fromTap) const
    {
        const Differentiable atTap = coil(lower, w);
        const Differentiable across = coil(lower + mutual, w);
        const Differentiable atTop = coil(upper + lower + 2.0 * mutual, w);
        return fromTap ? fromImpedances(atTap, across, atTop) : fromImpedances(atTop, across, atTap);
    }

    void apply(ChainMatrix& total, const Angular& w) const
    {
        switch (kind) {
        case StepKind::Series:
            total.series(arm(w, false));
            break;
        case StepKind::Shunt:
            total.shunt(arm(w, true));
            break;
        case StepKind::TapIn:
        case StepKind::TapOut:
            total.times(tappedCoil(w, kind == StepKind::TapIn));
            break;
        }
    }
};


}  // namespace

FrequencyGrid defaultGrid(const Design& design, int points)
{
    const double from = std::max(design.centre - design.span, design.centre / 1000);
    return {from, design.centre + design.span, points};
}

namespace {

// The network's constants for a sweep, computed once; then each point is
// a walk along the chain without a division but where an arm needs it.
class SweepModel {
public:
    SweepModel(const Network& net, const Losses& losses) : impedance_(net.impedance)
    {
        const double coilLoss = losses.coilLoss();
        const double capacitorLoss = losses.capacitorLoss();
        steps_.reserve(net.steps.size());
        for (const NetworkStep& s : net.steps) {
            StepModel m{s.kind, {}, s.groupCount, {}, {}, {}};
            for (int i = 0; i < s.groupCount; ++i)
                m.groups[i] = groupModel(s.groups[i], coilLoss, capacitorLoss);
            const Complex lossy = kJ + coilLoss;
            m.upper = (s.upperWinding == 0 ? kWireCoil : s.upperWinding) * lossy;
            m.lower = (s.lowerWinding == 0 ? kWireCoil : s.lowerWinding) * lossy;
            m.mutual = kJ * s.mutual;
            steps_.push_back(m);
        }
    }

    ResponsePoint at(double mhz, bool withDelay = true) const
    {
        const Angular w(2 * std::numbers::pi * mhz * 1e6);
        ChainMatrix total;
        total.withSlope = withDelay;
        for (const StepModel& s : steps_)
            s.apply(total, w);
        // With source and load R: S21 = 2 / (A + B/R + C R + D).
        const double r = impedance_;
        const Matrix& t = total.value;
        const Matrix& d = total.slope;
        Complex sum = t(0, 0) + t(0, 1) / r + t(1, 0) * r + t(1, 1);
        const Complex sumSlope = d(0, 0) + d(0, 1) / r + d(1, 0) * r + d(1, 1);
        if (sum == Complex{})
            sum = kVanishing;
        const Complex inverseSum = reciprocal(sum);
        ResponsePoint p{mhz, 2.0 * inverseSum, product(t(0, 0) + t(0, 1) / r - t(1, 0) * r - t(1, 1), inverseSum),
                        product(sumSlope, inverseSum).imag()};
        // Values beyond the range of a double: no transmission, all reflected.
        if (!std::isfinite(p.s21.real()) || !std::isfinite(p.s21.imag()) || !std::isfinite(p.s11.real())
            || !std::isfinite(p.s11.imag()) || !std::isfinite(p.delay))
            p = {mhz, 0.0, 1.0, 0.0};
        return p;
    }

private:
    double impedance_;
    std::vector<StepModel> steps_;
};

}  // namespace

ResponsePoint respondAt(const Network& net, double mhz, const Losses& losses)
{
    return SweepModel(net, losses).at(mhz);
}

void respond(const Network& net, const FrequencyGrid& grid, const Losses& losses, std::span<ResponsePoint> out,
             bool withDelay)
{
    const SweepModel model(net, losses);
    const int n = std::min<int>(grid.points, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i)
        out[i] = model.at(grid.at(i), withDelay);
}

std::vector<ResponsePoint> respond(const Network& net, const FrequencyGrid& grid, const Losses& losses,
                                   bool withDelay)
{
    std::vector<ResponsePoint> out(std::max(grid.points, 0));
    respond(net, grid, losses, out, withDelay);
    return out;
}

double decibels(std::complex<double> x)
{
    // 10 log10 |x|^2: no root, and |x|^2 stays in range for any response.
    const double power = std::norm(x);
    return power < 1e-40 ? -400.0 : 10 * std::log10(power);
}

}  // namespace lcf
