#include "model/analysis.h"

#include "network/network.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

namespace lcf::model {
namespace {

using Complex = std::complex<double>;
constexpr Complex kJ{0, 1};
// A coil of 0 H acts as a wire, as in the chain cascade.
constexpr double kWireCoil = 1e-24;

// The nodal analysis of a circuit: the general path, and the
// sensitivities of every circuit.
class Nodal {
public:
    Nodal(const Circuit& circuit, const Losses& losses);

    ResponsePoint at(double mhz, bool withDelay);
    const Analysis::Sensitivity& sensitivity(double mhz);
    void setValue(std::size_t index, double value);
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
    Analysis::Sensitivity sensitivity_;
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

}  // namespace

Nodal::Nodal(const Circuit& circuit, const Losses& losses)
    : gs_(1 / circuit.sourceResistance),
      gl_(1 / circuit.loadResistance),
      s21Scale_(2 * std::sqrt(circuit.sourceResistance / circuit.loadResistance)),
      coilLoss_(losses.coilLoss()),
      capacitorLoss_(losses.capacitorLoss())
{
    const std::vector<std::string> nodes = circuit.nodes();
    auto row = [&](const std::string& n) -> int {
        if (n == "0")
            return -1;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] == n)
                return static_cast<int>(i);
        throw std::invalid_argument("part without node");
    };
    size_ = static_cast<int>(nodes.size());
    // A load across "in" takes the input's row: S21 from V(in).
    out_ = circuit.loadAtInput ? in_ : 1;
    for (const Part& part : circuit.parts) {
        Stamp s{};
        s.p = row(part.a);
        s.q = row(part.b);
        s.value = part.value;
        switch (part.kind) {
        case PartKind::Coil:
            s.kind = 0;
            s.value = part.value == 0 ? kWireCoil : part.value;
            break;
        case PartKind::Capacitor:
            s.kind = 1;
            break;
        case PartKind::TappedCoil:
            s.kind = 2;
            s.t = row(part.tapNode);
            s.upper = part.upperWinding() == 0 ? kWireCoil : part.upperWinding();
            s.lower = part.lowerWinding() == 0 ? kWireCoil : part.lowerWinding();
            s.mutual = part.mutual();
            s.tap = part.tap;
            s.k1 = size_++;
            s.k2 = size_++;
            break;
        }
        stamps_.push_back(s);
    }
    a_.resize(size_, size_);
    da_.resize(size_, size_);
    rhs_.resize(size_);
    x_.resize(size_);
    dx_.resize(size_);
    unit_.setZero(size_);
    sensitivity_.ds21.resize(stamps_.size());
    sensitivity_.ds11.resize(stamps_.size());
    sensitivity_.wholeCoil21.assign(stamps_.size(), {});
    sensitivity_.wholeCoil11.assign(stamps_.size(), {});
    lu_ = Eigen::PartialPivLU<Eigen::MatrixXcd>(size_);
    orderBand();
}

