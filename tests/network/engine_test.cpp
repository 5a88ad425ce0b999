// The chain cascade against the nodal solve (an independent path through
// the same netlist), with losses and with the degenerate values that shown
// texts can give; the group delay against the phase it is the slope of.

#include "calculators/press.h"
#include "tests/support/design_of.h"
#include "tests/support/worked_examples.h"
#include "design/drawn_circuits.h"
#include "network/measure.h"
#include "tests/network/nodal.h"
#include "network/response.h"
#include "numtext/display_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::designOf;

bool finite(const ResponsePoint& p)
{
    return std::isfinite(p.s21.real()) && std::isfinite(p.s21.imag()) && std::isfinite(p.s11.real())
        && std::isfinite(p.s11.imag()) && std::isfinite(p.delay);
}

void expectSameAsNodal(const Network& net, const FrequencyGrid& grid, const Losses& losses, const std::string& what)
{
    const std::vector<ResponsePoint> chain = respond(net, grid, losses);
    const std::vector<ResponsePoint> nodal = respondNodal(net, grid, losses);
    for (int i = 0; i < grid.points; ++i) {
        ASSERT_TRUE(finite(chain[i])) << what << " at " << chain[i].mhz;
        ASSERT_LT(std::abs(chain[i].s21 - nodal[i].s21), 1e-9) << what << " S21 at " << chain[i].mhz;
        ASSERT_LT(std::abs(chain[i].s11 - nodal[i].s11), 1e-9) << what << " S11 at " << chain[i].mhz;
    }
}

TEST(ChainCascade, agreesWithTheNodalSolveOnEveryCircuitWithLossyParts)
{
    const Losses losses{.coilQ = 80, .capacitorQ = 500};
    for (const auto& [calc, texts] : std::vector<std::pair<const char*, std::vector<std::string_view>>>{
             {"butterworth", {"10", "1", "50"}},
             {"gaussian", {"7", "0.3", "50"}},
             {"notch", {"10", "1", "2", "50"}},
             {"band-stop", {"1", "10", "50"}}}) {
        const Design d = designOf(calc, texts);
        for (const Network& net : designNetworks(d, ValueSource::Exact))
            expectSameAsNodal(net, defaultGrid(d, 101), losses, std::string(calc) + " " + std::string(net.circuit->id));
    }
}

TEST(ChainCascade, lossesCostInsertionLossAtTheCentre)
{
    const Design d = designOf("butterworth", {"10", "1", "50"});
    const Network ladder5 = designNetworks(d, ValueSource::Exact)[2];
    ASSERT_EQ(ladder5.circuit->id, "ladder5");
    const double lossless = decibels(respondAt(ladder5, 10).s21);
    const double q100 = decibels(respondAt(ladder5, 10, {.coilQ = 100}).s21);
    const double q50 = decibels(respondAt(ladder5, 10, {.coilQ = 50}).s21);
    EXPECT_GT(lossless, -0.01);
    EXPECT_LT(q100, lossless - 0.5);  // a Q of 100 in a 10 % wide fifth-order filter costs dBs
    EXPECT_LT(q50, q100);
}

// A sweep works its points out side by side, a block at a time, and goes
// back to a point on its own where a value is out of the quick reciprocal's
// range: each point must come out exactly as respondAt gives it alone,
// across the ends of the blocks and the last, part-filled one.
void expectSweepIsPointByPoint(const Network& net, const FrequencyGrid& grid, const std::string& why)
{
    for (const Losses losses : {Losses{}, Losses{80, 500}}) {
        const std::vector<ResponsePoint> sweep = respond(net, grid, losses);
        const std::vector<ResponsePoint> plain = respond(net, grid, losses, false);
        for (int i = 0; i < grid.points; ++i) {
            const ResponsePoint alone = respondAt(net, grid.at(i), losses);
            ASSERT_TRUE(sweep[i].s21 == alone.s21 && sweep[i].s11 == alone.s11 && sweep[i].delay == alone.delay)
                << why << " at point " << i;
            ASSERT_TRUE(plain[i].s21 == alone.s21 && plain[i].s11 == alone.s11 && plain[i].delay == 0)
                << why << " without the delay at point " << i;
        }
    }
}

TEST(ChainCascade, aSweepGivesEveryPointAsItIsAlone)
{
    for (const auto& [calc, texts] : testing::kWorkedExamples) {
        const Design d = designOf(std::string(calc).c_str(), texts);
        for (const ValueSource source : {ValueSource::Exact, ValueSource::Shown})
            for (const Network& net : designNetworks(d, source))
                expectSweepIsPointByPoint(net, defaultGrid(d, 203), std::string(calc) + " " + std::string(net.circuit->id));
    }
}

