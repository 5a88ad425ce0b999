// The tuning steps against closed forms of hand-built circuits, against the
// textbook's S11 delays, and against the circuit's own response: a filter
// detuned and then tuned by its targets is the filter designed again.

#include "tuning/tuning.h"

#include "calculators/press.h"
#include "designers/coupled/coupled.h"
#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "network/network.h"
#include "tests/support/coupled_example.h"
#include "tests/support/design_of.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace lcf::tuning {
namespace {

using model::Circuit;
using model::Part;
using model::PartKind;

constexpr double kTwoPi = 2 * std::numbers::pi;

Part coil(std::string id, double henry, std::string a)
{
    return {std::move(id), PartKind::Coil, henry, 0, "uH", "", std::move(a), "0", {}, {}};
}

Part capacitor(std::string id, double farad, std::string a, std::string b)
{
    return {std::move(id), PartKind::Capacitor, farad, 0, "pF", "", std::move(a), std::move(b), {}, {}};
}

std::vector<double> targets(const Plan& p, Check check)
{
    std::vector<double> out;
    for (const Step& s : p.steps)
        if (s.check == check)
            out.push_back(s.delayNs ? *s.delayNs : s.targetMhz);
    return out;
}

// Three resonators of 1 uH, the source and the load straight across the end
// tanks, each tank of its own capacitance so that a mix-up shows.
Circuit handBuiltThree()
{
    Circuit c{"three", "", 50, 50, {}};
    c.parts = {coil("L1", 1e-6, "in"),          coil("L2", 1e-6, "r2"),          coil("L3", 1e-6, "out"),
               capacitor("C1", 200e-12, "in", "0"), capacitor("C12", 20e-12, "in", "r2"),
               capacitor("C2", 180e-12, "r2", "0"), capacitor("C23", 15e-12, "r2", "out"),
               capacitor("C3", 220e-12, "out", "0")};
    return c;
}

TEST(Dishal, eachResonatorOfAHandBuiltFilterResonatesWithItsCouplingsToTheShortedNeighbours)
{
    const Plan p = plan(handBuiltThree(), 10);
    ASSERT_EQ(p.method, Method::Coupled);
    const auto f = [](double farad) { return 1 / (kTwoPi * std::sqrt(1e-6 * farad)) / 1e6; };
    const double expected[] = {f((200 + 20) * 1e-12), f((180 + 20 + 15) * 1e-12), f((220 + 15) * 1e-12)};
    const std::vector<double> got = targets(p, Check::Resonance);
    ASSERT_EQ(got.size(), 3u);
    const char* parts[] = {"C1", "C2", "C3"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[k] / expected[k], 1, 1e-10) << k + 1;
        EXPECT_EQ(p.steps[k].part, parts[k]) << "the resonator's own capacitor, not a coupling";
    }
}

TEST(Ness, theFirstStepsDelayIsThatOfTheLoadedTankAtF0)
{
    // With resonator 2 shorted, the source R sees L1 across C1 + C12:
    // S11 = (1 - R Y) / (1 + R Y), Y = jB, so its delay is
    // 2 R B' / (1 + (R B)^2) with B' = C + 1 / (omega^2 L).
    const double w = kTwoPi * 10e6, c = 220e-12, l = 1e-6, r = 50;
    const double b = w * c - 1 / (w * l), db = c + 1 / (w * w * l);
    const double expected = 2 * r * db / (1 + r * b * r * b) * 1e9;
    const Plan p = plan(handBuiltThree(), 10);
    const std::vector<double> delays = targets(p, Check::S11Delay);
    ASSERT_EQ(delays.size(), 2u);
    EXPECT_NEAR(delays[0] / expected, 1, 1e-9);
    EXPECT_EQ(p.steps.back().check, Check::Expect);
}

coupled::Design coupledDesign(coupled::EndCoupling end, int order, bool refined,
                              coupled::Response response = coupled::Response::Butterworth)
{
    coupled::Request r;
    r.f0Mhz = 10;
    r.bwMhz = 0.5;
    r.order = order;
    r.end = end;
    r.response = response;
    auto result = refined ? coupled::design(r) : coupled::narrowBandDesign(r);
    return std::get<coupled::Design>(std::move(result));
}

