// The -3 dB edge of a low- or high-pass, measured on a sweep: the crossing
// beyond the last (first) point of the band, linear in dB, or on the
// circuit itself where it is given; never a dip of the pass band's ripple;
// none where the sweep does not hold the edge.

#include "network/measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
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

namespace lcf {
namespace {

// A capacitor C across a 50-ohm line: |S21|^2 = 1 / (1 + (pi f C R)^2), so
// the level L dB down lies at f = sqrt(10^(L/10) - 1) / (pi C R). Given the
// circuit's S21, every edge is found there to the last digits, whatever the
// sweep's spacing; the same sweep's interpolated edge is not.
TEST(BandEdge, onTheCircuitIsTheExactCrossingWhateverTheSpacing)
{
    constexpr double kPi = 3.141592653589793;
    const double r = 50;
    int interpolatedOff = 0, cases = 0;
    for (const double pf : {1.0, 4.7, 33.0, 150.0, 1000.0})
        for (const int points : {7, 41, 401})
            for (const double dropDb : {0.5, 3.0, 10.0}) {
                const double c = pf * 1e-12;
                const auto s21 = [&](double mhz) { return 1.0 / std::complex<double>(1, kPi * mhz * 1e6 * c * r); };
                const double cutoff = 1 / (kPi * c * r) / 1e6;
                const FrequencyGrid grid{cutoff / 1000, 5 * cutoff, points};
                std::vector<ResponsePoint> sweep;
                for (int i = 0; i < points; ++i)
                    sweep.push_back({grid.at(i), s21(grid.at(i)), 0, 0});
                const double level = decibels(sweep.front().s21) - dropDb;
                const double expected = std::sqrt(std::pow(10.0, -level / 10) - 1) / (kPi * c * r) / 1e6;
                const std::optional<double> edge = lowPassEdge(sweep, dropDb, s21);
                ASSERT_TRUE(edge) << pf << " pF";
                EXPECT_NEAR(*edge, expected, 1e-12 * expected) << pf << " pF, " << points << " points, " << dropDb << " dB";
                const std::optional<Band> band = passBand(sweep, dropDb, s21);
                ASSERT_FALSE(band) << "the sweep starts inside the band";
                ++cases;
                interpolatedOff += std::abs(*lowPassEdge(sweep, dropDb) - expected) > 1e-9 * expected;
            }
    EXPECT_GT(interpolatedOff, cases / 2);
}

}  // namespace
}  // namespace lcf
