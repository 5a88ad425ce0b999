/*
 * Designs a capacitively coupled resonator band-pass filter from a low-pass prototype. narrowBand
 * turns the prototype's g values into coupling coefficients and external Qs, builds n equal coils
 * each tuned by a shunt capacitor, joins neighbours with series capacitors and matches each end by
 * a series capacitor, a coil tap or a capacitive divider. design then refines the capacitors and
 * taps by Levenberg–Marquardt against the prototype's gain at mapped frequencies and, for a finite
 * coil Q, reports the loss at f0. When no start can be built, workableCoils scans and bisects for
 * the coils that do build one, and the refusal names them.
 */
#include "designers/coupled/coupled.h"

#include "model/analysis.h"

#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include <charconv>
#include <cmath>
#include <numbers>

namespace lcf::coupled {
namespace {

using model::Circuit;
using model::Part;
using model::PartKind;
using model::Position;
using model::Role;

constexpr double kPi = std::numbers::pi;

// Three significant digits in the shorter of fixed and exponent form: 0.01234 gives 0.0123, 12345
// gives 1.23e+04.
std::string number(double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 3).ptr;
    return std::string(buf, end);
}

std::string text(int k) { return std::to_string(k); }

Refusal tooSmall()
{
    return {"coil-too-small", "コイルが小さすぎて端の結合が取れません", std::nullopt};
}

Refusal tooLarge()
{
    return {"coil-too-large", "コイルが大きすぎて共振器のコンデンサが負になります", std::nullopt};
}

// Written as !(x > 0) so that NaN fails too; bw below a finite f0 makes bw finite as well.
// Gaussian allows orders 2 to 6, the others 2 to 8, and the ripple is checked only for Chebyshev.
// An infinite coil Q passes, and design then skips the loss figure.
std::optional<Refusal> checkInputs(const Spec& s)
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

// rEnd is Qe·ω0·L, the parallel resistance that gives the end resonator its external Q.
struct End {
    bool input;
    double r;     // the termination, ohm
    double rEnd;  // what the end resonator must see, ohm
    std::string port, node;
};

// The coupling of one end; returns the capacitance it adds across the
// resonator (to be taken from the resonator's own), or a refusal.
std::variant<Refusal, double> coupleEnd(const Spec& spec, const End& e, double omega, double needed, double coil,
                                        Circuit& c, int resonator)
{
    const Position at{e.input ? Role::InputCoupling : Role::OutputCoupling, 1};
    const std::string side = e.input ? "入力" : "出力";
    switch (spec.end) {
    case EndCoupling::SeriesCapacitor: {
        // R in series with Cs looks, in parallel, like R (1 + Q^2) with
        // Q = 1 / (omega Cs R): Q^2 = R_end / R - 1.
        if (!(e.rEnd > e.r))
            return tooSmall();
        // Example: R = 50 Ω and R_end = 800 Ω give Q² = 15, Q ≈ 3.87; the returned parallel
        // equivalent is Cs·15/16. R_end at or below R has no real Q, hence the refusal.
        const double q = std::sqrt(e.rEnd / e.r - 1);
        const double cs = 1 / (omega * e.r * q);
        c.parts.push_back(capacitor(e.input ? "CIN" : "COUT", cs, side + "結合コンデンサ", e.port, e.node, at));
        return cs * q * q / (1 + q * q);
    }
    case EndCoupling::Tap: {
        // The termination at the tap p looks like R / p^2 at the top.
        if (!(e.rEnd > e.r))
            return tooSmall();
        // Coils were pushed first, L1 to Ln, so resonator k's coil sits at index k − 1. Example: R
        // = 50 Ω and R_end = 800 Ω put the tap at √(50/800) = 0.25. The tap adds no capacitance.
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
        // Cb² below zero, or NaN, is refused as a coil too small; Xa at or below zero as one too
        // large.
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
        // Returns all that the resonator still needed: the divider is its capacitor, so needed
        // drops to zero and the loop below adds none there.
        return needed;
    }
    }
    return 0.0;
}

struct Start {
    Circuit circuit;
    Facts facts;
};

std::variant<Refusal, Start> narrowBand(const Spec& spec, const Prototype& proto)
{
    const int n = spec.order;
    // Example: f0 = 10 MHz and L = 1 µH give ω0 ≈ 6.283e7 rad/s and c0 = 1/(ω0²L) ≈ 253 pF, the
    // capacitance that alone tunes each coil.
    const double omega = 2 * kPi * spec.f0Mhz * 1e6;
    const double coil = spec.coilUh * 1e-6;
    const double fbw = spec.bwMhz / spec.f0Mhz;
    const double c0 = 1 / (omega * omega * coil);
    const std::vector<double>& g = proto.g;

    Start s;
    s.facts.g = g;
    // g runs from g0 to g(n+1), so the prototype must hold n + 2 values. A second-order
    // Butterworth (g1 = g2 ≈ 1.414) at 10 % bandwidth gives k12 ≈ 0.0707 and Qe ≈ 14.1.
    for (int i = 1; i < n; ++i)
        s.facts.coupling.push_back(fbw / std::sqrt(g[i] * g[i + 1]));
    s.facts.qeIn = g[0] * g[1] / fbw;
    s.facts.qeOut = g[n] * g[n + 1] / fbw;

    Circuit& c = s.circuit;
    c.id = "coupled";
    c.name = "容量結合" + text(n) + "共振器";
    c.sourceResistance = spec.sourceOhm;
    c.loadResistance = spec.loadOhm;
    auto top = [](int k) { return "r" + text(k); };
    for (int k = 1; k <= n; ++k)
        c.parts.push_back({"L" + text(k), PartKind::Coil, coil, 0, "uH", "共振器" + text(k) + " コイル", top(k), "0", {},
                           {Role::Resonator, k}});
    // What each top still needs to tune to f0 once its coupling capacitors
    // (whose inverters take C from both nodes) are counted.
    std::vector<double> needed(static_cast<std::size_t>(n) + 1, c0);
    for (int k = 1; k < n; ++k) {
        // Each coupling capacitor is k·c0, ≈ 17.9 pF in the example, and is taken from the tuning
        // capacitance of both nodes it joins.
        const double ck = s.facts.coupling[k - 1] * c0;
        c.parts.push_back(capacitor("C" + text(k) + text(k + 1), ck, "結合コンデンサ " + text(k) + "-" + text(k + 1),
                                    top(k), top(k + 1), {Role::Coupling, k}));
        needed[k] -= ck;
        needed[k + 1] -= ck;
    }
    // Qe·ω0·L is ≈ 888 Ω in the example. The order is at least 2, so the two ends are different
    // resonators, and they are coupled only after the inner couplings have taken their share.
    const End ends[2] = {{true, spec.sourceOhm, s.facts.qeIn * omega * coil, "in", top(1)},
                         {false, spec.loadOhm, s.facts.qeOut * omega * coil, "out", top(n)}};
    for (const End& e : ends) {
        const int k = e.input ? 1 : n;
        if (!(needed[k] > 0))
            return tooLarge();
        auto added = coupleEnd(spec, e, omega, needed[k], coil, c, k);
        if (auto* r = std::get_if<Refusal>(&added))
            return *r;
        needed[k] -= std::get<double>(added);
    }
    for (int k = 1; k <= n; ++k) {
        // A divider is the end resonator's capacitor.
        if (spec.end == EndCoupling::Divider && (k == 1 || k == n))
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

// The passband gets 4n + 1 points, Ω = cos(kπ/4n) from 1 down to −1, densest near the edges; the
// stopband gets ±1.25, ±1.6 and ±2.2.
std::vector<Target> targets(const Spec& spec, const Prototype& proto)
{
    std::vector<double> omegas;
    const int n = spec.order;
    for (int k = 0; k <= 4 * n; ++k)
        omegas.push_back(std::cos(k * kPi / (4 * n)));
    for (double o : {1.25, 1.6, 2.2}) {
        omegas.push_back(o);
        omegas.push_back(-o);
    }
    const double fbw = spec.bwMhz / spec.f0Mhz;
    std::vector<Target> out;
    for (double o : omegas) {
        const double h = o * fbw / 2;
        // Inverts the mapping: with fbw = 0.1, Ω = 1 gives h = 0.05 and f ≈ 1.0512 f0, Ω = −1
        // gives ≈ 0.9512 f0, whose product is f0².
        const double f = spec.f0Mhz * (h + std::sqrt(h * h + 1));
        const double db = transducerGainDb(proto, o);
        // The edges weigh most; the skirts, where the exact circuit leans
        // away from the symmetric target, least.
        const double weight = std::abs(std::abs(o) - 1) < 1e-12 ? 4.0 : std::abs(o) < 1 ? 1.0 : 0.05;
        out.push_back({f, db, weight});
    }
    return out;
}

// The refinement's unknowns: the logarithm of every capacitor, the logit
// of every tap. Positive parts and taps inside their coils by construction.
struct Fit {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    Circuit* circuit;
    std::vector<std::size_t> parts;
    std::vector<Target> goal;

    [[nodiscard]] int inputs() const { return static_cast<int>(parts.size()); }
    [[nodiscard]] int values() const { return static_cast<int>(goal.size()); }

    Eigen::VectorXd encode() const
    {
        Eigen::VectorXd x(inputs());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Part& p = circuit->parts[parts[i]];
            x(static_cast<Eigen::Index>(i)) =
                p.kind == PartKind::TappedCoil ? std::log(p.tap / (1 - p.tap)) : std::log(p.value * 1e12);
        }
        return x;
    }

    void decode(const Eigen::VectorXd& x) const
    {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Part& p = circuit->parts[parts[i]];
            const double v = x(static_cast<Eigen::Index>(i));
            if (p.kind == PartKind::TappedCoil)
                p.tap = 1 / (1 + std::exp(-v));
            else
                p.value = std::exp(v) * 1e-12;
        }
    }

    // Writes x into the circuit through the pointer before analysing it, so after any call the
    // circuit holds the last x evaluated. Each residual is the weighted error in dB at one target;
    // returning 0 tells Eigen the evaluation succeeded.
    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const
    {
        decode(x);
        model::Analysis a(*circuit);
        for (std::size_t j = 0; j < goal.size(); ++j) {
            const double db = lcf::decibels(a.at(goal[j].mhz, false).s21);
            r(static_cast<Eigen::Index>(j)) = goal[j].weight * (db - goal[j].db);
        }
        return 0;
    }
};

int refine(Circuit& c, const Spec& spec, const Prototype& proto)
{
    // Only capacitors and tapped coils are tuned; plain coils keep the chosen value. With at most
    // 2n + 1 unknowns against 4n + 7 targets, the fit always has more residuals than unknowns.
    Fit fit{&c, {}, targets(spec, proto)};
    for (std::size_t i = 0; i < c.parts.size(); ++i)
        if (c.parts[i].kind == PartKind::Capacitor || c.parts[i].kind == PartKind::TappedCoil)
            fit.parts.push_back(i);
    Eigen::NumericalDiff<Fit, Eigen::Central> numeric(fit);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Fit, Eigen::Central>> lm(numeric);
    lm.parameters.xtol = 1e-12;
    lm.parameters.ftol = 1e-14;
    lm.parameters.maxfev = 4000;
    Eigen::VectorXd x = fit.encode();
    lm.minimize(x);
    // The last evaluation may have been a perturbed point of the numeric Jacobian, so the solution
    // is written back explicitly.
    fit.decode(x);
    return static_cast<int>(lm.iter);
}

// Works on a copy, so spec is untouched; workable means narrowBand builds a circuit, before any
// refinement.
bool workable(const Spec& spec, const Prototype& proto, double uh)
{
    Spec s = spec;
    s.coilUh = uh;
    return std::holds_alternative<Start>(narrowBand(s, proto));
}

}  // namespace

