#include "network/response.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace lcf {
namespace {

using Complex = std::complex<double>;
constexpr Complex kJ{0, 1};

// Stand-ins for exact zeros, far beyond anything a sweep can tell apart:
// a 0 H coil is 1e-24 H (6e-15 ohm at 1 GHz), a 0 F capacitor 1e-27 F
// (1.6e17 ohm at 1 GHz), and an exactly vanishing impedance or admittance
// 1e-30 of its unit.
constexpr double kWireCoil = 1e-24;
constexpr double kOpenCapacitor = 1e-27;
constexpr double kVanishing = 1e-30;

// A sweep is worked out a block of kLanes points at a time, the points side
// by side: each operation of the chain (an arm's immittance, a reciprocal,
// a cascade) is one loop across the block, the same arithmetic at every
// point, which the compiler turns into vector instructions. Per point, the
// operations and their order are those of a walk along the chain.
constexpr int kLanes = 32;

// A complex number at every point of a block.
struct Lanes {
    double re[kLanes];
    double im[kLanes];

    Complex operator[](int i) const { return {re[i], im[i]}; }
    void set(int i, Complex z)
    {
        re[i] = z.real();
        im[i] = z.imag();
    }
};

// A value and its derivative with respect to omega, at every point.
struct DifferentiableLanes {
    Lanes value, slope;
};

// (a + jb)(c + jd) as (ac - bd) + j(ad + bc), the same operations as the
// library's product without its recovery of infinities from NaN results:
// the response turns non-finite points into "no transmission" at the end.
inline Complex product(Complex x, Complex y)
{
    return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}

// 1 / z as conj(z) times 1 / |z|^2: the library's complex division guards
// against overflow in every call and costs several times as much. Where
// |z|^2 is out of range (below 1e-290 or not finite) that does not serve:
// the quick form marks the point `careful`, and the point is worked out
// again on its own with the library's division there.
template <bool Careful>
inline Complex reciprocal(Complex z, double& careful)
{
    const double norm = z.real() * z.real() + z.imag() * z.imag();
    // Both comparisons always made, no branch: the quick form runs as
    // vector instructions.
    const bool inRange = (norm > 1e-290) & (norm <= std::numeric_limits<double>::max());
    if constexpr (Careful) {
        if (!inRange)
            return 1.0 / z;
    } else {
        careful = inRange ? careful : 1.0;
    }
    const double scale = 1 / norm;
    return {z.real() * scale, -z.imag() * scale};
}

// The angular frequency of the points with the reciprocals their parts
// need, and which points need the careful reciprocal.
struct Block {
    double omega[kLanes];
    double inverse[kLanes];         // 1 / omega
    double inverseSquared[kLanes];  // 1 / omega^2
    double careful[kLanes];  // 1 where a point needs the careful reciprocal (a double: it vectorises)
    // The chain matrix [[A, B], [C, D]] and its derivative.
    Lanes value[4], slope[4];
    // Scratch: a group's immittance, an arm's sum, a tapped coil's matrix.
    DifferentiableLanes group, arm;
    Lanes tapValue[4], tapSlope[4];
    // The answer: S21, S11 and the delay at every point.
    Lanes s21, s11;
    double delay[kLanes];

    void start(const double* mhz, int n)
    {
        for (int i = 0; i < n; ++i) {
            omega[i] = 2 * std::numbers::pi * mhz[i] * 1e6;
            inverse[i] = 1 / omega[i];
            inverseSquared[i] = inverse[i] * inverse[i];
            careful[i] = 0;
        }
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < n; ++i) {
                const double one = k == 0 || k == 3 ? 1.0 : 0.0;
                value[k].re[i] = one;
                value[k].im[i] = 0;
                slope[k].re[i] = 0;
                slope[k].im[i] = 0;
            }
    }

    ResponsePoint point(int i, double mhz) const
    {
        ResponsePoint p{mhz, s21[i], s11[i], delay[i]};
        // Values beyond the range of a double: no transmission, all reflected.
        if (!std::isfinite(p.s21.real()) || !std::isfinite(p.s21.imag()) || !std::isfinite(p.s11.real())
            || !std::isfinite(p.s11.imag()) || !std::isfinite(p.delay))
            p = {mhz, 0.0, 1.0, 0.0};
        return p;
    }
};

// z, or 1e-30 for an exactly vanishing z. Only the careful walk needs
// the check: the quick one finds |z|^2 = 0 out of range and leaves the
// point to the careful walk.
template <bool Careful>
inline Complex nonVanishing(Complex z)
{
    if constexpr (Careful)
        return z == Complex{} ? Complex{kVanishing} : z;
    return z;
}

