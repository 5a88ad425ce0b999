// Standard capacitor values: the series themselves, the nearest value
// across decades, ties and decade edges, and a fixed capacitor with a
// trimmer.

#include "parts/capacitors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lcf {
namespace {

TEST(ESeries, holdsTheValuesOfIec60063)
{
    EXPECT_EQ(std::vector<int>(seriesTenths(ESeries::E6).begin(), seriesTenths(ESeries::E6).end()),
              (std::vector<int>{10, 15, 22, 33, 47, 68}));
    EXPECT_EQ(std::vector<int>(seriesTenths(ESeries::E12).begin(), seriesTenths(ESeries::E12).end()),
              (std::vector<int>{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}));
    EXPECT_EQ(std::vector<int>(seriesTenths(ESeries::E24).begin(), seriesTenths(ESeries::E24).end()),
              (std::vector<int>{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75,
                                82, 91}));
    EXPECT_EQ(seriesNamed("E12"), ESeries::E12);
    EXPECT_EQ(seriesNamed("e12"), std::nullopt);
    EXPECT_EQ(seriesNamed("E96"), std::nullopt);
}

struct Nearest {
    double value;
    ESeries series;
    double want;
};

void PrintTo(const Nearest& n, std::ostream* os) { *os << n.value << " in " << seriesName(n.series); }

class NearestStandard : public testing::TestWithParam<Nearest> {};

// The value returned is the double of the decimal value itself: 0.33 is
// the double 0.33, as a user would type it, not 33 * 0.01.
TEST_P(NearestStandard, isTheValueOfSmallestError)
{
    const Nearest& n = GetParam();
    const std::optional<double> got = nearestStandard(n.value, n.series);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, n.want);
}

INSTANTIATE_TEST_SUITE_P(AcrossDecades, NearestStandard, testing::Values(
    // Designed values of the Butterworth 10/1/50 ladders.
    Nearest{22.5195402050359, ESeries::E12, 22},
    Nearest{4503.82165605095, ESeries::E12, 4700},  // 3900 is 604 away, 4700 196
    Nearest{4503.82165605095, ESeries::E24, 4700},  // 4300 is 203.8 away, 4700 196.2
    Nearest{4503.82165605095, ESeries::E6, 4700},
    Nearest{15.9235668789809, ESeries::E24, 16},
    // Nearest by difference, not by ratio: 1.23 is 0.23 above 1.0 and 0.27
    // below 1.5 (on a log scale 1.5 would be nearer).
    Nearest{1.23, ESeries::E6, 1.0},
    // Every decade alike, from fractions of a picofarad to microfarads.
    Nearest{0.0123, ESeries::E12, 0.012},
    Nearest{0.33, ESeries::E12, 0.33},
    Nearest{0.047, ESeries::E6, 0.047},
    Nearest{2.2, ESeries::E24, 2.2},
    Nearest{72110.6260812425, ESeries::E12, 68000},
    Nearest{1.5e6, ESeries::E6, 1.5e6},
    // Ties go to the larger value: exact in binary (1.25, 24.5, 8.4 is
    // not, but halfway between 6.8 and 10 all the same) and as typed in
    // decimal (0.245 is stored just below the midpoint of 0.22 and 0.27).
    Nearest{1.25, ESeries::E6, 1.5},
    Nearest{24.5, ESeries::E12, 27},
    Nearest{0.245, ESeries::E12, 0.27},
    Nearest{8.4, ESeries::E6, 10},
    Nearest{1.05, ESeries::E24, 1.1},
    Nearest{1.0499999, ESeries::E24, 1.0},
    // Decade edges: the next decade's first value, and values computed a
    // hair off a power of ten.
    Nearest{9.1, ESeries::E12, 10},  // halfway between 8.2 and 10
    Nearest{9.55, ESeries::E24, 10},
    Nearest{9.5, ESeries::E24, 9.1},
    Nearest{95.5, ESeries::E24, 100},
    Nearest{0.99, ESeries::E6, 1.0},
    Nearest{0.8, ESeries::E6, 0.68},
    Nearest{999.9999999999, ESeries::E12, 1000},
    Nearest{1000.0000000001, ESeries::E12, 1000},
    Nearest{10, ESeries::E24, 10}));

