#include "designers/coupled/coupled.h"

#include "model/measure.h"

#include "model/analysis.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/NonLinearOptimization>

#include <algorithm>
#include <array>
#include <charconv>
#include <complex>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace lcf::coupled {
namespace {

using model::BandShape;
using model::Circuit;
using model::Part;
using model::PartKind;
using model::Position;
using model::Role;

constexpr double kPi = std::numbers::pi;

std::string number(double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 3).ptr;
    return std::string(buf, end);
}

std::string text(int k) { return std::to_string(k); }

// A share above 10 %, to 3 significant digits, or more where those would
// read 10: "42", "10.1", "10.01".
std::string aboveTen(double percent)
{
    char buf[32];
    for (int digits = 3;; ++digits) {
        const auto end = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::general, digits).ptr;
        double read = 0;
        std::from_chars(buf, end, read);
        if (read > 10 || digits == 17)
            return std::string(buf, end);
    }
}

Refusal tooSmall()
{
    return {"coil-too-small", "コイルが小さすぎて端の結合が取れません", std::nullopt};
}

Refusal tooLarge()
{
    return {"coil-too-large", "コイルが大きすぎて共振器のコンデンサが負になります", std::nullopt};
}

std::optional<Refusal> checkInputs(const Request& s)
{
    auto bad = [](const char* reason) { return Refusal{"bad-input", reason, std::nullopt}; };
    if (!(s.f0Mhz > 0) || !(s.bwMhz > 0) || !(s.bwMhz < s.f0Mhz) || !std::isfinite(s.f0Mhz))
        return bad("中心周波数と帯域幅を確かめてください");
    if (!(s.sourceOhm > 0) || !(s.loadOhm > 0) || !std::isfinite(s.sourceOhm) || !std::isfinite(s.loadOhm))
        return bad("抵抗は正の値にしてください");
    const int highest = s.response == Response::Gaussian ? 6 : 8;
    if (s.order < 2 || s.order > highest)
        return bad(s.response == Response::Gaussian ? "ガウシャンの次数は2から6です" : "次数は2から8です");
    if (s.response == Response::Chebyshev && !(s.rippleDb >= 0.01 && s.rippleDb <= 1))
        return bad("リップルは0.01から1 dBです");
    if (!(s.coilUh > 0) || !std::isfinite(s.coilUh))
        return bad("コイルは正の値にしてください");
    if (!(s.coilQ > 0))
        return bad("コイルのQは正の値にしてください");
    return std::nullopt;
}

Part capacitor(std::string id, double farad, std::string words, std::string a, std::string b, Position at)
{
    return {std::move(id), PartKind::Capacitor, farad, 0, "pF", std::move(words), std::move(a), std::move(b), {}, at};
}

struct End {
    bool input;
    double r;     // the termination, ohm
    double rEnd;  // what the end resonator must see, ohm
    std::string port, node;
};

// The coupling of one end; returns the capacitance it adds across the
// resonator (to be taken from the resonator's own), or a refusal.
std::variant<Refusal, double> coupleEnd(const Request& request, const End& e, double omega, double needed, double coil,
                                        Circuit& c, int resonator)
{
    const Position at{e.input ? Role::InputCoupling : Role::OutputCoupling, 1};
    const std::string side = e.input ? "入力" : "出力";
    switch (request.end) {
    case EndCoupling::SeriesCapacitor: {
        // R in series with Cs looks, in parallel, like R (1 + Q^2) with
        // Q = 1 / (omega Cs R): Q^2 = R_end / R - 1.
        if (!(e.rEnd > e.r))
            return tooSmall();
        const double q = std::sqrt(e.rEnd / e.r - 1);
        const double cs = 1 / (omega * e.r * q);
        c.parts.push_back(capacitor(e.input ? "CIN" : "COUT", cs, side + "結合コンデンサ", e.port, e.node, at));
        return cs * q * q / (1 + q * q);
    }
    case EndCoupling::Tap: {
        // The termination at the tap p looks like R / p^2 at the top.
        if (!(e.rEnd > e.r))
            return tooSmall();
        Part& coilPart = c.parts[static_cast<std::size_t>(resonator - 1)];
        coilPart.kind = PartKind::TappedCoil;
        coilPart.tap = std::sqrt(e.r / e.rEnd);
        coilPart.tapNode = e.port;
        coilPart.words = "共振器" + text(resonator) + " タップ付きコイル";
        return 0.0;
    }
    case EndCoupling::Divider: {
        // The termination R across Cb, through Ca to the top, must look
        // like G_end = 1 / R_end in parallel with the capacitance the
        // resonator still needs: equate the series forms of both.
        const double g = 1 / e.r, ge = 1 / e.rEnd, w = omega;
        const double cb2 = (g * (ge * ge + w * w * needed * needed) / ge - g * g) / (w * w);
        if (!(cb2 >= 0))
            return tooSmall();
        const double cb = std::sqrt(cb2);
        const double xa = w * needed / (ge * ge + w * w * needed * needed) - w * cb / (g * g + w * w * cb * cb);
        if (!(xa > 0) || !(cb > 0))
            return tooLarge();
        const double ca = 1 / (w * xa);
        const std::string n = text(resonator);
        c.parts.push_back(capacitor("CA" + n, ca, side + "分圧コンデンサ（上）", e.node, e.port, at));
        c.parts.push_back(capacitor("CB" + n, cb, side + "分圧コンデンサ（下）", e.port, "0", at));
        (void)coil;
        return needed;
    }
    }
    return 0.0;
}