// z and its slope replaced by 1 / z and the slope of that; an exactly
// vanishing z stands in as 1e-30.
template <bool Careful>
inline void invert(DifferentiableLanes& z, double* careful, int n)
{
    for (int i = 0; i < n; ++i) {
        const Complex v = nonVanishing<Careful>(z.value[i]);
        const Complex y = reciprocal<Careful>(v, careful[i]);
        z.value.set(i, y);
        z.slope.set(i, -product(z.slope[i], product(y, y)));
    }
}

// A part's constants for a sweep: a coil is Z = omega * a with
// a = L (j + 1/Q), a capacitor Z = b / omega with b = (-j + 1/Q) / C; a
// coil and a capacitor side by side Y = 1 / (omega a) + omega / b. Each is
// p / omega + omega q with the slope -p / omega^2 + q, one of p and q
// zero for a lone part (which adds an exact zero).
struct GroupModel {
    bool admittance = false;
    Complex p, q;

    void at(const Block& b, DifferentiableLanes& out, int n) const
    {
        for (int i = 0; i < n; ++i) {
            out.value.set(i, p * b.inverse[i] + b.omega[i] * q);
            out.slope.set(i, -p * b.inverseSquared[i] + q);
        }
    }
};

GroupModel groupModel(const NetworkGroup& g, double coilLoss, double capacitorLoss)
{
    double careful = 0;
    Complex a, b;
    if (g.hasCoil)
        a = (g.coil == 0 ? kWireCoil : g.coil) * (kJ + coilLoss);
    if (g.hasCapacitor)
        b = (-kJ + capacitorLoss) / (g.capacitor == 0 ? kOpenCapacitor : g.capacitor);
    if (g.hasCoil && g.hasCapacitor)
        return {true, reciprocal<true>(a, careful), reciprocal<true>(b, careful)};
    if (g.hasCoil)
        return {false, {}, a};
    return {false, b, {}};
}

// (row, column) of a chain matrix in Block::value and slope.
constexpr int at(int row, int col) { return 2 * row + col; }

// The chain matrix times a series arm [[1, Z], [0, 1]] (to 1, from 0: only
// the second column changes, by Z times the first) or a shunt arm
// [[1, 0], [Y, 1]] (to 0, from 1), the slope by the product rule.
template <bool WithSlope>
inline void addTimes(Block& b, int to, int from, const DifferentiableLanes& x, int n)
{
    for (int row = 0; row < 2; ++row) {
        Lanes& vTo = b.value[at(row, to)];
        Lanes& sTo = b.slope[at(row, to)];
        const Lanes& vFrom = b.value[at(row, from)];
        const Lanes& sFrom = b.slope[at(row, from)];
        for (int i = 0; i < n; ++i) {
            if constexpr (WithSlope)
                sTo.set(i, sTo[i] + (product(sFrom[i], x.value[i]) + product(vFrom[i], x.slope[i])));
            vTo.set(i, vTo[i] + product(vFrom[i], x.value[i]));
        }
    }
}

// A step's constants for a sweep.
struct StepModel {
    StepKind kind;
    std::array<GroupModel, 3> groups;
    int groupCount;
    Complex lower, across, top;  // tap steps: the impedances omega * these

    // The arm's impedance, or for a shunt arm its admittance, into b.arm.
    template <bool Careful>
    void arm(Block& b, bool wantAdmittance, int n) const
    {
        if (groupCount == 1) {
            groups[0].at(b, b.arm, n);
            if (groups[0].admittance != wantAdmittance)
                invert<Careful>(b.arm, b.careful, n);
            return;
        }
        groups[0].at(b, b.arm, n);
        if (groups[0].admittance)
            invert<Careful>(b.arm, b.careful, n);
        for (int g = 1; g < groupCount; ++g) {
            groups[g].at(b, b.group, n);
            if (groups[g].admittance)
                invert<Careful>(b.group, b.careful, n);
            for (int i = 0; i < n; ++i) {
                b.arm.value.set(i, b.arm.value[i] + b.group.value[i]);
                b.arm.slope.set(i, b.arm.slope[i] + b.group.slope[i]);
            }
        }
        if (wantAdmittance)
            invert<Careful>(b.arm, b.careful, n);
    }

