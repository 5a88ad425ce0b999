// The prototypes against published values and against their own
// polynomials by simulation; refusals and their coil ranges.

#include "designers/coupled/coupled.h"
#include "model/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace lcf::coupled {
namespace {

TEST(Prototype, closedFormsGiveThePublishedValues)
{
    // Chebyshev 0.5 dB, n = 3 and 4 (the standard tables of low-pass
    // prototype elements, e.g. Matthaei, Young and Jones, table 4.05-2).
    const struct {
        Response r;
        int n;
        double ripple;
        std::vector<double> g;
    } cases[] = {
        {Response::Butterworth, 3, 0, {1, 1, 2, 1, 1}},
        {Response::Chebyshev, 3, 0.5, {1, 1.5963, 1.0967, 1.5963, 1}},
        {Response::Chebyshev, 4, 0.5, {1, 1.6703, 1.1926, 2.3661, 0.8419, 1.9841}},
    };
    for (const auto& c : cases) {
        const Prototype p = prototype(c.r, c.n, c.ripple);
        ASSERT_EQ(p.g.size(), c.g.size());
        for (std::size_t k = 0; k < c.g.size(); ++k)
            EXPECT_NEAR(p.g[k], c.g[k], 1e-4) << c.n << " g" << k;
    }
    // Synthesis from the Butterworth polynomial of order 3 gives 1, 2, 1.
    const auto g = synthesiseAllPole({1, 2, 2, 1});
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(g[k], (std::vector<double>{1, 1, 2, 1, 1})[k], 1e-9);
}

// The ladder of a prototype, simulated: series coils and shunt capacitors
// alternating, 1 ohm at each end, the band edge at 1 MHz.
model::Circuit ladderOf(const Prototype& p)
{
    model::Circuit c{"ladder", "", 1, p.g.back(), {}};
    const double w = 2 * std::numbers::pi * 1e6;
    std::string node = "in";
    for (int k = 1; k <= p.order; ++k) {
        const std::string next = k == p.order ? "out" : "n" + std::to_string(k);
        if (k % 2) {
            c.parts.push_back({"L" + std::to_string(k), model::PartKind::Coil, p.g[k] / w, 0, "uH", "", node,
                               next, {}, {}});
            node = next;
        } else {
            c.parts.push_back({"C" + std::to_string(k), model::PartKind::Capacitor, p.g[k] / w, 0, "pF", "", node, "0",
                               {}, {}});
        }
    }
    if (p.order % 2 == 0)  // ends on a capacitor: "out" is its node
        for (auto& part : c.parts)
            for (std::string* n : {&part.a, &part.b})
                if (*n == node)
                    *n = "out";
    return c;
}

TEST(Prototype, synthesisedLaddersGiveTheirPolynomialsResponse)
{
    for (const Response r : {Response::Bessel, Response::Gaussian, Response::Chebyshev})
        for (int n = 2; n <= (r == Response::Gaussian ? 6 : 8); ++n) {
            const Prototype p = prototype(r, n, 0.3);
            model::Analysis a(ladderOf(p));
            for (double omega : {0.1, 0.5, 0.9, 1.0, 1.5, 3.0})
                EXPECT_NEAR(decibels(a.at(omega, false).s21), transducerGainDb(p, omega),
                            1e-6 * (1 + std::abs(transducerGainDb(p, omega))))
                    << int(r) << " order " << n << " at " << omega;
            EXPECT_NEAR(transducerGainDb(p, 1), r == Response::Chebyshev ? -0.3 : -3.0103, 1e-4);
        }
}

TEST(CoupledRefusal, aCoilOutsideTheRangeIsRefusedAndTheRangesEndsWork)
{
    Request s;
    s.f0Mhz = 7;
    s.bwMhz = 0.35;
    s.order = 5;
    s.response = Response::Butterworth;
    for (const EndCoupling end : {EndCoupling::SeriesCapacitor, EndCoupling::Divider, EndCoupling::Tap}) {
        s.end = end;
        const auto range = workableCoils(s);
        ASSERT_TRUE(range);
        for (const double uh : {range->fromUh / 1.5, range->toUh * 1.5}) {
            if (uh < 0.01 || uh > 100)
                continue;
            s.coilUh = uh;
            const Result r = design(s);
            ASSERT_TRUE(std::holds_alternative<Refusal>(r)) << int(end) << " at " << uh;
            const Refusal& no = std::get<Refusal>(r);
            EXPECT_EQ(no.token, uh < range->fromUh ? "coil-too-small" : "coil-too-large");
            ASSERT_TRUE(no.workable);
            EXPECT_NE(no.reason.find("μH"), std::string::npos);
        }
        for (const double edge : {range->fromUh, range->toUh}) {
            s.coilUh = edge;
            EXPECT_TRUE(std::holds_alternative<Design>(design(s))) << int(end) << " at " << edge;
        }
    }
    s.order = 9;
    const Result r = design(s);
    ASSERT_TRUE(std::holds_alternative<Refusal>(r));
    EXPECT_EQ(std::get<Refusal>(r).token, "bad-input");
}

// A worked example by hand, with the narrow-band formulas of the textbooks
// (coupling coefficients k = w / sqrt(g_j g_j+1) and external Q
// Qe = g0 g1 / w, e.g. Matthaei, Young and Jones, section 8.02): Chebyshev
// 0.5 dB, three resonators of 1 uH, 10 MHz, 0.5 MHz wide (w = 0.05),
// 50 ohm at both ends; g = 1, 1.5963, 1.0967, 1.5963, 1.
//   Qe = 1.5963 / 0.05 = 31.926; k12 = k23 = 0.05 / sqrt(1.5963 * 1.0967) = 0.037789
//   omega0 L = 62.832 ohm; C0 = 1 / (omega0^2 L) = 253.30 pF
//   C12 = C23 = k C0 = 9.572 pF; C1 = C3 = C0 - C12 = 243.73 pF; C2 = C0 - 2 C12 = 234.16 pF
//   the end resonator must see R_end = Qe omega0 L = 2005.9 ohm:
//   tapped: 50 ohm at the tap p looks like 50 / p^2, p = sqrt(50 / 2005.9) = 0.15788
//   divider: n = 1 + Cb / Ca = sqrt(R_end / 50) = 6.334, Ca Cb / (Ca + Cb) = C1:
//   Cb = n C1 = 1543.8 pF, Ca = Cb / (n - 1) = 289.4 pF (for Cb's reactance
//   well below 50 ohm; here 10.3 ohm, so a few per cent off the exact one).
// The designer's start agrees with those figures; its refinement moves the
// parts by a few per cent to make the exact circuit keep the band.
struct HandFigure {
    const char* id;
    double value;  // pF, or the tap's fraction
    double within;  // relative, for the start
};

TEST(CoupledWorkedExample, tappedAndDividerEndsFollowTheNarrowBandFormulas)
{
    Request s;
    s.f0Mhz = 10;
    s.bwMhz = 0.5;
    s.order = 3;
    s.response = Response::Chebyshev;
    s.rippleDb = 0.5;
    s.coilUh = 1;
    const struct {
        EndCoupling end;
        std::vector<HandFigure> figures;
    } cases[] = {
        {EndCoupling::Tap,
         {{"C12", 9.572, 1e-3}, {"C23", 9.572, 1e-3}, {"C1", 243.73, 1e-4}, {"C2", 234.16, 1e-4}, {"C3", 243.73, 1e-4},
          {"L1", 0.15788, 1e-4}, {"L3", 0.15788, 1e-4}}},
        {EndCoupling::Divider,
         {{"C12", 9.572, 1e-3}, {"C2", 234.16, 1e-4}, {"CA1", 289.4, 0.05}, {"CB1", 1543.8, 0.05}, {"CA3", 289.4, 0.05},
          {"CB3", 1543.8, 0.05}}},
    };
    for (const auto& c : cases) {
        s.end = c.end;
        const Result start = narrowBandDesign(s);
        const Result refined = design(s);
        ASSERT_TRUE(std::holds_alternative<Design>(start) && std::holds_alternative<Design>(refined)) << int(c.end);
        for (const HandFigure& f : c.figures) {
            const auto valueOf = [&f](const Result& r) {
                const model::Part* p = std::get<Design>(r).circuit.find(f.id);
                EXPECT_NE(p, nullptr) << f.id;
                return !p ? NAN : p->kind == model::PartKind::TappedCoil ? p->tap : p->value * 1e12;
            };
            EXPECT_NEAR(valueOf(start), f.value, f.within * f.value) << int(c.end) << " " << f.id;
            EXPECT_NEAR(valueOf(refined), f.value, 0.1 * f.value) << int(c.end) << " " << f.id << " refined";
        }
        // The divider's exact start: the 50 ohm end through it looks, at the
        // resonator's top, like R_end beside the capacitance C1 still needs.
        if (c.end == EndCoupling::Divider) {
            const model::Circuit& circuit = std::get<Design>(start).circuit;
            const double w = 2 * std::numbers::pi * 10e6;
            const std::complex<double> j(0, 1);
            const std::complex<double> lower = 1.0 / (1.0 / 50 + j * w * circuit.find("CB1")->value);
            const std::complex<double> top = 1.0 / (lower + 1.0 / (j * w * circuit.find("CA1")->value));
            EXPECT_NEAR(1 / top.real(), 2005.9, 0.1);
            EXPECT_NEAR(top.imag() / w * 1e12, 243.73, 0.01);
        }
        // Refined, the three resonators keep the asked band: edges at the
        // ripple level 9.75 and 10.25 MHz (geometric: 9.7531 and 10.2531).
        model::Analysis a(std::get<Design>(refined).circuit);
        const double lower = 10 * (-0.025 + std::sqrt(0.025 * 0.025 + 1));
        for (const double edge : {lower, lower + 0.5})
            EXPECT_NEAR(-lcf::decibels(a.at(edge, false).s21), 0.5, 0.01) << int(c.end) << " at " << edge;
    }
}

}  // namespace
}  // namespace lcf::coupled
