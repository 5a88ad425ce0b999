#include "designers/ladder/prototype.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/jacobi_elliptic.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_complex.hpp>
#include <unsupported/Eigen/Polynomials>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace lcf::ladder {
namespace {

// Synthesis runs with 50 significant digits (Boost.Multiprecision): the
// continued fraction of an order-15 ladder loses about a digit to each
// removal, more than a long double has to spare. The roots it starts from
// are exact to that precision too: closed forms, or polished by Newton's
// method on the polynomial.
using Real = boost::multiprecision::cpp_bin_float_50;
using Complex = boost::multiprecision::cpp_complex_50;
using Poly = std::vector<Real>;  // lowest power first

const Real kPi = boost::math::constants::pi<Real>();

using std::abs, std::sqrt, std::pow, std::exp, std::sinh, std::asinh, std::sin, std::cos;

Complex evaluate(const Poly& p, Complex s)
{
    Complex v = 0;
    for (std::size_t i = p.size(); i-- > 0;)
        v = v * s + p[i];
    return v;
}

Poly multiply(const Poly& a, const Poly& b)
{
    Poly out(a.size() + b.size() - 1, Real(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            out[i + j] += a[i] * b[j];
    return out;
}

// lead * prod (s - root); the roots real or in conjugate pairs.
Poly fromRoots(const std::vector<Complex>& roots, Real lead)
{
    std::vector<Complex> p{1.0L};
    for (const Complex& r : roots) {
        std::vector<Complex> next(p.size() + 1, Real(0));
        for (std::size_t i = 0; i < p.size(); ++i) {
            next[i + 1] += p[i];
            next[i] -= r * p[i];
        }
        p = std::move(next);
    }
    Poly out;
    for (const Complex& c : p)
        out.push_back(lead * c.real());
    return out;
}

// The roots of a polynomial, from the companion matrix, each polished by
// Newton's method on the polynomial itself. Roots at zero are stripped
// first and returned as zeros.
std::vector<Complex> roots(Poly p)
{
    std::vector<Complex> out;
    Real largest = 0;
    for (Real c : p)
        largest = std::max(largest, abs(c));
    while (p.size() > 1 && abs(p.front()) <= 1e-40 * largest) {
        p.erase(p.begin());
        out.push_back(0);
    }
    if (p.size() < 2)
        return out;
    Eigen::Matrix<long double, Eigen::Dynamic, 1> c(static_cast<Eigen::Index>(p.size()));
    for (std::size_t i = 0; i < p.size(); ++i)
        c(static_cast<Eigen::Index>(i)) = static_cast<long double>(p[i]);
    Eigen::PolynomialSolver<long double, Eigen::Dynamic> solver(c);
    Poly d(p.size() - 1);
    for (std::size_t i = 1; i < p.size(); ++i)
        d[i - 1] = static_cast<int>(i) * p[i];
    for (Eigen::Index i = 0; i < solver.roots().size(); ++i) {
        Complex z(Real(solver.roots()(i).real()), Real(solver.roots()(i).imag()));
        for (int step = 0; step < 12; ++step) {
            const Complex slope = evaluate(d, z);
            if (abs(slope) == 0)
                break;
            const Complex change = evaluate(p, z) / slope;
            if (!boost::multiprecision::isfinite(abs(change)) || abs(change) > abs(z) + 1)
                break;
            z -= change;
            if (abs(change) <= 1e-48 * abs(z))
                break;
        }
        out.push_back(z);
    }
    return out;
}

// The left-half-plane root s of each root y = s^2.
std::vector<Complex> leftRoots(const std::vector<Complex>& ys)
{
    std::vector<Complex> out;
    for (const Complex& y : ys) {
        const Complex s = sqrt(y);
        out.push_back(s.real() > 0 ? -s : s);
    }
    // A root on the axis comes with its conjugate: make the pair exact.
    for (Complex& s : out)
        if (abs(s.imag()) <= 1e-40 * abs(s))
            s = Complex(s.real());
    return out;
}

// A polynomial in s of one in y = s^2.
Poly inS(const Poly& y)
{
    Poly s(2 * y.size() - 1, Real(0));
    for (std::size_t i = 0; i < y.size(); ++i)
        s[2 * i] = y[i];
    return s;
}

// P(s) P(-s) of a polynomial in s, as a polynomial in y = s^2.
Poly mirrorProductInY(const Poly& p)
{
    Poly out(p.size(), Real(0));
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < p.size(); ++j)
            if ((i + j) % 2 == 0)
                out[(i + j) / 2] += p[i] * p[j] * ((j % 2) ? Real(-1) : Real(1));
    while (out.size() > 1 && out.back() == 0)
        out.pop_back();
    return out;
}

Real chebyshevEpsilon(double rippleDb) { return sqrt(pow(Real(10), Real(rippleDb) / 10) - 1); }

// The reverse Bessel polynomial, D(0) = 1: a_k = (2N - k)! / (2^(N-k) k! (N-k)!) / a_0,
// its frequency scaled so that |D(j)|^2 = 2 (3.01 dB at the edge).
Poly besselPolynomial(int n)
{
    auto factorial = [](int k) {
        Real f = 1;
        for (int i = 2; i <= k; ++i)
            f *= i;
        return f;
    };
    Poly d;
    for (int k = 0; k <= n; ++k)
        d.push_back(factorial(2 * n - k) / (pow(Real(2), n - k) * factorial(k) * factorial(n - k)));
    const Real a0 = d[0];
    for (Real& c : d)
        c /= a0;
    Real lo = 0, hi = 1;
    while (abs(evaluate(d, Complex(0, hi))) < sqrt(Real(2)))
        hi *= 2;
    for (int i = 0; i < 200 && hi - lo > 1e-45 * hi; ++i) {
        const Real m = (lo + hi) / 2;
        (abs(evaluate(d, Complex(0, m))) < sqrt(Real(2)) ? lo : hi) = m;
    }
    const Real w = (lo + hi) / 2;
    Real scale = 1;
    for (Real& c : d) {
        c *= scale;
        scale *= w;
    }
    return d;
}

// The input immittance W = (E + F) / (E - F), F leading like E, so that W
// has a pole at infinity: the impedance when the ladder begins with a
// series arm, the admittance when with a shunt arm.
std::pair<Poly, Poly> immittance(const Poly& e, const Poly& f)
{
    Poly a(e.size()), b(e.size());
    for (std::size_t i = 0; i < e.size(); ++i) {
        const Real fi = i < f.size() ? f[i] : Real(0);
        a[i] = e[i] + fi;
        b[i] = e[i] - fi;
    }
    b.pop_back();  // cancelled
    return {a, b};
}

// The mismatch of the ends, 4 Rs Rl / (Rs + Rl)^2.
Real mismatch(Real r) { return 4 * r / ((1 + r) * (1 + r)); }

struct AllPole {
    Poly e;                   // E(s), Hurwitz
    std::vector<Complex> f;   // roots of F, left half plane
    Real e0Squared;           // |E(0)|^2 / |P(0)|^2
};

// E and the roots of F for a transmission peak of k (P P(-s) = k).
AllPole allPole(const PrototypeRequest& request, Real k)
{
    const int n = request.order;
    AllPole out;
    switch (request.response) {
    case Response::Butterworth: {
        std::vector<Complex> poles;
        const Real rho = pow(1 - k, Real(1) / (2 * n));
        for (int m = 1; m <= n; ++m) {
            const Complex s = Complex(cos(kPi * (2 * m + n - 1) / (2 * n)), sin(kPi * (2 * m + n - 1) / (2 * n)));
            poles.push_back(s);
            out.f.push_back(rho * s);
        }
        out.e = fromRoots(poles, 1);
        out.e0Squared = 1;
        break;
    }
    case Response::Chebyshev: {
        // eps^2 T_N^2 = -c^2 at s = -sinh(a) sin(t) + j cosh(a) cos(t), a = asinh(c / eps) / N.
        const Real eps = chebyshevEpsilon(request.rippleDb);
        auto rootsAt = [&](Real c) {
            const Real a = asinh(c / eps) / n;
            std::vector<Complex> r;
            for (int m = 1; m <= n; ++m) {
                const Real t = kPi * (2 * m - 1) / (2 * n);
                r.emplace_back(-sinh(a) * sin(t), cosh(a) * cos(t));
            }
            return r;
        };
        out.e = fromRoots(rootsAt(1), eps * pow(Real(2), n - 1));
        out.f = rootsAt(sqrt(1 - k));
        out.e0Squared = n % 2 ? 1 : 1 + eps * eps;
        break;
    }
    case Response::Bessel: {
        out.e = besselPolynomial(n);
        Poly ff = mirrorProductInY(out.e);
        ff[0] -= k;
        out.f = leftRoots(roots(ff));
        out.e0Squared = 1;
        break;
    }
    case Response::Elliptic:
        throw std::logic_error("elliptic is not all-pole");
    }
    return out;
}

// Removes the pole at infinity of W = a / b fully, N times: the g-values.
// Returns g1 .. gN followed by what is left, b0 / a0 after the last removal.
std::vector<Real> continuedFraction(Poly a, Poly b)
{
    const std::size_t n = a.size() - 1;
    std::vector<Real> g;
    for (std::size_t k = 0; k < n; ++k) {
        a.resize(n - k + 1);
        b.resize(n - k);
        const Real gk = a.back() / b.back();
        g.push_back(gk);
        for (std::size_t i = 0; i < b.size(); ++i)
            a[i + 1] -= gk * b[i];
        a.pop_back();  // cancelled; what rounding leaves goes
        std::swap(a, b);
    }
    g.push_back(a[0] / b[0]);
    return g;
}

Prototype allPolePrototype(const PrototypeRequest& request, Real r)
{
    const int n = request.order;
    // W(0) is Zin(0) / Rs = r when the ladder begins in series, Yin(0) Rs = 1 / r when shunt.
    const Real target = request.seriesFirst ? r : 1 / r;
    Real k = 1;
    AllPole ap;
    if (request.response == Response::Chebyshev && n % 2 == 0) {
        ap = allPole(request, 1);
        k = std::min(Real(1), mismatch(r) * ap.e0Squared);
        if (k < 1)
            ap = allPole(request, k);
    } else {
        k = abs(r - 1) < 1e-40 ? 1 : mismatch(r);
        ap = allPole(request, k);
    }
    std::vector<Complex> fRoots = ap.f;
    if (target < 1) {
        // The real root nearest the origin goes to the right half plane: F(0) changes sign.
        auto real = fRoots.end();
        for (auto it = fRoots.begin(); it != fRoots.end(); ++it)
            if (abs(it->imag()) <= 1e-30 * abs(*it) && it->real() < 0
                && (real == fRoots.end() || it->real() > real->real()))
                real = it;
        if (real == fRoots.end())
            throw std::invalid_argument("no real root to move");
        *real = Complex(-real->real());
    }
    const Poly f = fromRoots(fRoots, ap.e.back());
    const auto [a, b] = immittance(ap.e, f);
    const std::vector<Real> g = continuedFraction(a, b);
    Prototype p;
    p.g.push_back(1);
    for (int i = 0; i < n; ++i) {
        const bool series = (i % 2 == 0) == request.seriesFirst;
        p.arms.push_back(series ? Arm{true, ArmForm::Coil, static_cast<double>(g[i]), 0}
                                : Arm{false, ArmForm::Capacitor, 0, static_cast<double>(g[i])});
        p.g.push_back(static_cast<double>(g[i]));
    }
    p.g.push_back(static_cast<double>(g[n]));
    // g(N+1) is the load's resistance after a shunt arm, its conductance after a series arm.
    p.loadRatio = static_cast<double>(p.arms.back().series ? 1 / g[n] : g[n]);
    p.peakGain = static_cast<double>(k);
    return p;
}

// Jacobi's nome q = exp(-pi K'(k) / K(k)) and back.
Real nome(Real k)
{
    const Real kc = sqrt((1 - k) * (1 + k));
    return exp(-kPi * boost::math::ellint_1(kc) / boost::math::ellint_1(k));
}

Real modulusOfNome(Real q)
{
    // k = (theta2(q) / theta3(q))^2
    Real t2 = 0, t3 = 1;
    for (int m = 0; m < 200; ++m) {
        const Real a = pow(q, Real(m) * (m + 1));
        const Real b = pow(q, Real(m + 1) * (m + 1));
        t2 += a;
        t3 += 2 * b;
        if (a < 1e-50 * t2)
            break;
    }
    t2 *= 2 * pow(q, Real(0.25));
    return (t2 / t3) * (t2 / t3);
}

template <class T>
struct EllipticZeros {
    std::vector<T> zeta;   // zeros of R_N beside 0
    std::vector<T> omega;  // its poles, the transmission zeros
    T c;                   // R_N(1) = 1
};

template <class T>
EllipticZeros<T> ellipticZeros(int order, T k)
{
    EllipticZeros<T> z;
    const T kk = boost::math::ellint_1(k);
    T num = 1, den = 1;
    for (int i = 1; i <= order / 2; ++i) {
        const T zeta = boost::math::jacobi_cd(k, T(2 * i - 1) / order * kk);
        z.zeta.push_back(zeta);
        z.omega.push_back(1 / (k * zeta));
        num *= 1 - z.omega.back() * z.omega.back();
        den *= 1 - zeta * zeta;
    }
    z.c = num / den;
    return z;
}

Prototype ellipticPrototype(const PrototypeRequest& request)
{
    const int n = request.order;
    const Real eps = chebyshevEpsilon(request.rippleDb);
    const Real k = ellipticSelectivity(n, request.rippleDb, request.stopDb);
    const EllipticZeros<Real> z = ellipticZeros(n, k);
    // P(s) = prod (1 + s^2 / W^2); F(s) = eps c' s prod (s^2 + zeta^2), c' = c / prod W^2.
    Poly py{1}, fy{1};
    Real cp = z.c;
    for (std::size_t i = 0; i < z.zeta.size(); ++i) {
        py = multiply(py, {1, 1 / (z.omega[i] * z.omega[i])});
        fy = multiply(fy, {z.zeta[i] * z.zeta[i], 1});
        cp /= z.omega[i] * z.omega[i];
    }
    // E E(-s) = P^2 - F^2 in y = s^2: P(y)^2 - eps^2 c'^2 y prod (y + zeta^2)^2.
    Poly ee = multiply(py, py);
    const Poly f2 = multiply(multiply(fy, fy), {0, eps * eps * cp * cp});
    ee.resize(f2.size(), Real(0));
    for (std::size_t i = 0; i < f2.size(); ++i)
        ee[i] -= f2[i];
    const Real lead = eps * abs(cp);
    const Poly e = fromRoots(leftRoots(roots(ee)), lead);
    Poly f = multiply(inS(fy), {0, lead});
    auto [a, b] = immittance(e, f);

    // Zero shifting: from W = a / b (a pole at infinity) take away just so
    // much of the first arm's element that the rest has a zero at the
    // transmission zero, then remove that pole of the inverse as a
    // resonator. An order of the zeros that leaves every element positive
    // is kept; the first tried is the usual one, the zero nearest the pass
    // band in the middle.
    std::vector<int> order(z.omega.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end());
    std::vector<std::vector<int>> tries;
    do
        tries.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    auto middleFirst = [&](const std::vector<int>& o) {
        Real score = 0;
        const Real mid = (Real(o.size()) - 1) / 2;
        for (std::size_t i = 0; i < o.size(); ++i)
            score += abs(Real(i) - mid) * (Real(o.size()) - Real(o[i]));
        return score;
    };
    std::stable_sort(tries.begin(), tries.end(),
                     [&](const auto& x, const auto& y) { return middleFirst(x) < middleFirst(y); });

    for (const std::vector<int>& tryOrder : tries) {
        Poly na = a, nb = b;
        std::vector<Arm> arms;
        bool positive = true;
        for (int zi : tryOrder) {
            const Real w = z.omega[static_cast<std::size_t>(zi)];
            const Complex jw(0, w);
            // The partial removal: W(jw) = j B, the element B / w.
            const Real x = (evaluate(na, jw) / evaluate(nb, jw)).imag() / w;
            Poly rest = na;
            for (std::size_t i = 0; i < nb.size(); ++i)
                rest[i + 1] -= x * nb[i];
            // rest = (s^2 + w^2) q
            auto divide = [&](Poly p) {
                p.resize(std::max<std::size_t>(p.size(), 3), Real(0));
                Poly q(p.size() - 2, Real(0));
                for (std::size_t i = p.size() - 1; i >= 2; --i) {
                    q[i - 2] = p[i];
                    p[i - 2] -= w * w * p[i];
                }
                return q;
            };
            const Poly q = divide(rest);
            // The inverse b / ((s^2 + w^2) q) has its pole at j w: 2 a s / (s^2 + w^2).
            const Real twoA = (evaluate(nb, jw) / (jw * evaluate(q, jw))).real();
            Poly r = nb;
            for (std::size_t i = 0; i < q.size(); ++i)
                r[i + 1] -= twoA * q[i];
            const Poly rr = divide(r);
            if (!(x > 0) || !(twoA > 0)) {
                positive = false;
                break;
            }
            if (request.seriesFirst) {
                arms.push_back({true, ArmForm::Coil, static_cast<double>(x), 0});
                arms.push_back({false, ArmForm::SeriesResonator, static_cast<double>(1 / twoA),
                                static_cast<double>(twoA / (w * w))});
            } else {
                arms.push_back({false, ArmForm::Capacitor, 0, static_cast<double>(x)});
                arms.push_back({true, ArmForm::ParallelResonator, static_cast<double>(twoA / (w * w)),
                                static_cast<double>(1 / twoA)});
            }
            na = q;
            nb = rr;
        }
        if (!positive)
            continue;
        // What is left: the last element and the load, (x s + g) / b0.
        na.resize(2);
        nb.resize(1);
        const Real x = na[1] / nb[0];
        const Real g = na[0] / nb[0];
        if (!(x > 0) || abs(g - 1) > 1e-6)
            continue;
        arms.push_back(request.seriesFirst ? Arm{true, ArmForm::Coil, static_cast<double>(x), 0}
                                        : Arm{false, ArmForm::Capacitor, 0, static_cast<double>(x)});
        Prototype p;
        p.arms = std::move(arms);
        p.loadRatio = 1;
        p.peakGain = 1;
        p.stopEdge = static_cast<double>(1 / k);
        for (Real w : z.omega)
            p.zeros.push_back(static_cast<double>(w));
        return p;
    }
    throw std::runtime_error("no order of the transmission zeros gives positive elements");
}

}  // namespace

double chebyshevLoadRatio(int order, double rippleDb, bool seriesFirst)
{
    if (order % 2)
        return 1;
    const Real eps = chebyshevEpsilon(rippleDb);
    const Real root = sqrt(1 + eps * eps);
    const Real q = (root + eps) / (root - eps);
    return static_cast<double>(seriesFirst ? q : 1 / q);
}

PrototypeProblem checkPrototype(const PrototypeRequest& s)
{
    auto bad = [](const char* token, const char* reason) { return PrototypeProblem{token, reason, 0}; };
    const bool rippled = s.response == Response::Chebyshev || s.response == Response::Elliptic;
    if (s.response == Response::Elliptic) {
        if (s.order < 3 || s.order > 11 || s.order % 2 == 0)
            return bad("bad-order", "連立チェビチェフ(楕円)の次数は3から11の奇数です");
    } else if (s.order < 1 || s.order > 15) {
        return bad("bad-order", "次数は1から15です");
    }
    if (rippled && !(s.rippleDb >= 0.001 && s.rippleDb <= 3))
        return bad("bad-ripple", "リップルは0.001から3 dBです");
    if (s.response == Response::Elliptic && !(s.stopDb > s.rippleDb + 1 && s.stopDb <= 150))
        return bad("bad-attenuation", "阻止域の減衰量はリップルより大きく150 dB以下にしてください");
    const bool needed = s.response == Response::Chebyshev && s.order % 2 == 0 && s.loadRatio == 0;
    if (!needed && !(s.loadRatio > 0 && std::isfinite(s.loadRatio)))
        return bad("bad-load", "負荷抵抗は正の値にしてください");
    if (s.response == Response::Elliptic && std::abs(s.loadRatio - 1) > 1e-9)
        return bad("unequal-ends", "連立チェビチェフ(楕円)は信号源と負荷が等しい抵抗のときだけ設計できます");
    if (s.order % 2 == 0) {
        if (s.response == Response::Chebyshev) {
            const double q = chebyshevLoadRatio(s.order, s.rippleDb, s.seriesFirst);
            const bool tight = std::abs(s.loadRatio / q - 1) <= 1e-9;
            if (!needed && !tight && (s.seriesFirst ? s.loadRatio < q : s.loadRatio > q))
                return {"chebyshev-load",
                        s.seriesFirst ? "偶数次のチェビチェフは直列素子から始めるとき、負荷抵抗が信号源の"
                                        "必要な比以上でなければなりません"
                                      : "偶数次のチェビチェフは並列素子から始めるとき、負荷抵抗が信号源の"
                                        "必要な比以下でなければなりません",
                        q};
        } else if (s.seriesFirst ? s.loadRatio < 1 - 1e-12 : s.loadRatio > 1 + 1e-12) {
            return bad("even-order-side",
                       s.seriesFirst ? "偶数次で直列素子から始めるラダーは負荷抵抗が信号源抵抗以上でなければなりません"
                                     : "偶数次で並列素子から始めるラダーは負荷抵抗が信号源抵抗以下でなければなりません");
        }
    }
    return {};
}

Prototype prototype(const PrototypeRequest& request)
{
    if (const PrototypeProblem problem = checkPrototype(request); !problem.token.empty())
        throw std::invalid_argument(problem.token);
    if (request.response == Response::Elliptic)
        return ellipticPrototype(request);
    Real r = request.loadRatio;
    if (request.response == Response::Chebyshev && request.order % 2 == 0) {
        const double q = chebyshevLoadRatio(request.order, request.rippleDb, request.seriesFirst);
        if (request.loadRatio == 0 || std::abs(request.loadRatio / q - 1) <= 1e-9)
            r = q;
    }
    return allPolePrototype(request, r);
}

double ellipticSelectivity(int order, double rippleDb, double stopDb)
{
    const Real k1 = chebyshevEpsilon(rippleDb) / sqrt(pow(Real(10), Real(stopDb) / 10) - 1);
    // q(k) = q(k1)^(1 / N): the degree equation in terms of the nome.
    return static_cast<double>(modulusOfNome(pow(nome(k1), Real(1) / order)));
}

double ellipticRational(int order, double selectivity, double omega)
{
    using L = long double;
    const EllipticZeros<L> z = ellipticZeros<L>(order, selectivity);
    L r = z.c * omega;
    const L w2 = L(omega) * omega;
    for (std::size_t i = 0; i < z.zeta.size(); ++i)
        r *= (w2 - z.zeta[i] * z.zeta[i]) / (w2 - z.omega[i] * z.omega[i]);
    return static_cast<double>(r);
}

}  // namespace lcf::ladder
