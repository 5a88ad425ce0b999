/*
 * Tests the notch and band-stop trap calculators in two ways. Through pressed(), it compares box
 * lines or warnings. Directly through notchDesign and bandStopDesign, it reads exact doubles out
 * of a DesignResult with valueOf. Direct results are checked bit for bit and against circuit
 * identities: the notch frequencies lie NW apart around f0, the shunt arm has zero reactance
 * there, and the band-stop satisfies the constant-k product and places its cut-offs correctly.
 * Refusal and just-inside tables mirror each check limit.
 */
#include "calculators/press.h"
#include "traps/band_stop.h"
#include "traps/notch_band_pass.h"

#include "tests/core/pressed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::pressed;

// The written values of a result that must have written, keyed by box.
double valueOf(const DesignResult& result, std::string_view box)
{
    // A DesignResult that refused holds no Design, so there is nothing to look up.
    const auto* design = std::get_if<Design>(&result);
    if (!design) {
        ADD_FAILURE() << "refused where a result was expected";
        // NaN compares unequal to everything, so the caller's own EXPECT_EQ fails as well instead
        // of passing by chance.
        return std::numeric_limits<double>::quiet_NaN();
    }
    const FieldWrites& writes = design->writes;
    // If a box were written twice, its first write would be used.
    const auto it = std::find_if(writes.begin(), writes.end(), [box](const FieldWrite& w) { return w.box == box; });
    if (it == writes.end()) {
        ADD_FAILURE() << "no write to " << box;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return it->value;
}

// The notch check has four lines, one per input, and every check-refused notch row expects all
// four.
const std::vector<std::string> kNotchWarnings{"１ＭＨｚ以上再入力", "中心周波数より小さな値を再入力",
                                              "ノッチ巾は帯域巾より大きく再入力", "１Ω以上再入力"};
// The band-stop check's three lines, expected whole for any failed input.
const std::vector<std::string> kBandStopWarnings{"阻止帯域を０．１ＭＨｚ以上再入力", "遮断周波数を０．１ＭＨｚ以上再入力",
                                                 "インピーダンス１Ω以上再入力"};
const std::vector<std::string> kNotComputable{"この値では計算できません。再入力"};

// --- What the boxes show --------------------------------------------------

struct Shown {
    const char* why;
    const char* calc;
    std::vector<std::string_view> texts;
    // Expected lines, for example "Text5=36.8", in write order, or the warning lines.
    std::vector<std::string> lines;  // "Text5=36.8" in write order, or the warnings
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.calc << ", " << c.why; }

class TrapsShow : public testing::TestWithParam<Shown> {};

// Every write in order, or the warnings and no write.
TEST_P(TrapsShow, exactlyTheseLines)
{
    // Comparing whole line lists covers both the values and the write order, or the warnings with
    // no write.
    EXPECT_EQ(pressed(GetParam().calc, GetParam().texts), GetParam().lines) << GetParam().why;
}

// In the worked example the notches 9. and 11. lie NW = 2 apart around f0 = 10. A negative
// bandwidth negates every component box but leaves those two unchanged.
INSTANTIATE_TEST_SUITE_P(Notch, TrapsShow, testing::Values(
    Shown{"worked example", "notch", {"10", "1", "2", "50"},
          {"Text5=36.8", "Text6=6.9", "Text7=2.3", "Text8=110.3", "Text10=2758.", "Text9=.09", "Text11=9.",
           "Text12=11."}},
    Shown{"negative bandwidth: components negated, notches unchanged", "notch", {"10", "-1", "2", "50"},
          {"Text5=-36.8", "Text6=-6.9", "Text7=-2.3", "Text8=-110.3", "Text10=-2758.", "Text9=-.09", "Text11=9.",
           "Text12=11."}},
    Shown{"centre frequency just above 1", "notch", {"1.0001", "0.5", "1", "50"},
          {"Text5=1838.3", "Text6=13.79", "Text7=4.6", "Text8=5515.", "Text10=5516.1", "Text9=4.6", "Text11=.6",
           "Text12=1.6"}},
    Shown{"tank coil below half the last place", "notch", {"100", "3", "40", "75"},
          {"Text5=.6", "Text6=3.97", "Text7=.02", "Text8=112.9", "Text10=705.7", "Text9=.", "Text11=82.",
           "Text12=122."}}));

// The band-stop accepts a stop band wider than its centre frequency (20 against 10). Text58 equals
// Text59 and Text61 equals Text62 in every row.
INSTANTIATE_TEST_SUITE_P(BandStop, TrapsShow, testing::Values(
    Shown{"worked example", "band-stop", {"1", "10", "50"},
          {"Text57=.16", "Text58=7.96", "Text59=7.96", "Text60=1592.4", "Text61=31.8", "Text62=31.8"}},
    Shown{"stop band wider than its centre frequency", "band-stop", {"20", "10", "50"},
          {"Text57=3.18", "Text58=.4", "Text59=.4", "Text60=79.6", "Text61=636.9", "Text62=636.9"}},
    Shown{"series coil below half the last place", "band-stop", {"3.5", "145", "75"},
          {"Text57=.", "Text58=3.41", "Text59=3.41", "Text60=303.3", "Text61=.4", "Text62=.4"}}));

// --- Values to the last bit -----------------------------------------------

struct Exact {
    const char* why;
    // A captureless lambda that builds one design; each test row calls it once.
    DesignResult (*calc)();
    // Box names paired with the exact double each must hold.
    std::vector<std::pair<std::string_view, double>> values;
};

void PrintTo(const Exact& c, std::ostream* os) { *os << c.why; }

class TrapsCompute : public testing::TestWithParam<Exact> {};

TEST_P(TrapsCompute, inTheWrittenOrderToTheLastBit)
{
    const DesignResult result = GetParam().calc();
    // Every box is read from the single result computed above.
    for (const auto& [box, value] : GetParam().values)
        EXPECT_EQ(valueOf(result, box), value) << GetParam().why << ", " << box;
}

// Notch: Text11 is √(f0² + (NW/2)²) - NW/2. With f0 10 and NW 2, that is √101 - 1 = 9.0498756...,
// and Text12 is √101 + 1. In the band-stop rows, Text58 and Text60 at BW 0.3 are the worked
// example's 7.96178 and 1592.356 divided by 0.3.
INSTANTIATE_TEST_SUITE_P(Values, TrapsCompute, testing::Values(
    Exact{"notch worked example", [] { return notchDesign({.f0 = 10, .bw = 1, .nw = 2, .r = 50}); },
          {{"Text5", 36.773902496154506}, {"Text6", 6.895106718028969}, {"Text7", 2.298368906009658},
           {"Text8", 110.32170748846346}, {"Text10", 2758.042687211588}, {"Text9", 0.09193475624038626},
           {"Text11", 9.04987562112089}, {"Text12", 11.04987562112089}}},
    // At BW = 0.3, 6.28 * BW and BW / (1 / 6.28) are different doubles.
    Exact{"notch, 6.28 * BW formed as a product", [] { return notchDesign({.f0 = 10, .bw = 0.3, .nw = 0.9, .r = 50}); },
          {{"Text5", 10.133695908724405}, {"Text6", 25.02147137956644}, {"Text7", 3.127683922445806},
           {"Text8", 81.0695672697952}, {"Text10", 10008.588551826577}, {"Text9", 0.02533423977181101},
           {"Text11", 9.560119879402045}, {"Text12", 10.460119879402043}}},
    // Divided by the literal 0.1592356: with 1 / 6.28 the shunt coil would be 7.961783...
    Exact{"band-stop worked example", [] { return bandStopDesign({.bw = 1, .f0 = 10, .r = 50}); },
          {{"Text57", 0.1592357375796475}, {"Text58", 7.96178}, {"Text59", 7.96178}, {"Text60", 1592.356},
           {"Text61", 31.847147515929507}, {"Text62", 31.847147515929507}}},
    Exact{"band-stop, narrow", [] { return bandStopDesign({.bw = 0.3, .f0 = 7, .r = 50}); },
          {{"Text57", 0.09749126790590665}, {"Text58", 26.539266666666666}, {"Text59", 26.539266666666666},
           {"Text60", 5307.8533333333335}, {"Text61", 19.49825358118133}, {"Text62", 19.49825358118133}}}));

// --- Refusals ---------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(NotchCheck, TrapsShow, testing::Values(
    Shown{"empty block", "notch", {"", "", "", ""}, kNotchWarnings},
    Shown{"f0 at the limit", "notch", {"1", "0.5", "0.8", "50"}, kNotchWarnings},
    Shown{"R at the limit", "notch", {"10", "1", "2", "1"}, kNotchWarnings},
    Shown{"BW equal to f0", "notch", {"10", "10", "12", "50"}, kNotchWarnings},
    Shown{"NW equal to BW", "notch", {"10", "1", "1", "50"}, kNotchWarnings},
    Shown{"NW below BW", "notch", {"10", "1", "0.5", "50"}, kNotchWarnings},
    Shown{"bandwidth above the centre frequency", "notch", {"2", "3", "4", "50"}, kNotchWarnings}));

