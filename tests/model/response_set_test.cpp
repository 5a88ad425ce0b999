// What the response window reads of a circuit: its -3 dB edges for the
// shape it is made for, found on the circuit; the sweep's spacing.

#include "model/response_set.h"

#include "model/analysis.h"
#include "model/from_network.h"
#include "tests/support/design_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lcf::model {
namespace {

// Third-order Butterworth between 50 ohm ends, -3 dB at 10 MHz: a low-pass
// (shunt C, series L, shunt C) or a high-pass (shunt L, series C, shunt L).
Circuit butterworth3(bool lowPass)
{
    const double w = 2 * std::numbers::pi * 10e6, r = 50;
    Circuit c{lowPass ? "lpf" : "hpf", lowPass ? "LPF" : "HPF", r, r, {}};
    const auto part = [](const char* id, PartKind kind, double value, const char* a, const char* b) {
        return Part{id, kind, value, 0, "", "", a, b, "", {}};
    };
    if (lowPass)
        c.parts = {part("C1", PartKind::Capacitor, 1 / (w * r), "in", "0"), part("L2", PartKind::Coil, 2 * r / w, "in", "out"),
                   part("C3", PartKind::Capacitor, 1 / (w * r), "out", "0")};
    else
        c.parts = {part("L1", PartKind::Coil, r / w, "in", "0"), part("C2", PartKind::Capacitor, 1 / (2 * w * r), "in", "out"),
                   part("L3", PartKind::Coil, r / w, "out", "0")};
    return c;
}

TEST(ModelResponseSet, LowAndHighPassEdgesAreFoundOnTheCircuit)
{
    for (const bool lowPass : {true, false}) {
        std::vector<Circuit> one{butterworth3(lowPass)};
        const CircuitSet set(std::move(one));
        const Sweep sweep{0.5, 200, 301, true};
        const ResponseSet curves = responseSet(set, sweep, {}, false);
        ASSERT_EQ(curves.curves.size(), 1u);
        EXPECT_EQ(curves.curves[0].circuit->drawing, set.circuits[0].name);
        const BandReading r = readBand(set.circuits[0], curves.curves[0].designed, {}, lowPass ? BandShape::LowPass : BandShape::HighPass);
        EXPECT_EQ(r.shape, lowPass ? BandShape::LowPass : BandShape::HighPass);
        const std::optional<double> edge = lowPass ? r.upper : r.lower;
        ASSERT_TRUE(edge);
        // 3 dB down, where (f / fc)^6 = 10^0.3 - 1 (or its inverse), a little inside fc.
        const double ratio = std::pow(std::pow(10, 0.3) - 1, 1.0 / 6);
        EXPECT_NEAR(*edge, lowPass ? 10 * ratio : 10 / ratio, 1e-7);
        EXPECT_FALSE(lowPass ? r.lower : r.upper);
        EXPECT_NEAR(r.lossDb, 0, 1e-6);
    }
}

// Lossy band-passes, many of them more than 3 dB down at their centre: each
// reads as a band-pass whose edges lie 3 dB below its own peak, on the
// circuit; where the sweep ends inside the band, that edge is absent and
// the circuit still reads as a band-pass.
TEST(ModelResponseSet, ALossyBandPassReadsItsPassBandWhateverItsLoss)
{
    int deeperThan3Db = 0, cases = 0;
    for (const char* calc : {"butterworth", "chebyshev", "bessel", "gaussian"})
        for (const auto& [f0, bw] : {std::pair{"10", "1"}, std::pair{"10", "0.5"}, std::pair{"145", "4"}})
            for (const double coilQ : {30.0, 80.0, 150.0}) {
                const lcf::Design design = testing_support::designOf(calc, {f0, bw, "50"});
                const lcf::Losses losses{.coilQ = coilQ, .capacitorQ = 10 * coilQ};
                std::vector<Circuit> circuits;
                for (const lcf::Network& net : lcf::designNetworks(design, lcf::ValueSource::Exact))
                    circuits.push_back(fromNetwork(net));
                const CircuitSet set(std::move(circuits));
                const Sweep sweep{design.centre - design.span, design.centre + design.span, 801, false};
                const lcf::ResponseSet curves = responseSet(set, sweep, losses, false);
                for (std::size_t i = 0; i < set.circuits.size(); ++i) {
                    const Circuit& c = set.circuits[i];
                    const std::vector<lcf::ResponsePoint>& points = curves.curves[i].designed;
                    const BandReading r = readBand(c, points, losses, BandShape::BandPass);
                    const std::string what = std::string(calc) + " " + f0 + "/" + bw + " Q" + std::to_string(coilQ) + " " + c.id;
                    ASSERT_EQ(r.shape, BandShape::BandPass) << what;
                    ASSERT_TRUE(r.lower && r.upper) << what;
                    double peak = -1e300;
                    for (const lcf::ResponsePoint& p : points)
                        peak = std::max(peak, lcf::decibels(p.s21));
                    Analysis analysis(c, losses);
                    EXPECT_NEAR(lcf::decibels(analysis.at(*r.lower, false).s21), peak - 3, 1e-6) << what;
                    EXPECT_NEAR(lcf::decibels(analysis.at(*r.upper, false).s21), peak - 3, 1e-6) << what;
                    EXPECT_LT(*r.lower, design.centre) << what;
                    EXPECT_GT(*r.upper, design.centre) << what;
                    deeperThan3Db += -lcf::decibels(analysis.at(design.centre, false).s21) > 3;
                    ++cases;

                    // The sweep from the centre to above the band: no lower edge, and a band-pass still.
                    const std::vector<lcf::ResponsePoint> half(points.begin() + 400, points.end());
                    const BandReading h = readBand(c, half, losses, BandShape::BandPass);
                    EXPECT_EQ(h.shape, BandShape::BandPass) << what;
                    EXPECT_FALSE(h.lower) << what;
                    ASSERT_TRUE(h.upper) << what;
                }
            }
    // The cases a guess from the loss at the centre would take for a band-stop.
    EXPECT_GT(deeperThan3Db, cases / 10);
}

TEST(ModelResponseSet, ALogarithmicSweepIsEvenOnItsAxisAndEndsOnItsEnds)
{
    const Sweep log{0.1, 1000, 5, true};
    EXPECT_EQ(log.at(0), 0.1);
    EXPECT_NEAR(log.at(2), 10, 1e-12);
    EXPECT_EQ(log.at(4), 1000);
    const Sweep linear{1, 3, 5, false};
    EXPECT_EQ(linear.at(1), 1.5);
}

}  // namespace
}  // namespace lcf::model