struct Start {
    Circuit circuit;
    Facts facts;
};

std::variant<Refusal, Start> narrowBand(const Request& request, const Prototype& proto)
{
    const int n = request.order;
    const double omega = 2 * kPi * request.f0Mhz * 1e6;
    const double coil = request.coilUh * 1e-6;
    const double fbw = request.bwMhz / request.f0Mhz;
    const double c0 = 1 / (omega * omega * coil);
    const std::vector<double>& g = proto.g;

    Start s;
    s.facts.g = g;
    for (int i = 1; i < n; ++i)
        s.facts.coupling.push_back(fbw / std::sqrt(g[i] * g[i + 1]));
    s.facts.qeIn = g[0] * g[1] / fbw;
    s.facts.qeOut = g[n] * g[n + 1] / fbw;

    Circuit& c = s.circuit;
    c.id = "coupled";
    c.name = "容量結合" + text(n) + "共振器";
    c.sourceResistance = request.sourceOhm;
    c.loadResistance = request.loadOhm;
    c.shape = BandShape::BandPass;
    c.promise.centreMhz = request.f0Mhz;
    c.promise.widthMhz = request.bwMhz;
    if (request.response == Response::Chebyshev)
        c.promise.rippleDb = request.rippleDb;
    auto top = [](int k) { return "r" + text(k); };
    for (int k = 1; k <= n; ++k)
        c.parts.push_back({"L" + text(k), PartKind::Coil, coil, 0, "uH", "共振器" + text(k) + " コイル", top(k), "0", {},
                           {Role::Resonator, k}, request.coilWound});
    // What each top still needs to tune to f0 once its coupling capacitors
    // (whose inverters take C from both nodes) are counted.
    std::vector<double> needed(static_cast<std::size_t>(n) + 1, c0);
    for (int k = 1; k < n; ++k) {
        const double ck = s.facts.coupling[k - 1] * c0;
        c.parts.push_back(capacitor("C" + text(k) + text(k + 1), ck, "結合コンデンサ " + text(k) + "-" + text(k + 1),
                                    top(k), top(k + 1), {Role::Coupling, k}));
        needed[k] -= ck;
        needed[k + 1] -= ck;
    }
    const End ends[2] = {{true, request.sourceOhm, s.facts.qeIn * omega * coil, "in", top(1)},
                         {false, request.loadOhm, s.facts.qeOut * omega * coil, "out", top(n)}};
    for (const End& e : ends) {
        const int k = e.input ? 1 : n;
        if (!(needed[k] > 0))
            return tooLarge();
        auto added = coupleEnd(request, e, omega, needed[k], coil, c, k);
        if (auto* r = std::get_if<Refusal>(&added))
            return *r;
        needed[k] -= std::get<double>(added);
    }
    for (int k = 1; k <= n; ++k) {
        // A divider is the end resonator's capacitor.
        if (request.end == EndCoupling::Divider && (k == 1 || k == n))
            continue;
        if (!(needed[k] > 0))
            return tooLarge();
        c.parts.push_back(capacitor("C" + text(k), needed[k], "共振器" + text(k) + " コンデンサ", top(k), "0",
                                    {Role::Resonator, k}));
    }
    return s;
}

// The target: the prototype's transducer gain at the points of the band
// mapped geometrically, Omega = (f / f0 - f0 / f) f0 / BW.
struct Target {
    double mhz, db, weight;
};