TEST(NearestStandardValue, refusesWhatNoCapacitorHas)
{
    for (const double v : {0.0, -22.0, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(nearestStandard(v, ESeries::E12)) << v;
}

TEST(NearestStandardValue, errorIsSignedPerCentOfTheExactValue)
{
    EXPECT_DOUBLE_EQ(errorPercent(22, 22.5195402050359), -2.307063999999952);
    EXPECT_DOUBLE_EQ(errorPercent(4700, 4503.82165605095), 4.355819544618992);
}

TEST(LargestStandardValue, staysAtOrBelowTheLimit)
{
    EXPECT_EQ(largestStandardAtMost(148, ESeries::E12), 120);
    EXPECT_EQ(largestStandardAtMost(10, ESeries::E12), 10);
    EXPECT_EQ(largestStandardAtMost(9.99, ESeries::E12), 8.2);
    EXPECT_EQ(largestStandardAtMost(1 - 1e-14, ESeries::E6), 1.0);  // a limit computed a hair low
    EXPECT_EQ(largestStandardAtMost(0.5, ESeries::E6), 0.47);
    EXPECT_FALSE(largestStandardAtMost(0, ESeries::E6));
}

struct Trimmed {
    double exactPf;
    ESeries series;
    double fixedPf;
    const char* trimmer;  // nullptr: no trimmer of the table takes the rest
};

void PrintTo(const Trimmed& t, std::ostream* os) { *os << t.exactPf << " pF in " << seriesName(t.series); }

class WithTrimmer : public testing::TestWithParam<Trimmed> {};

TEST_P(WithTrimmer, takesTheLargestFixedValueATrimmerCanMakeUp)
{
    const Trimmed& t = GetParam();
    const std::optional<TrimmedCapacitor> got = withTrimmer(t.exactPf, t.series);
    if (!t.trimmer) {
        EXPECT_FALSE(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->fixedPf, t.fixedPf);
    EXPECT_EQ(got->trimmer->name, t.trimmer);
    EXPECT_DOUBLE_EQ(got->fixedPf + got->settingPf, t.exactPf);
    EXPECT_GE(got->settingPf, got->trimmer->minPf);
    EXPECT_LE(got->settingPf, got->trimmer->maxPf);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithTrimmer, testing::Values(
    Trimmed{15, ESeries::E12, 12, "2-10 pF"},
    Trimmed{8, ESeries::E12, 5.6, "2-10 pF"},
    Trimmed{100, ESeries::E12, 82, "4-20 pF"},   // 18 pF left: beyond 2-10
    Trimmed{150, ESeries::E12, 120, "6-30 pF"},  // 30 pF left: the top of 6-30
    Trimmed{500, ESeries::E6, 470, "6-30 pF"},
    Trimmed{3, ESeries::E12, 1, "2-10 pF"},      // 1 pF leaves the trimmer its minimum
    Trimmed{2.5, ESeries::E12, 0, "2-10 pF"},    // only 0.47 pF would fit: the trimmer alone
    Trimmed{1.5, ESeries::E12, 0, nullptr},      // below every trimmer
    Trimmed{400, ESeries::E6, 0, nullptr},       // 330 leaves 70 pF, beyond 10-60
    Trimmed{4503.82165605095, ESeries::E12, 0, nullptr}));

TEST(TrimmedNearMiddle, reachesEveryTargetFromTwoToTenThousandPicofarads)
{
    // Where the steps of the series are wider than any trimmer (2700 and
    // 3300 pF beside 10-60 pF), a pair of fixed capacitors lands the rest
    // inside a trimmer's range: 3241 pF is 2200 + 1000 pF and a setting
    // of 41 pF; 3165 pF takes three (2700 + 390 + 39 pF). In E12 and E24
    // every target of a dense sweep gets a trimmed capacitor that adds up
    // to it (E6 is coarser than that).
    for (const ESeries series : {ESeries::E12, ESeries::E24}) {
        for (double target = 2.5; target < 10000; target *= 1.0137) {
            const std::optional<TrimmedCapacitor> t = trimmedNearMiddle(target, series, 0.03);
            ASSERT_TRUE(t) << target << " pF in " << seriesName(series);
            EXPECT_NEAR(t->fixedPf + t->extraPf + t->thirdPf + t->settingPf, target, 1e-9 * target);
            EXPECT_GE(t->settingPf, t->trimmer->minPf) << target;
            EXPECT_LE(t->settingPf, t->trimmer->maxPf) << target;
        }
    }
    const std::optional<TrimmedCapacitor> wide = trimmedNearMiddle(3240.9, ESeries::E12, 0.03);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->fixedPf + wide->extraPf + wide->thirdPf, 3200);
}

}  // namespace
}  // namespace lcf