// These rows pass the notch check, but a step of the arithmetic fails. 3e153 is refused even
// though its square, 9e306, is still a finite double.
INSTANTIATE_TEST_SUITE_P(NotchNotComputable, TrapsShow, testing::Values(
    Shown{"zero bandwidth", "notch", {"10", "0", "2", "50"}, kNotComputable},
    Shown{"negative bandwidth, zero notch width", "notch", {"10", "-1", "0", "50"}, kNotComputable},
    Shown{"negative root argument", "notch", {"10", "-2", "1", "50"}, kNotComputable},
    Shown{"m = 0", "notch", {"10", "-1", "1", "50"}, kNotComputable},
    Shown{"squared frequency overflows", "notch", {"1e154", "1", "2", "50"}, kNotComputable},
    Shown{"just above the overflow bound", "notch", {"3e153", "1", "2", "50"}, kNotComputable},
    Shown{"squared notch width overflows", "notch", {"10", "1", "1e200", "50"}, kNotComputable},
    Shown{"f0 too large for a double", "notch", {"1e999", "1", "2", "50"}, kNotComputable},
    Shown{"R too large for a double", "notch", {"10", "1", "2", "1e999"}, kNotComputable},
    Shown{"NW too large for a double", "notch", {"10", "1", "1e999", "50"}, kNotComputable}));

