/*
 * Solves a circuit by modified nodal analysis, one frequency at a time. Every node but ground "0"
 * has a voltage row, and each tapped coil adds two rows for the currents of its windings. The
 * constructor stamps the parts once. at, sensitivity and sweep rebuild and LU-factor the dense
 * matrix at each frequency. s21Sweep instead reorders the unknowns into a band with "out" last,
 * keeps each entry as a + b omega + c / omega, and runs only forward elimination. setValue changes
 * one stamp and marks the band coefficients stale, so the next s21Sweep rebuilds them.
 */
#include "model/analysis.h"

#include <algorithm>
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

// s21Scale_ is 2 sqrt(Rs / RL), so with a source E = 1 the result is S21 = s21Scale_ V(out). For
// Rs = RL = 50 that is S21 = 2 V(out), and a matched lossless pass with V(out) = 0.5 gives S21 =
// 1.
Analysis::Analysis(const Circuit& circuit, const Losses& losses)
    : gs_(1 / circuit.sourceResistance),
      gl_(1 / circuit.loadResistance),
      s21Scale_(2 * std::sqrt(circuit.sourceResistance / circuit.loadResistance)),
      coilLoss_(losses.coilLoss()),
      capacitorLoss_(losses.capacitorLoss())
{
    const std::vector<std::string> nodes = circuit.nodes();
    // Ground "0" gets row -1 and is never stamped. Any other node's row is its place in
    // circuit.nodes(); a node missing from that list throws std::invalid_argument.
    auto row = [&](const std::string& n) -> int {
        if (n == "0")
            return -1;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] == n)
                return static_cast<int>(i);
        throw std::invalid_argument("part without node");
    };
    // The unknowns after the node rows are winding currents. Each tapped coil takes the next two,
    // k1 for its upper winding and k2 for its lower, so size_ is the node count plus twice the
    // number of tapped coils.
    size_ = static_cast<int>(nodes.size());
    for (const Part& part : circuit.parts) {
        Stamp s{};
        s.p = row(part.a);
        s.q = row(part.b);
        s.value = part.value;
        switch (part.kind) {
        case PartKind::Coil:
            s.kind = 0;
            // A coil of 0 H would divide by zero in its admittance; kWireCoil gives a very large
            // admittance instead.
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
    // Every buffer is sized once here and reused at each frequency. unit_ starts as zeros, and
    // sensitivity leaves it zero again after each use.
    a_.resize(size_, size_);
    da_.resize(size_, size_);
    rhs_.resize(size_);
    x_.resize(size_);
    dx_.resize(size_);
    unit_.setZero(size_);
    sensitivity_.ds21.resize(stamps_.size());
    sensitivity_.ds11.resize(stamps_.size());
    // The whole-coil sensitivities stay zero for coils and capacitors; only tapped coils write
    // them.
    sensitivity_.wholeCoil21.assign(stamps_.size(), {});
    sensitivity_.wholeCoil11.assign(stamps_.size(), {});
    lu_ = Eigen::PartialPivLU<Eigen::MatrixXcd>(size_);
    // orderBand runs last because it needs the stamps and the final size_.
    orderBand();
}

// Rebuilds the matrix A at omega, with da_ = dA/domega beside it, then factors A; at and
// sensitivity call this before they solve. A stays symmetric because every stamp writes (p, q) and
// (q, p) alike.
void Analysis::assemble(double omega)
{
    a_.setZero();
    da_.setZero();
    rhs_.setZero();
    // The source as its Norton equivalent, E / Rs into "in" (E = 1).
    a_(in_, in_) += gs_;
    rhs_(in_) = gs_;
    a_(out_, out_) += gl_;
    // An admittance y between p and q adds +y to both diagonals and -y across. A grounded end (row
    // -1) drops its entries, which leaves y on the other node's diagonal alone.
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
            // Z = omega L (j + coilLoss_): a reactance omega L in series with a resistance omega L
            // times coilLoss_. y falls as 1 / omega, so dy/domega = -y / omega.
            const Complex y = 1.0 / (omega * s.value * (kJ + coilLoss_));
            admittance(s.p, s.q, y, -y / omega);
            break;
        }
        case 1: {
            // A capacitor of 0 F is an open circuit: its admittance would be zero, so nothing is
            // stamped.
            if (s.value == 0)
                break;
            // Z = (-j + capacitorLoss_) / (omega C), so with no loss y = j omega C. y grows with
            // omega, so dy/domega = y / omega.
            const Complex y = omega * s.value / (-kJ + capacitorLoss_);
            admittance(s.p, s.q, y, y / omega);
            break;
        }
        default: {
            incidence(s.p, s.t, s.k1);
            incidence(s.t, s.q, s.k2);
            // V(top) - V(tap) = Z1 I1 + j omega M I2, V(tap) - V(foot) = j omega M I1 + Z2 I2.
            const Complex z1 = s.upper * (kJ + coilLoss_), z2 = s.lower * (kJ + coilLoss_), zm = kJ * s.mutual;
            // Each winding row sets the voltage across the winding against its impedance drop, so
            // the impedances enter with a minus sign and their omega-derivatives are -z1, -z2 and
            // -zm.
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
    // The factors stay in lu_, so a further solve at the same omega costs only a substitution.
    lu_.compute(a_);
}

ResponsePoint Analysis::at(double mhz, bool withDelay)
{
    // For example, 10 MHz gives omega = 2 pi x 10^7, about 6.283e7 rad/s.
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    assemble(omega);
    x_ = lu_.solve(rhs_);
    // S11 = 2 V(in) - 1 with E = 1: a matched input has V(in) = 0.5 and S11 = 0, and an open input
    // has V(in) = 1 and S11 = 1.
    ResponsePoint r{mhz, s21Scale_ * x_(out_), 2.0 * x_(in_) - 1.0, 0};
    // Group delay is minus the omega-derivative of the phase of S21, that is -Im(dV(out)/domega /
    // V(out)), in seconds because omega is in rad/s. It stays 0 where V(out) is zero and the phase
    // has no value.
    if (withDelay && x_(out_) != Complex{}) {
        // A x = b at every omega: A dx = -A' x.
        dx_ = lu_.solve(-(da_ * x_));
        r.delay = -(dx_(out_) / x_(out_)).imag();
    }
    return r;
}

// Finds the derivatives of S21 and S11 against every part value, each tapped coil's tap and the
// frequency by the adjoint method: one extra solve per port instead of one per part. Because A is
// symmetric, solving A y = e(out) gives the row e(out)^T A^-1, and dV(out) = -y^T D x for any
// change D of the matrix. The returned reference points to a member that the next call overwrites.
const Analysis::Sensitivity& Analysis::sensitivity(double mhz)
{
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    assemble(omega);
    x_ = lu_.solve(rhs_);
    // unit_ is set, used and cleared in place, so it is a zero vector again after both solves.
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
    // For an admittance stamp, D holds dy on both diagonals and -dy across, so y^T D x reduces to
    // dy (y_p - y_q)(x_p - x_q).
    auto across = [&](const Eigen::VectorXcd& y, const Stamp& st, Complex dy) {
        return -dy * (node(y, st.p) - node(y, st.q)) * (node(x_, st.p) - node(x_, st.q));
    };
    // A tapped coil's D touches only its two current rows: d11 and d22 on the diagonal, and d12 on
    // both off-diagonal entries.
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
            // dy/dC = omega / (-j + capacitorLoss_). This holds even for a capacitor of 0 F that
            // assemble left unstamped.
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
        // For a tapped coil, ds21 and ds11 are taken against its tap, and wholeCoil21 and
        // wholeCoil11 against its inductance.
        s.ds21[i] = s21Scale_ * d21;
        s.ds11[i] = 2.0 * d11;
    }
    // Against the frequency: A' = da_ per radian per second.
    const double perMhz = 2 * std::numbers::pi * 1e6;
    // dS/dMHz = -y^T A' x times domega/dMHz, with A' = da_ and domega/dMHz = 2 pi x 10^6.
    dx_ = da_ * x_;
    s.ds21dMhz = -s21Scale_ * perMhz * yOut_.cwiseProduct(dx_).sum();
    s.ds11dMhz = -2.0 * perMhz * yIn_.cwiseProduct(dx_).sum();
    return s;
}

