/*
 * Designs low-pass, high-pass, band-pass and band-stop ladder filters from a normalised prototype.
 * `design` checks the frequencies and terminations, gets the prototype's arms, and scales each
 * element into a coil, a capacitor or an LC pair. It then has `Builder` lay the parts node by node
 * from "in", renaming the last node "out". When the chosen first arm is refused for an even order
 * or a Chebyshev load, and the user did not fix it, `design` retries with the other first arm. The
 * circuit's promise and the design facts (load, mismatch loss, elliptic stop edges) are filled
 * after the parts are placed.
 */
#include "designers/ladder/ladder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace lcf::ladder {
namespace {

using model::BandShape;
using model::Circuit;
using model::Part;
using model::PartKind;
using model::Position;
using model::Role;

// Four significant digits in general format, so a needed load of 99.2 ohm reads "99.2" and 50
// reads "50".
std::string number(double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4).ptr;
    return std::string(buf, end);
}

// One prototype element after the frequency transformation: a coil or a
// capacitor, or the two of them in series or in parallel.
struct Piece {
    PartKind kind;
    double value;  // H or F
};
struct Element {
    std::vector<Piece> pieces;
    bool inSeries = false;
};

// Holds the constants of every transformation; only those of the kind are used: `omegaC` for low-
// and high-pass, `omega0` and `band` for the band kinds.
struct Scale {
    Kind kind;
    double r0;      // ohm
    double omegaC;  // low- and high-pass edge, rad/s
    double omega0;  // band centre, rad/s
    double band;    // bandwidth, rad/s
};

// v is the prototype value g, an inductance when coil is set, else a capacitance. Results are in H
// and F. Low-pass with g = 1, R0 = 50 ohm, fc = 1 MHz gives L = 50 / 6.283e6 = 7.96 uH or C = 1 /
// (50 * 6.283e6) = 3.18 nF. High-pass swaps the kinds: a prototype coil becomes a capacitor of 1 /
// (g R0 omegaC).
Element transform(const Scale& s, bool coil, double v)
{
    const double w02 = s.omega0 * s.omega0;
    switch (s.kind) {
    case Kind::LowPass:
        return coil ? Element{{{PartKind::Coil, v * s.r0 / s.omegaC}}} : Element{{{PartKind::Capacitor, v / (s.r0 * s.omegaC)}}};
    case Kind::HighPass:
        return coil ? Element{{{PartKind::Capacitor, 1 / (v * s.r0 * s.omegaC)}}} : Element{{{PartKind::Coil, s.r0 / (v * s.omegaC)}}};
    case Kind::BandPass:
        // s -> (s^2 + w0^2) / (B s): a coil becomes a series resonator, a capacitor a parallel one.
        return coil ? Element{{{PartKind::Coil, v * s.r0 / s.band}, {PartKind::Capacitor, s.band / (w02 * v * s.r0)}}, true}
                    : Element{{{PartKind::Coil, s.r0 * s.band / (w02 * v)}, {PartKind::Capacitor, v / (s.r0 * s.band)}}, false};
    case Kind::BandStop:
        // s -> B s / (s^2 + w0^2): a coil becomes a parallel resonator, a capacitor a series one.
        return coil ? Element{{{PartKind::Coil, v * s.r0 * s.band / w02}, {PartKind::Capacitor, 1 / (v * s.r0 * s.band)}}, false}
                    : Element{{{PartKind::Coil, s.r0 / (v * s.band)}, {PartKind::Capacitor, v * s.band / (s.r0 * w02)}}, true};
    }
    // Reached only for a Kind outside the four cases; the element is then empty.
    return {};
}

// Places the arms of the prototype as parts: series arms along the line
// from "in" to "out", shunt arms from it to ground.
class Builder {
public:
    explicit Builder(Circuit& c) : c_(c) {}

