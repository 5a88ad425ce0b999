#include "parts/parts_list.h"

#include "design/readable_value.h"
#include "model/analysis.h"
#include "network/measure.h"
#include "network/response.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

namespace lcf {
namespace {

constexpr double kSmallestSensiblePf = 1;
constexpr double kSmallestMadePf = 0.1;

// The promise of a build: the -3 dB band of the parts as built (the stop
// band of a band-stop) centred within this fraction of the design's (a
// low- or high-pass: its edge), as wide within the next, and the peak
// above the last (dB).
constexpr double kCentreWithin = 0.01;
constexpr double kWidthWithin = 0.15;
constexpr double kPeakAboveDb = -1;
constexpr int kPromisePoints = 2001;

bool usable(double v) { return std::isfinite(v) && v > 0; }

bool isCoil(const Part& p) { return p.unit == Unit::Microhenry; }

// The nearest value of the series to pf.
void takeFixed(Part& p, double pf, ESeries series)
{
    const double standard = *nearestStandard(pf, series);
    if (standard < kSmallestMadePf) {
        p.notes |= kBelowTenthPicofarad;
        return;
    }
    p.kind = PartKind::Capacitor;
    p.value = standard;
    if (p.value < kSmallestSensiblePf)
        p.notes |= kBelowOnePicofarad;
}

// A fixed capacitor (or two) and a trimmer set to pf; the nearest fixed
// value where no trimmer reaches pf.
void takeTrimmed(Part& p, double pf, ESeries series)
{
    const std::optional<TrimmedCapacitor> t = trimmedNearMiddle(pf, series, kBuildLimits.coilTolerance);
    if (!t) {
        p.notes |= kNoTrimmer;
        takeFixed(p, pf, series);
        return;
    }
    p.kind = PartKind::TrimmedCapacitor;
    p.value = pf;
    p.trimmer = t->trimmer;
    p.fixedPf = t->fixedPf;
    p.extraPf = t->extraPf;
    p.thirdPf = t->thirdPf;
    if (!t->coversTolerance)
        p.notes |= kTrimmerShort;
}

// The kind and notes of a part made of the coil; its value is left to the caller.
void takeCoil(Part& p, const Coil& coil)
{
    p.coil = coil;
    switch (coil.kind) {
    case CoilKind::Toroid:
        p.kind = PartKind::Toroid;
        if (!coil.wire)
            p.notes |= kMoreThanOneLayer;
        if (coil.turns < kFewestToroidTurns)
            p.notes |= kFewTurns;
        break;
    case CoilKind::AirCore:
        p.kind = PartKind::AirCoil;
        if (!coil.wheelerWithinOnePercent)
            p.notes |= kShortCoil;
        break;
    case CoilKind::BelowOneTurn:
        p.notes |= kBelowOneTurn;
        break;
    case CoilKind::TooManyTurns:
        p.notes |= kTooManyTurns;
        break;
    case CoilKind::NoValue:
        p.notes |= kNoValue;
        break;
    }
}

// The part made of the coil; a tapped coil tapped at the turn nearest its
// fraction of the turns from ground.
void wind(Part& p, const Coil& coil)
{
    takeCoil(p, coil);
    if (!p.buildable())
        return;
    p.value = p.coil.inductance;
    if (p.tapped)
        p.tap = static_cast<int>(std::lround(p.tapFraction * p.coil.turns));
}

// The coil wound for its exact value in whole turns.
void wind(Part& p, double mhz, const PartsOptions& options) { wind(p, windCoil(p.exact, mhz, options.coils)); }

// A part's place in the circuit: a resonator's capacitor names the coil it
// resonates with (its index in the list), a coupling capacitor and a coil
// none.
struct Layout {
    std::vector<Part> parts;
    std::vector<int> partner;
    // A capacitor that resonates with no coil: the coils it follows (see
    // followTheCoils), by index.
    std::vector<std::vector<int>> neighbours;
    // What such a capacitor is chosen for: its exact value times this; 1
    // unless it follows coils.
    std::vector<double> aloneScale;
};

// In a low- or high-pass the capacitors that resonate with no coil set the
// edge together with the coils: each follows the coils beside it as wound
// (those sharing a node with it other than ground; all the circuit's coils
// where none does), by the geometric mean of their exact L / wound L, so
// that the edge stays where the design puts it (the impedance level moves
// by the coils' error instead, a mismatch of hundredths of a dB). In a
// band-pass the resonators hold the frequencies, and the coupling
// capacitors keep their exact values.
void followTheCoils(Layout& l)
{
    const auto ratio = [&](std::span<const int> coils) {
        double logs = 0;
        int n = 0;
        for (const int i : coils) {
            const Part& p = l.parts[static_cast<std::size_t>(i)];
            if (p.buildable() && usable(p.exact) && usable(p.value)) {
                logs += std::log(p.exact / p.value);
                ++n;
            }
        }
        return n ? std::exp(logs / n) : 1.0;
    };
    std::vector<int> all;
    for (std::size_t i = 0; i < l.parts.size(); ++i)
        if (isCoil(l.parts[i]))
            all.push_back(static_cast<int>(i));
    l.aloneScale.assign(l.parts.size(), 1.0);
    for (std::size_t i = 0; i < l.neighbours.size(); ++i)
        if (!isCoil(l.parts[i]) && l.partner[i] < 0)
            l.aloneScale[i] = ratio(l.neighbours[i].empty() ? all : l.neighbours[i]);
}

enum class Build { Fixed, ResonatorsTrimmed, AllTrimmed };

// The parts with their capacitors chosen for the coils as wound.
std::vector<Part> choose(const Layout& l, Build build, ESeries series)
{
    std::vector<Part> parts = l.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& p = parts[i];
        if (isCoil(p))
            continue;  // the layout's capacitors are still to be chosen
        if (!usable(p.exact)) {
            p.notes |= kNoValue;
            continue;
        }
        const int partner = l.partner[i];
        double pf = p.exact;
        if (partner >= 0) {
            const Part& coil = parts[static_cast<std::size_t>(partner)];
            if (coil.buildable() && usable(coil.exact) && usable(coil.value))
                pf = p.exact * coil.exact / coil.value;
            p.targetPf = pf;
        } else if (i < l.aloneScale.size() && l.aloneScale[i] != 1) {
            pf = p.exact * l.aloneScale[i];
            p.targetPf = pf;
        }
        const bool trimmed = build == Build::AllTrimmed || (build == Build::ResonatorsTrimmed && partner >= 0);
        if (trimmed)
            takeTrimmed(p, pf, series);
        else
            takeFixed(p, pf, series);
    }
    return parts;
}

void addValues(std::vector<std::pair<std::string, double>>& values, const Part& p)
{
    if (!p.tapped) {
        values.emplace_back(p.box, p.value);
        return;
    }
    if (!p.buildable()) {
        values.emplace_back(p.box, p.exact - p.tapExact);
        values.emplace_back(p.tapBox, p.tapExact);
        return;
    }
    const int turns = p.coil.turns;
    const int tap = std::clamp(p.tap, 0, turns);
    values.emplace_back(p.box, p.value * (turns - tap) / turns);
    values.emplace_back(p.tapBox, p.value * tap / turns);
}

BoxValue valuesOf(std::vector<std::pair<std::string, double>> values)
{
    return [values = std::move(values)](std::string_view box) {
        const auto it = std::find_if(values.begin(), values.end(), [box](const auto& v) { return v.first == box; });
        return it == values.end() ? 0.0 : it->second;
    };
}

// The sweep a circuit's band is measured over.
FrequencyGrid promiseGrid(const Working& w)
{
    return {std::max(w.mhz - w.span, w.mhz / 1000), w.mhz + w.span, kPromisePoints};
}

// The band a circuit is measured by and its peak: a low-pass's band from
// the sweep's start to its edge, a high-pass's from its edge to the end.
struct Measured {
    std::optional<Band> band;
    double peakDb;
};

// A circuit's response over a sweep, and its S21 at any frequency.
struct Swept {
    std::vector<ResponsePoint> points;
    S21At s21;
};

Measured measured(const Swept& swept, BandShape kind)
{
    const std::span<const ResponsePoint> points = swept.points;
    const S21At& exact = swept.s21;
    const double peak = peakOf(points).db;
    const auto edged = [&](std::optional<double> edge, bool low) -> std::optional<Band> {
        if (!edge)
            return std::nullopt;
        return low ? Band{points.front().mhz, *edge} : Band{*edge, points.back().mhz};
    };
    switch (kind) {
    case BandShape::BandPass:
        break;
    case BandShape::BandStop:
        return {stopBand(points, 3, exact), peak};
    case BandShape::LowPass:
        return {edged(lowPassEdge(points, 3, exact), true), peak};
    case BandShape::HighPass:
        return {edged(highPassEdge(points, 3, exact), false), peak};
    }
    return {passBand(points, 3, exact), peak};
}

double centreOf(const Band& b) { return (b.lower + b.upper) / 2; }

// How far the built edge of a low- or high-pass lies from the design's, per cent.
double edgeError(const Band& design, const Band& built, BandShape kind)
{
    return kind == BandShape::LowPass ? (built.upper / design.upper - 1) * 100 : (built.lower / design.lower - 1) * 100;
}

// Why the parts as built miss the design's band; nullopt when they keep it.
std::optional<Reason> missed(const Measured& design, const Measured& built, BandShape kind)
{
    if (!design.band)
        return std::nullopt;  // nothing to keep
    if (!built.band)
        return Reason{{}, "no band as built", "部品値では帯域ができない"};
    const double peakLimit = std::min(kPeakAboveDb, design.peakDb + kPeakAboveDb);
    if (kind == BandShape::LowPass || kind == BandShape::HighPass) {
        const double edge = edgeError(*design.band, *built.band, kind);
        if (std::abs(edge) <= kCentreWithin * 100 && built.peakDb > peakLimit)
            return std::nullopt;
        char english[128], japanese[160];
        std::snprintf(english, sizeof english, "misses the edge as built (edge %+.1f %%, peak %.1f dB)", edge,
                      built.peakDb);
        std::snprintf(japanese, sizeof japanese, "部品値で遮断周波数が外れる（遮断 %+.1f %%、最大 %.1f dB）", edge,
                      built.peakDb);
        return Reason{{}, english, japanese};
    }
    const double centre = (centreOf(*built.band) / centreOf(*design.band) - 1) * 100;
    const double width = (built.band->width() / design.band->width() - 1) * 100;
    if (std::abs(centre) <= kCentreWithin * 100 && std::abs(width) <= kWidthWithin * 100 && built.peakDb > peakLimit)
        return std::nullopt;
    char english[128], japanese[160];
    std::snprintf(english, sizeof english, "misses the band as built (centre %+.1f %%, width %+.0f %%, peak %.1f dB)",
                  centre, width, built.peakDb);
    std::snprintf(japanese, sizeof japanese, "部品値で帯域が外れる（中心 %+.1f %%、幅 %+.0f %%、最大 %.1f dB）", centre,
                  width, built.peakDb);
    return Reason{{}, english, japanese};
}

std::string megahertz(double mhz)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", mhz);
    return buf;
}