void Nodal::assemble(double omega)
{
    a_.setZero();
    da_.setZero();
    rhs_.setZero();
    // The source as its Norton equivalent, E / Rs into "in" (E = 1).
    a_(in_, in_) += gs_;
    rhs_(in_) = gs_;
    a_(out_, out_) += gl_;
    auto admittance = [&](int p, int q, Complex y, Complex dy) {
        if (p >= 0) {
            a_(p, p) += y;
            da_(p, p) += dy;
        }
        if (q >= 0) {
            a_(q, q) += y;
            da_(q, q) += dy;
        }
        if (p >= 0 && q >= 0) {
            a_(p, q) -= y;
            a_(q, p) -= y;
            da_(p, q) -= dy;
            da_(q, p) -= dy;
        }
    };
    // A winding's current k leaves node p and enters node q.
    auto incidence = [&](int p, int q, int k) {
        if (p >= 0) {
            a_(p, k) += 1;
            a_(k, p) += 1;
        }
        if (q >= 0) {
            a_(q, k) -= 1;
            a_(k, q) -= 1;
        }
    };
    for (const Stamp& s : stamps_) {
        switch (s.kind) {
        case 0: {
            const Complex y = 1.0 / (omega * s.value * (kJ + coilLoss_));
            admittance(s.p, s.q, y, -y / omega);
            break;
        }
        case 1: {
            if (s.value == 0)
                break;
            const Complex y = omega * s.value / (-kJ + capacitorLoss_);
            admittance(s.p, s.q, y, y / omega);
            break;
        }
        default: {
            incidence(s.p, s.t, s.k1);
            incidence(s.t, s.q, s.k2);
            // V(top) - V(tap) = Z1 I1 + j omega M I2, V(tap) - V(foot) = j omega M I1 + Z2 I2.
            const Complex z1 = s.upper * (kJ + coilLoss_), z2 = s.lower * (kJ + coilLoss_), zm = kJ * s.mutual;
            a_(s.k1, s.k1) -= omega * z1;
            a_(s.k2, s.k2) -= omega * z2;
            a_(s.k1, s.k2) -= omega * zm;
            a_(s.k2, s.k1) -= omega * zm;
            da_(s.k1, s.k1) -= z1;
            da_(s.k2, s.k2) -= z2;
            da_(s.k1, s.k2) -= zm;
            da_(s.k2, s.k1) -= zm;
            break;
        }
        }
    }
    lu_.compute(a_);
}

ResponsePoint Nodal::at(double mhz, bool withDelay)
{
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    assemble(omega);
    x_ = lu_.solve(rhs_);
    ResponsePoint r{mhz, s21Scale_ * x_(out_), 2.0 * x_(in_) - 1.0, 0};
    if (withDelay && x_(out_) != Complex{}) {
        // A x = b at every omega: A dx = -A' x.
        dx_ = lu_.solve(-(da_ * x_));
        r.delay = -(dx_(out_) / x_(out_)).imag();
    }
    return r;
}

const Analysis::Sensitivity& Nodal::sensitivity(double mhz)
{
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    assemble(omega);
    x_ = lu_.solve(rhs_);
    unit_(out_) = 1;
    yOut_ = lu_.solve(unit_);
    unit_(out_) = 0;
    unit_(in_) = 1;
    yIn_ = lu_.solve(unit_);
    unit_(in_) = 0;
    Analysis::Sensitivity& s = sensitivity_;
    s.s21 = s21Scale_ * x_(out_);
    s.s11 = 2.0 * x_(in_) - 1.0;
    // -y^T D x for the derivative D of the matrix, given as the change of an
    // admittance between two nodes or of a tapped coil's winding entries.
    auto node = [](const Eigen::VectorXcd& v, int k) { return k >= 0 ? v(k) : Complex{}; };
    auto across = [&](const Eigen::VectorXcd& y, const Stamp& st, Complex dy) {
        return -dy * (node(y, st.p) - node(y, st.q)) * (node(x_, st.p) - node(x_, st.q));
    };
    auto windings = [&](const Eigen::VectorXcd& y, const Stamp& st, Complex d11, Complex d22, Complex d12) {
        return -(d11 * y(st.k1) * x_(st.k1) + d22 * y(st.k2) * x_(st.k2)
                 + d12 * (y(st.k1) * x_(st.k2) + y(st.k2) * x_(st.k1)));
    };
    for (std::size_t i = 0; i < stamps_.size(); ++i) {
        const Stamp& st = stamps_[i];
        Complex d21, d11;
        switch (st.kind) {
        case 0: {
            // y = 1 / (omega L (j + loss)): dy/dL = -y / L.
            const Complex dy = -1.0 / (omega * st.value * st.value * (kJ + coilLoss_));
            d21 = across(yOut_, st, dy);
            d11 = across(yIn_, st, dy);
            break;
        }
        case 1: {
            const Complex dy = omega / (-kJ + capacitorLoss_);
            d21 = across(yOut_, st, dy);
            d11 = across(yIn_, st, dy);
            break;
        }
        default: {
            // The windings L (1 - p)^2, L p^2 and L p (1 - p) against p.
            const Complex z = -omega * (kJ + coilLoss_);
            const Complex d1 = z * (-2 * st.value * (1 - st.tap)), d2 = z * (2 * st.value * st.tap),
                          dm = -omega * kJ * (st.value * (1 - 2 * st.tap));
            d21 = windings(yOut_, st, d1, d2, dm);
            d11 = windings(yIn_, st, d1, d2, dm);
            // Against L, p kept: the windings (1 - p)^2, p^2 and p (1 - p).
            const Complex w1 = z * ((1 - st.tap) * (1 - st.tap)), w2 = z * (st.tap * st.tap),
                          wm = -omega * kJ * (st.tap * (1 - st.tap));
            s.wholeCoil21[i] = s21Scale_ * windings(yOut_, st, w1, w2, wm);
            s.wholeCoil11[i] = 2.0 * windings(yIn_, st, w1, w2, wm);
            break;
        }
        }
        s.ds21[i] = s21Scale_ * d21;
        s.ds11[i] = 2.0 * d11;
    }
    // Against the frequency: A' = da_ per radian per second.
    const double perMhz = 2 * std::numbers::pi * 1e6;
    dx_ = da_ * x_;
    s.ds21dMhz = -s21Scale_ * perMhz * yOut_.cwiseProduct(dx_).sum();
    s.ds11dMhz = -2.0 * perMhz * yIn_.cwiseProduct(dx_).sum();
    return s;
}