TEST(Dishal, theNarrowBandFormulasTuneEveryResonatorToF0WhateverTheEnds)
{
    // The formulas give each top the capacitance that, with its couplings
    // to the shorted neighbours and its end's coupling at f0, resonates its
    // coil at f0: through a series capacitor to Rs, a divider, or a tap.
    for (const auto end : {coupled::EndCoupling::SeriesCapacitor, coupled::EndCoupling::Divider,
                           coupled::EndCoupling::Tap}) {
        for (const int order : {2, 5}) {
            const coupled::Design d = coupledDesign(end, order, false);
            const Plan p = plan(d.circuit, 10);
            ASSERT_EQ(p.method, Method::Coupled);
            const std::vector<double> f = targets(p, Check::Resonance);
            ASSERT_EQ(f.size(), static_cast<std::size_t>(order));
            for (const double mhz : f)
                EXPECT_NEAR(mhz, 10, 1e-7) << int(end) << " order " << order;
        }
    }
}

TEST(Ness, delaysOfTheNarrowBandDesignFollowTheTextbook)
{
    // tau1 = 4 g0 g1 / (2 pi BW), tau2 = 4 g2 / (g0 2 pi BW), from the
    // narrow-band model, in which the couplings and the ends' external Q
    // do not vary with frequency. On the exact circuit the coupling
    // capacitors' and the series capacitor's admittances grow with
    // frequency, which tilts the reflection's phase a little: within 1 %
    // at 5 % bandwidth; the tap, a frequency-independent transformer,
    // meets the first step's value almost exactly.
    const double dw = kTwoPi * 0.5e6;
    for (const auto end : {coupled::EndCoupling::SeriesCapacitor, coupled::EndCoupling::Divider,
                           coupled::EndCoupling::Tap}) {
        for (const auto response : {coupled::Response::Butterworth, coupled::Response::Chebyshev}) {
            const coupled::Design d = coupledDesign(end, 4, false, response);
            const std::vector<double>& g = d.facts.g;
            const std::vector<double> tau = targets(plan(d.circuit, 10), Check::S11Delay);
            ASSERT_EQ(tau.size(), 3u);
            EXPECT_NEAR(tau[0] / (4 * g[0] * g[1] / dw * 1e9), 1, 0.01) << int(end);
            EXPECT_NEAR(tau[1] / (4 * g[2] / (g[0] * dw) * 1e9), 1, 0.01) << int(end);
        }
    }
    const coupled::Design tapped = coupledDesign(coupled::EndCoupling::Tap, 3, false);
    EXPECT_NEAR(targets(plan(tapped.circuit, 10), Check::S11Delay)[0] / (4 * tapped.facts.g[1] / dw * 1e9), 1, 1e-3);
}

double s21Db(const Circuit& c, double mhz) { return 20 * std::log10(std::abs(model::Analysis(c).at(mhz, false).s21)); }

TEST(Dishal, aFilterDetunedAndTunedToItsTargetsIsTheFilterDesigned)
{
    // The refined design, divider ends: every resonator's capacitor put
    // 3 % off, then each set, alone, until its own check reads its target.
    // The check of a resonator with its neighbours shorted sees its own
    // capacitor only, so the targets give back every value and the response.
    const coupled::Design d = coupledDesign(coupled::EndCoupling::Divider, 4, true);
    const Plan designed = plan(d.circuit, 10);
    Circuit built = d.circuit;
    const double off[] = {1.03, 0.97, 1.02, 0.98};
    for (const Resonator& r : designed.resonators)
        built.parts[*r.capacitor].value *= off[r.index - 1];
    EXPECT_LT(s21Db(built, 10), -1) << "the detuned filter must show it";
    for (const Resonator& r : designed.resonators) {
        const double target = designed.steps[static_cast<std::size_t>(r.index - 1)].targetMhz;
        double& value = built.parts[*r.capacitor].value;
        const auto miss = [&](double farad) {
            value = farad;
            return *ownResonanceMhz(built, designed.method, designed.resonators, r.index, 10) - target;
        };
        const double exact = d.circuit.parts[*r.capacitor].value;
        std::uintmax_t iterations = 100;
        const auto [lo, hi] = boost::math::tools::toms748_solve(miss, exact * 0.9, exact * 1.1,
                                                                boost::math::tools::eps_tolerance<double>(45),
                                                                iterations);
        value = (lo + hi) / 2;
        EXPECT_NEAR(value / exact, 1, 1e-9) << r.index;
    }
    for (const double mhz : {9.7, 9.9, 10.0, 10.1, 10.3})
        EXPECT_NEAR(s21Db(built, mhz), s21Db(d.circuit, mhz), 1e-6) << mhz;
}