// The limits of kBuildLimits each part breaks.
std::vector<Reason> limitsBroken(std::span<const Part> parts, double mhz)
{
    std::vector<Reason> reasons;
    const auto say = [&](const Part& p, double value, std::string english, std::string japanese) {
        const std::string v = readableText(value, p.unit) + ": ";
        reasons.push_back({p.box, v + english, v + japanese});
    };
    const double highest = kBuildLimits.selfResonanceMargin * mhz;
    for (const Part& p : parts) {
        if (isCoil(p)) {
            if (p.tapped && std::isfinite(p.exact) && p.tapExact > p.exact) {
                say(p, p.exact, "a tap beyond the end of the coil", "タップがコイルの端を越える");
                continue;
            }
            if (p.notes & kNoValue) {
                say(p, p.exact, "no value", "値がない");
                continue;
            }
            if (p.notes & kBelowOneTurn) {
                say(p, p.exact, "less than one turn on any core", "どのコアでも1回未満");
                continue;
            }
            if (p.notes & kTooManyTurns) {
                say(p, p.exact, "too many turns", "巻数が多すぎる");
                continue;
            }
            if (p.exact < kBuildLimits.coilOverLeads * kBuildLimits.leadNh / 1000)
                say(p, p.exact, "comparable to the leads' inductance", "リード線のインダクタンスと同程度");
            if (p.kind == PartKind::AirCoil && p.coil.turns < kBuildLimits.fewestAirTurns)
                say(p, p.exact, "a single turn, set by its leads and shape", "1回巻き（値が定まらない）");
            const double selfResonance = selfResonanceMhz(p.coil);
            if (selfResonance < highest)
                say(p, p.exact, "self-resonant near " + megahertz(selfResonance) + " MHz",
                    "自己共振 約" + megahertz(selfResonance) + " MHz（動作周波数に近すぎる）");
            if (p.tapped
                && (p.tap < kBuildLimits.fewestTapTurns || p.tap > p.coil.turns - kBuildLimits.fewestTapTurns))
                say(p, p.exact, "a tap less than a turn from the coil's end", "タップがコイルの端から1回未満");
            continue;
        }
        const double pf = p.targetPf > 0 ? p.targetPf : p.exact;
        if (!usable(pf)) {
            say(p, p.exact, "no value", "値がない");
            continue;
        }
        if (pf < kBuildLimits.strayPf) {
            say(p, pf, "below the stray capacitance of the wiring", "配線の浮遊容量以下");
            continue;
        }
        const double selfResonance =
            1e3 / (2 * std::numbers::pi * std::sqrt(kBuildLimits.capacitorLeadNh / 1000 * pf));
        if (selfResonance < highest)
            say(p, pf, "self-resonant with its leads near " + megahertz(selfResonance) + " MHz",
                "リード線との自己共振 約" + megahertz(selfResonance) + " MHz");
    }
    return reasons;
}

