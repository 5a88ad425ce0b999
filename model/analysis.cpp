#include "model/analysis.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace lcf::model {
namespace {

using Complex = std::complex<double>;
constexpr Complex kJ{0, 1};
// A coil of 0 H acts as a wire, as in the chain cascade.
constexpr double kWireCoil = 1e-24;

}  // namespace

Analysis::Analysis(const Circuit& circuit, const Losses& losses)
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
}

void Analysis::assemble(double omega)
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

ResponsePoint Analysis::at(double mhz, bool withDelay)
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

const Analysis::Sensitivity& Analysis::sensitivity(double mhz)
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
    Sensitivity& s = sensitivity_;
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

void Analysis::sweep(const FrequencyGrid& grid, std::span<ResponsePoint> out, bool withDelay)
{
    for (int i = 0; i < grid.points && i < static_cast<int>(out.size()); ++i)
        out[i] = at(grid.at(i), withDelay);
}

std::vector<ResponsePoint> respond(const Circuit& circuit, const FrequencyGrid& grid, const Losses& losses,
                                   bool withDelay)
{
    std::vector<ResponsePoint> out(static_cast<std::size_t>(std::max(grid.points, 0)));
    Analysis(circuit, losses).sweep(grid, out, withDelay);
    return out;
}

}  // namespace lcf::model
