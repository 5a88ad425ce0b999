// What each design promises, checked by simulating the circuits it fills
// over a table of inputs, from 1.8 MHz to 435 MHz. A wrong prototype value
// or a resonator tuned elsewhere shows here as a band of the wrong width or
// in the wrong place, whatever digits the boxes show.
//
// Every response sits 0.05 % low (the designs take 6.28 for 2 pi), well
// inside each tolerance below.

#include "calculators/press.h"
#include "tests/support/design_of.h"
#include "network/measure.h"
#include "network/response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::designOf;

// f0, BW, R.
const std::vector<std::vector<std::string_view>> kBandPassInputs{
    {"10", "1", "50"}, {"7", "0.3", "50"}, {"145", "10", "75"}, {"1.8", "0.2", "50"}, {"435", "10", "50"}};

struct BandPassPromise {
    const char* calc;
    const char* circuit;
    double widthOverBw;  // -3 dB width, in bandwidths
    double tolerance;    // on the width, relative
    double rippleDb;     // peak to valley inside the band
    // A circuit the design leaves out for some inputs, writing this box
    // empty when it does.
    const char* absentWithEmptyBox = nullptr;
};

void PrintTo(const BandPassPromise& p, std::ostream* os) { *os << p.calc << " " << p.circuit; }

class BandPassDesign : public testing::TestWithParam<BandPassPromise> {};