std::string plain(double v)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

}  // namespace

double Part::errorPercent() const
{
    if (!buildable() || value == exact)
        return 0;
    return lcf::errorPercent(value, exact);
}

bool CircuitParts::buildable() const
{
    return std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.buildable(); });
}

namespace {

// A reason is a part's own when it names the part's box; the circuit's
// when it names none.
bool ownReason(const Reason& r, const Part& p) { return !r.box.empty() && r.box == p.box; }

}  // namespace

std::vector<Reason> partReasons(const CircuitParts& list, const Part& part)
{
    std::vector<Reason> own;
    std::copy_if(list.reasons.begin(), list.reasons.end(), std::back_inserter(own),
                 [&](const Reason& r) { return ownReason(r, part); });
    return own;
}

std::vector<Reason> circuitReasons(const CircuitParts& list)
{
    std::vector<Reason> whole;
    std::copy_if(list.reasons.begin(), list.reasons.end(), std::back_inserter(whole),
                 [](const Reason& r) { return r.box.empty(); });
    return whole;
}

Verdict partStatus(const CircuitParts& list, const Part& part)
{
    const bool broken = std::any_of(list.reasons.begin(), list.reasons.end(),
                                    [&](const Reason& r) { return ownReason(r, part); });
    if (broken || !part.buildable())
        return Verdict::Impractical;
    return part.kind == PartKind::TrimmedCapacitor ? Verdict::Trimmer : Verdict::Ok;
}

