// The yield against a mask: hand-made curves meet or miss it line by line,
// a mask reads back from its text, and a run's yield is a plain loop's
// count of varied circuits that meet the mask, falling as the parts
// spread wider.

#include "model/analysis.h"
#include "model/from_network.h"
#include "tolerance/monte_carlo.h"
#include "tolerance/yield.h"

#include "tests/support/design_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace lcf::tolerance {
namespace {

using model::Circuit;
using model::PartKind;

// 9.5-10.5 MHz at most 3 dB down, at least 30 dB at 7 and 20 dB at 14 MHz.
const Mask kMask{PassLimit{9.5, 10.5, 3}, {{7, 30}, {14, 20}}};

// Each row is an S21 curve in dB as a function of MHz. It is sampled only at the mask's check
// frequencies. The row "exactly at every limit" passes, which shows each limit holds with
// equality: -3 in the band, -30 at 7 MHz and -20 at 14 MHz. A row with no number (NaN) misses the
// mask.
TEST(Yield, handMadeCurvesMeetTheMaskOnlyWhereEveryLineHolds)
{
    struct Row {
        const char* what;
        std::function<double(double)> s21Db;
        bool meets;
    };
    const Row rows[] = {
        {"flat 1 dB in the band, 40 dB down outside", [](double f) { return f >= 9.5 && f <= 10.5 ? -1.0 : -40.0; }, true},
        {"exactly at every limit", [](double f) { return f >= 9.5 && f <= 10.5 ? -3.0 : f < 9 ? -30.0 : -20.0; }, true},
        {"3.01 dB down at the band's upper edge alone",
         [](double f) { return f == 10.5 ? -3.01 : f >= 9.5 && f < 10.5 ? -1.0 : -40.0; }, false},
        {"a dip inside the band", [](double f) { return std::abs(f - 10) < 0.05 ? -3.5 : f >= 9.5 && f <= 10.5 ? 0.0 : -40.0; }, false},
        {"29.9 dB at the lower stop point", [](double f) { return f >= 9.5 && f <= 10.5 ? 0.0 : f < 9 ? -29.9 : -40.0; }, false},
        {"19.9 dB at the upper stop point", [](double f) { return f >= 9.5 && f <= 10.5 ? 0.0 : f < 9 ? -40.0 : -19.9; }, false},
        {"a curve with no number", [](double) { return std::nan(""); }, false},
    };
    // The pass band's kPassPoints frequencies come first, from 9.5 up to 10.5. The two stop points
    // follow, one for each stop entry of kMask.
    const std::vector<double> at = checkFrequencies(kMask);
    ASSERT_EQ(at.size(), static_cast<std::size_t>(kPassPoints + 2));
    EXPECT_EQ(at.front(), 9.5);
    // The last pass point is the band's upper edge itself, so a 3.01 dB drop at 10.5 MHz alone is
    // enough to miss.
    EXPECT_EQ(at[kPassPoints - 1], 10.5);
    for (const Row& r : rows) {
        std::vector<double> db;
        for (double f : at)
            db.push_back(r.s21Db(f));
        // The dB values line up index by index with the frequencies from checkFrequencies, so a
        // curve is judged only at those points.
        EXPECT_EQ(meets(kMask, db), r.meets) << r.what;
        // A mask with no pass band and no stops has nothing to miss, so even the NaN curve meets
        // it.
        EXPECT_TRUE(meets(Mask{}, db)) << r.what << ": an empty mask";
    }
}

// The text form is "low-high:dB" for the pass band, then "MHz:dB" for each stop, joined by commas.
// Spaces around any separator are allowed, and "" and "none" both read as the empty mask. Refused
// forms include a reversed band, a negative limit, a frequency of zero or below, a missing limit,
// two pass bands, a pass band after a stop, a trailing comma, a word where a number goes, a unit
// after the number, and a range of three.
TEST(Yield, aMaskReadsBackFromItsTextAndNonsenseIsRefused)
{
    EXPECT_EQ(maskText(kMask), "9.5-10.5:3, 7:30, 14:20");
    EXPECT_EQ(parseMask(maskText(kMask)), kMask);
    EXPECT_EQ(parseMask(" 9.5 - 10.5 : 3 ,7:30,14 :20 "), kMask);
    EXPECT_EQ(parseMask("7:30"), (Mask{std::nullopt, {{7, 30}}}));
    EXPECT_EQ(parseMask(""), Mask{});
    EXPECT_EQ(parseMask("none"), Mask{});
    EXPECT_EQ(maskText(Mask{}), "");
    for (const char* bad : {"10.5-9.5:3", "9.5-10.5:-1", "0:30", "-7:30", "7", "7:", "9-10:3, 8-11:3", "7:30, 9-10:3",
                            "7:30,", "abc:3", "7:30 dB", "9.5-10.5-11:3"})
        EXPECT_FALSE(parseMask(bad)) << bad;
}

// Each network drawn for the Butterworth design from these texts, with exact values, becomes a
// model circuit.
std::vector<Circuit> butterworth()
{
    std::vector<Circuit> out;
    for (const Network& net : designNetworks(testing_support::designOf("butterworth", {"10", "1", "50"}), ValueSource::Exact))
        out.push_back(model::fromNetwork(net));
    return out;
}

TEST(Yield, aRunCountsTheVariedCircuitsAPlainLoopFindsMeetingTheMask)
{
    const FrequencyGrid grid{8, 12, 21};
    const Tolerances tol{0.03, 0.05};
    const int samples = 80;
    const Losses losses{.coilQ = 120};
    for (const Circuit& circuit : butterworth()) {
        const Mask mask = suggestedMask(9.5, 10.5, std::span(&circuit, 1), losses);
        ASSERT_TRUE(mask.pass);
        ASSERT_FALSE(mask.stops.empty());
        // Both generators start from the same seed, so the plain loop draws the very numbers the
        // run draws, as long as both draw in the same order.
        std::mt19937_64 ours(3), plain(3);
        const std::optional<tolerance::Run> run = monteCarloRun(circuit, grid, tol, samples, ours, mask, losses);
        ASSERT_TRUE(run);
        int passed = 0;
        for (int s = 0; s < samples; ++s) {
            Circuit c = circuit;
            // Each part is scaled by 1 + t·u, with u from symmetricUnit. Here t is 0.03 for a
            // capacitor and 0.05 for any other kind.
            for (model::Part& part : c.parts)
                part.value *= 1 + (part.kind == PartKind::Capacitor ? tol.capacitor : tol.coil) * symmetricUnit(plain);
            std::vector<double> db;
            for (double f : checkFrequencies(mask))
                db.push_back(decibels(model::Analysis(c, losses).at(f, false).s21));
            // meets gives a bool, which adds 0 or 1 to the count.
            passed += meets(mask, db);
        }
        EXPECT_EQ(run->yield, (Yield{passed, samples})) << circuit.id;
        // Equal next draws show that both sides used up the same number of draws.
        EXPECT_EQ(ours(), plain()) << circuit.id << ": one number a part a sample, as the plain loop draws";
        // A yield strictly between 0 and the sample count keeps the comparison with the run from
        // passing trivially.
        EXPECT_GT(passed, 0) << circuit.id << ": the suggested mask is met by some";
        EXPECT_LT(passed, samples) << circuit.id << ": and missed by some at these tolerances";
    }
}

TEST(Yield, aGenerousMaskPassesEveryCircuitAnImpossibleOneNoneAndYieldFallsAsTolerancesGrow)
{
    const Circuit circuit = butterworth().front();
    const FrequencyGrid grid{8, 12, 5};
    auto yield = [&](const Mask& mask, double tolerance) {
        std::mt19937_64 generator(1);
        return monteCarloRun(circuit, grid, {tolerance, tolerance}, 400, generator, mask)->yield;
    };
    // 60 dB allowed in a narrow band and only 1 dB asked at 5 MHz are met by every sample at 5%
    // spread.
    EXPECT_EQ(yield(Mask{PassLimit{9.9, 10.1, 60}, {{5, 1}}}, 0.05), (Yield{400, 400}));
    // A flatness of 0.01 dB across 9-11 MHz is met by no sample.
    EXPECT_EQ(yield(Mask{PassLimit{9, 11, 0.01}, {}}, 0.05), (Yield{0, 400}));
    // 40 dB down at 10 MHz, inside the pass band, is never met.
    EXPECT_EQ(yield(Mask{std::nullopt, {{10, 40}}}, 0.05), (Yield{0, 400}));
    const Mask mask = suggestedMask(9.5, 10.5, std::span(&circuit, 1), {});
    // Starting above 100 lets the first percentage pass the check whatever it is.
    double last = 101;
    for (double tolerance : {0.0, 0.01, 0.02, 0.05, 0.1}) {
        const double percent = yield(mask, tolerance).percent();
        EXPECT_LE(percent, last) << tolerance;
        last = percent;
    }
    // With zero spread every sample is the designed circuit, and the suggested mask passes it.
    EXPECT_EQ(yield(mask, 0).percent(), 100);
    EXPECT_LT(last, 50);
}

TEST(Yield, aRunStopsWhenAskedAndGivesNothing)
{
    const Circuit circuit = butterworth().front();
    std::mt19937_64 generator(1);
    int asked = 0;
    // The callback is told how many samples are done: 1, 2, and so on. It returns false once 10
    // are done, and that stops the run.
    const auto run = monteCarloRun(circuit, {8, 12, 11}, {}, 1000, generator, kMask, {}, [&](int done) {
        ++asked;
        EXPECT_EQ(done, asked);
        return done < 10;
    });
    // A stopped run gives no result at all, not a partial yield.
    EXPECT_FALSE(run);
    // After it returns false, the callback is never asked again.
    EXPECT_EQ(asked, 10);
}

}  // namespace
}  // namespace lcf::tolerance