TEST(Dishal, oneCapacitorOnePercentHighMovesItsOwnCheckAloneAndTheResponseAtF0)
{
    const coupled::Design d = coupledDesign(coupled::EndCoupling::SeriesCapacitor, 4, true);
    const Plan designed = plan(d.circuit, 10);
    const std::vector<double> f = targets(designed, Check::Resonance);
    const std::vector<double> tau = targets(designed, Check::S11Delay);
    for (const Resonator& r : designed.resonators) {
        Circuit mistuned = d.circuit;
        mistuned.parts[*r.capacitor].value *= 1.01;
        const Plan p = plan(mistuned, 10);
        const std::vector<double> g = targets(p, Check::Resonance);
        for (std::size_t k = 0; k < f.size(); ++k) {
            if (static_cast<int>(k) + 1 == r.index)
                // Down by half the capacitor's share of the tank's 1 %.
                EXPECT_TRUE(g[k] < f[k] * (1 - 0.001) && g[k] > f[k] * (1 - 0.005)) << r.index << ": " << g[k];
            else
                EXPECT_NEAR(g[k], f[k], 1e-9 * f[k]) << "resonator " << k + 1 << " sees C of " << r.index;
        }
        // Ness's step of this resonator reads another delay (the last
        // resonator has none: it is set by the response at f0).
        const std::vector<double> t = targets(p, Check::S11Delay);
        if (const auto k = static_cast<std::size_t>(r.index - 1); k < tau.size()) {
            EXPECT_GT(std::abs(t[k] / tau[k] - 1), 0.01) << r.index;
        }
        EXPECT_GT(std::abs(std::abs(p.s21) - std::abs(designed.s21)), 1e-4) << r.index;
    }
}

TEST(Ladder, everyArmOfADesignedBandPassOrBandStopResonatesAtF0OnItsOwn)
{
    for (const auto kind : {ladder::Kind::BandPass, ladder::Kind::BandStop}) {
        for (const auto response : {ladder::Response::Chebyshev, ladder::Response::Elliptic}) {
            ladder::Request r;
            r.kind = kind;
            r.response = response;
            r.order = 5;
            r.rippleDb = 0.1;
            r.f1Mhz = 9;
            r.f2Mhz = 100.0 / 9;
            const ladder::Design d = std::get<ladder::Design>(ladder::design(r));
            const Plan p = plan(d.circuit, 10);
            ASSERT_EQ(p.method, Method::Ladder);
            const std::size_t coils = static_cast<std::size_t>(std::count_if(
                d.circuit.parts.begin(), d.circuit.parts.end(), [](const Part& x) { return x.kind == PartKind::Coil; }));
            const std::vector<double> f = targets(p, Check::Resonance);
            EXPECT_EQ(f.size(), coils) << "every coil has its capacitor";
            for (const double mhz : f)
                EXPECT_NEAR(mhz, 10, 1e-8) << int(kind) << " " << int(response);
            EXPECT_TRUE(targets(p, Check::S11Delay).empty());
        }
    }
}

// A first-order band-pass or band-stop is one resonator, tuned on its own
// to f0 and then the filter expected. One shunt arm has the source and the
// load on its one port node: the admittance a probe reads at the arm's
// node sees both ends there (a tank at "in": Y + 1/Rs + 1/Rl; a series
// arm's inner node: its capacitor and, through its coil, Rs || Rl).
TEST(Ladder, aFirstOrderIsOneResonatorTunedOnItsOwnItsNodeSeeingBothEnds)
{
    for (const auto kind : {ladder::Kind::BandPass, ladder::Kind::BandStop})
        for (const bool seriesFirst : {false, true})
            for (const double rl : {50.0, 150.0}) {
                ladder::Request r;
                r.kind = kind;
                r.order = 1;
                r.seriesFirst = seriesFirst;
                r.loadOhm = rl;
                r.f1Mhz = 9;
                r.f2Mhz = 100.0 / 9;
                const Circuit c = std::get<ladder::Design>(ladder::design(r)).circuit;
                const std::string what = std::to_string(int(kind)) + (seriesFirst ? " series " : " shunt ") + std::to_string(rl);
                const Plan p = plan(c, 10);
                EXPECT_EQ(p.method, Method::Ladder) << what;
                ASSERT_EQ(p.steps.size(), 2u) << what;
                EXPECT_EQ(p.steps[1].check, Check::Expect) << what;
                const std::vector<double> f = targets(p, Check::Resonance);
                ASSERT_EQ(f.size(), 1u) << what;
                EXPECT_NEAR(f[0], 10, 1e-8) << what;
                if (seriesFirst)
                    continue;
                const Resonator& res = p.resonators.at(0);
                const double l = c.parts[res.coil].value, cap = c.parts[*res.capacitor].value;
                for (const double mhz : {8.0, 10.0, 12.5}) {
                    const std::complex<double> jw{0, kTwoPi * mhz * 1e6};
                    const double ends = 1 / 50.0 + 1 / rl;
                    const std::complex<double> y = kind == ladder::Kind::BandPass
                        ? jw * cap + 1.0 / (jw * l) + ends
                        : jw * cap + 1.0 / (jw * l + 1 / ends);
                    EXPECT_LT(std::abs(admittanceAt(c, res.node, mhz) - y), 1e-12 * std::abs(y)) << what << " at " << mhz;
                }
            }
}