// Chebyshev's target where the exact circuit can follow it. With n0
// transmission zeros at zero and ni at infinity (S21 rising as f^n0 far
// below the band, falling as f^-ni far above it), n0 + ni = 2N, the
// equiripple response has the characteristic function
// K = eps cos((n0 acos x0 + ni acos x1) / 2) in the band, cosh of the same
// with acosh outside it, where x0 and x1 map the band edges f1, f2 to -1
// and 1 and grow without bound towards zero and infinity:
//   x1 = (2 f^2 - f1^2 - f2^2) / (f2^2 - f1^2),
//   x0 = (f1^2 + f2^2 - 2 f1^2 f2^2 / f^2) / (f2^2 - f1^2).
// It has N reflection zeros and N - 1 minima at the ripple level in the
// band; with n0 = ni = N it is the prototype mapped geometrically.
struct Zeros {
    int atZero, atInfinity;
};

double chebyshevLossDb(double f, double f1, double f2, Zeros z, double rippleDb)
{
    const double span = f2 * f2 - f1 * f1;
    const double x1 = (2 * f * f - f1 * f1 - f2 * f2) / span;
    const double x0 = (f1 * f1 + f2 * f2 - 2 * f1 * f1 * f2 * f2 / (f * f)) / span;
    const double eps2 = std::pow(10.0, rippleDb / 10) - 1;
    // Inside the band both lie in [-1, 1], outside it both beyond; at an
    // edge, where both are 1, rounding may put one a hair past it, so the
    // side is taken from f and each held to its side's domain.
    double k;
    if (f >= f1 && f <= f2) {
        auto angle = [](double x) { return std::acos(std::clamp(x, -1.0, 1.0)); };
        k = std::cos((z.atZero * angle(x0) + z.atInfinity * angle(x1)) / 2);
    } else {
        auto angle = [](double x) { return std::acosh(std::max(1.0, std::abs(x))); };
        k = std::cosh((z.atZero * angle(x0) + z.atInfinity * angle(x1)) / 2);
    }
    return -10 * std::log10(1 + eps2 * k * k);
}

// The transmission zeros of a circuit at zero and at infinity, from the
// slopes of S21 two decades below and above f0.
Zeros transmissionZeros(const Circuit& c, double f0)
{
    model::Analysis a(c);
    auto slope = [&](double f) { return std::log(std::abs(a.at(2 * f, false).s21) / std::abs(a.at(f, false).s21)) / std::log(2.0); };
    return {static_cast<int>(std::lround(slope(f0 / 200))), static_cast<int>(std::lround(-slope(f0 * 100)))};
}

std::vector<Target> targets(const Request& request, const Prototype& proto, Zeros zeros)
{
    std::vector<double> omegas;
    const int n = request.order;
    for (int k = 0; k <= 4 * n; ++k)
        omegas.push_back(std::cos(k * kPi / (4 * n)));
    for (double o : {1.25, 1.6, 2.2}) {
        omegas.push_back(o);
        omegas.push_back(-o);
    }
    const double fbw = request.bwMhz / request.f0Mhz;
    auto mapped = [&](double omega) {
        const double h = omega * fbw / 2;
        return request.f0Mhz * (h + std::sqrt(h * h + 1));
    };
    const bool chebyshev = request.response == Response::Chebyshev && zeros.atZero + zeros.atInfinity == 2 * n;
    std::vector<Target> out;
    for (double o : omegas) {
        const double f = mapped(o);
        const bool edge = std::abs(std::abs(o) - 1) < 1e-12;
        if (chebyshev) {
            const double db = chebyshevLossDb(f, mapped(-1), mapped(1), zeros, request.rippleDb);
            out.push_back({f, db, edge ? 4.0 : 1.0});
            continue;
        }
        const double db = transducerGainDb(proto, o);
        const bool centre = std::abs(o) < 1e-12;
        // The edges weigh most, and the centre, where the response peaks
        // and a builder tunes for the best match, more still; the skirts,
        // where the exact circuit leans away from the symmetric target,
        // least.
        const double weight = centre ? 30.0 : edge ? 4.0 : std::abs(o) < 1 ? 1.0 : 0.05;
        out.push_back({f, db, weight});
    }
    return out;
}

// Where a part stands seen from the other end of an N-resonator filter.
Position mirrored(Position at, int n)
{
    switch (at.role) {
    case Role::Resonator: return {Role::Resonator, n + 1 - at.index};
    case Role::Coupling: return {Role::Coupling, n - at.index};
    case Role::InputCoupling: return {Role::OutputCoupling, at.index};
    case Role::OutputCoupling: return {Role::InputCoupling, at.index};
    case Role::SeriesArm:
    case Role::ShuntArm: break;
    }
    return at;
}