std::string partNotes(const CircuitParts& list, const Part& part)
{
    std::string notes = noteWords(part.notes);
    for (const Reason& r : partReasons(list, part))
        notes += (notes.empty() ? "" : "; ") + r.english;
    return notes;
}

std::string_view verdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok:
        return "ok";
    case Verdict::Trimmer:
        return "trimmer";
    case Verdict::Impractical:
        return "impractical";
    }
    return "";
}

std::string_view verdictJapanese(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok:
        return "製作可";
    case Verdict::Trimmer:
        return "トリマー調整";
    case Verdict::Impractical:
        return "製作困難";
    }
    return "";
}

namespace {

// The response of a circuit with the values of the parts as built; with
// none, of the exact design.
using Respond = std::function<Swept(const std::vector<Part>* built, const FrequencyGrid& grid)>;

// The one builder for both kinds of circuit: the parts chosen as a builder
// goes, fixed parts where they keep the band, then trimmers on the
// resonators, then on the coupling capacitors too; the verdict by the
// limits and the promise.
void judge(CircuitParts& list, Layout layout, const Respond& respond, const Working& working,
           const PartsOptions& options)
{
    const BandShape band = working.band;
    if (band == BandShape::LowPass || band == BandShape::HighPass)
        followTheCoils(layout);
    const FrequencyGrid grid = promiseGrid(working);
    const Measured designed = measured(respond(nullptr, grid), band);
    std::optional<Reason> miss;
    for (const Build build : {Build::Fixed, Build::ResonatorsTrimmed, Build::AllTrimmed}) {
        if (build == Build::Fixed && options.trimmers)
            continue;
        list.parts = choose(layout, build, options.series);
        if (!list.buildable())
            break;
        miss = missed(designed, measured(respond(&list.parts, grid), band), band);
        if (!miss)
            break;
    }
    list.reasons = limitsBroken(list.parts, working.mhz);
    if (miss && list.buildable())
        list.reasons.push_back(*miss);
    const bool trimmed = std::any_of(list.parts.begin(), list.parts.end(),
                                     [](const Part& p) { return p.kind == PartKind::TrimmedCapacitor; });
    list.verdict = !list.reasons.empty() ? Verdict::Impractical : trimmed ? Verdict::Trimmer : Verdict::Ok;
}

// A part to choose, in pF or uH, named by its label; a calculator's part
// with its box's description.
Part partFor(const model::Part& m)
{
    Part p;
    p.box = m.label();
    p.words = m.box.empty() ? nullptr : findBoxDescription(m.box);
    p.component = p.words ? std::string(p.words->component) : m.words;
    const bool coil = m.kind != model::PartKind::Capacitor;
    p.unit = coil ? Unit::Microhenry : Unit::Picofarad;
    p.exact = m.value * (coil ? 1e6 : 1e12);
    p.value = p.exact;
    if (m.kind == model::PartKind::TappedCoil) {
        p.tapped = true;
        p.tapFraction = m.tap;
        p.tapExact = p.exact * m.tap;
        p.tapBox = m.lowerBox;
    }
    return p;
}

// Which coil of the circuit each capacitor resonates with (its index), -1
// for none: see partsOf.
std::vector<int> partnersOf(const model::Circuit& c)
{
    const std::size_t n = c.parts.size();
    std::vector<int> partner(n, -1);
    const auto isCoilPart = [&](std::size_t i) { return c.parts[i].kind != model::PartKind::Capacitor; };
    // A node other than ground touched by parts i and j alone.
    const auto privateNode = [&](std::size_t i, std::size_t j) {
        for (const std::string* node : {&c.parts[i].a, &c.parts[i].b}) {
            if (*node == "0" || *node == "in" || *node == "out" || (*node != c.parts[j].a && *node != c.parts[j].b))
                continue;
            const auto touching = std::count_if(c.parts.begin(), c.parts.end(), [&](const model::Part& p) {
                return p.a == *node || p.b == *node || p.tapNode == *node;
            });
            if (touching == 2)
                return true;
        }
        return false;
    };
    const auto across = [&](std::size_t i, std::size_t j) {
        const model::Part &x = c.parts[i], &y = c.parts[j];
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (isCoilPart(i))
            continue;
        std::vector<std::size_t> coils, capacitors;
        for (std::size_t j = 0; j < n; ++j)
            if (c.parts[j].position == c.parts[i].position)
                (isCoilPart(j) ? coils : capacitors).push_back(j);
        auto found = std::find_if(coils.begin(), coils.end(), [&](std::size_t j) { return across(i, j); });
        if (found == coils.end())
            found = std::find_if(coils.begin(), coils.end(), [&](std::size_t j) { return privateNode(i, j); });
        if (found != coils.end()) {
            partner[i] = static_cast<int>(*found);
        } else if (coils.size() == 1 && capacitors.size() == 1) {
            partner[i] = static_cast<int>(coils.front());
        } else if (coils.empty() && capacitors.size() == 1) {
            // Alone from a tapped coil's top to ground: its resonator's capacitor.
            for (std::size_t j = 0; j < n; ++j)
                if (c.parts[j].kind == model::PartKind::TappedCoil && across(i, j))
                    partner[i] = static_cast<int>(j);
        }
    }
    // An end's divider: its capacitors, from the end resonator's top through
    // the port to ground, are that resonator's capacitance.
    for (const model::Role end : {model::Role::InputCoupling, model::Role::OutputCoupling}) {
        std::vector<std::size_t> divider;
        bool grounded = false;
        for (std::size_t i = 0; i < n; ++i) {
            const model::Part& p = c.parts[i];
            if (p.position.role != end || isCoilPart(i))
                continue;
            divider.push_back(i);
            grounded = grounded || p.a == "0" || p.b == "0";
        }
        if (!grounded)
            continue;
        int coil = -1;
        for (const std::size_t i : divider)
            for (std::size_t j = 0; j < n && coil < 0; ++j)
                if (isCoilPart(j) && c.parts[j].position.role == model::Role::Resonator
                    && (c.parts[j].a == c.parts[i].a || c.parts[j].a == c.parts[i].b))
                    coil = static_cast<int>(j);
        for (const std::size_t i : divider)
            partner[i] = coil;
    }
    return partner;
}

// The circuit with the values of the parts.
model::Circuit withValues(const model::Circuit& circuit, std::span<const Part> parts)
{
    model::Circuit built = circuit;
    for (std::size_t i = 0; i < built.parts.size() && i < parts.size(); ++i) {
        const Part& p = parts[i];
        model::Part& m = built.parts[i];
        if (!p.buildable())
            continue;
        m.value = p.value * (p.unit == Unit::Microhenry ? 1e-6 : 1e-12);
        if (p.tapped && p.coil.turns > 0)
            m.tap = static_cast<double>(std::clamp(p.tap, 0, p.coil.turns)) / p.coil.turns;
    }
    return built;
}

}  // namespace