Result narrowBandDesign(const Spec& spec)
{
    if (auto bad = checkInputs(spec))
        return *bad;
    auto start = narrowBand(spec, prototype(spec.response, spec.order, spec.rippleDb));
    if (auto* r = std::get_if<Refusal>(&start))
        return *r;
    Start& s = std::get<Start>(start);
    return Design{std::move(s.circuit), std::move(s.facts)};
}

std::optional<CoilRange> workableCoils(const Spec& spec)
{
    if (checkInputs(spec))
        return std::nullopt;
    const Prototype proto = prototype(spec.response, spec.order, spec.rippleDb);
    // Scan 0.01 - 100 uH on a logarithmic grid for the workable stretch,
    // then bisect each end (on the logarithm of the coil).
    constexpr int steps = 160;
    auto at = [](int i) { return 0.01 * std::pow(1e4, double(i) / steps); };
    int first = -1, last = -1;
    // Only the first unbroken run of workable coils is kept; the scan stops at the first failure
    // after it.
    for (int i = 0; i <= steps; ++i)
        if (workable(spec, proto, at(i))) {
            if (first < 0)
                first = i;
            last = i;
        } else if (first >= 0) {
            break;
        }
    if (first < 0)
        return std::nullopt;
    // Sixty geometric halvings of a step of ratio 1.059 leave far less than any shown digit;
    // inside stays workable throughout.
    auto edge = [&](double inside, double outside) {
        for (int i = 0; i < 60; ++i) {
            const double m = std::sqrt(inside * outside);
            (workable(spec, proto, m) ? inside : outside) = m;
        }
        return inside;
    };
    CoilRange r{at(first), at(last)};
    // Each end found by bisection is nudged 0.01 % inward so the reported bounds themselves
    // design; an end on the grid's limit stays as scanned.
    if (first > 0)
        r.fromUh = edge(at(first), at(first - 1)) * 1.0001;
    if (last < steps)
        r.toUh = edge(at(last), at(last + 1)) / 1.0001;
    return r;
}