void Nodal::setValue(std::size_t index, double value)
{
    Stamp& s = stamps_.at(index);
    switch (s.kind) {
    case 0:
        s.value = value == 0 ? kWireCoil : value;
        break;
    case 1:
        s.value = value;
        break;
    default: {
        Part coil;
        coil.value = value;
        coil.tap = s.tap;
        s.value = value;
        s.upper = coil.upperWinding() == 0 ? kWireCoil : coil.upperWinding();
        s.lower = coil.lowerWinding() == 0 ? kWireCoil : coil.lowerWinding();
        s.mutual = coil.mutual();
        break;
    }
    }
    bandCurrent_ = false;
}

namespace {

// Every entry of the matrix as a + b omega + c / omega, entry by entry in
// a fixed order: the same stamps as Nodal::assemble.
template <typename Stamps, typename Add>
void forEachEntry(const Stamps& stamps, int in, int out, double gs, double gl, double coilLoss, double capacitorLoss,
                  Add add)
{
    add(in, in, Complex{gs}, Complex{}, Complex{});
    add(out, out, Complex{gl}, Complex{}, Complex{});
    auto admittance = [&](int p, int q, Complex b, Complex c) {
        if (p >= 0)
            add(p, p, Complex{}, b, c);
        if (q >= 0)
            add(q, q, Complex{}, b, c);
        if (p >= 0 && q >= 0) {
            add(p, q, Complex{}, -b, -c);
            add(q, p, Complex{}, -b, -c);
        }
    };
    auto incidence = [&](int p, int q, int k) {
        if (p >= 0) {
            add(p, k, Complex{1}, Complex{}, Complex{});
            add(k, p, Complex{1}, Complex{}, Complex{});
        }
        if (q >= 0) {
            add(q, k, Complex{-1}, Complex{}, Complex{});
            add(k, q, Complex{-1}, Complex{}, Complex{});
        }
    };
    for (const auto& s : stamps) {
        switch (s.kind) {
        case 0:
            admittance(s.p, s.q, Complex{}, 1.0 / (s.value * (kJ + coilLoss)));
            break;
        case 1:
            if (s.value != 0)
                admittance(s.p, s.q, s.value / (-kJ + capacitorLoss), Complex{});
            break;
        default: {
            incidence(s.p, s.t, s.k1);
            incidence(s.t, s.q, s.k2);
            const Complex z1 = s.upper * (kJ + coilLoss), z2 = s.lower * (kJ + coilLoss), zm = kJ * s.mutual;
            add(s.k1, s.k1, Complex{}, -z1, Complex{});
            add(s.k2, s.k2, Complex{}, -z2, Complex{});
            add(s.k1, s.k2, Complex{}, -zm, Complex{});
            add(s.k2, s.k1, Complex{}, -zm, Complex{});
            break;
        }
        }
    }
}

// The textbook product and reciprocal, without the checks for infinities
// of the library's (which cost half the elimination here).
Complex times(Complex a, Complex b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

Complex reciprocal(Complex d)
{
    const double dd = d.real() * d.real() + d.imag() * d.imag();
    return {d.real() / dd, -d.imag() / dd};
}

}  // namespace

void Nodal::orderBand()
{
    // Cuthill-McKee from "in": breadth first along the circuit, the
    // neighbours of fewer connections first; "out" then moved to the end.
    const auto n = static_cast<std::size_t>(size_);
    std::vector<std::vector<int>> next(n);
    forEachEntry(stamps_, in_, out_, gs_, gl_, coilLoss_, capacitorLoss_, [&](int i, int j, Complex, Complex, Complex) {
        if (i != j && std::find(next[i].begin(), next[i].end(), j) == next[i].end())
            next[i].push_back(j);
    });
    std::vector<int> order;
    std::vector<bool> seen(n, false);
    for (int start = in_; order.size() < n;) {
        order.push_back(start);
        seen[start] = true;
        for (std::size_t head = order.size() - 1; head < order.size(); ++head) {
            std::vector<int> around;
            for (const int j : next[order[head]])
                if (!seen[j]) {
                    seen[j] = true;
                    around.push_back(j);
                }
            std::stable_sort(around.begin(), around.end(),
                             [&](int a, int b) { return next[a].size() < next[b].size(); });
            order.insert(order.end(), around.begin(), around.end());
        }
        // A part of the circuit not joined to "in" (a singular matrix).
        start = static_cast<int>(std::find(seen.begin(), seen.end(), false) - seen.begin());
    }
    order.erase(std::find(order.begin(), order.end(), out_));
    order.push_back(out_);
    place_.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k)
        place_[order[k]] = static_cast<int>(k);
    lower_ = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (const int j : next[i])
            lower_ = std::max(lower_, std::abs(place_[i] - place_[j]));
    // Row i holds columns i - lower_ to i + 2 lower_: the band and the
    // fill that row exchanges bring.
    width_ = 3 * lower_ + 1;
    const std::size_t band = n * static_cast<std::size_t>(width_);
    pointsRe_.assign(band * kPoints, 0);
    pointsIm_.assign(band * kPoints, 0);
    pointsRhsRe_.assign(n * kPoints, 0);
    pointsRhsIm_.assign(n * kPoints, 0);
    entries_.clear();
    entryAt_.assign(band, -1);
    bandCurrent_ = false;
}