// Writes at most out.size() points, so a short span gets only the start of the grid.
void Analysis::sweep(const FrequencyGrid& grid, std::span<ResponsePoint> out, bool withDelay)
{
    for (int i = 0; i < grid.points && i < static_cast<int>(out.size()); ++i)
        out[i] = at(grid.at(i), withDelay);
}

std::vector<ResponsePoint> respond(const Circuit& circuit, const FrequencyGrid& grid, const Losses& losses,
                                   bool withDelay)
{
    // A grid with a negative point count gives an empty result.
    std::vector<ResponsePoint> out(static_cast<std::size_t>(std::max(grid.points, 0)));
    Analysis(circuit, losses).sweep(grid, out, withDelay);
    return out;
}

// Changes the value of the part at index, counted in circuit.parts order, without rebuilding the
// other stamps; stamps_.at throws std::out_of_range past the last part. at and sensitivity read
// the stamps directly, while the band coefficients are marked stale for s21Sweep.
void Analysis::setValue(std::size_t index, double value)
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
        // A tapped coil's windings come from a Part with the new value and the old tap, so they
        // follow the same Part formulas the constructor used.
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
// a fixed order: the same stamps as Analysis::assemble.
template <typename Stamps, typename Add>
void forEachEntry(const Stamps& stamps, int in, int out, double gs, double gl, double coilLoss, double capacitorLoss,
                  Add add)
{
    // Splits each stamp of assemble by how it depends on omega: conductances and the incidence 1
    // and -1 go in a, capacitors and winding impedances in b, coils in c. A lossless 1 uH coil
    // gives c = 1 / (1e-6 j) = -1e6 j, so at omega = 1e7 its admittance is -0.1 j.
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
            // As in assemble, a 0 F capacitor adds no entry, so it also joins no nodes in
            // orderBand's graph.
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

// |re| + |im|: the size a pivot is chosen by.
double size1(Complex z) { return std::abs(z.real()) + std::abs(z.imag()); }

// The textbook product and reciprocal, without the checks for infinities
// of the library's (which cost half the elimination here).
Complex times(Complex a, Complex b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

Complex reciprocal(Complex d)
{
    // 1/d = conj(d) / |d|^2.
    const double dd = d.real() * d.real() + d.imag() * d.imag();
    return {d.real() / dd, -d.imag() / dd};
}

}  // namespace

// Renumbers the unknowns so the matrix is banded and "out" is the last row. Forward elimination
// then leaves V(out) alone in the last row, and s21At needs no back substitution.
void Analysis::orderBand()
{
    // Cuthill-McKee from "in": breadth first along the circuit, the
    // neighbours of fewer connections first; "out" then moved to the end.
    const auto n = static_cast<std::size_t>(size_);
    std::vector<std::vector<int>> next(n);
    // The neighbours of each unknown are the off-diagonal entries forEachEntry writes, each listed
    // once.
    forEachEntry(stamps_, in_, out_, gs_, gl_, coilLoss_, capacitorLoss_, [&](int i, int j, Complex, Complex, Complex) {
        if (i != j && std::find(next[i].begin(), next[i].end(), j) == next[i].end())
            next[i].push_back(j);
    });
    std::vector<int> order;
    std::vector<bool> seen(n, false);
    // Each pass walks one connected part breadth first. The loop ends when order holds all n
    // unknowns; otherwise the next start is the first unknown not yet seen.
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
    // lower_ is the widest distance between connected unknowns in the new order. For example,
    // lower_ = 2 gives width_ = 7, and row i keeps columns i - 2 to i + 4.
    lower_ = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (const int j : next[i])
            lower_ = std::max(lower_, std::abs(place_[i] - place_[j]));
    // Row i holds columns i - lower_ to i + 2 lower_: the band and the
    // fill that row exchanges bring.
    width_ = 3 * lower_ + 1;
    band_.assign(n * static_cast<std::size_t>(width_), {});
    elimination_.assign(n, {});
    // The per-point buffers hold kPoints copies of every band entry and right-hand side, with real
    // and imaginary parts kept apart.
    pointsRe_.assign(band_.size() * kPoints, 0);
    pointsIm_.assign(band_.size() * kPoints, 0);
    pointsRhsRe_.assign(n * kPoints, 0);
    pointsRhsIm_.assign(n * kPoints, 0);
    // Clearing entries_ and bandCurrent_ makes the next s21Sweep rebuild the coefficients at the
    // new positions.
    entries_.clear();
    bandCurrent_ = false;
}

// Sums the a, b and c of every stamp that lands on the same band position into one BandEntry,
// found by a linear search on its flat index. Existing entries are zeroed, not removed, so their
// positions stay.
void Analysis::bandCoefficients()
{
    for (BandEntry& e : entries_)
        e.a = e.b = e.c = {};
    forEachEntry(stamps_, in_, out_, gs_, gl_, coilLoss_, capacitorLoss_, [&](int i, int j, Complex a, Complex b, Complex c) {
        const int at = place_[i] * width_ + (place_[j] - place_[i] + lower_);
        auto e = std::find_if(entries_.begin(), entries_.end(), [&](const BandEntry& x) { return x.at == at; });
        if (e == entries_.end())
            e = entries_.insert(entries_.end(), BandEntry{at, {}, {}, {}});
        e->a += a;
        e->b += b;
        e->c += c;
    });
    bandCurrent_ = true;
}

// Finds S21 at one frequency by banded Gaussian elimination with partial pivoting, carrying the
// right-hand side along. It needs current band coefficients, which s21Sweep ensures. The band and
// rhs are filled afresh from entries_ on each call.
std::complex<double> Analysis::s21At(double mhz)
{
    const int n = size_, kl = lower_, w = width_;
    Complex* const band = band_.data();
    Complex* const rhs = elimination_.data();
    auto at = [&](int i, int j) -> Complex& { return band[i * w + (j - i + kl)]; };
    const double omega = 2 * std::numbers::pi * mhz * 1e6;
    const double perOmega = 1 / omega;
    std::fill(band_.begin(), band_.end(), Complex{});
    std::fill(elimination_.begin(), elimination_.end(), Complex{});
    // The source current E / Rs = gs_ goes in the row that "in" now occupies.
    rhs[place_[in_]] = gs_;
    for (const BandEntry& e : entries_)
        band[e.at] = e.a + e.b * omega + e.c * perOmega;
    for (int k = 0; k + 1 < n; ++k) {
        // Below row k + lower_, column k is already zero, so only rows k to last are pivot
        // candidates and elimination targets.
        const int last = std::min(n - 1, k + kl);
        int pivot = k;
        for (int i = k + 1; i <= last; ++i)
            if (size1(at(i, k)) > size1(at(pivot, k)))
                pivot = i;
        // A row swapped up from as far as k + lower_ brings entries out to column k + 2 lower_;
        // width_ leaves room for that fill.
        const int right = std::min(n - 1, k + 2 * kl);
        if (pivot != k) {
            for (int j = k; j <= right; ++j)
                std::swap(at(k, j), at(pivot, j));
            std::swap(rhs[k], rhs[pivot]);
        }
        const Complex d = at(k, k);
        // The pivot is the largest candidate, so a zero pivot means column k is zero in every
        // candidate row and there is nothing to eliminate.
        if (d == Complex{})
            continue;
        const Complex inverse = reciprocal(d);
        for (int i = k + 1; i <= last; ++i) {
            const Complex l = times(at(i, k), inverse);
            if (l == Complex{})
                continue;
            for (int j = k + 1; j <= right; ++j)
                at(i, j) -= times(l, at(k, j));
            rhs[i] -= times(l, rhs[k]);
        }
    }
    // With "out" last, the last row after elimination reads a(n-1, n-1) V(out) = rhs(n-1).
    return s21Scale_ * times(rhs[n - 1], reciprocal(at(n - 1, n - 1)));
}

// The elimination of s21At at kPoints points at once, each step one loop
// across the points (vector instructions), as long as the points take the
// same course: the same pivot rows, no vanishing pivot, and a multiplier
// that vanishes at every point or at none. Then every point gets the very
// operations s21At gives it. False, with nothing written, where the
// points part ways; s21At takes them one by one.
bool Analysis::s21Points(const FrequencyGrid& grid, int first, int count, std::span<std::complex<double>> out)
{
    constexpr int L = kPoints;
    const int n = size_, kl = lower_, w = width_;
    double* const re = pointsRe_.data();
    double* const im = pointsIm_.data();
    double* const rhsRe = pointsRhsRe_.data();
    double* const rhsIm = pointsRhsIm_.data();
    // The points lie side by side: entry (i, j) of point p is at (i w + j - i + kl) L + p, so
    // every inner loop over p walks contiguous memory.
    auto at = [&](int i, int j) { return (i * w + (j - i + kl)) * L; };
    double omega[L], perOmega[L];
    for (int p = 0; p < L; ++p) {
        // A final block shorter than L fills its spare lanes with its last real point, so they
        // follow that point's course and cannot force a fallback; only count results are written.
        omega[p] = 2 * std::numbers::pi * grid.at(first + std::min(p, count - 1)) * 1e6;
        perOmega[p] = 1 / omega[p];
    }
    std::fill(pointsRe_.begin(), pointsRe_.end(), 0.0);
    std::fill(pointsIm_.begin(), pointsIm_.end(), 0.0);
    std::fill(pointsRhsRe_.begin(), pointsRhsRe_.end(), 0.0);
    std::fill(pointsRhsIm_.begin(), pointsRhsIm_.end(), 0.0);
    for (int p = 0; p < L; ++p)
        rhsRe[place_[in_] * L + p] = gs_;
    for (const BandEntry& e : entries_)
        for (int p = 0; p < L; ++p) {
            const Complex v = e.a + e.b * omega[p] + e.c * perOmega[p];
            re[e.at * L + p] = v.real();
            im[e.at * L + p] = v.imag();
        }
    auto size1At = [&](int k, int p) { return std::abs(re[k + p]) + std::abs(im[k + p]); };
    for (int k = 0; k + 1 < n; ++k) {
        const int last = std::min(n - 1, k + kl);
        int pivot = k;
        // The pivot is chosen at point 0; if any other point would choose a different row, the
        // block goes back to s21At.
        for (int i = k + 1; i <= last; ++i)
            if (size1At(at(i, k), 0) > size1At(at(pivot, k), 0))
                pivot = i;
        for (int p = 1; p < L; ++p) {
            int mine = k;
            for (int i = k + 1; i <= last; ++i)
                if (size1At(at(i, k), p) > size1At(at(mine, k), p))
                    mine = i;
            if (mine != pivot)
                return false;
        }
        const int right = std::min(n - 1, k + 2 * kl);
        if (pivot != k) {
            for (int j = k; j <= right; ++j)
                for (int p = 0; p < L; ++p) {
                    std::swap(re[at(k, j) + p], re[at(pivot, j) + p]);
                    std::swap(im[at(k, j) + p], im[at(pivot, j) + p]);
                }
            for (int p = 0; p < L; ++p) {
                std::swap(rhsRe[k * L + p], rhsRe[pivot * L + p]);
                std::swap(rhsIm[k * L + p], rhsIm[pivot * L + p]);
            }
        }
        const int kk = at(k, k);
        double inverseRe[L], inverseIm[L];
        for (int p = 0; p < L; ++p) {
            // s21At would skip a step with a zero pivot, so the points would part ways and the
            // block falls back.
            if (re[kk + p] == 0 && im[kk + p] == 0)
                return false;
            const Complex inverse = reciprocal({re[kk + p], im[kk + p]});
            inverseRe[p] = inverse.real();
            inverseIm[p] = inverse.imag();
        }
        for (int i = k + 1; i <= last; ++i) {
            const int ik = at(i, k);
            double lRe[L], lIm[L];
            int vanishing = 0;
            for (int p = 0; p < L; ++p) {
                const Complex l = times({re[ik + p], im[ik + p]}, {inverseRe[p], inverseIm[p]});
                lRe[p] = l.real();
                lIm[p] = l.imag();
                vanishing += l == Complex{} ? 1 : 0;
            }
            // A multiplier that is zero at every point is skipped, as s21At skips it. One that is
            // zero at only some points would be skipped at those points alone, so the block falls
            // back.
            if (vanishing == L)
                continue;
            if (vanishing != 0)
                return false;
            for (int j = k + 1; j <= right; ++j) {
                const int ij = at(i, j), kj = at(k, j);
                for (int p = 0; p < L; ++p) {
                    const Complex x = Complex{re[ij + p], im[ij + p]} - times({lRe[p], lIm[p]}, {re[kj + p], im[kj + p]});
                    re[ij + p] = x.real();
                    im[ij + p] = x.imag();
                }
            }
            for (int p = 0; p < L; ++p) {
                const Complex x = Complex{rhsRe[i * L + p], rhsIm[i * L + p]}
                    - times({lRe[p], lIm[p]}, {rhsRe[k * L + p], rhsIm[k * L + p]});
                rhsRe[i * L + p] = x.real();
                rhsIm[i * L + p] = x.imag();
            }
        }
    }
    const int nn = at(n - 1, n - 1);
    for (int p = 0; p < count; ++p)
        out[first + p] = s21Scale_
            * times({rhsRe[(n - 1) * L + p], rhsIm[(n - 1) * L + p]}, reciprocal({re[nn + p], im[nn + p]}));
    return true;
}

// Rebuilds the coefficients only after orderBand or setValue. It then takes the grid kPoints at a
// time, the last block holding the remainder, and solves any block whose points part ways point by
// point.
void Analysis::s21Sweep(const FrequencyGrid& grid, std::span<std::complex<double>> out)
{
    if (!bandCurrent_)
        bandCoefficients();
    // At most out.size() points are written.
    const int points = std::min(grid.points, static_cast<int>(out.size()));
    for (int first = 0; first < points; first += kPoints) {
        const int count = std::min(kPoints, points - first);
        if (!s21Points(grid, first, count, out))
            for (int p = first; p < first + count; ++p)
                out[p] = s21At(grid.at(p));
    }
}

}  // namespace lcf::model