// Unlike the constant-k and notch calculators, the band-stop refuses a negative bandwidth at the
// check, because BW must exceed 0.1.
INSTANTIATE_TEST_SUITE_P(BandStopCheck, TrapsShow, testing::Values(
    Shown{"empty block", "band-stop", {"", "", ""}, kBandStopWarnings},
    // R is the third text: read in another order, 1 would be a valid f0.
    Shown{"R at the limit", "band-stop", {"1", "10", "1"}, kBandStopWarnings},
    Shown{"f0 at the limit", "band-stop", {"1", "0.1", "50"}, kBandStopWarnings},
    Shown{"BW at the limit", "band-stop", {"0.1", "10", "50"}, kBandStopWarnings},
    Shown{"negative BW", "band-stop", {"-1", "10", "50"}, kBandStopWarnings}));

// Values beyond a double read as infinity and pass the check, but the arithmetic then refuses
// them.
INSTANTIATE_TEST_SUITE_P(BandStopNotComputable, TrapsShow, testing::Values(
    Shown{"squared frequency overflows", "band-stop", {"1", "1e154", "50"}, kNotComputable},
    Shown{"just above the overflow bound", "band-stop", {"1", "3e153", "50"}, kNotComputable},
    Shown{"series capacitor underflows to zero", "band-stop", {"1e300", "10", "1e300"}, kNotComputable},
    Shown{"f0 too large for a double", "band-stop", {"1", "1e999", "50"}, kNotComputable},
    Shown{"BW too large for a double", "band-stop", {"1e999", "10", "50"}, kNotComputable},
    Shown{"R too large for a double", "band-stop", {"1", "10", "1e999"}, kNotComputable}));

struct Inside {
    const char* why;
    const char* calc;
    std::vector<std::string_view> texts;
    // Expected line count: 8 writes for the notch and 6 for the band-stop.
    std::size_t writes;
};

void PrintTo(const Inside& c, std::ostream* os) { *os << c.calc << ", " << c.why; }

class TrapsJustInsideTheLimits : public testing::TestWithParam<Inside> {};

TEST_P(TrapsJustInsideTheLimits, everyLimit)
{
    EXPECT_EQ(pressed(GetParam().calc, GetParam().texts).size(), GetParam().writes) << GetParam().why;
}

// Each row moves one value just past an exclusive limit (1.0001 above f0 = 1, 9.999 below BW = f0)
// and must produce every write.
INSTANTIATE_TEST_SUITE_P(Limits, TrapsJustInsideTheLimits, testing::Values(
    Inside{"f0", "notch", {"1.0001", "0.5", "1", "50"}, 8},
    Inside{"R", "notch", {"10", "1", "2", "1.0001"}, 8},
    Inside{"BW below f0", "notch", {"10", "9.999", "20", "50"}, 8},
    Inside{"NW above BW", "notch", {"10", "1", "1.0001", "50"}, 8},
    Inside{"R", "band-stop", {"1", "10", "1.0001"}, 6},
    Inside{"f0", "band-stop", {"1", "0.1001", "50"}, 6},
    Inside{"BW", "band-stop", {"0.1001", "10", "50"}, 6}));