void Nodal::bandCoefficients()
{
    for (BandEntry& e : entries_)
        e.a = e.b = e.c = {};
    forEachEntry(stamps_, in_, out_, gs_, gl_, coilLoss_, capacitorLoss_, [&](int i, int j, Complex a, Complex b, Complex c) {
        const int at = place_[i] * width_ + (place_[j] - place_[i] + lower_);
        if (entryAt_[at] < 0) {
            entryAt_[at] = static_cast<int>(entries_.size());
            entries_.push_back(BandEntry{at, {}, {}, {}});
        }
        BandEntry& e = entries_[entryAt_[at]];
        e.a += a;
        e.b += b;
        e.c += c;
    });
    bandCurrent_ = true;
}

// Gaussian elimination of the band at kPoints points at once, each step
// one expression across the points (Eigen's packets, two doubles at a
// time), real and imaginary parts apart. Column by column: the row whose
// entry is the largest by |re| + |im| (the first of equals) swapped up as
// the pivot row, each row below less its multiple l = entry / pivot of the
// pivot row, the right-hand side alike; a column whose pivot vanishes, or
// a row whose l vanishes, left as it is. Every point takes its own course
// (its own pivot rows, its own rows left alone), so a point's S21 does not
// depend on the points beside it. Then S21 from the last row alone.
void Nodal::s21Points(const FrequencyGrid& grid, int first, int count, std::span<std::complex<double>> out)
{
    constexpr int L = kPoints;
    using Lanes = Eigen::Array<double, L, 1>;
    const int n = size_, kl = lower_, w = width_;
    double* const re = pointsRe_.data();
    double* const im = pointsIm_.data();
    double* const rhsRe = pointsRhsRe_.data();
    double* const rhsIm = pointsRhsIm_.data();
    auto at = [&](int i, int j) { return (i * w + (j - i + kl)) * L; };
    auto lanes = [](double* base, int index) { return Eigen::Map<Lanes>(base + index); };
    Lanes omega, perOmega;
    for (int p = 0; p < L; ++p) {
        omega[p] = 2 * std::numbers::pi * grid.at(first + std::min(p, count - 1)) * 1e6;
        perOmega[p] = 1 / omega[p];
    }
    // The matrix's places in the band (the elimination reads no other)
    // zero but for the entries: a + b omega + c / omega, a complex number
    // times a real one part by part.
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(0, i - kl); j <= std::min(n - 1, i + 2 * kl); ++j)
            if (entryAt_[at(i, j) / L] < 0) {
                lanes(re, at(i, j)).setZero();
                lanes(im, at(i, j)).setZero();
            }
        lanes(rhsRe, i * L).setZero();
        lanes(rhsIm, i * L).setZero();
    }
    lanes(rhsRe, place_[in_] * L).setConstant(gs_);
    for (const BandEntry& e : entries_) {
        lanes(re, e.at * L) = e.a.real() + e.b.real() * omega + e.c.real() * perOmega;
        lanes(im, e.at * L) = e.a.imag() + e.b.imag() * omega + e.c.imag() * perOmega;
    }
    auto size1 = [&](int index) { return lanes(re, index).abs() + lanes(im, index).abs(); };
    int pivot[L];
    bool kept[L];
    for (int k = 0; k + 1 < n; ++k) {
        const int last = std::min(n - 1, k + kl);
        // Each point's pivot row: the first of the largest.
        Lanes largest = size1(at(k, k));
        std::fill_n(pivot, L, k);
        for (int i = k + 1; i <= last; ++i) {
            const Lanes size = size1(at(i, k));
            for (int p = 0; p < L; ++p)
                if (size[p] > largest[p]) {
                    largest[p] = size[p];
                    pivot[p] = i;
                }
        }
        const int right = std::min(n - 1, k + 2 * kl);
        const bool together = std::all_of(pivot, pivot + L, [&](int row) { return row == pivot[0]; });
        if (together && pivot[0] != k) {
            const int row = pivot[0];
            for (int j = k; j <= right; ++j) {
                lanes(re, at(k, j)).swap(lanes(re, at(row, j)));
                lanes(im, at(k, j)).swap(lanes(im, at(row, j)));
            }
            lanes(rhsRe, k * L).swap(lanes(rhsRe, row * L));
            lanes(rhsIm, k * L).swap(lanes(rhsIm, row * L));
        } else if (!together) {
            for (int p = 0; p < L; ++p) {
                const int row = pivot[p];
                if (row == k)
                    continue;
                for (int j = k; j <= right; ++j) {
                    std::swap(re[at(k, j) + p], re[at(row, j) + p]);
                    std::swap(im[at(k, j) + p], im[at(row, j) + p]);
                }
                std::swap(rhsRe[k * L + p], rhsRe[row * L + p]);
                std::swap(rhsIm[k * L + p], rhsIm[row * L + p]);
            }
        }
        // The reciprocal of the pivot; a point whose pivot vanishes keeps its column as it is.
        const Lanes dRe = lanes(re, at(k, k)), dIm = lanes(im, at(k, k));
        const Lanes dd = dRe * dRe + dIm * dIm;
        const Lanes inverseRe = dRe / dd, inverseIm = (-dIm) / dd;
        // Whether no pivot vanishes: a least |re| + |im| above 0 (a NaN that
        // Eigen's least passes over is no vanishing pivot either).
        const bool pivotsStand = (dRe.abs() + dIm.abs()).minCoeff() > 0;
        for (int i = k + 1; i <= last; ++i) {
            const int ik = at(i, k);
            const Lanes lRe = lanes(re, ik) * inverseRe - lanes(im, ik) * inverseIm;
            const Lanes lIm = lanes(re, ik) * inverseIm + lanes(im, ik) * inverseRe;
            // l vanishes where |re| + |im| does: at every point (the band's
            // structural zeros), at none, or point by point.
            const Lanes lSize = lRe.abs() + lIm.abs();
            if (lSize.sum() == 0)
                continue;
            int keeping = 0;
            if (!pivotsStand || !(lSize.minCoeff() > 0)) {
                for (int p = 0; p < L; ++p) {
                    kept[p] = (dRe[p] == 0 && dIm[p] == 0) || (lRe[p] == 0 && lIm[p] == 0);
                    keeping += kept[p] ? 1 : 0;
                }
                if (keeping == L)
                    continue;
            }
            // Row i's columns k + 1 to right, then its right-hand side.
            for (int j = k + 1; j <= right + 1; ++j) {
                const bool side = j > right;
                double* const xRe = side ? rhsRe : re;
                double* const xIm = side ? rhsIm : im;
                const int ij = side ? i * L : at(i, j), kj = side ? k * L : at(k, j);
                const Lanes yRe = lanes(xRe, ij) - (lRe * lanes(xRe, kj) - lIm * lanes(xIm, kj));
                const Lanes yIm = lanes(xIm, ij) - (lRe * lanes(xIm, kj) + lIm * lanes(xRe, kj));
                if (keeping == 0) {
                    lanes(xRe, ij) = yRe;
                    lanes(xIm, ij) = yIm;
                } else {
                    for (int p = 0; p < L; ++p)
                        if (!kept[p]) {
                            xRe[ij + p] = yRe[p];
                            xIm[ij + p] = yIm[p];
                        }
                }
            }
        }
    }
    const int nn = at(n - 1, n - 1);
    for (int p = 0; p < count; ++p)
        out[first + p] = s21Scale_
            * times({rhsRe[(n - 1) * L + p], rhsIm[(n - 1) * L + p]}, reciprocal({re[nn + p], im[nn + p]}));
}