    // Series and shunt arms are numbered separately. A series arm runs from the current node to a
    // fresh "nK" and moves the line on to it; a shunt arm runs to ground "0" and leaves the line
    // where it is. The coil element is pushed before the capacitor, which the series-resonator
    // branch relies on when it takes `elements[0]` and `elements[1]`.
    void arm(const Scale& scale, const Arm& arm)
    {
        const int index = arm.series ? ++series_ : ++shunt_;
        const Position at{arm.series ? Role::SeriesArm : Role::ShuntArm, index};
        const std::string a = node_;
        const std::string b = arm.series ? "n" + std::to_string(++nodes_) : "0";
        std::vector<Element> elements;
        if (arm.form != ArmForm::Capacitor)
            elements.push_back(transform(scale, true, arm.l));
        if (arm.form != ArmForm::Coil)
            elements.push_back(transform(scale, false, arm.c));
        // Marks where this arm's parts begin, so `name` labels only them.
        const std::size_t first = c_.parts.size();
        // A series resonator puts its coil and capacitor in series through an inner node. Any
        // other form places each element across a and b, so two elements sit in parallel.
        if (arm.form == ArmForm::SeriesResonator) {
            const std::string m = inner();
            place(elements[0], a, m, at);
            place(elements[1], m, b, at);
        } else {
            for (const Element& e : elements)
                place(e, a, b, at);
        }
        name(first, (arm.series ? "直列アーム" : "並列アーム") + std::to_string(index));
        if (arm.series)
            node_ = b;
    }

    // The last node of the line is the output; a ladder without a series
    // arm (one shunt arm) has its load across "in".
    void finish()
    {
        // No series arm was placed, so the line never left "in" and there is no node to rename.
        if (node_ == "in") {
            c_.loadAtInput = true;
            return;
        }
        // Renaming happens after all arms are placed, so an arm never needs to know whether it is
        // the last.
        for (Part& p : c_.parts) {
            if (p.a == node_)
                p.a = "out";
            if (p.b == node_)
                p.b = "out";
        }
    }

    [[nodiscard]] const std::string& node() const { return node_; }

private:
    // Inner nodes "m1", "m2", ... are counted over the whole circuit, so they never repeat between
    // arms.
    std::string inner() { return "m" + std::to_string(++inner_); }

    // A band transformation turns one element into a pair. An `inSeries` pair is chained through a
    // new inner node; any other pair goes across a and b in parallel.
    void place(const Element& e, const std::string& a, const std::string& b, Position at)
    {
        if (e.pieces.size() == 1) {
            add(e.pieces[0], a, b, at);
        } else if (e.inSeries) {
            const std::string m = inner();
            add(e.pieces[0], a, m, at);
            add(e.pieces[1], m, b, at);
        } else {
            add(e.pieces[0], a, b, at);
            add(e.pieces[1], a, b, at);
        }
    }

    void add(const Piece& piece, const std::string& a, const std::string& b, Position at)
    {
        const bool coil = piece.kind == PartKind::Coil;
        Part p;
        // Coil and capacitor ids count over the whole circuit (L1, L2, C1, ...), not per arm.
        p.id = (coil ? "L" : "C") + std::to_string(coil ? ++coils_ : ++capacitors_);
        p.kind = piece.kind;
        p.value = piece.value;
        p.unit = coil ? "uH" : "pF";
        p.a = a;
        p.b = b;
        p.position = at;
        c_.parts.push_back(std::move(p));
    }

    // "直列アーム2 コイル", numbered within the arm when it holds more than one.
    void name(std::size_t first, const std::string& arm)
    {
        // The first pass counts each kind in the arm, so a number is appended only where a kind
        // appears twice. A band-pass series-resonator arm holds two coils and two capacitors,
        // giving "直列アーム1 コイル1" and "コイル2", while a shunt arm with one of each gives "並列アーム1 コイル".
        int coils = 0, capacitors = 0;
        for (std::size_t i = first; i < c_.parts.size(); ++i)
            ++(c_.parts[i].kind == PartKind::Coil ? coils : capacitors);
        int coil = 0, capacitor = 0;
        for (std::size_t i = first; i < c_.parts.size(); ++i) {
            Part& p = c_.parts[i];
            const bool isCoil = p.kind == PartKind::Coil;
            const int count = isCoil ? coils : capacitors;
            const int k = isCoil ? ++coil : ++capacitor;
            p.words = arm + " " + (isCoil ? "コイル" : "コンデンサ") + (count > 1 ? std::to_string(k) : "");
        }
    }

    Circuit& c_;
    std::string node_ = "in";
    int series_ = 0, shunt_ = 0, nodes_ = 0, inner_ = 0, coils_ = 0, capacitors_ = 0;
};

const char* kindId(Kind k)
{
    switch (k) {
    case Kind::LowPass: return "lowpass";
    case Kind::HighPass: return "highpass";
    case Kind::BandPass: return "bandpass";
    case Kind::BandStop: return "bandstop";
    }
    return "";
}

// Band-pass breaks out of the switch to the return below it.
BandShape shapeOf(Kind k)
{
    switch (k) {
    case Kind::LowPass: return BandShape::LowPass;
    case Kind::HighPass: return BandShape::HighPass;
    case Kind::BandPass: break;
    case Kind::BandStop: return BandShape::BandStop;
    }
    return BandShape::BandPass;
}