Working designWorking(const Design& design)
{
    return {design.centre, design.span, design.stopsBand ? BandShape::BandStop : BandShape::BandPass};
}

Working designedWorking(BandShape band, double mhz, double bwMhz)
{
    switch (band) {
    case BandShape::LowPass:
        return {mhz, 0.9 * mhz, band};
    case BandShape::HighPass:
        return {mhz, mhz, band};
    case BandShape::BandPass:
    case BandShape::BandStop:
        break;
    }
    return {mhz, 3 * bwMhz, band};
}

CircuitParts partsOf(const model::Circuit& circuit, const Working& working, const PartsOptions& options)
{
    CircuitParts list;
    list.id = circuit.id;
    list.name = circuit.name;
    Layout layout;
    for (const model::Part& m : circuit.parts) {
        Part p = partFor(m);
        if (p.tapped && !(std::isfinite(p.exact - p.tapExact) && p.exact - p.tapExact >= 0 && usable(p.tapExact))) {
            p.notes |= kNoValue;
        } else if (isCoil(p)) {
            const std::optional<Coil> wound = m.wound ? woundCoil(m.wound->core, m.wound->turns) : std::nullopt;
            if (wound)
                wind(p, *wound);
            else
                wind(p, working.mhz, options);
        }
        layout.parts.push_back(std::move(p));
    }
    layout.partner = partnersOf(circuit);
    for (const model::Part& m : circuit.parts) {
        std::vector<int>& beside = layout.neighbours.emplace_back();
        for (std::size_t j = 0; j < circuit.parts.size(); ++j) {
            const model::Part& o = circuit.parts[j];
            const bool shares = (m.a != "0" && (m.a == o.a || m.a == o.b)) || (m.b != "0" && (m.b == o.a || m.b == o.b));
            if (o.kind != model::PartKind::Capacitor && &o != &m && shares)
                beside.push_back(static_cast<int>(j));
        }
    }
    const Respond respond = [&](const std::vector<Part>* built, const FrequencyGrid& grid) {
        const auto analysis = std::make_shared<model::Analysis>(built ? withValues(circuit, *built) : circuit);
        std::vector<ResponsePoint> points(static_cast<std::size_t>(std::max(grid.points, 0)));
        analysis->sweep(grid, points, false);
        return Swept{std::move(points), [analysis](double mhz) { return analysis->at(mhz, false).s21; }};
    };
    judge(list, layout, respond, working, options);
    return list;
}