void Nodal::s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out)
{
    if (!bandCurrent_)
        bandCoefficients();
    const int points = std::min(grid.points, static_cast<int>(out.size()));
    for (int first = 0; first < points; first += kPoints) {
        const int count = std::min(kPoints, points - first);
        s21Points(grid, first, count, out);
    }
}

namespace {

// A ladder-shaped circuit as the steps of a chain: each group of an arm a
// coil, a capacitor or the two side by side (the indices of their parts),
// each tapped coil its part's index.
struct PlanGroup {
    int coil = -1, capacitor = -1;
};

struct PlanStep {
    StepKind kind = StepKind::Series;
    std::array<PlanGroup, 3> groups{};
    int groupCount = 0;
    int tapped = -1;
};

// The chain of the circuit from "in" to its load's node, or nullopt where
// the circuit is no ladder. The parts between one pair of nodes make a
// group (at most a coil and a capacitor, side by side); groups in a row
// through nodes that join nothing else make an arm, a shunt arm where it
// ends at ground, a series arm where it ends at the next node of the chain;
// a tapped coil with its foot at ground is a step from its tap to its top
// or back. At each node of the chain its shunt arms come first, then the
// one way on.
std::optional<std::vector<PlanStep>> ladderPlan(const Circuit& circuit)
{
    const std::string end = circuit.loadNode();
    struct Group {
        std::string u, v;
        PlanGroup parts;
        bool used = false;
    };
    std::vector<Group> groups;
    std::vector<int> taps;
    std::map<std::string, int> groupsAt, tapsAt;
    for (std::size_t i = 0; i < circuit.parts.size(); ++i) {
        const Part& p = circuit.parts[i];
        const int index = static_cast<int>(i);
        if (p.kind == PartKind::TappedCoil) {
            if (p.b != "0" || p.a == "0" || p.tapNode == "0" || p.a == p.tapNode)
                return std::nullopt;
            taps.push_back(index);
            ++tapsAt[p.a];
            ++tapsAt[p.tapNode];
            continue;
        }
        if (p.a == p.b)
            return std::nullopt;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
            return (x.u == p.a && x.v == p.b) || (x.u == p.b && x.v == p.a);
        });
        if (g == groups.end()) {
            g = groups.insert(groups.end(), Group{p.a, p.b, {}, false});
            ++groupsAt[p.a];
            ++groupsAt[p.b];
        }
        int& slot = p.kind == PartKind::Coil ? g->parts.coil : g->parts.capacitor;
        if (slot >= 0)
            return std::nullopt;
        slot = index;
    }
    const auto count = [](const std::map<std::string, int>& at, const std::string& n) {
        const auto it = at.find(n);
        return it == at.end() ? 0 : it->second;
    };
    const auto inside = [&](const std::string& n) {
        return n != "0" && n != "in" && n != end && count(groupsAt, n) == 2 && count(tapsAt, n) == 0;
    };
    const auto unusedAt = [&](const std::string& n) {
        return std::find_if(groups.begin(), groups.end(),
                            [&](const Group& g) { return !g.used && (g.u == n || g.v == n); });
    };
    std::vector<bool> tapUsed(taps.size(), false);
    std::vector<PlanStep> plan;
    const auto addArm = [&](StepKind kind, const std::vector<PlanGroup>& arm) {
        for (std::size_t first = 0; first < arm.size(); first += 3) {
            PlanStep step;
            step.kind = kind;
            step.groupCount = static_cast<int>(std::min<std::size_t>(3, arm.size() - first));
            std::copy_n(arm.begin() + static_cast<std::ptrdiff_t>(first), step.groupCount, step.groups.begin());
            plan.push_back(step);
        }
    };
    std::vector<std::string> visited;
    for (std::string node = "in";;) {
        if (std::find(visited.begin(), visited.end(), node) != visited.end())
            return std::nullopt;
        visited.push_back(node);
        int ways = 0;
        std::string next;
        std::vector<PlanGroup> series;
        PlanStep tapStep;
        for (auto g = unusedAt(node); g != groups.end(); g = unusedAt(node)) {
            std::vector<PlanGroup> arm;
            std::string at = node;
            for (;;) {
                g->used = true;
                arm.push_back(g->parts);
                at = g->u == at ? g->v : g->u;
                if (!inside(at))
                    break;
                g = unusedAt(at);
                if (g == groups.end())
                    return std::nullopt;
            }
            if (at == "0") {
                // A shunt arm is one step: its groups cannot be split.
                if (arm.size() > 3)
                    return std::nullopt;
                addArm(StepKind::Shunt, arm);
            } else {
                ++ways;
                next = at;
                series = std::move(arm);
            }
        }
        for (std::size_t t = 0; t < taps.size(); ++t) {
            const Part& p = circuit.parts[static_cast<std::size_t>(taps[t])];
            if (tapUsed[t] || (p.tapNode != node && p.a != node))
                continue;
            tapUsed[t] = true;
            ++ways;
            const bool fromTap = p.tapNode == node;
            next = fromTap ? p.a : p.tapNode;
            tapStep.kind = fromTap ? StepKind::TapIn : StepKind::TapOut;
            tapStep.tapped = taps[t];
        }
        if (node == end) {
            if (ways != 0)
                return std::nullopt;
            break;
        }
        if (ways != 1)
            return std::nullopt;
        if (tapStep.tapped >= 0)
            plan.push_back(tapStep);
        else
            addArm(StepKind::Series, series);
        node = next;
    }
    const bool allUsed = std::all_of(groups.begin(), groups.end(), [](const Group& g) { return g.used; })
        && std::all_of(tapUsed.begin(), tapUsed.end(), [](bool b) { return b; });
    if (!allUsed)
        return std::nullopt;
    return plan;
}