// The part that stands where part i stands seen from the other end: the
// same kind at the mirrored place, the same one of several there (a
// divider's upper and lower capacitor).
std::size_t mirrorOf(const Circuit& c, std::size_t i, int n)
{
    const Part& p = c.parts[i];
    auto alike = [&](const Part& q, Position at) { return q.kind == p.kind && q.position == at; };
    int rank = 0;
    for (std::size_t k = 0; k < i; ++k)
        rank += alike(c.parts[k], p.position);
    const Position there = mirrored(p.position, n);
    for (std::size_t k = 0; k < c.parts.size(); ++k)
        if (alike(c.parts[k], there) && rank-- == 0)
            return k;
    throw std::logic_error("a part without its mirror image: " + p.id);
}

// The refinement's unknowns: the logarithm of every capacitor, the logit
// of every tap. Positive parts and taps inside their coils by construction.
// Between equal ends the circuit is built as its own mirror image: a part
// and its mirror share one unknown, so that the two halves stay equal to
// the last bit however the refinement moves them.
struct Unknowns {
    std::vector<std::vector<std::size_t>> parts;  // each unknown's parts

    Unknowns(const Circuit& c, bool mirror, int n)
    {
        std::vector<bool> taken(c.parts.size(), false);
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            if (taken[i] || (c.parts[i].kind != PartKind::Capacitor && c.parts[i].kind != PartKind::TappedCoil))
                continue;
            std::vector<std::size_t> group{i};
            if (const std::size_t j = mirror ? mirrorOf(c, i, n) : i; j != i)
                group.push_back(j);
            for (std::size_t k : group)
                taken[k] = true;
            parts.push_back(std::move(group));
        }
    }

    [[nodiscard]] int size() const { return static_cast<int>(parts.size()); }

    // Each unknown the mean over its parts: decoded again, a circuit near
    // its mirror image becomes it.
    [[nodiscard]] Eigen::VectorXd encode(const Circuit& c) const
    {
        Eigen::VectorXd x(size());
        for (int i = 0; i < size(); ++i) {
            const std::vector<std::size_t>& group = parts[static_cast<std::size_t>(i)];
            double sum = 0;
            for (std::size_t k : group) {
                const Part& p = c.parts[k];
                sum += p.kind == PartKind::TappedCoil ? std::log(p.tap / (1 - p.tap)) : std::log(p.value * 1e12);
            }
            x(i) = sum / static_cast<double>(group.size());
        }
        return x;
    }

    void decode(const Eigen::VectorXd& x, Circuit& c) const
    {
        for (int i = 0; i < size(); ++i)
            for (std::size_t k : parts[static_cast<std::size_t>(i)]) {
                Part& p = c.parts[k];
                if (p.kind == PartKind::TappedCoil)
                    p.tap = 1 / (1 + std::exp(-x(i)));
                else
                    p.value = std::exp(x(i)) * 1e-12;
            }
    }

    // The derivative of a response against unknown i, from its derivatives
    // against the values (or taps) of its parts.
    [[nodiscard]] std::complex<double> chain(const Circuit& c, const std::vector<std::complex<double>>& d, int i) const
    {
        std::complex<double> sum;
        for (std::size_t k : parts[static_cast<std::size_t>(i)]) {
            const Part& p = c.parts[k];
            sum += d[k] * (p.kind == PartKind::TappedCoil ? p.tap * (1 - p.tap) : p.value);
        }
        return sum;
    }
};

// Whether the circuit is built as its own mirror image: between equal
// ends, where the prototype is its own (Butterworth and Chebyshev: the same
// external Q at both ends, the couplings alike from either end; not
// Bessel's or Gaussian's, whose ends differ).
bool selfMirrored(const Request& request, const Facts& facts)
{
    auto alike = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(a); };
    if (request.sourceOhm != request.loadOhm || !alike(facts.qeIn, facts.qeOut))
        return false;
    for (std::size_t i = 0, j = facts.coupling.size() - 1; i < j; ++i, --j)
        if (!alike(facts.coupling[i], facts.coupling[j]))
            return false;
    return true;
}

// S21 in dB per neper of |S21|: d(dB) = kDb Re(dS21 / S21).
const double kDb = 20 / std::numbers::ln10;

// The first stage: least squares against the prototype's shape, with the
// exact Jacobian from the analysis' sensitivities.
struct Fit {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    Circuit* circuit;
    Unknowns unknowns;
    std::vector<Target> goal;
    int* analyses;