model::Circuit builtCircuit(const model::Circuit& circuit, const CircuitParts& parts)
{
    return withValues(circuit, parts.parts);
}

std::vector<CircuitParts> partsLists(const Design& design, const PartsOptions& options)
{
    const BoxValue exact = exactValues(design.writes);
    std::vector<CircuitParts> lists;
    lists.reserve(design.circuits.size());
    for (const Circuit* c : design.circuits) {
        lists.push_back(partsOf(model::fromDesign(design, *c, exact), designWorking(design), options));
        lists.back().circuit = c;
    }
    return lists;
}

BoxValue partValues(std::span<const CircuitParts> lists)
{
    std::vector<std::pair<std::string, double>> values;
    for (const CircuitParts& list : lists)
        for (const Part& p : list.parts)
            addValues(values, p);
    return valuesOf(std::move(values));
}

std::vector<Network> partsNetworks(const Design& design, const PartsOptions& options)
{
    const std::vector<CircuitParts> lists = partsLists(design, options);
    const BoxValue value = partValues(lists);
    std::vector<Network> nets;
    for (const CircuitParts& list : lists)
        if (list.buildable())
            nets.push_back(resolveNetwork(*list.circuit, design.impedance, value));
    return nets;
}

namespace {

std::string fixedCapacitors(const Part& part, std::string_view plus)
{
    std::string out;
    for (const double pf : {part.fixedPf, part.extraPf, part.thirdPf})
        if (pf > 0)
            out += plain(pf) + " pF" + std::string(plus);
    return out;
}

}  // namespace