// The steps of the chain with the parts' values (H, F; a tapped coil's
// windings from its whole coil and tap).
void fillSteps(const std::vector<PlanStep>& plan, const std::vector<Part>& parts, std::vector<NetworkStep>& steps)
{
    steps.resize(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const PlanStep& p = plan[k];
        NetworkStep& s = steps[k];
        s = NetworkStep{};
        s.kind = p.kind;
        s.groupCount = p.groupCount;
        for (int g = 0; g < p.groupCount; ++g) {
            const PlanGroup& from = p.groups[static_cast<std::size_t>(g)];
            NetworkGroup& to = s.groups[static_cast<std::size_t>(g)];
            to.hasCoil = from.coil >= 0;
            to.hasCapacitor = from.capacitor >= 0;
            to.coil = to.hasCoil ? parts[static_cast<std::size_t>(from.coil)].value : 0;
            to.capacitor = to.hasCapacitor ? parts[static_cast<std::size_t>(from.capacitor)].value : 0;
        }
        if (p.tapped >= 0) {
            const Part& coil = parts[static_cast<std::size_t>(p.tapped)];
            s.upperWinding = coil.upperWinding();
            s.lowerWinding = coil.lowerWinding();
            s.mutual = coil.mutual();
        }
    }
}

}  // namespace