    [[nodiscard]] int inputs() const { return unknowns.size(); }
    [[nodiscard]] int values() const { return static_cast<int>(goal.size()); }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const
    {
        unknowns.decode(x, *circuit);
        model::Analysis a(*circuit);
        for (std::size_t j = 0; j < goal.size(); ++j) {
            const double db = lcf::decibels(a.at(goal[j].mhz, false).s21);
            r(static_cast<Eigen::Index>(j)) = goal[j].weight * (db - goal[j].db);
        }
        *analyses += values();
        return 0;
    }

    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& jac) const
    {
        unknowns.decode(x, *circuit);
        model::Analysis a(*circuit);
        for (int j = 0; j < values(); ++j) {
            const auto& s = a.sensitivity(goal[static_cast<std::size_t>(j)].mhz);
            for (int i = 0; i < inputs(); ++i)
                jac(j, i) = goal[static_cast<std::size_t>(j)].weight * kDb
                    * (unknowns.chain(*circuit, s.ds21, i) / s.s21).real();
        }
        *analyses += values();
        return 0;
    }
};

int fitShape(Circuit& c, const Request& request, const Prototype& proto, bool mirror, int evaluations, int& analyses)
{
    Fit fit{&c, Unknowns(c, mirror, request.order), targets(request, proto, transmissionZeros(c, request.f0Mhz)),
            &analyses};
    analyses += 4;
    Eigen::LevenbergMarquardt<Fit> lm(fit);
    lm.parameters.xtol = 1e-12;
    lm.parameters.ftol = 1e-14;
    lm.parameters.maxfev = evaluations;
    Eigen::VectorXd x = fit.unknowns.encode(c);
    lm.minimize(x);
    fit.unknowns.decode(x, c);
    return static_cast<int>(lm.iter);
}

// The second stage for Chebyshev: the ripple itself. The unknowns and the N
// frequencies of the reflection zeros; the equations S11 = 0 at each zero
// (real and imaginary part; one equation for a circuit that is its own
// mirror image, whose unknowns are fewer), S21 at the ripple level at each
// of the N - 1 minima between them and at both band edges: a square
// system, solved by Newton's method. At a minimum S21 is stationary in frequency, so its
// derivative against a part is the partial one where it lies.
class Equiripple {
public:
    // The reflection zeros start where the prototype has them, or at the
    // given places on its frequency scale, Omega = (f / f0 - f0 / f) f0 / BW.
    Equiripple(Circuit& c, const Request& request, bool mirror, int& analyses, const std::vector<double>* from = nullptr)
        : c_(c), unknowns_(c, mirror, request.order), mirror_(mirror), n_(request.order), level_(-request.rippleDb),
          analyses_(analyses), f0_(request.f0Mhz), fbw_(request.bwMhz / request.f0Mhz)
    {
        auto mapped = [&](double omega) {
            const double h = omega * fbw_ / 2;
            return f0_ * (h + std::sqrt(h * h + 1));
        };
        for (int k = n_; k >= 1; --k) {
            const double omega = from ? (*from)[static_cast<std::size_t>(n_ - k)] : std::cos((2 * k - 1) * kPi / (2 * n_));
            zeros_.push_back(mapped(omega));
        }
        edges_ = {mapped(-1), mapped(1)};
    }

    // The reflection zeros on the prototype's frequency scale.
    [[nodiscard]] std::vector<double> zeroOmegas() const
    {
        std::vector<double> out;
        for (double f : zeros_)
            out.push_back((f / f0_ - f0_ / f) / fbw_);
        return out;
    }