TEST(Calculators, everyTargetLiesNearTheCentreAndEachCircuitGetsItsMethod)
{
    const struct {
        const char* calc;
        std::vector<std::string_view> texts;
        double f0, bw;
    } presses[] = {
        {"butterworth", {"10", "1", "50"}, 10, 1}, {"chebyshev", {"7", "0.3", "50"}, 7, 0.3},
        {"gaussian", {"10", "0.3", "50"}, 10, 0.3}, {"constant-k", {"10", "1", "50"}, 10, 1},
        {"notch", {"10", "1", "3", "50"}, 10, 1}, {"band-stop", {"1", "10", "50"}, 10, 1},
    };
    for (const auto& press : presses) {
        const Design design = testing_support::designOf(press.calc, press.texts);
        for (const Network& net : designNetworks(design, ValueSource::Exact)) {
            const Circuit c = model::fromNetwork(net);
            const Plan p = plan(c, press.f0);
            const bool coupled = c.id == "pair" || c.id == "coupled3";
            EXPECT_EQ(p.method, coupled ? Method::Coupled : Method::Ladder) << press.calc << " " << c.id;
            const std::vector<double> f = targets(p, Check::Resonance);
            EXPECT_FALSE(f.empty());
            for (const double mhz : f)
                EXPECT_NEAR(mhz, press.f0, press.bw / 2) << press.calc << " " << c.id;
            EXPECT_EQ(targets(p, Check::S11Delay).size(), coupled ? f.size() - 1 : 0u) << c.id;
        }
    }
}

// With the parts' Q every target is the lossy circuit's: the one on the bench.

Losses qualities(double coilQ, double capacitorQ)
{
    Losses l;
    l.coilQ = coilQ;
    l.capacitorQ = capacitorQ;
    return l;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LossyTargets, aLadderArmResonatesWhereItsLossyCoilAndCapacitorCancel)
{
    // Alone, a coil of omega L (j + 1/Ql) and a capacitor of
    // (1/Qc - j) / (omega C) cancel where omega^2 = (1 + 1/Qc^2) / (L C (1 + 1/Ql^2)),
    // in parallel or in series alike.
    std::vector<Circuit> ladders;
    for (const char* calc : {"butterworth", "constant-k"})
        for (const Network& net : designNetworks(testing_support::designOf(calc, {"10", "1", "50"}), ValueSource::Exact))
            ladders.push_back(model::fromNetwork(net));
    for (const ladder::Kind kind : {ladder::Kind::BandPass, ladder::Kind::BandStop}) {
        ladder::Request r;
        r.kind = kind;
        r.order = 5;
        ladders.push_back(std::get<ladder::Design>(ladder::design(r)).circuit);
    }
    int arms = 0;
    for (const Losses& q : {qualities(150, kInf), qualities(50, 200), qualities(kInf, 100)}) {
        for (const Circuit& c : ladders) {
            const Plan p = plan(c, 10, q);
            if (p.method != Method::Ladder)
                continue;
            for (const Step& s : p.steps) {
                if (s.check != Check::Resonance)
                    continue;
                const Resonator& r = p.resonators[static_cast<std::size_t>(s.resonator - 1)];
                if (c.parts[r.coil].kind != PartKind::Coil)
                    continue;
                const double l = c.parts[r.coil].value, cap = c.parts[*r.capacitor].value;
                const double dl = q.coilLoss(), dc = q.capacitorLoss();
                const double expected = std::sqrt((1 + dc * dc) / (l * cap * (1 + dl * dl))) / kTwoPi / 1e6;
                EXPECT_NEAR(s.targetMhz / expected, 1, 1e-10) << c.id << " " << s.part << " Q " << q.coilQ;
                ++arms;
            }
        }
    }
    EXPECT_GE(arms, 30);
}

