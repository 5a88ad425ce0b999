// The Butterworth, Chebyshev, Bessel and Gaussian band-pass calculators,
// pressed as the window presses them, and the sections they share.

#include "bandpass/half_power_edges.h"
#include "bandpass/tapped_coil_section.h"
#include "bandpass/transformed_end_section.h"
#include "calculators/press.h"

#include "tests/core/pressed.h"
#include "tests/support/design_of.h"
#include "tests/support/print_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::pressed;

// The text one box shows after a press, or "(not written)".
std::string shown(const std::vector<std::string>& lines, std::string_view box)
{
    // The "=" in the prefix keeps "Text1" from matching "Text17"; the first matching line wins.
    const std::string prefix = std::string(box) + "=";
    for (const std::string& line : lines)
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    return "(not written)";
}

// --- Every box each calculator writes, in its order, for f0 = 10, BW = 1, R = 50.

struct WorkedExample {
    const char* calc;
    std::vector<std::string> lines;
};

// Lets gtest name a failing parameter by its calculator instead of dumping the struct's bytes.
void PrintTo(const WorkedExample& w, std::ostream* os) { *os << w.calc; }

class TenMegahertzOneWideFiftyOhms : public testing::TestWithParam<WorkedExample> {};

// The three texts are f0, BW and R. Comparing the whole vector checks the number of writes, their
// order and every text at once.
TEST_P(TenMegahertzOneWideFiftyOhms, writesExactlyItsBoxesInOrder)
{
    EXPECT_EQ(pressed(GetParam().calc, {"10", "1", "50"}), GetParam().lines);
}

// The name lambda makes each case's test name its calculator, e.g.
// Calculators/TenMegahertzOneWideFiftyOhms.writesExactlyItsBoxesInOrder/butterworth. The expected
// orders differ between calculators (gaussian interleaves Text32 to Text39), so order is checked
// per calculator.
INSTANTIATE_TEST_SUITE_P(Calculators, TenMegahertzOneWideFiftyOhms, testing::Values(
    WorkedExample{"butterworth", {
        "Text17=11.26", "Text19=4503.8", "Text16=22.5", "Text18=.06", "Text20=9.51", "Text21=10.51",
        "Text22=15.92", "Text23=3184.7", "Text24=3184.7", "Text25=15.9", "Text26=.08", "Text27=.08",
        "Text28=9.51", "Text29=10.51", "Text30=12.88", "Text31=12.88", "Text32=1968.2", "Text33=6369.4",
        "Text34=1968.2", "Text35=19.7", "Text36=19.7", "Text37=.129", "Text38=.0399", "Text39=.129",
        "Text40=9.5", "Text41=10.5", "Text42=318.5", "Text43=4185.4", "Text44=4185.4", "Text45=.0563",
        "Text46=.0563", "Text47=179.3", "Text48=179.3", "Text49=2356.3", "Text50=2177.", "Text51=2356.3",
        "Text52=.01", "Text53=.1", "Text54=.01", "Text55=.09", "Text56=.09"}},
    WorkedExample{"chebyshev", {
        "Text17=11.15", "Text19=2229.3", "Text16=22.7", "Text18=.11", "Text22=8.73", "Text23=5061.4",
        "Text24=5061.4", "Text25=29.", "Text26=.05", "Text27=.05", "Text30=9.79", "Text31=9.79",
        "Text32=5432.4", "Text33=8091.8", "Text34=5432.4", "Text35=26.", "Text36=26.", "Text37=.0468",
        "Text38=.0314", "Text39=.0468", "Text42=448.6", "Text43=4019.21", "Text44=4019.21", "Text45=.06",
        "Text46=.06"}},
    // Bessel and Gaussian: the five-resonator ladder uses each response's own
    // fifth-order values (its -3 dB point at the band edge), each resonator of
    // the coupled pair is scaled for its own end so both tune to f0, and every
    // capacitor of the transformed section is scaled before the third
    // resonator is transformed.
    WorkedExample{"bessel", {
        "Text17=17.1", "Text19=1832.8", "Text16=14.8", "Text18=.14", "Text22=7.73", "Text23=7017.2",
        "Text24=1074.6", "Text25=32.8", "Text26=.04", "Text27=.24", "Text30=8.85", "Text31=4.04",
        "Text32=7191.8", "Text33=2560.5446", "Text34=555.2", "Text35=28.7", "Text36=62.9", "Text37=.04",
        "Text38=.1", "Text39=.46", "Text42=318.5", "Text43=6521.7", "Text44=1514.3", "Text45=.037",
        "Text46=.138", "Text47=479.9", "Text48=479.9", "Text49=6537.4", "Text50=6057.5", "Text51=594.7",
        "Text52=.04", "Text53=.04", "Text54=.24"}},
    WorkedExample{"gaussian", {
        "Text17=17.4", "Text19=1508.9", "Text16=14.6", "Text18=.17", "Text20=9.51", "Text21=10.51",
        "Text22=6.5", "Text23=7090.", "Text24=835.6", "Text25=39.", "Text26=.04", "Text27=.3",
        "Text30=7.79", "Text31=3.1", "Text35=32.6", "Text36=81.9", "Text32=7176.2", "Text37=.04",
        "Text33=2065.4", "Text38=.1", "Text34=417.7", "Text39=.61", "Text42=318.5", "Text43=6640.2",
        "Text44=1190.5", "Text45=.036", "Text46=.168", "Text47=525.8", "Text48=525.8", "Text49=6,564",
        "Text50=6038.3", "Text51=548.8", "Text52=.04", "Text53=.04", "Text54=.24"}}),
    [](const auto& info) { return std::string(info.param.calc); });