    // The tapped coil between its tap and its top, from the impedance
    // matrix of its windings (z11, z21 = z12, z22): A = z11 / z21,
    // B = (z11 z22 - z21^2) / z21, C = 1 / z21, D = z22 / z21. From the tap
    // z11 is the lower winding to ground; from the top both windings in
    // series, aiding; z21 the lower winding with the mutual inductance.
    template <bool Careful, bool WithSlope>
    void tappedCoil(Block& b, int n) const
    {
        const bool fromTap = kind == StepKind::TapIn;
        const Complex k11 = fromTap ? lower : top, k22 = fromTap ? top : lower;
        // C = 1 / z21, with z21 = omega across and its slope across.
        DifferentiableLanes& c = b.arm;
        for (int i = 0; i < n; ++i) {
            c.value.set(i, b.omega[i] * across);
            c.slope.set(i, across);
        }
        invert<Careful>(c, b.careful, n);
        for (int i = 0; i < n; ++i) {
            const Complex z11 = b.omega[i] * k11, z21 = b.omega[i] * across, z22 = b.omega[i] * k22;
            const Complex cv = c.value[i], cs = c.slope[i];
            const Complex det = product(z11, z22) - product(z21, z21);
            const Complex detSlope = product(k11, z22) + product(z11, k22) - 2.0 * product(z21, across);
            b.tapValue[0].set(i, product(z11, cv));
            b.tapValue[1].set(i, product(det, cv));
            b.tapValue[2].set(i, cv);
            b.tapValue[3].set(i, product(z22, cv));
            b.tapSlope[0].set(i, product(k11, cv) + product(z11, cs));
            b.tapSlope[1].set(i, product(detSlope, cv) + product(det, cs));
            b.tapSlope[2].set(i, cs);
            b.tapSlope[3].set(i, product(k22, cv) + product(z22, cs));
        }
        // The chain so far times the tapped coil's matrix.
        for (int row = 0; row < 2; ++row) {
            Lanes& v0 = b.value[at(row, 0)];
            Lanes& v1 = b.value[at(row, 1)];
            Lanes& s0 = b.slope[at(row, 0)];
            Lanes& s1 = b.slope[at(row, 1)];
            const Lanes *m = b.tapValue, *d = b.tapSlope;
            for (int i = 0; i < n; ++i) {
                const Complex a0 = v0[i], a1 = v1[i];
                if constexpr (WithSlope) {
                    const Complex d0 = s0[i], d1 = s1[i];
                    s0.set(i, product(d0, m[0][i]) + product(d1, m[2][i]) + product(a0, d[0][i]) + product(a1, d[2][i]));
                    s1.set(i, product(d0, m[1][i]) + product(d1, m[3][i]) + product(a0, d[1][i]) + product(a1, d[3][i]));
                }
                v0.set(i, product(a0, m[0][i]) + product(a1, m[2][i]));
                v1.set(i, product(a0, m[1][i]) + product(a1, m[3][i]));
            }
        }
    }