Result design(const Spec& spec)
{
    if (auto bad = checkInputs(spec))
        return *bad;
    const Prototype proto = prototype(spec.response, spec.order, spec.rippleDb);
    auto start = narrowBand(spec, proto);
    if (auto* r = std::get_if<Refusal>(&start)) {
        Refusal refusal = *r;
        refusal.workable = workableCoils(spec);
        // Named by the side of the range the coil lies on.
        if (refusal.workable && spec.coilUh < refusal.workable->fromUh && refusal.token == "coil-too-large")
            refusal = {tooSmall().token, tooSmall().reason, refusal.workable};
        else if (refusal.workable && spec.coilUh > refusal.workable->toUh && refusal.token == "coil-too-small")
            refusal = {tooLarge().token, tooLarge().reason, refusal.workable};
        if (refusal.workable)
            refusal.reason += "。使えるコイルは " + number(refusal.workable->fromUh) + "〜"
                + number(refusal.workable->toUh) + " μH です";
        else
            refusal.reason += "。0.01〜100 μH のどのコイルでも作れません";
        return refusal;
    }
    Start& s = std::get<Start>(start);
    s.facts.iterations = refine(s.circuit, spec, proto);
    // Only the coil's Q counts; capacitors stay lossless. lossDb is positive, the dB lost at f0
    // after refinement.
    if (std::isfinite(spec.coilQ)) {
        model::Analysis lossy(s.circuit, Losses{spec.coilQ, std::numeric_limits<double>::infinity()});
        s.facts.lossDb = -lcf::decibels(lossy.at(spec.f0Mhz, false).s21);
    }
    return Design{std::move(s.circuit), std::move(s.facts)};
}

DefaultCoil defaultCoil(double f0Mhz, double sourceOhm, double loadOhm)
{
    const double omega = 2 * kPi * f0Mhz * 1e6;
    // Example: 50 Ω at both ends and f0 = 10 MHz give 50/6.283e7 H ≈ 0.796 µH.
    const double uh = std::sqrt(sourceOhm * loadOhm) / omega * 1e6;
    return {uh, "コイルのリアクタンスを両端の抵抗の相乗平均にとります (ω0·L = √(Rs·Rl))"};
}

}  // namespace lcf::coupled
