// What the response window reads of a designer's circuit: the shape of its
// band and its -3 dB edges, found on the circuit; the sweep's spacing.

#include "model/response_set.h"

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
        const BandReading r = readBand(set.circuits[0], curves.curves[0].designed, {});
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