struct Analysis::Impl {
    Impl(const Circuit& circuit, const Losses& losses, Solver solver)
        : nodal(circuit, losses),
          losses(losses),
          sourceOhm(circuit.sourceResistance),
          loadOhm(circuit.loadResistance)
    {
        if (solver == Solver::Fastest)
            plan = ladderPlan(circuit);
        if (plan) {
            parts = circuit.parts;
            fillSteps(*plan, parts, steps);
            cascade.emplace(steps, sourceOhm, loadOhm, losses);
        }
    }

    // The cascade's constants for the values now set.
    const Cascade& chain()
    {
        if (!stepsCurrent) {
            fillSteps(*plan, parts, steps);
            cascade->prepare(steps, sourceOhm, loadOhm, losses);
            stepsCurrent = true;
        }
        return *cascade;
    }

    Nodal nodal;
    Losses losses;
    double sourceOhm, loadOhm;
    std::optional<std::vector<PlanStep>> plan;
    std::vector<Part> parts;  // a ladder's, with the values set
    std::vector<NetworkStep> steps;
    std::optional<Cascade> cascade;
    bool stepsCurrent = true;
};

Analysis::Analysis(const Circuit& circuit, const Losses& losses, Solver solver)
    : impl_(std::make_unique<Impl>(circuit, losses, solver))
{
}

