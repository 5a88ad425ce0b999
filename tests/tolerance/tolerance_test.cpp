// Tolerances: the analysis's banded S21 is its dense one, the Monte Carlo
// is a plain loop over varied circuits with the same numbers, and the
// band's sensitivities are the derivatives of the band measured again.

#include "designers/coupled/coupled.h"
#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "model/measure.h"
#include "tolerance/band_sensitivity.h"
#include "tolerance/monte_carlo.h"

#include "tests/support/design_of.h"
#include "tests/support/worked_examples.h"

#include "tests/support/coupled_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lcf::tolerance {
namespace {

using model::Circuit;
using model::PartKind;

// Every calculator's circuits of its worked example, with the centre of its design.
struct Pressed {
    std::string label;
    Circuit circuit;
    double centre;
    FrequencyGrid grid;
};

std::vector<Pressed> pressed(const char* calc, std::vector<std::string_view> texts)
{
    const Design d = testing_support::designOf(calc, texts);
    std::vector<Pressed> out;
    for (const Network& net : designNetworks(d, ValueSource::Exact))
        out.push_back({std::string(calc) + " " + std::string(net.circuit->id), model::fromNetwork(net), d.centre,
                       defaultGrid(d, 2001)});
    return out;
}

Circuit ladderDesign(ladder::Kind kind, ladder::Response response, int order)
{
    ladder::Request r;
    r.kind = kind;
    r.response = response;
    r.order = order;
    r.f1Mhz = 9;
    r.f2Mhz = 11;
    return std::get<ladder::Design>(ladder::design(r)).circuit;
}

// Every kind of circuit: the calculators' (tapped coils among them), the
// coupled designer's three ends between unequal resistances, ladders.
std::vector<Pressed> everyCircuit()
{
    std::vector<Pressed> all;
    for (const auto& [calc, texts] : testing::kWorkedExamples)
        for (Pressed& p : pressed(std::string(calc).c_str(), texts))
            all.push_back(std::move(p));
    const FrequencyGrid around10{8, 12, 2001};
    for (const coupled::EndCoupling end :
         {coupled::EndCoupling::SeriesCapacitor, coupled::EndCoupling::Divider, coupled::EndCoupling::Tap})
        all.push_back({"coupled end " + std::to_string(int(end)), testing_support::coupledExample(end, 30, 400), 10, around10});
    const FrequencyGrid wide{4, 18, 2001};
    all.push_back({"ladder band-pass", ladderDesign(ladder::Kind::BandPass, ladder::Response::Chebyshev, 5),
                   std::sqrt(99.0), wide});
    all.push_back({"ladder band-stop", ladderDesign(ladder::Kind::BandStop, ladder::Response::Elliptic, 5),
                   std::sqrt(99.0), wide});
    return all;
}

TEST(BandedS21, isTheAnalysissS21ForEveryCircuitLossyOrNotAndAfterValuesChange)
{
    ASSERT_TRUE(testing::workedExamplesMatchTheCatalogue());
    for (const Pressed& p : everyCircuit()) {
        for (const Losses losses : {Losses{}, Losses{80, 500}}) {
            model::Analysis banded(p.circuit, losses);
            Circuit changed = p.circuit;
            for (int round = 0; round < 2; ++round) {
                std::vector<std::complex<double>> s21(static_cast<std::size_t>(p.grid.points));
                banded.s21Sweep(p.grid, s21);
                model::Analysis dense(changed, losses);
                for (int i = 0; i < p.grid.points; i += 7) {
                    const std::complex<double> want = dense.at(p.grid.at(i), false).s21;
                    ASSERT_LE(std::abs(s21[i] - want), 1e-11 * std::max(1.0, std::abs(want)))
                        << p.label << " round " << round << " at " << p.grid.at(i);
                }
                // Every part 3 % off, alternately up and down (a tapped coil: the whole coil).
                for (std::size_t k = 0; k < changed.parts.size(); ++k) {
                    changed.parts[k].value = p.circuit.parts[k].value * (k % 2 ? 1.03 : 0.97);
                    banded.setValue(k, changed.parts[k].value);
                }
            }
        }
    }
}

// The sweep works its points out in blocks side by side, each point taking
// its own pivot rows: every point of a sweep is, bit for bit, the sweep of
// that point alone (a block whose points all take one course).
TEST(BandedS21, aPointsS21DoesNotDependOnThePointsBesideIt)
{
    for (const Pressed& p : everyCircuit())
        for (const Losses losses : {Losses{}, Losses{80, 500}}) {
            model::Analysis a(p.circuit, losses);
            std::vector<std::complex<double>> sweep(static_cast<std::size_t>(p.grid.points)), alone(1);
            a.s21Sweep(p.grid, sweep);
            for (int i = 0; i < p.grid.points; i += 3) {
                a.s21Sweep({p.grid.at(i), p.grid.at(i), 1}, alone);
                ASSERT_EQ(sweep[i], alone[0]) << p.label << " at " << p.grid.at(i);
            }
        }
}

TEST(MonteCarlo, percentilesAreNearestRanks)
{
    struct Case {
        double percent;
        std::size_t n, rank;
    };
    for (const Case c : {Case{10, 1000, 100}, {50, 1000, 500}, {90, 1000, 900}, {10, 1, 1}, {90, 1, 1}, {50, 3, 2},
                         {90, 7, 7}, {10, 7, 1}, {0, 5, 1}, {100, 5, 5}, {10, 60, 6}, {70, 30, 21}})
        EXPECT_EQ(nearestRank(c.percent, c.n), c.rank) << c.percent << " of " << c.n;
}

// The spread of the Butterworth press's five circuits, drawn from one
// generator in turn, against the same draws written out plainly: copies of
// each circuit, analysed one by one, sorted.
TEST(MonteCarlo, isAPlainLoopOverVariedCircuitsWithTheSameSeed)
{
    const std::vector<Pressed> circuits = pressed("butterworth", {"10", "1", "50"});
    const FrequencyGrid grid{8.5, 11.5, 31};
    const Tolerances tol{0.05, 0.02};
    const int samples = 60;
    std::mt19937_64 ours(7), theirs(7);
    for (const Pressed& p : circuits) {
        const std::vector<Spread> got = monteCarlo(p.circuit, grid, tol, samples, ours);
        std::vector<std::vector<double>> db(static_cast<std::size_t>(grid.points));
        for (int s = 0; s < samples; ++s) {
            Circuit c = p.circuit;
            for (model::Part& part : c.parts) {
                const double u = static_cast<double>(theirs() >> 11) / 9007199254740992.0 * 2 - 1;
                part.value *= 1 + (part.kind == PartKind::Capacitor ? tol.capacitor : tol.coil) * u;
            }
            const std::vector<ResponsePoint> r = model::respond(c, grid, {}, false);
            for (int i = 0; i < grid.points; ++i)
                db[i].push_back(decibels(r[i].s21));
        }
        ASSERT_EQ(got.size(), db.size());
        for (int i = 0; i < grid.points; ++i) {
            std::sort(db[i].begin(), db[i].end());
            // Nearest rank among 60: 10 % is the 6th, 50 % the 30th, 90 % the 54th.
            const double want[] = {db[i][0], db[i][5], db[i][29], db[i][53], db[i][59]};
            const Spread& g = got[i];
            const double have[] = {g.minDb, g.p10Db, g.p50Db, g.p90Db, g.maxDb};
            EXPECT_EQ(g.mhz, grid.at(i));
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(have[k], want[k], 1e-9) << p.label << " at " << g.mhz << " figure " << k;
        }
    }
}

// Many samples, and many samples all alike: every figure is the sample of
// its rank among the same draws, each varied circuit analysed on its own.
TEST(MonteCarlo, figuresAreRanksOfTheSortedSamplesManyOrAlike)
{
    const Pressed p = pressed("butterworth", {"10", "1", "50"}).back();
    const FrequencyGrid grid{7, 13, 13};
    for (const Tolerances tol : {Tolerances{0.05, 0.05}, Tolerances{0, 0}}) {
        const int samples = 1000;
        std::mt19937_64 ours(3), theirs(3);
        const std::vector<Spread> got = monteCarlo(p.circuit, grid, tol, samples, ours);
        std::vector<std::vector<double>> db(static_cast<std::size_t>(grid.points));
        std::vector<std::complex<double>> s21(static_cast<std::size_t>(grid.points));
        for (int s = 0; s < samples; ++s) {
            Circuit c = p.circuit;
            for (model::Part& part : c.parts)
                part.value *= 1 + (part.kind == PartKind::Capacitor ? tol.capacitor : tol.coil) * symmetricUnit(theirs);
            model::Analysis(c).s21Sweep(grid, s21);
            for (int i = 0; i < grid.points; ++i)
                db[i].push_back(decibels(s21[i]));
        }
        for (int i = 0; i < grid.points; ++i) {
            std::sort(db[i].begin(), db[i].end());
            const double want[] = {db[i][0], db[i][99], db[i][499], db[i][899], db[i][999]};
            const double have[] = {got[i].minDb, got[i].p10Db, got[i].p50Db, got[i].p90Db, got[i].maxDb};
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(have[k], want[k], 1e-9) << "tolerance " << tol.coil << " at " << grid.at(i) << " figure " << k;
        }
    }
}

TEST(MonteCarlo, theSameSeedGivesTheSameFiguresAndAnotherSeedOthers)
{
    const Circuit c = testing_support::coupledExample(coupled::EndCoupling::Tap, 50, 200);
    const FrequencyGrid grid{9, 11, 21};
    auto run = [&](std::uint64_t seed) {
        std::mt19937_64 g(seed);
        std::vector<double> all;
        for (const Spread& s : monteCarlo(c, grid, {}, 200, g))
            all.insert(all.end(), {s.minDb, s.p10Db, s.p50Db, s.p90Db, s.maxDb});
        return all;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST(MonteCarlo, noToleranceGivesTheExactResponseEverywhere)
{
    for (const Pressed& p : everyCircuit()) {
        const FrequencyGrid grid{p.grid.from, p.grid.to, 41};
        std::mt19937_64 g(1);
        const std::vector<Spread> got = monteCarlo(p.circuit, grid, {0, 0}, 5, g);
        const std::vector<ResponsePoint> exact = model::respond(p.circuit, grid, {}, false);
        for (int i = 0; i < grid.points; ++i) {
            const double want = decibels(exact[i].s21);
            for (const double v : {got[i].minDb, got[i].p10Db, got[i].p50Db, got[i].p90Db, got[i].maxDb})
                ASSERT_NEAR(v, want, 1e-9 * std::max(1.0, std::abs(want))) << p.label << " at " << grid.at(i);
        }
    }
}

// The band measured again, by bisection of its own: a pass band by the
// model's measurement, a stop band here.
std::optional<std::pair<double, double>> measured(const Circuit& c, bool stop, const FrequencyGrid& grid)
{
    if (!stop) {
        const auto m = model::measureBand(c, kEdgeDb, grid.from, grid.to, grid.points);
        return m ? std::optional(std::pair{m->lower, m->upper}) : std::nullopt;
    }
    model::Analysis a(c);
    auto below = [&](double f) { return decibels(a.at(f, false).s21) < kEdgeDb; };
    int first = -1, last = -1;
    for (int i = 0; i < grid.points; ++i)
        if (below(grid.at(i))) {
            first = first < 0 ? i : first;
            last = i;
        }
    if (first <= 0 || last + 1 >= grid.points)
        return std::nullopt;
    auto bisect = [&](double outside, double inside) {
        for (int i = 0; i < 200; ++i) {
            const double m = (outside + inside) / 2;
            (below(m) ? inside : outside) = m;
        }
        return (outside + inside) / 2;
    };
    return std::pair{bisect(grid.at(first - 1), grid.at(first)), bisect(grid.at(last + 1), grid.at(last))};
}

// Centre and width against a part's value, and for a tapped coil against
// each winding as the calculators' boxes hold them, agree with central
// differences of the band measured again; and scaling every part by s moves
// every frequency by 1 / s, so each sum is -1.
TEST(BandSensitivity, agreesWithDifferencesOfTheMeasuredBandOverManyCircuits)
{
    const double h = 1e-5;
    for (const Pressed& p : everyCircuit()) {
        const std::optional<BandSensitivity> s = bandSensitivity(p.circuit, p.centre, p.grid);
        ASSERT_TRUE(s) << p.label;
        EXPECT_EQ(s->stopBand, p.label == "band-stop band-stop" || p.label == "ladder band-stop") << p.label;
        const auto band = measured(p.circuit, s->stopBand, p.grid);
        ASSERT_TRUE(band) << p.label;
        EXPECT_NEAR(band->first, s->lowerMhz, 1e-9 * s->lowerMhz) << p.label;
        EXPECT_NEAR(band->second, s->upperMhz, 1e-9 * s->upperMhz) << p.label;
        // d ln(centre), d ln(width) from the circuit with one change.
        auto difference = [&](auto change) {
            Circuit up = p.circuit, down = p.circuit;
            change(up, h);
            change(down, -h);
            const auto u = measured(up, s->stopBand, p.grid), d = measured(down, s->stopBand, p.grid);
            const double step = std::log1p(h) - std::log1p(-h);
            return Shift{(std::log(std::sqrt(u->first * u->second)) - std::log(std::sqrt(d->first * d->second))) / step,
                         (std::log(u->second - u->first) - std::log(d->second - d->first)) / step};
        };
        auto expectClose = [&](const Shift& ours, const Shift& theirs, const std::string& what) {
            EXPECT_NEAR(ours.centre, theirs.centre, 1e-3 * std::abs(theirs.centre) + 1e-7) << p.label << " " << what;
            EXPECT_NEAR(ours.width, theirs.width, 1e-3 * std::abs(theirs.width) + 1e-7) << p.label << " " << what;
        };
        Shift sum;
        for (std::size_t i = 0; i < p.circuit.parts.size(); ++i) {
            const model::Part& part = p.circuit.parts[i];
            sum.centre += s->value[i].centre;
            sum.width += s->value[i].width;
            expectClose(s->value[i], difference([&](Circuit& c, double d) { c.parts[i].value *= 1 + d; }), part.id);
            if (part.kind != PartKind::TappedCoil)
                continue;
            const WindingShifts w = windingShifts(part.tap, s->value[i], s->tap[i]);
            EXPECT_NEAR(w.upper.centre + w.lower.centre, s->value[i].centre, 1e-12);
            for (const bool upper : {true, false}) {
                const Shift numeric = difference([&](Circuit& c, double d) {
                    const double l1 = part.upperWinding() * (upper ? 1 + d : 1);
                    const double l2 = part.lowerWinding() * (upper ? 1 : 1 + d);
                    const double r1 = std::sqrt(l1), r2 = std::sqrt(l2);
                    c.parts[i].value = (r1 + r2) * (r1 + r2);
                    c.parts[i].tap = r2 / (r1 + r2);
                });
                expectClose(upper ? w.upper : w.lower, numeric, part.id + (upper ? " upper" : " lower"));
            }
        }
        EXPECT_NEAR(sum.centre, -1, 1e-9) << p.label;
        EXPECT_NEAR(sum.width, -1, 1e-9) << p.label;
    }
}

TEST(BandSensitivity, noBandWithinTheSweepIsNone)
{
    const Circuit c = testing_support::coupledExample(coupled::EndCoupling::Divider, 50, 50);
    EXPECT_FALSE(bandSensitivity(c, 10, {9.9, 10.1, 201}));  // inside the band throughout
    EXPECT_FALSE(bandSensitivity(c, 10, {9.9, 12, 201}));     // its lower edge beyond the sweep
}

}  // namespace
}  // namespace lcf::tolerance