// --- Single boxes for other inputs: stated displays, and values that tell the
// constants' precisions and evaluation orders apart.

struct Display {
    // Describes the case; it is printed with every failure.
    const char* why;
    const char* calc;
    std::vector<std::string_view> texts;
    // Expected number of lines the press writes, checked even though only some boxes are compared.
    std::size_t writes;
    std::vector<std::pair<const char*, const char*>> boxes;  // box, text
};

void PrintTo(const Display& d, std::ostream* os)
{
    *os << d.why << ": ";
    testing_support::printPress(os, d.calc, d.texts);
}

class BoxesShow : public testing::TestWithParam<Display> {};

TEST_P(BoxesShow, theirTexts)
{
    const Display& d = GetParam();
    const auto lines = pressed(d.calc, d.texts);
    // Catches a press that writes more or fewer boxes while the chosen ones still match.
    EXPECT_EQ(lines.size(), d.writes) << d.why;
    for (const auto& [box, text] : d.boxes)
        EXPECT_EQ(shown(lines, box), text) << d.why << ": " << box;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BoxesShow, testing::Values(
    Display{"a tap beyond the top of its coil leaves the tap split empty", "butterworth", {"1", "0.5", "50"}, 41,
            {{"Text52", ""}, {"Text54", ""}, {"Text55", ""}, {"Text56", ""}, {"Text53", ".1"}, {"Text51", "163913."}}},
    Display{"a tap just below the top of its coil", "butterworth", {"1", "0.5", "1.2"}, 41,
            {{"Text52", "."}, {"Text55", ".1"}}},
    Display{"1.4142 and 1.41421 both under the coupling's root", "butterworth", {"1", "0.001", "2"}, 41,
            {{"Text42", "79618.1"}, {"Text43", "112516719.5"}}},
    Display{"the second end resistance applies g before the reference coil", "butterworth",
            {"19.05", "0.0000000005", "50"}, 41, {{"Text43", "9007707006202.3"}}},
    Display{"one capacitance under two masks", "chebyshev", {"10", "1", "75"}, 25,
            {{"Text23", "3374.3"}, {"Text24", "3374.27"}}},
    Display{"a negative BW flips the ladder, not the coupling capacitor", "chebyshev", {"10", "-1", "50"}, 25,
            {{"Text17", "-11.15"}, {"Text42", "448.6"}}},
    Display{"the load factor follows the division by BW", "chebyshev", {"1.8", "0.000000001", "50"}, 25,
            {{"Text43", "4467799821711.68"}}},
    Display{"a narrow band at 1 MHz; the ladder's 2.147895", "bessel", {"1", "0.1", "50"}, 33,
            {{"Text25", "328.1"}, {"Text26", ".36"}, {"Text35", "287.4"}, {"Text17", "171.01"}}},
    Display{"a negative BW", "bessel", {"10", "-1", "50"}, 33, {{"Text17", "-17.1"}}},
    Display{"the coupled pair's coils grow with BW, its coupling capacitor does not", "gaussian",
            {"10", "2", "50"}, 35,
            {{"Text42", "318.5"}, {"Text43", "3160.8"}, {"Text44", "436."}, {"Text45", ".073"},
             {"Text46", ".336"}}},
    Display{"a negative BW swaps the -3 dB edges", "gaussian", {"10", "-1", "50"}, 35,
            {{"Text20", "10.51"}, {"Text21", "9.51"}}}));