TEST(TrapsCatalogue, buttonsReadTheirBoxesInScreenOrder)
{
    const Calculator* notch = findCalculator("notch");
    ASSERT_NE(notch, nullptr);
    EXPECT_EQ(notch->button, "Command5");
    EXPECT_EQ(std::vector(notch->inputBoxes.begin(), notch->inputBoxes.end()),
              (std::vector<std::string_view>{"Text1", "Text2", "Text3", "Text4"}));

    const Calculator* bandStop = findCalculator("band-stop");
    ASSERT_NE(bandStop, nullptr);
    EXPECT_EQ(bandStop->button, "Command8");
    // Band-stop reads Text63, Text65, Text64, that is BW, f0 and R, so its last two boxes are not
    // in numeric order.
    EXPECT_EQ(std::vector(bandStop->inputBoxes.begin(), bandStop->inputBoxes.end()),
              (std::vector<std::string_view>{"Text63", "Text65", "Text64"}));
}

// --- What the sections must be ---------------------------------------------

struct NotchCase {
    double f0;
    double nw;
};

void PrintTo(const NotchCase& c, std::ostream* os) { *os << "f0=" << c.f0 << " NW=" << c.nw; }

class NotchSection : public testing::TestWithParam<NotchCase> {};

// Bandwidths (as fractions of the smaller of NW and f0) and impedances the
// notch frequencies must not depend on.
constexpr double kWidthFractions[] = {0.5, 0.99, 0.001, -0.5, -0.9};
// 1.01 sits just above the 1 Ω limit, and 1e4 is far above it.
constexpr double kImpedances[] = {50, 1.01, 600, 1e4};

TEST_P(NotchSection, notchesLieNwApartAroundF0WhateverBwAndR)
{
    const auto [f0, nw] = GetParam();
    const double eps = std::numeric_limits<double>::epsilon();
    // The reference uses BW half of min(NW, f0) and R = 50. Every other BW and R must give the
    // same notch doubles exactly, so the notches depend only on f0 and NW.
    const DesignResult reference = notchDesign({.f0 = f0, .bw = 0.5 * std::min(nw, f0), .nw = nw, .r = 50});
    for (double fraction : kWidthFractions) {
        for (double r : kImpedances) {
            const double bw = fraction * std::min(nw, f0);
            const DesignResult result = notchDesign({.f0 = f0, .bw = bw, .nw = nw, .r = r});
            const double low = valueOf(result, "Text11");
            const double high = valueOf(result, "Text12");
            SCOPED_TRACE(testing::Message() << "f0=" << f0 << " BW=" << bw << " NW=" << nw << " R=" << r);
            // With f0 10 and NW 2, the notches 9.0498756... and 11.0498756... differ by 2 and
            // multiply to 100, within 8 ulps.
            EXPECT_NEAR(high - low, nw, 8 * eps * high);
            EXPECT_NEAR(low * high, f0 * f0, 8 * eps * (f0 * f0));
            EXPECT_EQ(low, valueOf(reference, "Text11"));
            EXPECT_EQ(high, valueOf(reference, "Text12"));
        }
    }
}

TEST_P(NotchSection, shuntArmShortsTheLineAtBothNotches)
{
    // Trap (Lt + Ct in series) in series with the tank (Ck || Lk): its
    // reactance is zero at the notch frequencies. uH and pF with omega in
    // rad/us give ohms.
    const auto [f0, nw] = GetParam();
    for (double fraction : kWidthFractions) {
        const double bw = fraction * std::min(nw, f0);
        const DesignResult result = notchDesign({.f0 = f0, .bw = bw, .nw = nw, .r = 50});
        const double lt = valueOf(result, "Text7");
        // Multiplying by 1e-6 turns pF into µF, so 1 / (ω C) with ω in rad/µs comes out in ohms.
        const double ct = valueOf(result, "Text8") * 1e-6;
        const double ck = valueOf(result, "Text10") * 1e-6;
        const double lk = valueOf(result, "Text9");
        // Rounding, magnified twice: 1 - m * m keeps only the digits of
        // (BW / NW)^2 that m had left, and near f0 (NW small against f0) the
        // trap and the tank are both close to their own resonance.
        const double ratio = (bw / nw) * (bw / nw);
        // The tolerance grows as BW/NW shrinks, and as NW shrinks against f0. The row f0 1000, NW
        // 0.01 gives f0/NW = 1e5.
        const double tolerance = 16 * std::numeric_limits<double>::epsilon() * (1 / ratio + f0 / nw);
        for (const char* notch : {"Text11", "Text12"}) {
            // 6.28 is used rather than 2π because it is the constant the notch formulas themselves
            // use.
            const double omega = 6.28 * valueOf(result, notch);
            const double trap = omega * lt - 1 / (omega * ct);
            const double tank = -1 / (omega * ck - 1 / (omega * lk));
            EXPECT_NEAR(trap + tank, 0, tolerance * std::abs(trap))
                << "f0=" << f0 << " BW=" << bw << " NW=" << nw << " at " << notch;
        }
    }
}