    // True when it converged; the circuit is then the equiripple one, else
    // as it was.
    bool solve()
    {
        const Circuit before = c_;
        const int m = unknowns_.size();
        Eigen::VectorXd x(m + n_);
        x << unknowns_.encode(c_), Eigen::Map<Eigen::VectorXd>(zeros_.data(), n_);
        Eigen::VectorXd r;
        Eigen::MatrixXd jac;
        double norm = evaluate(x, r, &jac);
        for (int iteration = 0; iteration < 30 && std::isfinite(norm); ++iteration) {
            if (norm < 1e-11)
                return true;
            const Eigen::VectorXd step = jac.fullPivLu().solve(-r);
            double scale = 1;
            Eigen::VectorXd trial;
            double trialNorm = std::numeric_limits<double>::infinity();
            for (int halving = 0; halving < 12; ++halving, scale /= 2) {
                trial = x + scale * step;
                trialNorm = evaluate(trial, r, nullptr);
                if (trialNorm < norm)
                    break;
            }
            if (!(trialNorm < norm))
                break;
            x = trial;
            norm = evaluate(x, r, &jac);
        }
        if (norm < 1e-9)
            return true;
        c_ = before;
        return false;
    }

private:
    // The residuals (and their Jacobian) at x; returns their norm.
    double evaluate(const Eigen::VectorXd& x, Eigen::VectorXd& r, Eigen::MatrixXd* jac)
    {
        const int m = unknowns_.size();
        unknowns_.decode(x.head(m), c_);
        for (int k = 0; k < n_; ++k)
            zeros_[static_cast<std::size_t>(k)] = x(m + k);
        // The zeros in order, and inside the band: outside it the equations
        // have other solutions, a minimum standing on a band edge.
        for (int k = 1; k < n_; ++k)
            if (!(zeros_[static_cast<std::size_t>(k)] > zeros_[static_cast<std::size_t>(k - 1)]))
                return std::numeric_limits<double>::infinity();
        if (!(zeros_.front() > edges_[0] && zeros_.back() < edges_[1]))
            return std::numeric_limits<double>::infinity();
        const int rows = (mirror_ ? n_ : 2 * n_) + (n_ - 1) + 2;
        r.setZero(rows);
        if (jac)
            jac->setZero(rows, m + n_);
        model::Analysis a(c_);
        int row = 0;
        for (int k = 0; k < n_ && mirror_; ++k, ++row) {
            // A lossless circuit that is its own mirror image has S11 / S21
            // imaginary at every frequency: S11 vanishes where that does.
            const auto& s = a.sensitivity(zeros_[static_cast<std::size_t>(k)]);
            auto ratio = [&](std::complex<double> d11, std::complex<double> d21) {
                return (d11 / s.s21 - s.s11 * d21 / (s.s21 * s.s21)).imag();
            };
            r(row) = (s.s11 / s.s21).imag();
            if (!jac)
                continue;
            for (int i = 0; i < m; ++i)
                (*jac)(row, i) = ratio(unknowns_.chain(c_, s.ds11, i), unknowns_.chain(c_, s.ds21, i));
            (*jac)(row, m + k) = ratio(s.ds11dMhz, s.ds21dMhz);
        }
        for (int k = 0; k < n_ && !mirror_; ++k, row += 2) {
            const auto& s = a.sensitivity(zeros_[static_cast<std::size_t>(k)]);
            r(row) = s.s11.real();
            r(row + 1) = s.s11.imag();
            if (!jac)
                continue;
            for (int i = 0; i < m; ++i) {
                const std::complex<double> d = unknowns_.chain(c_, s.ds11, i);
                (*jac)(row, i) = d.real();
                (*jac)(row + 1, i) = d.imag();
            }
            (*jac)(row, m + k) = s.ds11dMhz.real();
            (*jac)(row + 1, m + k) = s.ds11dMhz.imag();
        }
        analyses_ += n_;
        auto level = [&](double mhz) {
            const auto& s = a.sensitivity(mhz);
            r(row) = (lcf::decibels(s.s21) - level_) / kDb;
            if (jac)
                for (int i = 0; i < m; ++i)
                    (*jac)(row, i) = (unknowns_.chain(c_, s.ds21, i) / s.s21).real();
            ++row;
            ++analyses_;
        };
        for (int k = 1; k < n_; ++k)
            level(minimum(a, zeros_[static_cast<std::size_t>(k - 1)], zeros_[static_cast<std::size_t>(k)]));
        level(edges_[0]);
        level(edges_[1]);
        return r.norm();
    }

    // The minimum of |S21| between two adjacent reflection zeros: where
    // d|S21|^2/df changes sign from falling to rising, by regula falsi
    // (Illinois) inside the stretch; the lowest of a few samples when the
    // stretch holds no such change.
    double minimum(model::Analysis& a, double lo, double hi)
    {
        auto slope = [&](double f) {
            const auto& s = a.sensitivity(f);
            ++analyses_;
            return (std::conj(s.s21) * s.ds21dMhz).real();
        };
        const double gap = hi - lo;
        double fa = lo + 0.02 * gap, fb = hi - 0.02 * gap;
        double ga = slope(fa), gb = slope(fb);
        if (!(ga < 0 && gb > 0)) {
            double best = lo + gap / 2, lowest = std::numeric_limits<double>::infinity();
            for (int i = 1; i < 8; ++i) {
                const double f = lo + gap * i / 8;
                const double v = std::norm(a.at(f, false).s21);
                ++analyses_;
                if (v < lowest) {
                    lowest = v;
                    best = f;
                }
            }
            return best;
        }
        int side = 0;
        for (int i = 0; i < 40 && fb - fa > 1e-12 * hi; ++i) {
            const double f = (fa * gb - fb * ga) / (gb - ga);
            const double g = slope(f);
            if (g == 0)
                return f;
            if (g < 0) {
                fa = f;
                ga = g;
                if (side == -1)
                    gb /= 2;
                side = -1;
            } else {
                fb = f;
                gb = g;
                if (side == 1)
                    ga /= 2;
                side = 1;
            }
            if (std::abs(g) < 1e-14)
                break;
        }
        return (fa * gb - fb * ga) / (gb - ga);
    }