    template <bool Careful, bool WithSlope>
    void apply(Block& b, int n) const
    {
        switch (kind) {
        case StepKind::Series:
            arm<Careful>(b, false, n);
            addTimes<WithSlope>(b, 1, 0, b.arm, n);
            break;
        case StepKind::Shunt:
            arm<Careful>(b, true, n);
            addTimes<WithSlope>(b, 0, 1, b.arm, n);
            break;
        case StepKind::TapIn:
        case StepKind::TapOut:
            tappedCoil<Careful, WithSlope>(b, n);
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

// The network's constants for a sweep, computed once; then each block of
// points is a walk along the chain without a division but where an arm
// needs it.
class SweepModel {
public:
    SweepModel(std::span<const NetworkStep> steps, double sourceOhm, double loadOhm, const Losses& losses)
    {
        prepare(steps, sourceOhm, loadOhm, losses);
    }

    // The constants again, for other values; the storage kept.
    void prepare(std::span<const NetworkStep> steps, double sourceOhm, double loadOhm, const Losses& losses)
    {
        source_ = sourceOhm;
        load_ = loadOhm;
        ratio_ = sourceOhm / loadOhm;
        scale_ = std::sqrt(ratio_);
        const double coilLoss = losses.coilLoss();
        const double capacitorLoss = losses.capacitorLoss();
        steps_.clear();
        steps_.reserve(steps.size());
        for (const NetworkStep& s : steps) {
            StepModel m{s.kind, {}, s.groupCount, {}, {}, {}};
            for (int i = 0; i < s.groupCount; ++i)
                m.groups[i] = groupModel(s.groups[i], coilLoss, capacitorLoss);
            const Complex lossy = kJ + coilLoss;
            const Complex upper = (s.upperWinding == 0 ? kWireCoil : s.upperWinding) * lossy;
            const Complex mutual = kJ * s.mutual;
            m.lower = (s.lowerWinding == 0 ? kWireCoil : s.lowerWinding) * lossy;
            m.across = m.lower + mutual;
            m.top = upper + m.lower + 2.0 * mutual;
            steps_.push_back(m);
        }
    }

    // The points at mhz[0..n) into out, n at most kLanes: the whole block
    // worked out at once (the lanes beyond n at the last frequency), then
    // any point that needs a careful reciprocal again on its own.
    void block(const double* mhz, ResponsePoint* out, int n, bool withDelay) const
    {
        double padded[kLanes];
        for (int i = 0; i < kLanes; ++i)
            padded[i] = mhz[std::min(i, n - 1)];
        Block b;
        if (withDelay)
            walk<false, true>(b, padded, kLanes);
        else
            walk<false, false>(b, padded, kLanes);
        for (int i = 0; i < n; ++i)
            out[i] = b.careful[i] != 0 ? at(mhz[i], withDelay) : b.point(i, mhz[i]);
    }

    // One point on its own, with the careful reciprocals.
    ResponsePoint at(double mhz, bool withDelay) const
    {
        Block b;
        if (withDelay)
            walk<true, true>(b, &mhz, 1);
        else
            walk<true, false>(b, &mhz, 1);
        return b.point(0, mhz);
    }

private:
    template <bool Careful, bool WithSlope>
    void walk(Block& b, const double* mhz, int n) const
    {
        b.start(mhz, n);
        for (const StepModel& s : steps_)
            s.apply<Careful, WithSlope>(b, n);
        // With source Rs and load Rl:
        // S21 = 2 sqrt(Rs / Rl) / (A + B / Rl + C Rs + D Rs / Rl), and S11
        // the same sum with C and D subtracted. With Rs = Rl the ratio and
        // its root are exactly 1.
        const double rs = source_, rl = load_, ratio = ratio_;
        for (int i = 0; i < n; ++i) {
            const Complex t00 = b.value[0][i], t01 = b.value[1][i], t10 = b.value[2][i], t11 = b.value[3][i];
            const Complex sum = nonVanishing<Careful>(t00 + t01 / rl + t10 * rs + t11 * ratio);
            const Complex inverseSum = reciprocal<Careful>(sum, b.careful[i]);
            b.s21.set(i, (2.0 * scale_) * inverseSum);
            b.s11.set(i, product(t00 + t01 / rl - t10 * rs - t11 * ratio, inverseSum));
            if constexpr (WithSlope) {
                const Complex sumSlope = b.slope[0][i] + b.slope[1][i] / rl + b.slope[2][i] * rs + b.slope[3][i] * ratio;
                b.delay[i] = product(sumSlope, inverseSum).imag();
            } else {
                b.delay[i] = 0;
            }
        }
    }

    double source_ = 50, load_ = 50, ratio_ = 1, scale_ = 1;
    std::vector<StepModel> steps_;
};

}  // namespace

struct Cascade::Model : SweepModel {
    using SweepModel::SweepModel;
};

Cascade::Cascade(std::span<const NetworkStep> steps, double sourceOhm, double loadOhm, const Losses& losses)
    : model_(std::make_unique<Model>(steps, sourceOhm, loadOhm, losses))
{
}

Cascade::~Cascade() = default;
Cascade::Cascade(Cascade&&) noexcept = default;
Cascade& Cascade::operator=(Cascade&&) noexcept = default;

void Cascade::prepare(std::span<const NetworkStep> steps, double sourceOhm, double loadOhm, const Losses& losses)
{
    model_->prepare(steps, sourceOhm, loadOhm, losses);
}

ResponsePoint Cascade::at(double mhz, bool withDelay) const { return model_->at(mhz, withDelay); }

void Cascade::sweep(const FrequencyGrid& grid, std::span<ResponsePoint> out, bool withDelay) const
{
    const int n = std::min<int>(grid.points, static_cast<int>(out.size()));
    double mhz[kLanes];
    for (int first = 0; first < n; first += kLanes) {
        const int count = std::min(kLanes, n - first);
        for (int i = 0; i < count; ++i)
            mhz[i] = grid.at(first + i);
        model_->block(mhz, out.data() + first, count, withDelay);
    }
}

void Cascade::s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out) const
{
    const int n = std::min<int>(grid.points, static_cast<int>(out.size()));
    double mhz[kLanes];
    ResponsePoint points[kLanes];
    for (int first = 0; first < n; first += kLanes) {
        const int count = std::min(kLanes, n - first);
        for (int i = 0; i < count; ++i)
            mhz[i] = grid.at(first + i);
        model_->block(mhz, points, count, false);
        for (int i = 0; i < count; ++i)
            out[static_cast<std::size_t>(first + i)] = points[i].s21;
    }
}

ResponsePoint respondAt(const Network& net, double mhz, const Losses& losses)
{
    return SweepModel(net.steps, net.impedance, net.impedance, losses).at(mhz, true);
}

void respond(const Network& net, const FrequencyGrid& grid, const Losses& losses, std::span<ResponsePoint> out,
             bool withDelay)
{
    Cascade(net.steps, net.impedance, net.impedance, losses).sweep(grid, out, withDelay);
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
