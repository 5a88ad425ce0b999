/*
 * Drives the constant-k band-pass calculator through pressed() with texts for f0, BW and R, and
 * compares the box writes or warning lines that come back. Golden tests fix all nineteen writes in
 * order, how the masks round, and the minus sign. A parameterised table lists inputs refused
 * either by the input check or by the single not-computable warning. A final test ties the shared
 * formulas to their written evaluation order, because a regrouped expression can yield a different
 * double.
 */
#include "bandpass/coupled_pair.h"
#include "bandpass/formulas.h"
#include "calculators/press.h"

#include "tests/core/pressed.h"
#include "tests/support/print_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::pressed;

// Rows that fail the input check expect this whole sequence, whichever input is at fault: R at its
// limit and BW equal to f0 both give all three lines.
const std::vector<std::string> kBandPassWarnings{"０．１ＭＨｚ以上再入力", "中心周波数より小さい値を再入力",
                                                 "１Ω以上再入力"};
// The one warning for inputs that pass the check but make the arithmetic fail, such as a zero
// bandwidth or an f0 whose square leaves a double's range.
const std::vector<std::string> kNotComputable{"この値では計算できません。再入力"};

TEST(ConstantK, tenMegahertzOneWideFiftyOhmsFillsItsNineteenBoxesInOrder)
{
    // The expected vector is in write order, so a press that wrote the same values in another
    // order fails this test.
    EXPECT_EQ(pressed("constant-k", {"10", "1", "50"}),
              (std::vector<std::string>{"Text17=7.96", "Text19=3184.7", "Text16=31.8", "Text18=.08",
                                        "Text30=15.92", "Text31=15.92", "Text32=3184.7", "Text33=6369.4",
                                        "Text34=3184.7", "Text35=16.", "Text36=16.", "Text38=.0399",
                                        "Text37=.08", "Text39=.08", "Text42=318.5", "Text43=2866.2",
                                        "Text44=2866.2", "Text45=.08", "Text46=.08"}));
}

TEST(ConstantK, valuesBelowHalfTheLastPlaceShowAsAPointAlone)
{
    // At 1000 MHz and 10 wide, the third and fourth writes are below half their mask's last place
    // and show a bare point, with no zero on either side.
    const auto lines = pressed("constant-k", {"1000", "10", "50"});
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[2], "Text16=.");
    EXPECT_EQ(lines[3], "Text18=.");
}

TEST(ConstantK, aNegativeBandwidthIsComputedAndShownWithMinusSigns)
{
    // A bandwidth of -1 passes the check, and the first two boxes are the negatives of the worked
    // example's 7.96 and 3184.7.
    const auto lines = pressed("constant-k", {"10", "-1", "50"});
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "Text17=-7.96");
    EXPECT_EQ(lines[1], "Text19=-3184.7");
}

// One refusal row: why labels the case in failure output, texts are the three inputs in reading
// order, and warnings are the exact lines expected.
struct Refused {
    const char* why;
    std::vector<std::string_view> texts;
    std::vector<std::string> warnings;
};

// gtest finds this overload to print the parameter in failure messages, so a row shows as its
// label and press.
void PrintTo(const Refused& r, std::ostream* os)
{
    *os << r.why << ": ";
    testing_support::printPress(os, "constant-k", r.texts);
}

class ConstantKRefuses : public testing::TestWithParam<Refused> {};

TEST_P(ConstantKRefuses, withItsWarningsAndNoWrite)
{
    // Matching the warning list alone proves that no box was written, since pressed() returns box
    // lines instead of warnings whenever the press writes.
    EXPECT_EQ(pressed("constant-k", GetParam().texts), GetParam().warnings) << GetParam().why;
}

// Check-refused rows sit exactly on a limit, so the limits are exclusive. Not-computable rows pass
// the check and then fail in the arithmetic: BW of zero, BW at or below -2 f0 (here -20 and -25
// with f0 10), or intermediates beyond a double.
INSTANTIATE_TEST_SUITE_P(Inputs, ConstantKRefuses, testing::Values(
    Refused{"empty window", {"", "", ""}, kBandPassWarnings},
    Refused{"f0 at the limit", {"0.1", "0.01", "50"}, kBandPassWarnings},
    Refused{"R at the limit", {"10", "1", "1"}, kBandPassWarnings},
    Refused{"BW equal to f0", {"10", "10", "50"}, kBandPassWarnings},
    Refused{"letters first", {"MHz10", "1", "50"}, kBandPassWarnings},
    Refused{"zero bandwidth", {"10", "0", "50"}, kNotComputable},
    Refused{"band edge at zero", {"10", "-20", "50"}, kNotComputable},
    Refused{"band edge below zero", {"10", "-25", "50"}, kNotComputable},
    Refused{"squared frequency overflows", {"1e200", "1", "50"}, kNotComputable},
    Refused{"overflow hidden by a reciprocal", {"1e154", "1", "50"}, kNotComputable},
    Refused{"impedance too large for a double", {"10", "1", "1e999"}, kNotComputable},
    Refused{"bandwidth so small the coils overflow", {"10", "1e-307", "1e10"}, kNotComputable}));

TEST(ConstantK, justInsideTheLimitsIsComputed)
{
    // These pair with the limit rows: 0.11 and 1.01 lie just above the f0 and R limits, and 9.99
    // just below BW = f0, and each still gives all 19 writes.
    EXPECT_EQ(pressed("constant-k", {"0.11", "0.01", "1.01"}).size(), 19u);
    EXPECT_EQ(pressed("constant-k", {"10", "9.99", "50"}).size(), 19u);
}

TEST(SharedFormulas, areEvaluatedInTheirWrittenOrder)
{
    // 1 / 6.28 first, then the division: not the same double as BW * 6.28.
    EXPECT_EQ(angularBandwidth(0.3), 0.3 / (1 / 6.28));
    // At BW 0.3 the plain product is a different double, so any rewrite of angularBandwidth into
    // BW * 6.28 fails here.
    EXPECT_NE(angularBandwidth(0.3), 0.3 * 6.28);
    // With 6.28 standing for 2π, this is 1e6 / ((6.28 f)² L), compared bit for bit, so the
    // grouping of the two squared factors is part of the contract.
    EXPECT_EQ(resonantPartner(0.01, 10), (1 / (((6.28 * 10) * (6.28 * 10)) * 0.01)) * 1000000);
    // g before the reference coil differs from the reference coil before g.
    EXPECT_EQ(endResistance(1.41421, 0.01, 10, 1), (((6.28 * (10.0 * 10.0)) * 0.01) * 1.41421) / 1);
    // Same factors as endResistance with g and the reference coil swapped; each is compared only
    // with its own written form.
    EXPECT_EQ(endResistanceGFirst(1.41421, 0.01, 10, 1), (((6.28 * (10.0 * 10.0)) * 1.41421) * 0.01) / 1);
}

}  // namespace
}  // namespace lcf