TEST(LossyTargets, theFirstDelayIsThatOfTheLossyLoadedTank)
{
    // Resonator 2 shorted: the source R sees L1 across C1 + C12, each with
    // its loss; the delay from the phase of S11 = (1 - R Y) / (1 + R Y).
    const double l = 1e-6, c = 220e-12, r = 50;
    for (const Losses& q : {qualities(150, 400), qualities(60, kInf)}) {
        const auto s11 = [&](double hz) {
            const double w = kTwoPi * hz;
            const std::complex<double> j(0, 1);
            const std::complex<double> y = 1.0 / (w * l * (j + q.coilLoss())) + w * c / (-j + q.capacitorLoss());
            return (1.0 - r * y) / (1.0 + r * y);
        };
        const double h = 100;
        const double expected = -std::arg(s11(10e6 + h) / s11(10e6 - h)) / (kTwoPi * 2 * h) * 1e9;
        const Plan p = plan(handBuiltThree(), 10, q);
        const Plan lossless = plan(handBuiltThree(), 10);
        ASSERT_EQ(p.steps[3].check, Check::S11Delay);
        EXPECT_FALSE(p.steps[3].lossless);
        EXPECT_NEAR(*p.steps[3].delayNs / expected, 1, 1e-6) << q.coilQ;
        EXPECT_GT(std::abs(*p.steps[3].delayNs / *lossless.steps[3].delayNs - 1), 1e-5) << q.coilQ;
    }
}

TEST(LossyTargets, aFilterDetunedAndTunedToItsLossyTargetsIsTheFilterDesigned)
{
    // The builder's lossy filter, each capacitor 2 % off, set until its
    // own check on the lossy circuit reads the target: the designed values.
    const coupled::Design d = coupledDesign(coupled::EndCoupling::Divider, 4, true);
    for (const double coilQ : {200.0, 80.0}) {
        const Losses q = qualities(coilQ, 500);
        const Plan p = plan(d.circuit, 10, q);
        Circuit built = d.circuit;
        for (const Resonator& r : p.resonators) {
            built.parts[*r.capacitor].value *= r.index % 2 ? 1.02 : 0.98;
            const double target = p.steps[static_cast<std::size_t>(r.index - 1)].targetMhz;
            double& value = built.parts[*r.capacitor].value;
            const auto miss = [&](double farad) {
                value = farad;
                return *ownResonanceMhz(built, p.method, p.resonators, r.index, 10, q) - target;
            };
            const double exact = d.circuit.parts[*r.capacitor].value;
            std::uintmax_t iterations = 100;
            const auto [lo, hi] = boost::math::tools::toms748_solve(
                miss, exact * 0.9, exact * 1.1, boost::math::tools::eps_tolerance<double>(45), iterations);
            EXPECT_NEAR((lo + hi) / 2 / exact, 1, 1e-9) << r.index << " Q " << coilQ;
        }
    }
}

TEST(LossyTargets, aDelayTheLossSmearsKeepsTheLosslessTargetAndSaysSo)
{
    // 7.1 MHz, 300 kHz wide: an end resonator loaded to a Q near 20. Coils
    // of Q 20 leave its step next to no reflection at f0; of Q 150 a peak
    // taller than the lossless one.
    const Circuit c = testing_support::coupledWithDefaultCoil(3, 7.1, 0.3);
    const Plan lossless = plan(c, 7.1);
    const Plan smeared = plan(c, 7.1, qualities(20, kInf));
    const Plan kept = plan(c, 7.1, qualities(150, kInf));
    for (std::size_t i = 0; i < lossless.steps.size(); ++i) {
        if (lossless.steps[i].check != Check::S11Delay)
            continue;
        EXPECT_TRUE(smeared.steps[i].lossless) << i;
        EXPECT_EQ(*smeared.steps[i].delayNs, *lossless.steps[i].delayNs) << i;
        EXPECT_NE(smeared.steps[i].action.find("lossless"), std::string::npos) << smeared.steps[i].action;
        EXPECT_FALSE(kept.steps[i].lossless) << i;
        EXPECT_EQ(kept.steps[i].action.find("lossless"), std::string::npos) << kept.steps[i].action;
    }
    EXPECT_GT(*kept.steps[3].delayNs, *lossless.steps[3].delayNs);
    // The finished filter: the loss the parts cause, said in the words.
    EXPECT_LT(20 * std::log10(std::abs(kept.s21)), -1);
    EXPECT_NE(kept.steps.back().action.find("S21 -"), std::string::npos) << kept.steps.back().action;
}

TEST(Plan, aLowPassHasNothingToTune)
{
    ladder::Request r;
    r.kind = ladder::Kind::LowPass;
    r.order = 5;
    const ladder::Design d = std::get<ladder::Design>(ladder::design(r));
    const Plan p = plan(d.circuit, 10);
    EXPECT_EQ(p.method, Method::None);
    EXPECT_TRUE(p.steps.empty());
}

}  // namespace
}  // namespace lcf::tuning