std::string describePart(const Part& part)
{
    switch (part.kind) {
    case PartKind::Capacitor:
        return plain(part.value) + " pF";
    case PartKind::TrimmedCapacitor:
        return fixedCapacitors(part, " + ") + std::string(part.trimmer->name) + " trimmer";
    case PartKind::Toroid:
        return part.coil.core->name;
    case PartKind::AirCoil:
        return "air core on " + plain(part.coil.formMm) + " mm form";
    case PartKind::None:
        break;
    }
    return "none";
}

std::string describePartJapanese(const Part& part)
{
    switch (part.kind) {
    case PartKind::Capacitor:
        return plain(part.value) + " pF";
    case PartKind::TrimmedCapacitor:
        return fixedCapacitors(part, " + ") + std::string(part.trimmer->name) + " トリマー";
    case PartKind::Toroid:
        return part.coil.core->name;
    case PartKind::AirCoil:
        return "空芯 " + plain(part.coil.formMm) + " mm 巻枠";
    case PartKind::None:
        break;
    }
    return "なし";
}

namespace {

struct NoteWords {
    PartNote bit;
    std::string_view english;
    std::string_view japanese;
};

constexpr NoteWords kNoteWords[] = {
    {kNoValue, "no-value", "値なし"},
    {kBelowOneTurn, "below-one-turn", "1回未満"},
    {kMoreThanOneLayer, "more-than-one-layer", "1層に収まらない"},
    {kFewTurns, "few-turns", "巻数が少ない"},
    {kShortCoil, "short-coil", "短いコイル（式の誤差1 %超）"},
    {kNoTrimmer, "no-trimmer", "合うトリマーなし"},
    {kBelowOnePicofarad, "below-1-pF", "1 pF未満"},
    {kBelowTenthPicofarad, "below-0.1-pF", "0.1 pF未満"},
    {kTooManyTurns, "too-many-turns", "巻数過大"},
    {kTrimmerShort, "trimmer-short", "トリマーで誤差を補えない（巻線間隔で調整）"},
};

std::string joined(unsigned notes, std::string_view NoteWords::*words, std::string_view separator)
{
    std::string out;
    for (const NoteWords& n : kNoteWords) {
        if (notes & n.bit) {
            if (!out.empty())
                out += separator;
            out += n.*words;
        }
    }
    return out;
}

constexpr std::string_view kHeadings[] = {
    "回路", "部品", "判定", "設計値", "単位", "選んだ部品", "部品の値", "誤差 %", "巻数", "タップ",
    "線径 mm", "巻幅 mm", "トリマー設定 pF", "トリマー範囲 pF", "注記", "ボックス",
};

}  // namespace

