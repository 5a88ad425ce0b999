// The -3 dB edge of a low- or high-pass, measured on a sweep: the crossing
// beyond the last (first) point of the band, linear in dB, never a dip of
// the pass band's ripple; none where the sweep does not hold the edge.

#include "network/measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace lcf {
namespace {

// Points at 1, 2, 3 ... MHz with these S21 levels in dB.
std::vector<ResponsePoint> sweepOf(const std::vector<double>& db)
{
    std::vector<ResponsePoint> points;
    for (std::size_t i = 0; i < db.size(); ++i)
        points.push_back({static_cast<double>(i + 1), std::pow(10.0, db[i] / 20), 0, 0});
    return points;
}

struct EdgeCase {
    const char* what;
    std::vector<double> db;
    std::optional<double> low, high;  // MHz
};

TEST(BandEdge, isTheOutermostCrossingThreeDecibelsBelowThePeak)
{
    const EdgeCase cases[] = {
        {"a plain low-pass: -3 dB halfway from 2 to 3 MHz", {0, -2, -4, -20}, 2.5, std::nullopt},
        {"a dip of 3.5 dB inside the band is no edge", {-0.5, -3.5, 0, -1, -5, -30}, 4.5, std::nullopt},
        {"levels taken from the peak, not from 0 dB", {-6, -6, -7, -12}, 3.4, std::nullopt},
        {"a plain high-pass", {-30, -5, -1, 0, 0}, std::nullopt, 2.5},
        {"a high-pass's ripple", {-20, -4, -1, -3.5, 0}, std::nullopt, 7.0 / 3},
        {"a pass band in the middle has neither edge", {-20, 0, -20}, std::nullopt, std::nullopt},
        {"a flat sweep holds no edge", {0, -1, -2}, std::nullopt, std::nullopt},
    };
    for (const EdgeCase& c : cases) {
        const std::vector<ResponsePoint> points = sweepOf(c.db);
        const std::optional<double> low = lowPassEdge(points), high = highPassEdge(points);
        ASSERT_EQ(low.has_value(), c.low.has_value()) << c.what;
        ASSERT_EQ(high.has_value(), c.high.has_value()) << c.what;
        if (low) {
            EXPECT_NEAR(*low, *c.low, 1e-12) << c.what;
        }
        if (high) {
            EXPECT_NEAR(*high, *c.high, 1e-12) << c.what;
        }
    }
}

}  // namespace
}  // namespace lcf