    Circuit& c_;
    Unknowns unknowns_;
    bool mirror_;
    int n_;
    double level_;
    int& analyses_;
    double f0_, fbw_;
    std::vector<double> zeros_;
    std::array<double, 2> edges_{};
};

// The ripple's equations solved by widening the band: at a quarter of the
// asked width (2 % of f0 at most; a quarter of that, and so on, where even
// it is not solved) the circuit lies close to its narrow-band start and
// they are solved from the fitted shape; each wider band then
// starts from the last one's circuit, carried over as its departure from
// the narrow-band formulas (the logarithm of each capacitor, the logit of
// each tap), and from its reflection zeros on the prototype's frequency
// scale; a step that does not converge is taken again shorter, and the
// widening given up when the steps grow too short. True when solved.
bool widenToRipple(Circuit& c, const Request& request, const Prototype& proto, bool mirror, int& analyses)
{
    const double fbw = request.bwMhz / request.f0Mhz;
    Request at = request;
    auto start = [&](double width) -> std::optional<Circuit> {
        at.bwMhz = width < fbw ? width * request.f0Mhz : request.bwMhz;
        auto s = narrowBand(at, proto);
        if (auto* ok = std::get_if<Start>(&s))
            return ok->circuit;
        return std::nullopt;
    };
    std::optional<Circuit> from;
    Circuit solved;
    std::vector<double> zeros;
    double width = std::min(0.02, fbw / 4);
    for (;; width /= 4) {
        if (width < 1e-3 || !(from = start(width)))
            return false;
        solved = *from;
        fitShape(solved, at, proto, mirror, 30, analyses);
        Equiripple first(solved, at, mirror, analyses);
        if (first.solve()) {
            zeros = first.zeroOmegas();
            break;
        }
    }
    const Unknowns unknowns(c, mirror, request.order);
    double step = 1.5;
    while (width < fbw) {
        const double next = std::min(fbw, width * step);
        const std::optional<Circuit> there = start(next);
        if (!there)
            return false;
        Circuit trial = *there;
        unknowns.decode(unknowns.encode(*there) + unknowns.encode(solved) - unknowns.encode(*from), trial);
        Equiripple e(trial, at, mirror, analyses, &zeros);
        if (e.solve()) {
            width = next;
            from = there;
            solved = trial;
            zeros = e.zeroOmegas();
            step = std::min(1.5, step * step);
        } else if ((step = std::sqrt(step)) < 1.01) {
            return false;
        }
    }
    c = solved;
    return true;
}

// The Chebyshev refinement: a short fit of the shape is start enough for
// the ripple's own equations over most bands; where they do not converge
// from there (wide bands, a low ripple: the exact circuit far from the
// narrow-band one), they are reached by widening the band from a narrow
// one; failing that, the fit is taken to its end and they are tried once
// more. True when solved.
bool refineRipple(Circuit& c, const Request& request, const Prototype& proto, bool mirror, Facts& facts,
                  int& analyses)
{
    facts.iterations = fitShape(c, request, proto, mirror, 30, analyses);
    if (Equiripple(c, request, mirror, analyses).solve())
        return true;
    if (widenToRipple(c, request, proto, mirror, analyses))
        return true;
    facts.iterations += fitShape(c, request, proto, mirror, 400, analyses);
    return Equiripple(c, request, mirror, analyses).solve();
}

// Refines the narrow-band circuit on the exact response; returns the
// iterations, and counts the points analysed.
// Between equal ends a Butterworth or Chebyshev circuit is made its own
// mirror image, and stays one whatever the refinement reaches.
// Sets the facts' iterations and, for Chebyshev, the ripple reached.
void refine(Circuit& c, const Request& request, const Prototype& proto, Facts& facts, int& analyses)
{
    const bool mirror = selfMirrored(request, facts);
    if (request.response != Response::Chebyshev) {
        facts.iterations = fitShape(c, request, proto, mirror, 400, analyses);
        return;
    }
    facts.rippleDb = request.rippleDb;
    if (refineRipple(c, request, proto, mirror, facts, analyses))
        return;
    const double span = 3 * request.bwMhz;
    if (const auto band = model::measureBand(c, -request.rippleDb, std::max(request.f0Mhz - span, request.f0Mhz / 2),
                                             request.f0Mhz + span, 1201))
        facts.rippleDb = band->rippleDb;
}