std::string circuitName(const Request& s)
{
    // Both arrays are indexed by the enums' integer values, so their order must follow the
    // declaration order of Response and Kind. Order 5, Butterworth, low-pass gives
    // "5次バターワース低域通過ラダー".
    const char* response[] = {"バターワース", "チェビチェフ", "ベッセル", "連立チェビチェフ"};
    const char* kind[] = {"低域通過", "高域通過", "帯域通過", "帯域阻止"};
    return std::to_string(s.order) + "次" + response[int(s.response)] + kind[int(s.kind)] + "ラダー";
}

std::optional<Refusal> checkFrequencies(const Request& s)
{
    const bool band = s.kind == Kind::BandPass || s.kind == Kind::BandStop;
    // Written as !(x > 0) tests, so NaN fails too; only the frequencies of the chosen kind are
    // checked.
    const bool ok = band ? (s.f1Mhz > 0 && s.f2Mhz > s.f1Mhz && std::isfinite(s.f2Mhz))
                         : (s.fcMhz > 0 && std::isfinite(s.fcMhz));
    if (!ok)
        return Refusal{"bad-frequency", band ? "帯域の端の周波数は 0 < f1 < f2 にしてください" : "遮断周波数は正の値にしてください",
                       std::nullopt};
    // An absent load is not checked; `designAsChosen` then takes the load from the prototype.
    if (!(s.sourceOhm > 0 && std::isfinite(s.sourceOhm)) || (s.loadOhm && !(*s.loadOhm > 0 && std::isfinite(*s.loadOhm))))
        return Refusal{"bad-load", "信号源と負荷の抵抗は正の値にしてください", std::nullopt};
    return std::nullopt;
}

}  // namespace

Edges edgesOf(double f0Mhz, double bwMhz)
{
    // The edges are geometrically symmetric: f1 f2 = f0^2 and f2 - f1 = bw, so f1 is the positive
    // root of f1^2 + bw f1 - f0^2 = 0. For f0 = 10 and bw = 0.5: f1 = 10.003125 - 0.25 = 9.753125
    // and f2 = 10.253125.
    const double f1 = std::sqrt(f0Mhz * f0Mhz + bwMhz * bwMhz / 4) - bwMhz / 2;
    return {f1, f1 + bwMhz};
}

FrequencyGrid sweepOf(const Request& request, int points)
{
    switch (request.kind) {
    case Kind::LowPass:
        return {request.fcMhz / 1000, 3 * request.fcMhz, points};
    case Kind::HighPass:
        return {request.fcMhz / 3, 3 * request.fcMhz, points};
    case Kind::BandPass:
    case Kind::BandStop:
        break;
    }
    const double f0 = std::sqrt(request.f1Mhz * request.f2Mhz);
    const double bw = request.f2Mhz - request.f1Mhz;
    // The start is floored at f0/100 so a wide band keeps it positive. For f1 = 9 and f2 = 11: f0
    // = 9.95, bw = 2, and the sweep runs from 3.95 to 15.95 MHz.
    return {std::max(f0 - 3 * bw, f0 / 100), f0 + 3 * bw, points};
}

namespace {

Result designAsChosen(const Request& request);

}  // namespace

Result design(const Request& request)
{
    Result r = designAsChosen(request);
    const auto* refusal = std::get_if<Refusal>(&r);
    const bool otherArm = refusal
        && (refusal->token == "even-order-side" || refusal->token == "chebyshev-load");
    // If the retry fails as well, the first refusal is returned, so the message speaks of the arm
    // the user chose.
    if (request.firstChosen || !otherArm)
        return r;
    Request other = request;
    other.seriesFirst = !request.seriesFirst;
    Result second = designAsChosen(other);
    return std::holds_alternative<Design>(second) ? second : r;
}

