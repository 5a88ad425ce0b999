// The prototypes against published values and against their own
// polynomials by simulation; refusals and their coil ranges.

#include "designers/coupled/coupled.h"
#include "model/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace lcf::coupled
