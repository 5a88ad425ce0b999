// The parts lists of the designers' circuits and the promise behind their
// verdicts: a circuit not called impractical, rebuilt here from its listed
// parts (lossless, trimmers at their settings, a tap at its turn) and
// simulated, keeps the exact design's -3 dB band (a band-stop its stop
// band) centred within 1 % and as wide within 15 %, a low- or high-pass
// its -3 dB edge within 1 %, and its peak above -1 dB. The edges are found
// here by bisection on the circuit's own analysis, over seeded tables of
// coupled-resonator and ladder designs.

#include "designers/coupled/coupled.h"
#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "network/measure.h"
#include "parts/parts_list.h"
#include "tests/support/rows_say_why.h"
#include "tests/support/test_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace lcf {
namespace {

// A designed circuit with where it works and what it is called in a failure.
struct Designed {
    model::Circuit circuit;
    Working working;
    std::string what;
};

std::vector<Designed> coupledTable()
{
    using namespace coupled;
    std::mt19937 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    const Response responses[] = {Response::Butterworth, Response::Chebyshev, Response::Bessel, Response::Gaussian};
    const EndCoupling ends[] = {EndCoupling::SeriesCapacitor, EndCoupling::Divider, EndCoupling::Tap};
    std::vector<Designed> table;
    for (int i = 0; i < 72; ++i) {
        Request s;
        s.response = responses[i % 4];
        s.end = ends[(i / 4) % 3];
        s.order = 2 + i % 5;
        s.f0Mhz = 3 * std::pow(10.0, unit(random));          // 3 - 30 MHz
        s.bwMhz = s.f0Mhz * (0.01 + 0.09 * unit(random));    // 1 - 10 %
        s.sourceOhm = 50;
        s.loadOhm = i % 3 ? 50 : 75;
        s.rippleDb = 0.1;
        s.coilUh = defaultCoil(s.f0Mhz, s.sourceOhm, s.loadOhm).uh;
        const Result r = design(s);
        if (!std::holds_alternative<coupled::Design>(r))
            continue;
        char what[160];
        std::snprintf(what, sizeof what, "coupled %d: order %d response %d end %d f0 %.4g bw %.4g", i, s.order,
                      int(s.response), int(s.end), s.f0Mhz, s.bwMhz);
        table.push_back({std::get<coupled::Design>(r).circuit, designedWorking(BandShape::BandPass, s.f0Mhz, s.bwMhz), what});
    }
    return table;
}

std::vector<Designed> ladderTable()
{
    using namespace ladder;
    struct Shape {
        Response response;
        int order;
    };
    const Shape shapes[] = {{Response::Butterworth, 1}, {Response::Butterworth, 3}, {Response::Butterworth, 4}, {Response::Chebyshev, 5},
                            {Response::Bessel, 3},      {Response::Elliptic, 3},    {Response::Elliptic, 5}};
    const Kind kinds[] = {Kind::LowPass, Kind::HighPass, Kind::BandPass, Kind::BandStop};
    const BandShape bands[] = {BandShape::LowPass, BandShape::HighPass, BandShape::BandPass, BandShape::BandStop};
    std::vector<Designed> table;
    for (const double mhz : {1.8, 7.0, 28.0, 100.0})
        for (const Kind kind : kinds)
            for (const Shape& shape : shapes)
                for (const double share : {0.1, 0.3}) {
                    const bool band = kind == Kind::BandPass || kind == Kind::BandStop;
                    if (!band && share != 0.1)
                        continue;
                    Request s;
                    s.kind = kind;
                    s.response = shape.response;
                    s.order = shape.order;
                    s.fcMhz = mhz;
                    const Edges e = edgesOf(mhz, share * mhz);
                    s.f1Mhz = e.f1Mhz;
                    s.f2Mhz = e.f2Mhz;
                    const Result r = design(s);
                    if (!std::holds_alternative<ladder::Design>(r))
                        continue;
                    char what[160];
                    std::snprintf(what, sizeof what, "ladder kind %d response %d order %d at %.4g MHz, bw %.2g",
                                  int(kind), int(shape.response), shape.order, mhz, share);
                    table.push_back({std::get<ladder::Design>(r).circuit,
                                     designedWorking(bands[int(kind)], mhz, share * mhz), what});
                }
    return table;
}

// The circuit rebuilt from its list: each part found by its id, its
// value in the list's unit, a tapped coil's tap at its turn.
model::Circuit rebuilt(const model::Circuit& circuit, const CircuitParts& list)
{
    model::Circuit c = circuit;
    for (model::Part& m : c.parts) {
        const auto p = std::find_if(list.parts.begin(), list.parts.end(), [&](const Part& p) { return p.box == m.id; });
        if (p == list.parts.end())
            throw std::logic_error("a part missing from the list: " + m.id);
        m.value = p->value * (m.kind == model::PartKind::Capacitor ? 1e-12 : 1e-6);
        if (m.kind == model::PartKind::TappedCoil)
            m.tap = static_cast<double>(p->tap) / p->coil.turns;
    }
    return c;
}

// The band by bisection: pass and stop bands about their peak or their
// deepest point, a low-pass's edge above its last point in the band, a
// high-pass's below its first.
struct Measured {
    std::optional<double> lower, upper;
    double peakDb;
};

Measured measure(const model::Circuit& c, const Working& w)
{
    model::Analysis analysis(c);
    const auto db = [&](double mhz) { return decibels(analysis.at(mhz, false).s21); };
    const double from = std::max(w.mhz - w.span, w.mhz / 1000), to = w.mhz + w.span;
    const int n = 3001;
    std::vector<double> f(n), v(n);
    for (int i = 0; i < n; ++i) {
        f[i] = from + (to - from) * i / (n - 1);
        v[i] = db(f[i]);
    }
    const auto top = std::max_element(v.begin(), v.end()) - v.begin();
    Measured m{{}, {}, v[static_cast<std::size_t>(top)]};
    const bool stop = w.band == BandShape::BandStop;
    const double level = stop ? -3 : m.peakDb - 3;
    const auto in = [&](double d) { return stop ? d < level : d >= level; };
    const auto edge = [&](double a, double b) {  // a inside, b outside
        for (int k = 0; k < 60; ++k) {
            const double mid = (a + b) / 2;
            (in(db(mid)) ? a : b) = mid;
        }
        return (a + b) / 2;
    };
    long lo = 0, hi = n - 1;
    switch (w.band) {
    case BandShape::LowPass:
        while (hi >= 0 && !in(v[hi]))
            --hi;
        if (in(v[0]) && hi >= 0 && hi < n - 1)
            m.upper = edge(f[hi], f[hi + 1]);
        return m;
    case BandShape::HighPass:
        while (lo < n && !in(v[lo]))
            ++lo;
        if (in(v[n - 1]) && lo > 0)
            m.lower = edge(f[lo], f[lo - 1]);
        return m;
    case BandShape::BandPass:
    case BandShape::BandStop:
        break;
    }
    lo = hi = stop ? std::min_element(v.begin(), v.end()) - v.begin() : top;
    while (lo > 0 && in(v[lo - 1]))
        --lo;
    while (hi < n - 1 && in(v[hi + 1]))
        ++hi;
    if (lo > 0 && hi < n - 1) {
        m.lower = edge(f[lo], f[lo - 1]);
        m.upper = edge(f[hi], f[hi + 1]);
    }
    return m;
}

testing::AssertionResult keeps(const Measured& design, const Measured& built)
{
    if (built.lower.has_value() != design.lower.has_value() || built.upper.has_value() != design.upper.has_value())
        return testing::AssertionFailure() << "the band as built has other edges";
    if (!(built.peakDb > std::min(-1.0, design.peakDb - 1)))
        return testing::AssertionFailure() << "peak " << built.peakDb << " dB";
    if (design.lower && design.upper) {
        const double centre = (*built.lower + *built.upper) / (*design.lower + *design.upper) - 1;
        const double width = (*built.upper - *built.lower) / (*design.upper - *design.lower) - 1;
        if (std::abs(centre) <= 0.01 && std::abs(width) <= 0.15)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "centre " << centre * 100 << " %, width " << width * 100 << " %";
    }
    const double edge = design.upper ? *built.upper / *design.upper - 1 : *built.lower / *design.lower - 1;
    if (std::abs(edge) <= 0.01)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "edge " << edge * 100 << " %";
}

bool isCoil(const Part& p) { return p.unit == Unit::Microhenry; }

// Coils of 0.1-100 uH and capacitors of 5-5000 pF.
bool everyday(const model::Circuit& c)
{
    return std::all_of(c.parts.begin(), c.parts.end(), [](const model::Part& p) {
        return p.kind == model::PartKind::Capacitor ? p.value >= 5e-12 && p.value <= 5e-9
                                                    : p.value >= 0.1e-6 && p.value <= 100e-6;
    });
}

void checkTable(const std::vector<Designed>& table, const char* name, int leastKept)
{
    int counts[3] = {}, everydayCircuits = 0, run = 0;
    const int size = static_cast<int>(table.size());
    const int step = testing_support::scaledStep(size, 20);
    for (int i = 0; i < size; i += step) {
        const Designed& d = table[i];
        ++run;
        const CircuitParts list = partsOf(d.circuit, d.working, {});
        ++counts[int(list.verdict)];
        ASSERT_EQ(list.parts.size(), d.circuit.parts.size()) << d.what;
        EXPECT_TRUE(testing_support::everyImpracticalRowSaysWhy(list)) << d.what;
        // A high-pass's shunt coils stand alone: no capacitor can take up
        // their whole-turn error, which may move the edge by more than 1 %
        // (such a circuit is called impractical, and the promise holds).
        if (everyday(d.circuit) && d.working.band != BandShape::HighPass) {
            ++everydayCircuits;
            std::string why;
            for (const Reason& r : list.reasons)
                why += " [" + r.box + " " + r.english + "]";
            EXPECT_NE(list.verdict, Verdict::Impractical) << d.what << why;
        }
        if (list.verdict == Verdict::Impractical) {
            EXPECT_FALSE(list.reasons.empty()) << d.what;
            continue;
        }
        EXPECT_TRUE(list.reasons.empty()) << d.what;
        ASSERT_TRUE(list.buildable()) << d.what;
        const Measured design = measure(d.circuit, d.working);
        ASSERT_TRUE(design.lower || design.upper) << d.what;
        EXPECT_TRUE(keeps(design, measure(rebuilt(d.circuit, list), d.working))) << d.what << " " << verdictWord(list.verdict);
    }
    std::printf("%s: %d ok, %d trimmer, %d impractical; %d of everyday values\n", name, counts[0], counts[1], counts[2],
                everydayCircuits);
    EXPECT_GE((counts[0] + counts[1]) * size, leastKept * run) << name;  // leastKept of the whole table
}

TEST(DesignedParts, aTappedCoilIsOnePartWithItsTapAtTheNearestTurn)
{
    coupled::Request s;
    s.f0Mhz = 7;
    s.bwMhz = 0.3;
    s.order = 4;
    s.end = coupled::EndCoupling::Tap;
    s.coilUh = coupled::defaultCoil(7, 50, 50).uh;
    const model::Circuit c = std::get<coupled::Design>(coupled::design(s)).circuit;
    const CircuitParts list = partsOf(c, designedWorking(BandShape::BandPass, 7, 0.3), {});
    ASSERT_EQ(list.parts.size(), c.parts.size());
    int tapped = 0;
    for (const model::Part& m : c.parts) {
        const auto listed = std::count_if(list.parts.begin(), list.parts.end(), [&](const Part& p) { return p.box == m.id; });
        EXPECT_EQ(listed, 1) << m.id;
        if (m.kind != model::PartKind::TappedCoil)
            continue;
        ++tapped;
        const Part& p = *std::find_if(list.parts.begin(), list.parts.end(), [&](const Part& p) { return p.box == m.id; });
        EXPECT_TRUE(p.tapped) << m.id;
        EXPECT_LE(std::abs(p.tap - m.tap * p.coil.turns), 0.5) << m.id << ": tap " << p.tap << " of " << p.coil.turns;
        EXPECT_GE(p.tap, 1) << m.id;
        EXPECT_LE(p.tap, p.coil.turns - 1) << m.id;
    }
    EXPECT_EQ(tapped, 2);
    EXPECT_NE(list.verdict, Verdict::Impractical);
    // The list's row: one row, its turns and its tap.
    const Part& first = list.parts.front();
    const PartsRow row = partsRow(list, first);
    EXPECT_EQ(row.tap, std::to_string(first.tap));
    EXPECT_EQ(row.box, "L1");
}

// The coil the user winds for a coupled filter is its parts' coil: every
// resonator coil (tapped ones too) is listed as that core and those turns,
// or in air on the standard form, whatever the options choose for other
// coils; with the thickest wire that fits one layer, or none and a note;
// the circuit as built has the winding's inductance. AL N^2 / 10000 from
// the published AL; air by Wheeler on 6 mm with 0.8 mm wire (0.86 over the
// enamel): r = 3.43 mm, l = 17.2 mm.
TEST(DesignedParts, aCoilTheUserWoundIsListedAsWound)
{
    using coupled::EndCoupling;
    struct Case {
        const char* core;
        int turns;
        double uh;
        EndCoupling end;
        double wireMm;  // 0: more than one layer of the thinnest wire
    };
    const Case cases[] = {
        {"T-50-2", 20, 49 * 400 / 1e4, EndCoupling::SeriesCapacitor, 0.8},
        {"T-37-6", 20, 30 * 400 / 1e4, EndCoupling::Tap, 0.5},
        {"T-68-2", 15, 57 * 225 / 1e4, EndCoupling::Divider, 1.0},
        {"T-12-2", 25, 20 * 625 / 1e4, EndCoupling::SeriesCapacitor, 0},
        {"air", 20, 0.913265, EndCoupling::Tap, 0.8},
    };
    PartsOptions otherCore, otherAir;
    otherCore.coils = {CoilChoice::Kind::Toroid, findCore("T-80-6"), {}};
    otherAir.coils = {CoilChoice::Kind::AirCore, nullptr, {10, findWire(1.0)}};
    for (const Case& c : cases) {
        coupled::Request s;
        s.f0Mhz = 7.1;
        s.bwMhz = 0.3;
        s.end = c.end;
        s.coilUh = *woundInductance(c.core, c.turns);
        s.coilWound = model::Winding{c.core, c.turns};
        ASSERT_NEAR(s.coilUh, c.uh, 1e-6) << c.core;
        const coupled::Result r = coupled::design(s);
        const auto* d = std::get_if<coupled::Design>(&r);
        ASSERT_TRUE(d) << c.core;
        for (const PartsOptions& o : {PartsOptions{}, otherCore, otherAir}) {
            const CircuitParts list = partsOf(d->circuit, designedWorking(BandShape::BandPass, 7.1, 0.3), o);
            const model::Circuit built = builtCircuit(d->circuit, list);
            int coils = 0;
            for (std::size_t i = 0; i < list.parts.size(); ++i) {
                const Part& p = list.parts[i];
                if (!isCoil(p))
                    continue;
                ++coils;
                const std::string where = std::string(c.core) + " " + p.box + " " + describePart(p);
                EXPECT_EQ(p.coil.turns, c.turns) << where;
                EXPECT_NEAR(p.value, c.uh, 1e-6) << where;
                EXPECT_NEAR(built.parts[i].value, c.uh * 1e-6, 1e-12) << where;
                EXPECT_EQ(p.tapped, c.end == EndCoupling::Tap && (p.box == "L1" || p.box == "L3")) << where;
                if (std::string_view(c.core) == "air") {
                    EXPECT_EQ(p.kind, PartKind::AirCoil) << where;
                    EXPECT_EQ(p.coil.formMm, 6) << where;
                    EXPECT_NEAR(p.coil.lengthMm, 17.2, 1e-9) << where;
                } else {
                    ASSERT_EQ(p.kind, PartKind::Toroid) << where;
                    EXPECT_EQ(p.coil.core->name, c.core) << where;
                }
                EXPECT_EQ(p.coil.wire ? p.coil.wire->nominalMm : 0, c.wireMm) << where;
                EXPECT_EQ((p.notes & kMoreThanOneLayer) != 0, c.wireMm == 0) << where;
            }
            EXPECT_EQ(coils, s.order) << c.core;
        }
    }
}

TEST(DesignedParts, eachResonatorIsTunedForItsOwnCoilAsWound)
{
    // Trimmers set every capacitor for its coil as wound: an elliptic
    // ladder's transmission zeros, each the resonance of one arm's coil and
    // capacitor, stay where the design puts them though the coils are
    // whole turns. A capacitor paired with the wrong coil moves its zero by
    // that coil's error. (A band-pass's or band-stop's zeros hang on the
    // ratio of an arm's two coils as well, which no capacitor keeps.)
    for (const ladder::Kind kind : {ladder::Kind::LowPass, ladder::Kind::HighPass}) {
        ladder::Request s;
        s.kind = kind;
        s.response = ladder::Response::Elliptic;
        s.order = 5;
        s.fcMhz = 14;
        const model::Circuit c = std::get<ladder::Design>(ladder::design(s)).circuit;
        const bool low = kind == ladder::Kind::LowPass;
        const Working w = designedWorking(low ? BandShape::LowPass : BandShape::HighPass, 14, 0);
        PartsOptions trimmed;
        trimmed.trimmers = true;
        const CircuitParts list = partsOf(c, w, trimmed);
        ASSERT_TRUE(list.buildable());
        const auto notches = [&](const model::Circuit& circuit) {
            const FrequencyGrid grid{low ? 10.0 : 2.0, low ? 60.0 : 20.0, 20001};
            return notchesOf(model::respond(circuit, grid, {}, false), 30);
        };
        const std::vector<Notch> designed = notches(c), built = notches(rebuilt(c, list));
        ASSERT_EQ(built.size(), designed.size()) << int(kind);
        ASSERT_GE(designed.size(), 2u) << int(kind);
        bool wound = false;
        for (const Part& p : list.parts)
            wound = wound || (isCoil(p) && std::abs(p.value / p.exact - 1) > 0.01);
        EXPECT_TRUE(wound) << "some coil must be off its value for the test to tell";
        for (std::size_t i = 0; i < designed.size(); ++i)
            EXPECT_NEAR(built[i].mhz / designed[i].mhz, 1, 3e-3) << int(kind) << " notch " << i;
    }
}

TEST(DesignedParts, everyCoupledCircuitNotImpracticalKeepsItsBandAsBuilt)
{
    checkTable(coupledTable(), "coupled", 40);
}

TEST(DesignedParts, everyLadderNotImpracticalKeepsItsBandOrEdgeAsBuilt)
{
    checkTable(ladderTable(), "ladder", 40);
}

}  // namespace
}  // namespace lcf