namespace {

Result designAsChosen(const Request& request)
{
    if (auto refusal = checkFrequencies(request))
        return *refusal;
    const bool evenChebyshev = request.response == Response::Chebyshev && request.order % 2 == 0;
    PrototypeRequest ps{request.response, request.order, request.rippleDb, request.stopDb, request.seriesFirst,
                     request.loadOhm ? *request.loadOhm / request.sourceOhm : (evenChebyshev ? 0.0 : 1.0)};
    if (const PrototypeProblem problem = checkPrototype(ps); !problem.token.empty()) {
        if (problem.token == "chebyshev-load") {
            // The ratio is scaled by the source resistance into ohms: a ratio of 1.984 on 50 ohm
            // gives "99.2 Ω".
            const double needed = problem.neededLoadRatio * request.sourceOhm;
            return Refusal{problem.token,
                           "偶数次のチェビチェフは" + std::string(request.seriesFirst ? "直列" : "並列")
                               + "素子から始めると負荷抵抗 " + number(needed) + " Ω が必要です（" + number(needed)
                               + " Ω より" + (request.seriesFirst ? "大きい" : "小さい") + "負荷なら不整合の損失を負って設計できます）",
                           needed};
        }
        return Refusal{problem.token, problem.reason, std::nullopt};
    }
    Design d;
    try {
        d.facts.prototype = prototype(ps);
    } catch (const std::runtime_error&) {
        // Low attenuation at a high order: the zero shifting leaves an element negative.
        return Refusal{"not-realisable",
                       "この次数・リップル・減衰量では素子の値が負になります。減衰量を上げるか次数を下げてください",
                       std::nullopt};
    }
    const Prototype& p = d.facts.prototype;
    const double pi = std::numbers::pi;
    // Every constant is computed whatever the kind, from fields in MHz converted to rad/s; the
    // unused ones are never read by `transform`.
    Scale scale{request.kind, request.sourceOhm, 2 * pi * request.fcMhz * 1e6, 2 * pi * std::sqrt(request.f1Mhz * request.f2Mhz) * 1e6,
                2 * pi * (request.f2Mhz - request.f1Mhz) * 1e6};

    Circuit& c = d.circuit;
    c.id = kindId(request.kind);
    c.name = circuitName(request);
    c.sourceResistance = request.sourceOhm;
    // The user's load is kept exactly when it matches the prototype ratio within 1e-9, so the
    // recomputed product's rounding never replaces it. Otherwise the load is source times the
    // prototype's ratio.
    c.loadResistance = request.loadOhm && std::abs(*request.loadOhm / request.sourceOhm / p.loadRatio - 1) <= 1e-9
        ? *request.loadOhm
        : request.sourceOhm * p.loadRatio;
    c.shape = shapeOf(request.kind);
    if (request.kind == Kind::LowPass || request.kind == Kind::HighPass) {
        c.promise.centreMhz = request.fcMhz;
    } else {
        c.promise.centreMhz = std::sqrt(request.f1Mhz * request.f2Mhz);
        c.promise.widthMhz = request.f2Mhz - request.f1Mhz;
    }
    if (request.response == Response::Chebyshev || request.response == Response::Elliptic)
        c.promise.rippleDb = request.rippleDb;
    Builder builder(c);
    for (const Arm& arm : p.arms)
        builder.arm(scale, arm);
    builder.finish();

    d.facts.loadOhm = c.loadResistance;
    if (evenChebyshev)
        d.facts.neededLoadOhm = request.sourceOhm * chebyshevLoadRatio(request.order, request.rippleDb, request.seriesFirst);
    // A peak gain of 1 gives 0 dB; 0.9 gives -0.458 dB.
    d.facts.mismatchDb = 10 * std::log10(p.peakGain);
    if (request.response == Response::Elliptic) {
        const double ws = p.stopEdge;
        const double f0 = std::sqrt(request.f1Mhz * request.f2Mhz), bw = request.f2Mhz - request.f1Mhz;
        // Places a stop edge pair of width b geometrically about f0: low = (sqrt(b^2 + 4 f0^2) -
        // b) / 2 and high = low + b, so low times high is f0^2. Band-pass uses the width ws * bw
        // and band-stop bw / ws.
        auto about = [&](double b) {
            const double root = std::sqrt(b * b + 4 * f0 * f0);
            d.facts.stopLowMhz = (root - b) / 2;
            d.facts.stopHighMhz = (root + b) / 2;
        };
        switch (request.kind) {
        case Kind::LowPass: d.facts.stopLowMhz = request.fcMhz * ws; break;
        case Kind::HighPass: d.facts.stopLowMhz = request.fcMhz / ws; break;
        case Kind::BandPass: about(ws * bw); break;
        case Kind::BandStop: about(bw / ws); break;
        }
        c.promise.stopLowMhz = d.facts.stopLowMhz;
        // Low- and high-pass have a single stop edge, kept in `stopLowMhz`.
        if (request.kind == Kind::BandPass || request.kind == Kind::BandStop)
            c.promise.stopHighMhz = d.facts.stopHighMhz;
        c.promise.stopDb = request.stopDb;
    }
    return d;
}

}  // namespace

}  // namespace lcf::ladder