std::string noteWords(unsigned notes) { return joined(notes, &NoteWords::english, " "); }

std::string noteWordsJapanese(unsigned notes) { return joined(notes, &NoteWords::japanese, "、"); }

static_assert(std::size(kHeadings) == std::tuple_size_v<decltype(PartsRow{}.cells())>, "a heading for every cell");

std::span<const std::string_view> partsRowHeadings() { return kHeadings; }

PartsRow partsRow(const CircuitParts& list, const Part& p)
{
    const Unit unit = p.unit;
    const ReadableValue exact = readableValue(p.exact, unit);
    PartsRow row;
    row.drawing = list.name;
    row.component = p.component;
    row.verdict = verdictJapanese(partStatus(list, p));
    row.exact = exact.number;
    row.unit = exact.unit;
    row.part = describePartJapanese(p);
    row.notes = noteWordsJapanese(p.notes);
    for (const Reason& r : partReasons(list, p)) {
        if (!row.notes.empty())
            row.notes += "、";
        row.notes += r.japanese;
    }
    row.box = p.box + (p.tapBox.empty() ? "" : "+" + p.tapBox);
    if (p.buildable()) {
        char error[32];
        std::snprintf(error, sizeof error, "%+.2f", p.errorPercent());
        row.value = fourSignificant(p.value * readableFactor(p.exact, unit));
        row.errorPercent = error;
    }
    if (p.coil.turns > 0)
        row.turns = std::to_string(p.coil.turns);
    if (p.tapped && p.buildable())
        row.tap = std::to_string(p.tap);
    if (p.coil.wire && p.buildable())
        row.wireMm = plain(p.coil.wire->nominalMm);
    if (p.kind == PartKind::AirCoil) {
        char length[32];
        std::snprintf(length, sizeof length, "%.1f", p.coil.lengthMm);
        row.lengthMm = length;
    }
    if (p.kind == PartKind::TrimmedCapacitor) {
        row.setting = fourSignificant(p.settingPf());
        row.range = std::string(p.trimmer->name.substr(0, p.trimmer->name.find(' ')));
    }
    return row;
}

std::string verdictText(const CircuitParts& parts)
{
    std::string out(verdictJapanese(parts.verdict));
    for (std::size_t i = 0; i < parts.reasons.size(); ++i)
        out += (i ? "、" : ": ") + parts.reasons[i].japanese;
    return out;
}

std::string partsTableText(const CircuitParts& parts)
{
    std::string out = parts.name + "\t" + verdictText(parts) + "\n";
    for (std::size_t i = 0; i < std::size(kHeadings); ++i)
        out += std::string(kHeadings[i]) + (i + 1 < std::size(kHeadings) ? "\t" : "\n");
    for (const Part& p : parts.parts) {
        const PartsRow r = partsRow(parts, p);
        const auto cells = r.cells();
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += *cells[i] + (i + 1 < cells.size() ? "\t" : "\n");
    }
    return out;
}

}  // namespace lcf