// Between R = 50 and R = 300 at f0 10, BW 1, the tapped section's six other boxes must stay
// identical while the two tap-split boxes must change.
TEST(Butterworth, onlyTheTapSplitOfTheTappedSectionDependsOnR)
{
    const auto at50 = pressed("butterworth", {"10", "1", "50"});
    const auto at300 = pressed("butterworth", {"10", "1", "300"});
    for (const char* box : {"Text47", "Text48", "Text49", "Text50", "Text51", "Text53"})
        EXPECT_EQ(shown(at300, box), shown(at50, box)) << box;
    for (const char* box : {"Text52", "Text55"})
        EXPECT_NE(shown(at300, box), shown(at50, box)) << box;
}

// A box left empty on purpose says why; no other write carries a reason.
TEST(Butterworth, aTapBeyondItsCoilGivesTheEmptyTapSplitItsReason)
{
    // Pairs each input with its expected count of blank writes: the 1 MHz, 0.5 wide press blanks
    // four boxes (Text52, 54, 55, 56, as BoxesShow also expects), while the worked example blanks
    // none.
    for (const auto& [texts, blanks] : std::vector<std::pair<std::vector<std::string_view>, std::size_t>>{
             {{"1", "0.5", "50"}, 4}, {{"10", "1", "50"}, 0}}) {
        const Design d = testing_support::designOf("butterworth", texts);
        std::size_t blank = 0;
        for (const FieldWrite& w : d.writes) {
            // A write is blank when its mask pattern is empty. Each blank must carry
            // kTapBeyondCoil and every other write an empty reason; the bool adds 0 or 1 to the
            // count.
            const bool empty = w.mask.pattern.empty();
            blank += empty;
            EXPECT_EQ(w.blankReason, empty ? kTapBeyondCoil : std::string_view{}) << w.box;
        }
        EXPECT_EQ(blank, blanks) << texts[0];
    }
}

// --- Refusals: a failed check gives the calculator's three warnings; an input
// that passes but cannot be computed gives one warning; neither writes.

const std::vector<std::string> kBandPassWarnings{"０．１ＭＨｚ以上再入力", "中心周波数より小さい値を再入力",
                                                 "１Ω以上再入力"};
// Holds the same three texts as kBandPassWarnings with the second and third swapped, so the
// expected order is per calculator.
const std::vector<std::string> kGaussianWarnings{"０．１ＭＨｚ以上再入力", "１Ω以上再入力",
                                                 "中心周波数より小さい値を再入力"};
// Used for inputs that pass the checks but cannot be computed.
const std::vector<std::string> kNotComputable{"この値では計算できません。再入力"};

struct CheckLimits {
    const char* calc;
    std::vector<std::string> warnings;
    std::size_t writes;
};

void PrintTo(const CheckLimits& c, std::ostream* os) { *os << c.calc; }

class FailedCheck : public testing::TestWithParam<CheckLimits> {};

TEST_P(FailedCheck, showsAllThreeWarningsInTheCalculatorsOrder)
{
    const CheckLimits& c = GetParam();
    // Each failing input must give the full three-warning list, not only the warning for the bad
    // value: {"10", "1", "1"} fails on R alone, and {"10", "10", "50"} has BW equal to f0.
    const std::vector<std::vector<std::string_view>> failing{
        {"", "", ""}, {"0.1", "0.01", "50"}, {"10", "1", "1"}, {"10", "10", "50"}};
    for (const auto& texts : failing)
        EXPECT_EQ(pressed(c.calc, texts), c.warnings) << texts[0] << " " << texts[1] << " " << texts[2];
    // Just past each failing value the press computes: f0 0.11 against 0.1, R 1.01 against 1, BW
    // 9.99 against f0 10.
    EXPECT_EQ(pressed(c.calc, {"0.11", "0.01", "1.01"}).size(), c.writes);
    EXPECT_EQ(pressed(c.calc, {"10", "9.99", "50"}).size(), c.writes);
}

INSTANTIATE_TEST_SUITE_P(Calculators, FailedCheck, testing::Values(
    CheckLimits{"butterworth", kBandPassWarnings, 41},
    CheckLimits{"chebyshev", kBandPassWarnings, 25},
    CheckLimits{"bessel", kBandPassWarnings, 33},
    CheckLimits{"gaussian", kGaussianWarnings, 35}),
    [](const auto& info) { return std::string(info.param.calc); });

struct Uncomputable {
    const char* why;
    const char* calc;
    std::vector<std::string_view> texts;
};

void PrintTo(const Uncomputable& u, std::ostream* os)
{
    *os << u.why << ": ";
    testing_support::printPress(os, u.calc, u.texts);
}

class NotComputable : public testing::TestWithParam<Uncomputable> {};

TEST_P(NotComputable, givesOneWarningAndNoWrite)
{
    // Equality with the one-element list also proves that nothing else was written.
    EXPECT_EQ(pressed(GetParam().calc, GetParam().texts), kNotComputable) << GetParam().why;
}