TEST_P(BandPassDesign, passesTheBandItWasAskedFor)
{
    const BandPassPromise& p = GetParam();
    for (const auto& texts : kBandPassInputs) {
        const Design d = designOf(p.calc, texts);
        const double f0 = d.centre, bw = d.span / 3;
        const std::string at = std::string(texts[0]) + "/" + std::string(texts[1]) + "/" + std::string(texts[2]);
        std::optional<Network> net;
        for (Network& n : designNetworks(d, ValueSource::Exact))
            if (n.circuit->id == p.circuit)
                net = std::move(n);
        if (!net && p.absentWithEmptyBox) {
            // Left out on purpose, and the boxes say so.
            const auto it = std::find_if(d.writes.begin(), d.writes.end(),
                                         [&](const FieldWrite& w) { return w.box == p.absentWithEmptyBox; });
            ASSERT_NE(it, d.writes.end()) << at;
            EXPECT_TRUE(it->mask.pattern.empty()) << p.absentWithEmptyBox << " shown, circuit left out, at " << at;
            continue;
        }
        ASSERT_TRUE(net) << "no circuit " << p.circuit << " at " << at;

        const std::vector<ResponsePoint> points = respond(*net, {f0 - 4 * bw, f0 + 4 * bw, 8001});
        const std::optional<Band> band = passBand(points);
        ASSERT_TRUE(band) << at;
        EXPECT_NEAR(band->width() / bw, p.widthOverBw, p.tolerance * p.widthOverBw) << at;
        EXPECT_NEAR(std::sqrt(band->lower * band->upper) / f0, 1, 0.01) << "centre, " << at;
        EXPECT_NEAR(peakOf(points).db, 0, 0.01) << "a lossless filter passes all at its peak, " << at;
        EXPECT_NEAR(rippleDb(points), p.rippleDb, 0.02) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Promises, BandPassDesign, testing::Values(
    // Maximally flat: the -3 dB width is BW; ladders within 1 %, the
    // narrow-band coupled sections within 4 %.
    BandPassPromise{"butterworth", "ladder2", 1, 0.01, 0},
    BandPassPromise{"butterworth", "ladder3", 1, 0.01, 0},
    BandPassPromise{"butterworth", "ladder5", 1, 0.01, 0},
    BandPassPromise{"butterworth", "pair", 1, 0.04, 0},
    // At 1.8/0.2/50 the taps would lie beyond the coils' tops: no section.
    BandPassPromise{"butterworth", "coupled3", 1, 0.04, 0, "Text55"},
    BandPassPromise{"bessel", "ladder2", 1, 0.01, 0},
    BandPassPromise{"bessel", "ladder3", 1, 0.01, 0},
    BandPassPromise{"bessel", "ladder5", 1, 0.01, 0},
    BandPassPromise{"bessel", "pair", 1, 0.04, 0},
    BandPassPromise{"bessel", "coupled3", 1, 0.04, 0},
    BandPassPromise{"gaussian", "ladder2", 1, 0.01, 0},
    BandPassPromise{"gaussian", "ladder3", 1, 0.01, 0},
    BandPassPromise{"gaussian", "ladder5", 1, 0.01, 0},
    BandPassPromise{"gaussian", "pair", 1, 0.04, 0},
    BandPassPromise{"gaussian", "coupled3", 1, 0.04, 0},
    // 0.5 dB ripple. The two-resonator ladder is sized for equal ends,
    // where an even order cannot ripple: it comes out 1.34 BW wide.
    BandPassPromise{"chebyshev", "ladder2", 1.34, 0.01, 0},
    BandPassPromise{"chebyshev", "ladder3", 1.17, 0.01, 0.5},
    BandPassPromise{"chebyshev", "ladder5", 1.06, 0.01, 0.5},
    BandPassPromise{"chebyshev", "pair", 1.40, 0.02, 0.5},
    // Image-parameter sections: about sqrt(2) BW for one L-section and
    // the pair, 0.91 BW for the five-resonator ladder.
    BandPassPromise{"constant-k", "ladder2", 1.41421, 0.02, 0},
    BandPassPromise{"constant-k", "pair", 1.41421, 0.02, 0},
    BandPassPromise{"constant-k", "ladder5", 0.91, 0.01, 0.074}));

TEST(BandStopDesign, stopsTheBandItWasAskedFor)
{
    // BW, f0, R.
    for (const std::vector<std::string_view>& texts : std::vector<std::vector<std::string_view>>{
             {"1", "10", "50"}, {"0.3", "7", "50"}, {"10", "145", "75"}, {"2", "435", "50"}}) {
        const Design d = designOf("band-stop", texts);
        const double bw = d.span / 3;
        const std::vector<Network> nets = designNetworks(d, ValueSource::Exact);
        ASSERT_EQ(nets.size(), 1u);
        const std::vector<ResponsePoint> points = respond(nets[0], {d.centre - 4 * bw, d.centre + 4 * bw, 8001});
        const std::optional<Band> stop = stopBand(points);
        ASSERT_TRUE(stop) << texts[1];
        EXPECT_NEAR(stop->width() / bw, 1, 0.01) << texts[1];
        EXPECT_NEAR(std::sqrt(stop->lower * stop->upper) / d.centre, 1, 0.001) << texts[1];
        EXPECT_LT(-peakOf(points).db, 0.01) << texts[1];
        double deepest = 0;
        for (const ResponsePoint& p : points)
            deepest = std::min(deepest, decibels(p.s21));
        EXPECT_LT(deepest, -60) << texts[1];
    }
}

TEST(NotchDesign, putsItsNotchesWhereItsBoxesSay)
{
    // f0, BW, NW, R.
    for (const std::vector<std::string_view>& texts : std::vector<std::vector<std::string_view>>{
             {"10", "1", "2", "50"}, {"7", "0.3", "1", "50"}, {"145", "10", "30", "75"}, {"1.8", "0.2", "0.5", "50"}}) {
        const Design d = designOf("notch", texts);
        const std::vector<Network> nets = designNetworks(d, ValueSource::Exact);
        ASSERT_EQ(nets.size(), 1u);
        const std::vector<ResponsePoint> points = respond(nets[0], defaultGrid(d, 20001));
        const std::vector<Notch> notches = notchesOf(points, 40);
        ASSERT_EQ(notches.size(), 2u) << texts[0];
        EXPECT_NEAR(notches[0].mhz / writtenValue(d.writes, "Text11"), 1, 0.001) << texts[0];
        EXPECT_NEAR(notches[1].mhz / writtenValue(d.writes, "Text12"), 1, 0.001) << texts[0];
        EXPECT_NEAR(peakOf(points).db, 0, 0.01) << texts[0];
    }
}

}  // namespace
}  // namespace lcf