bool workable(const Request& request, const Prototype& proto, double uh)
{
    Request s = request;
    s.coilUh = uh;
    return std::holds_alternative<Start>(narrowBand(s, proto));
}

}  // namespace

Result narrowBandDesign(const Request& request)
{
    if (auto bad = checkInputs(request))
        return *bad;
    auto start = narrowBand(request, prototype(request.response, request.order, request.rippleDb));
    if (auto* r = std::get_if<Refusal>(&start))
        return *r;
    Start& s = std::get<Start>(start);
    return Design{std::move(s.circuit), std::move(s.facts)};
}

std::optional<CoilRange> workableCoils(const Request& request)
{
    if (checkInputs(request))
        return std::nullopt;
    const Prototype proto = prototype(request.response, request.order, request.rippleDb);
    // Scan 0.01 - 100 uH on a logarithmic grid for the workable stretch,
    // then bisect each end (on the logarithm of the coil).
    constexpr int steps = 160;
    auto at = [](int i) { return 0.01 * std::pow(1e4, double(i) / steps); };
    int first = -1, last = -1;
    for (int i = 0; i <= steps; ++i)
        if (workable(request, proto, at(i))) {
            if (first < 0)
                first = i;
            last = i;
        } else if (first >= 0) {
            break;
        }
    if (first < 0)
        return std::nullopt;
    auto edge = [&](double inside, double outside) {
        for (int i = 0; i < 60; ++i) {
            const double m = std::sqrt(inside * outside);
            (workable(request, proto, m) ? inside : outside) = m;
        }
        return inside;
    };
    CoilRange r{at(first), at(last)};
    if (first > 0)
        r.fromUh = edge(at(first), at(first - 1)) * 1.0001;
    if (last < steps)
        r.toUh = edge(at(last), at(last + 1)) / 1.0001;
    return r;
}

Result design(const Request& request)
{
    if (auto bad = checkInputs(request))
        return *bad;
    const Prototype proto = prototype(request.response, request.order, request.rippleDb);
    auto start = narrowBand(request, proto);
    if (auto* r = std::get_if<Refusal>(&start)) {
        Refusal refusal = *r;
        refusal.workable = workableCoils(request);
        // Named by the side of the range the coil lies on.
        if (refusal.workable && request.coilUh < refusal.workable->fromUh && refusal.token == "coil-too-large")
            refusal = {tooSmall().token, tooSmall().reason, refusal.workable};
        else if (refusal.workable && request.coilUh > refusal.workable->toUh && refusal.token == "coil-too-small")
            refusal = {tooLarge().token, tooLarge().reason, refusal.workable};
        if (refusal.workable)
            refusal.reason += "。使えるコイルは " + number(refusal.workable->fromUh) + "〜"
                + number(refusal.workable->toUh) + " μH です";
        else
            refusal.reason += "。0.01〜100 μH のどのコイルでも作れません";
        return refusal;
    }
    Start& s = std::get<Start>(start);
    int analyses = 0;
    refine(s.circuit, request, proto, s.facts, analyses);
    s.facts.analysedPoints = analyses;
    // The narrow-band formulas and the refinement hold their promise up to
    // a band 10 % of f0 wide; beyond it the circuit is made, and says so.
    if (const double width = request.bwMhz / request.f0Mhz; width > 0.1) {
        const std::string percent = aboveTen(100 * width);
        s.facts.beyondPromise = "帯域幅が中心周波数の " + percent + " % です。設計の保証は 10 % までで、帯域の幅と中心はずれることがあります";
        s.facts.beyondPromiseEnglish = "band " + percent + " % of f0: beyond the designer's promise (up to 10 %)";
    }
    if (std::isfinite(request.coilQ)) {
        model::Analysis lossy(s.circuit, Losses{request.coilQ, std::numeric_limits<double>::infinity()});
        s.facts.lossDb = -lcf::decibels(lossy.at(request.f0Mhz, false).s21);
    }
    return Design{std::move(s.circuit), std::move(s.facts)};
}

std::vector<Reason> cautions(const Facts& facts)
{
    if (facts.beyondPromise.empty())
        return {};
    return {Reason{"", facts.beyondPromiseEnglish, facts.beyondPromise}};
}

DefaultCoil defaultCoil(double f0Mhz, double sourceOhm, double loadOhm)
{
    const double omega = 2 * kPi * f0Mhz * 1e6;
    const double uh = std::sqrt(sourceOhm * loadOhm) / omega * 1e6;
    return {uh, "コイルのリアクタンスを両端の抵抗の相乗平均にとります (ω0·L = √(Rs·Rl))"};
}

}  // namespace lcf::coupled
