#include "designers/coupled/prototype.h"

#include <unsupported/Eigen/Polynomials>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace lcf::coupled {
namespace {

using Poly = std::vector<double>;  // lowest power first
using Complex = std::complex<double>;

Complex evaluate(const Poly& p, Complex s)
{
    Complex v = 0;
    for (std::size_t i = p.size(); i-- > 0;)
        v = v * s + p[i];
    return v;
}

void trim(Poly& p)
{
    double largest = 0;
    for (double c : p)
        largest = std::max(largest, std::abs(c));
    while (p.size() > 1 && std::abs(p.back()) <= 1e-13 * largest)
        p.pop_back();
}

// P(s) P(-s).
Poly timesMirror(const Poly& p)
{
    Poly out(2 * p.size() - 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < p.size(); ++j)
            out[i + j] += p[i] * p[j] * ((j % 2) ? -1.0 : 1.0);
    return out;
}

// The Hurwitz polynomial whose roots are the left-half-plane roots of the
// even polynomial e(s) (given in s, odd powers zero), scaled to P(0) = 1;
// a root y = s^2 = 0 of multiplicity m gives s^m.
Poly leftHalfFactor(const Poly& e, double leading)
{
    // In y = s^2.
    Poly y;
    for (std::size_t i = 0; i < e.size(); i += 2)
        y.push_back(e[i]);
    trim(y);
    int zeros = 0;
    while (y.size() > 1 && std::abs(y.front()) <= 1e-13 * std::abs(y.back())) {
        y.erase(y.begin());
        ++zeros;
    }
    std::vector<Complex> roots;
    if (y.size() > 1) {
        Eigen::VectorXd c(static_cast<Eigen::Index>(y.size()));
        for (std::size_t i = 0; i < y.size(); ++i)
            c(static_cast<Eigen::Index>(i)) = y[i];
        Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(c);
        for (Eigen::Index i = 0; i < solver.roots().size(); ++i) {
            Complex s = std::sqrt(Complex(solver.roots()(i)));
            roots.push_back(s.real() > 0 ? -s : s);
        }
    }
    // Expand leading * s^(zeros/2) * prod (s - root).
    std::vector<Complex> p{1.0};
    for (const Complex& r : roots) {
        std::vector<Complex> next(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            next[i + 1] += p[i];
            next[i] -= r * p[i];
        }
        p = next;
    }
    Poly out(static_cast<std::size_t>(zeros), 0.0);
    for (const Complex& c : p)
        out.push_back(leading * c.real());
    return out;
}

double chebyshevT(int n, double x)
{
    if (std::abs(x) <= 1)
        return std::cos(n * std::acos(x));
    const double t = std::cosh(n * std::acosh(std::abs(x)));
    return (x < 0 && n % 2) ? -t : t;
}

// The frequency where |D(j w)|^2 = 2 (D(0) = 1, |D| rising).
double halfPowerFrequency(const Poly& d)
{
    double lo = 0, hi = 1;
    while (std::norm(evaluate(d, Complex(0, hi))) < 2)
        hi *= 2;
    for (int i = 0; i < 200 && hi - lo > 1e-16 * hi; ++i) {
        const double m = (lo + hi) / 2;
        (std::norm(evaluate(d, Complex(0, m))) < 2 ? lo : hi) = m;
    }
    return (lo + hi) / 2;
}

Poly scaledToHalfPower(Poly d)
{
    const double w = halfPowerFrequency(d);
    double scale = 1;
    for (double& c : d) {
        c *= scale;
        scale *= w;
    }
    return d;
}

// The reverse Bessel polynomial, D(0) = 1: a_k = (2N - k)! / (2^(N-k) k! (N-k)!) / a_0.
Poly bessel(int n)
{
    auto factorial = [](int k) {
        double f = 1;
        for (int i = 2; i <= k; ++i)
            f *= i;
        return f;
    };
    Poly d;
    for (int k = 0; k <= n; ++k)
        d.push_back(factorial(2 * n - k) / (std::pow(2.0, n - k) * factorial(k) * factorial(n - k)));
    const double a0 = d[0];
    for (double& c : d)
        c /= a0;
    return d;
}

// The Gaussian magnitude: |D(j w)|^2 the series of exp(w^2) to its N-th
// term; D the Hurwitz factor of D(s) D(-s) = sum (-s^2)^k / k!.
Poly gaussian(int n)
{
    Poly e(2 * static_cast<std::size_t>(n) + 1, 0.0);
    double term = 1;
    for (int k = 0; k <= n; ++k) {
        e[2 * k] = (k % 2 ? -1.0 : 1.0) * term;
        term /= k + 1;
    }
    // Leading coefficient of D: D(s)D(-s) leads with (-1)^N d_N^2.
    const double lead = std::sqrt(std::abs(e.back()));
    return leftHalfFactor(e, lead);
}

}  // namespace