// Four shared cases for each of the four calculators plus two for Butterworth alone, 18 cases in
// all.
std::vector<Uncomputable> uncomputableInputs()
{
    std::vector<Uncomputable> cases;
    for (const char* calc : {"butterworth", "chebyshev", "bessel", "gaussian"}) {
        cases.push_back({"zero bandwidth", calc, {"10", "0", "50"}});
        cases.push_back({"upper band edge at zero", calc, {"10", "-20", "50"}});
        cases.push_back({"upper band edge below zero", calc, {"10", "-25", "50"}});
        // 1e200 squared exceeds the largest double (about 1.8e308), so squaring the frequency
        // overflows.
        cases.push_back({"squared frequency overflows", calc, {"1e200", "1", "50"}});
    }
    // The tap fraction takes the root of R over a negative end resistance.
    cases.push_back({"any negative bandwidth", "butterworth", {"10", "-1", "50"}});
    // Even BW -0.001 fails for Butterworth, while BoxesShow shows a negative BW computing for
    // chebyshev, bessel and gaussian.
    cases.push_back({"a slightly negative bandwidth", "butterworth", {"10", "-0.001", "50"}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Inputs, NotComputable, testing::ValuesIn(uncomputableInputs()));

// --- The shared sections, directly.

TEST(HalfPowerEdges, lieBwApartAroundF0AsGeometricMean)
{
    // The tolerances scale with f0 and f0 squared, so the 100 MHz case is held to the same
    // relative precision. With bw -3, upper minus lower is -3, so the edges come out swapped, as
    // in gaussian's negative-BW display.
    for (const auto& [f0, bw] : {std::pair{10.0, 1.0}, {1.0, 0.5}, {0.2, 0.19}, {100.0, -3.0}}) {
        const double a = edgeRatio(f0, bw);
        const double lower = lowerHalfPowerEdge(f0, a);
        const double upper = upperHalfPowerEdge(f0, a);
        EXPECT_NEAR(upper - lower, bw, 1e-12 * f0) << f0 << " " << bw;
        EXPECT_NEAR(lower * upper, f0 * f0, 1e-12 * f0 * f0) << f0 << " " << bw;
    }
}

TEST(TransformedEndSection, matchesBothEndsWhateverTheInput)
{
    // Third-order prototype values, given in the order first, middle, last as the g.first and
    // g.last uses below show.
    const ThirdOrderPrototype g{2.203411, 0.970512, 0.337422};
    for (const BandPassInput& in : {BandPassInput{10, 1, 50}, {1, 0.1, 75}, {144, -5, 300}}) {
        const TransformedEndSection t = transformedEndSection(g, in);
        const double s = endScale(g.first, in);
        // The ratio is sqrt(first / last): the third coil is the others times its square,
        // and the second coupling capacitor, transformed, equals the first.
        EXPECT_NEAR(transformRatio(g.last, s, in), std::sqrt(g.first / g.last), 1e-12);
        // The third coil over the first is first/last, the square of the transform ratio checked
        // above.
        EXPECT_NEAR(t.thirdCoil / t.coil, g.first / g.last, 1e-12);
        EXPECT_NEAR(t.coupling23 / t.coupling12, 1, 1e-12);
        // EXPECT_DOUBLE_EQ allows only a few ulps, so the coil must be scaled from s by 0.1
        // directly.
        EXPECT_DOUBLE_EQ(t.coil, 0.1 * s);
    }
}

TEST(TransformedEndSection, isEvaluatedInItsWrittenOrderToTheLastBit)
{
    // Worked out separately, term by term as the section is written.
    const TransformedEndSection t = transformedEndSection({2.203411, 0.970512, 0.337422}, {10, 1, 50});
    // Exact hex-float comparisons fix the rounding of every step, so changing the order of
    // operations in the section fails here even when the tolerance checks above still pass.
    // coupling12 and coupling23 differ only in their last bits.
    EXPECT_EQ(t.coupling12, 0x1.dfdd09baf04aap+8);
    EXPECT_EQ(t.coupling23, 0x1.dfdd09baf04a8p+8);  // (C23 / s) / n, not (C23 / n) / s
    EXPECT_EQ(t.resonator1, 0x1.9895e7a58a0d4p+12);
    EXPECT_EQ(t.resonator2, 0x1.7a981709db08ap+12);  // C23 / s in the correction term
    EXPECT_EQ(t.resonator3, 0x1.295d4d7a94e63p+9);   // ((C0 - C23) / s), scaled, less the correction
    EXPECT_EQ(t.coil, 0x1.2802484087c39p-5);
    EXPECT_EQ(t.thirdCoil, 0x1.e33e9763a2298p-3);
}

}  // namespace
}  // namespace lcf