// Values as boxes can show them: "." reads as 0, and a user may type a
// negative value. A 0 uH coil is a wire, a 0 pF capacitor an open circuit.
TEST(ChainCascade, degenerateAndNegativeValuesGiveFiniteAnswersThatAgreeWithTheNodalSolve)
{
    struct Case {
        const char* why;
        const Circuit* circuit;
        std::string_view box;
        double value;
        double s21DbAtMost;  // at the design centre
    };
    const Design d = designOf("butterworth", {"10", "1", "50"});
    for (const Case& c : {
             Case{"0 pF coupling capacitor: open", &circuits::kPair, "Text42", 0, -150},
             Case{"0 uH tank coil: the line shorted", &circuits::kLadder2, "Text18", 0, -150},
             Case{"0 pF series capacitor: open", &circuits::kLadder3, "Text25", 0, -150},
             Case{"0 uH series coil", &circuits::kLadder5, "Text30", 0, 0},
             Case{"negative tank capacitor", &circuits::kLadder5, "Text33", -100, 0},
             Case{"0 uH tap split: tap at ground", &circuits::kCoupled3Tapped, "Text55", 0, -150},
             Case{"negative upper winding", &circuits::kCoupled3Tapped, "Text52", -0.02, 0},
         }) {
        const Network net = resolveNetwork(*c.circuit, 50, [&](std::string_view box) {
            return box == c.box ? c.value : writtenValue(d.writes, box);
        });
        expectSameAsNodal(net, defaultGrid(d, 41), {}, c.why);
        expectSweepIsPointByPoint(net, defaultGrid(d, 41), c.why);
        EXPECT_LE(decibels(respondAt(net, 10).s21), c.s21DbAtMost) << c.why;
    }
}

TEST(ChainCascade, theShownValuesOfANarrowVhfDesignGiveAFiniteResponse)
{
    // At 145/2/50 the Butterworth shunt coils show as ".": 0 uH, wires.
    const Design d = designOf("butterworth", {"145", "2", "50"});
    for (const Network& net : designNetworks(d, ValueSource::Shown))
        for (const ResponsePoint& p : respond(net, defaultGrid(d, 201)))
            ASSERT_TRUE(finite(p)) << net.circuit->id << " at " << p.mhz;
}

// The Gaussian coupled section shows its input resonator's capacitor
// grouped ("131,283" pF at 0.5/0.05/50, where its coils show ".72" and
// "4.72", close to their values): read whole, the shown curve lies on the
// exact one; read as 131 pF it would not be a filter at f0.
TEST(ShownValues, aGroupedBoxIsReadWholeAndItsCurveFollowsTheExactOne)
{
    const Design d = designOf("gaussian", {"0.5", "0.05", "50"});
    ASSERT_EQ(formatWithMask(writtenValue(d.writes, "Text49"), mask::kGrouped), "131,283");
    EXPECT_EQ(shownValues(d.writes)("Text49"), 131283);
    const std::vector<Network> exact = designNetworks(d, ValueSource::Exact);
    const std::vector<Network> shown = designNetworks(d, ValueSource::Shown);
    ASSERT_EQ(exact.back().circuit->id, "coupled3");
    const FrequencyGrid grid = defaultGrid(d, 201);
    const std::vector<ResponsePoint> a = respond(exact.back(), grid);
    const std::vector<ResponsePoint> b = respond(shown.back(), grid);
    // Within the skirts (the deep stop band follows the rounding of the coils).
    double worst = 0;
    for (int i = 0; i < grid.points; ++i)
        if (decibels(a[i].s21) > -20)
            worst = std::max(worst, std::abs(decibels(b[i].s21) - decibels(a[i].s21)));
    EXPECT_LT(worst, 1.0);  // 0.73 dB
    const auto band = passBand(a), shownBand = passBand(b);
    ASSERT_TRUE(band && shownBand);
    // The other boxes' rounding moves the edges by 4 % of the width.
    EXPECT_NEAR(shownBand->lower, band->lower, 0.05 * band->width());
    EXPECT_NEAR(shownBand->upper, band->upper, 0.05 * band->width());
    EXPECT_GT(decibels(respondAt(shown.back(), 0.5).s21), -1);
}

TEST(GroupDelay, isTheSlopeOfThePhase)
{
    const Design d = designOf("chebyshev", {"10", "1", "50"});
    for (const Network& net : designNetworks(d, ValueSource::Exact)) {
        for (double mhz : {9.2, 9.7, 10.0, 10.4, 11.1}) {
            const double h = mhz * 1e-6;
            const double phaseUp = std::arg(respondAt(net, mhz + h).s21);
            const double phaseDown = std::arg(respondAt(net, mhz - h).s21);
            const double slope = -std::remainder(phaseUp - phaseDown, 2 * std::numbers::pi)
                / (2 * std::numbers::pi * 2 * h * 1e6);
            const double delay = respondAt(net, mhz).delay;
            EXPECT_NEAR(delay, slope, 1e-5 * std::abs(slope) + 1e-12) << net.circuit->id << " at " << mhz;
        }
    }
}

}  // namespace
}  // namespace lcf