std::vector<double> synthesiseAllPole(const std::vector<double>& denominator)
{
    const Poly& d = denominator;
    const int n = static_cast<int>(d.size()) - 1;
    // F(s) F(-s) = D(s) D(-s) - 1: the reflection's numerator.
    Poly e = timesMirror(d);
    e[0] -= 1;
    const Poly f = leftHalfFactor(e, d.back());
    // Z(s) = (D + F) / (D - F); with F leading like D its continued
    // fraction at infinity starts with a series coil (the dual ladder, a
    // shunt capacitor first, has the same values).
    Poly num(d.size()), den(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        const double fi = i < f.size() ? f[i] : 0.0;
        num[i] = d[i] + fi;
        den[i] = d[i] - fi;
    }
    std::vector<double> g{1.0};
    for (int k = 0; k < n; ++k) {
        // Each step takes one degree: what rounding leaves of the
        // cancelled leading coefficient goes.
        num.resize(static_cast<std::size_t>(n - k + 1));
        den.resize(static_cast<std::size_t>(n - k));
        const double gk = num.back() / den.back();
        g.push_back(gk);
        // num - gk s den
        for (std::size_t i = 0; i < den.size(); ++i)
            num[i + 1] -= gk * den[i];
        num.pop_back();
        std::swap(num, den);
    }
    // What is left is the termination, as a resistance or a conductance.
    g.push_back(num[0] / den[0]);
    return g;
}

Prototype prototype(Response response, int order, double rippleDb)
{
    if (order < 1 || order > 10)
        throw std::invalid_argument("prototype order");
    Prototype p{response, order, rippleDb, {1.0}, {}};
    const double pi = std::numbers::pi;
    switch (response) {
    case Response::Butterworth:
        for (int k = 1; k <= order; ++k)
            p.g.push_back(2 * std::sin((2 * k - 1) * pi / (2 * order)));
        p.g.push_back(1);
        break;
    case Response::Chebyshev: {
        const double beta = std::log(1 / std::tanh(rippleDb / (40 / std::numbers::ln10)));
        const double gamma = std::sinh(beta / (2 * order));
        auto a = [&](int k) { return std::sin((2 * k - 1) * pi / (2 * order)); };
        auto b = [&](int k) { return gamma * gamma + std::pow(std::sin(k * pi / order), 2); };
        p.g.push_back(2 * a(1) / gamma);
        for (int k = 2; k <= order; ++k)
            p.g.push_back(4 * a(k - 1) * a(k) / (b(k - 1) * p.g.back()));
        p.g.push_back(order % 2 ? 1.0 : std::pow(1 / std::tanh(beta / 4), 2));
        break;
    }
    case Response::Bessel:
        p.denominator = scaledToHalfPower(bessel(order));
        p.g = synthesiseAllPole(p.denominator);
        break;
    case Response::Gaussian:
        p.denominator = scaledToHalfPower(gaussian(order));
        p.g = synthesiseAllPole(p.denominator);
        break;
    }
    return p;
}

double transducerGainDb(const Prototype& p, double omega)
{
    switch (p.response) {
    case Response::Butterworth:
        return -10 * std::log10(1 + std::pow(omega * omega, p.order));
    case Response::Chebyshev: {
        const double eps2 = std::pow(10.0, p.rippleDb / 10) - 1;
        const double t = chebyshevT(p.order, omega);
        return -10 * std::log10(1 + eps2 * t * t);
    }
    default:
        return -10 * std::log10(std::norm(evaluate(p.denominator, Complex(0, omega))));
    }
}

}  // namespace lcf::coupled