Analysis::~Analysis() = default;
Analysis::Analysis(Analysis&&) noexcept = default;
Analysis& Analysis::operator=(Analysis&&) noexcept = default;

bool Analysis::cascaded() const { return impl_->cascade.has_value(); }

ResponsePoint Analysis::at(double mhz, bool withDelay)
{
    return impl_->cascade ? impl_->chain().at(mhz, withDelay) : impl_->nodal.at(mhz, withDelay);
}

void Analysis::sweep(const FrequencyGrid& grid, std::span<ResponsePoint> out, bool withDelay)
{
    if (impl_->cascade) {
        impl_->chain().sweep(grid, out, withDelay);
        return;
    }
    for (int i = 0; i < grid.points && i < static_cast<int>(out.size()); ++i)
        out[static_cast<std::size_t>(i)] = impl_->nodal.at(grid.at(i), withDelay);
}

const Analysis::Sensitivity& Analysis::sensitivity(double mhz) { return impl_->nodal.sensitivity(mhz); }

void Analysis::setValue(std::size_t index, double value)
{
    impl_->nodal.setValue(index, value);
    if (impl_->cascade) {
        impl_->parts.at(index).value = value;
        impl_->stepsCurrent = false;
    }
}

void Analysis::s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out)
{
    if (impl_->cascade)
        impl_->chain().s21Sweep(grid, out);
    else
        impl_->nodal.s21Sweep(grid, out);
}

std::vector<ResponsePoint> respond(const Circuit& circuit, const FrequencyGrid& grid, const Losses& losses,
                                   bool withDelay)
{
    std::vector<ResponsePoint> out(static_cast<std::size_t>(std::max(grid.points, 0)));
    Analysis(circuit, losses).sweep(grid, out, withDelay);
    return out;
}

}  // namespace lcf::model