// The rows include NW above f0 (3.7 with NW 50), NW equal to f0 (28), and a very narrow NW of
// 1e-4.
INSTANTIATE_TEST_SUITE_P(Inputs, NotchSection, testing::Values(
    NotchCase{10, 2}, NotchCase{1.5, 0.3}, NotchCase{145, 12}, NotchCase{3.7, 50},
    NotchCase{1000, 0.01}, NotchCase{2.2, 1e-4}, NotchCase{28, 28}));

struct BandStopCase {
    double bw;
    double f0;
    double r;
};

void PrintTo(const BandStopCase& c, std::ostream* os) { *os << "BW=" << c.bw << " f0=" << c.f0 << " R=" << c.r; }

class BandStopSection : public testing::TestWithParam<BandStopCase> {};

TEST_P(BandStopSection, shuntArmsAreEqualAndOnlyThePartnersFollowF0)
{
    const auto [bw, f0, r] = GetParam();
    const DesignResult result = bandStopDesign({.bw = bw, .f0 = f0, .r = r});
    // Both halves of each shunt arm are written as the same double.
    EXPECT_EQ(valueOf(result, "Text58"), valueOf(result, "Text59"));
    EXPECT_EQ(valueOf(result, "Text61"), valueOf(result, "Text62"));
    // The other centre frequencies include 0.1001, just above the limit, and 1e4. The shunt arm
    // and the series capacitor stay bit-identical, and only the series coil changes.
    for (double other : {f0 * 3.3, f0 + 0.05, 0.1001, 1e4}) {
        const DesignResult moved = bandStopDesign({.bw = bw, .f0 = other, .r = r});
        for (const char* box : {"Text58", "Text59", "Text60"})
            EXPECT_EQ(valueOf(moved, box), valueOf(result, box)) << box << " with f0 " << other;
        EXPECT_NE(valueOf(moved, "Text57"), valueOf(result, "Text57")) << "f0 " << other;
    }
}

TEST_P(BandStopSection, isAConstantKSectionCuttingOffBwApartAroundF0)
{
    // Series arm Z1 = Lse || Cse; the full shunt arm Z2 has half the shunt
    // coil and twice the shunt capacitor. Constant K: Z1 * Z2 = R^2. The
    // cut-offs, BW apart with f0 their geometric mean, are where
    // Z1 / (4 Z2) = -1; 0.1592356 in place of 1 / 2pi puts that off by 9e-7.
    const auto [bw, f0, r] = GetParam();
    const DesignResult result = bandStopDesign({.bw = bw, .f0 = f0, .r = r});
    const double l1 = valueOf(result, "Text57");
    const double c1 = valueOf(result, "Text60") * 1e-6;
    const double l2 = valueOf(result, "Text58") / 2;
    const double c2 = 2 * valueOf(result, "Text61") * 1e-6;
    // The constant-k product L1/C2 = R² must hold to 1 part in 1e12.
    EXPECT_NEAR(l1 / c2, r * r, 1e-12 * r * r);

    // The cut-offs f0/q and f0·q have product f0² and differ by BW, which gives q² f0 - BW q - f0
    // = 0. For BW 1 and f0 10, q = 1.05125, so the cut-offs are 9.5125 and 10.5125.
    const double q = (bw + std::sqrt(bw * bw + 4 * f0 * f0)) / (2 * f0);
    for (double cutoff : {f0 / q, f0 * q}) {
        const double omega = 6.28 * cutoff;
        // This is the reactance of the parallel coil and capacitor, and it changes sign through
        // their resonance.
        const double z1 = omega * l1 / (1 - omega * omega * l1 * c1);
        const double z2 = omega * l2 - 1 / (omega * c2);
        // 2e-6 leaves room for the 9e-7 offset that the literal constant introduces.
        EXPECT_NEAR(z1 / (4 * z2), -1, 2e-6) << "cut-off " << cutoff;
    }
}

// The rows include BW above f0 (20 with 10, 1000 with 1), f0 0.15 near its limit, and R 1.5 near
// its limit.
INSTANTIATE_TEST_SUITE_P(Inputs, BandStopSection, testing::Values(
    BandStopCase{1, 10, 50}, BandStopCase{20, 10, 50}, BandStopCase{3.5, 145, 75},
    BandStopCase{0.2, 0.15, 2}, BandStopCase{0.11, 500, 300}, BandStopCase{1000, 1, 1.5}));

}  // namespace
}  // namespace lcf
