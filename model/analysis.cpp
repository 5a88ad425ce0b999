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
    lu_ = Eigen::PartialPivLU<Eigen::MatrixXcd>(size_);
}

ResponsePoint Analysis::at(double mhz, bool withDelay)
{
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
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
    x_ = lu_.solve(rhs_);
    ResponsePoint r{mhz, s21Scale_ * x_(out_), 2.0 * x_(in_) - 1.0, 0};
    if (withDelay && x_(out_) != Complex{}) {
        // A x = b at every omega: A dx = -A' x.
        dx_ = lu_.solve(-(da_ * x_));
        r.delay = -(dx_(out_) / x_(out_)).imag();
    }
    return r;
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
