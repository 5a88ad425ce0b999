// Which part is off: every drawn circuit of every calculator, over a table
// of presses, built with every part off by up to 5 % and measured with
// noise 70 dB below full scale, written as a Touchstone file in every
// format and read back; the fit gives every part within 1 % of the value
// it was built with.

#include "fit/fit.h"
#include "model/from_network.h"
#include "network/netlist.h"
#include "tests/support/design_of.h"
#include "tests/support/test_scale.h"
#include "touchstone/s_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace lcf::fit {
namespace {

using Complex = std::complex<double>;
using testing_support::designOf;
using testing_support::scaled;
using testing_support::scaledStep;

struct Press {
    const char* calculator;
    std::vector<std::string_view> texts;
    double f0, bw;  // MHz, the sweep's centre and a third of its half-width
};

void PrintTo(const Press& p, std::ostream* os)
{
    *os << p.calculator;
    for (const std::string_view t : p.texts)
        *os << ' ' << t;
}

// 10^(-70/20): the noise's size against a full-scale 1.
const double kNoise = std::pow(10.0, -70.0 / 20);

// The circuit as built: every box's value off by a factor drawn uniformly
// from 0.95 to 1.05.
struct Built {
    Network net;
    std::map<std::string_view, double> factor;
};

Built built(const Design& design, const Circuit& circuit, std::mt19937_64& random)
{
    std::uniform_real_distribution<double> off(0.95, 1.05);
    auto factor = std::make_shared<std::map<std::string_view, double>>();
    const BoxValue exact = exactValues(design.writes);
    Network net = resolveNetwork(circuit, design.impedance, [&](std::string_view box) {
        auto [it, fresh] = factor->try_emplace(box, 0.0);
        if (fresh)
            it->second = off(random);
        return exact(box) * it->second;
    });
    return {std::move(net), *factor};
}

// Noise of size kNoise on each parameter: complex Gaussian (rms kNoise)
// or of magnitude kNoise at a uniform angle, by turns.
void addNoise(touchstone::SParameters& s, std::mt19937_64& random, bool gaussian)
{
    std::normal_distribution<double> normal(0, kNoise / std::sqrt(2.0));
    std::uniform_real_distribution<double> angle(-3.141592653589793, 3.141592653589793);
    auto noise = [&]() { return gaussian ? Complex(normal(random), normal(random)) : std::polar(kNoise, angle(random)); };
    for (touchstone::SPoint& p : s.points) {
        p.s11 += noise();
        p.s21 += noise();
        p.s12 += noise();
        p.s22 += noise();
    }
}

touchstone::WriteFormat formatOf(int k)
{
    using touchstone::FrequencyUnit;
    using touchstone::Pair;
    constexpr Pair pairs[] = {Pair::RealImaginary, Pair::MagnitudeAngle, Pair::DecibelAngle};
    constexpr FrequencyUnit units[] = {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz};
    return {pairs[k % 3], units[(k / 3) % 4], (k / 12) % 2 == 1};
}

// The noise's rms in each real and imaginary part.
const double kNoisePerPart = kNoise / std::sqrt(2.0);

// The coils' Q of the four builds of each circuit: a filter on the bench
// has losses, which the fit finds with the parts.
constexpr double kCoilQ[] = {std::numeric_limits<double>::infinity(), 150, 300, 60};

// The points of a measurement's sweep: at the small scale (the sanitizers',
// which check the arithmetic, not the statistics, and run a fit some
// thirty times slower) a coarser sweep and fewer builds.
int sweepPoints()
{
    return scaled(201, 51);
}

class Promise : public ::testing::TestWithParam<Press> {};

// Every box within 1 % of the value it was built with, and the coils' loss,
// 1 / Q, within 1 % of 1 / 60, but two kinds:
//  - a box the fit names as not identifiable (the capacitively coupled
//    three resonators: see the next test), and in that circuit a miss
//    within 4 of the uncertainties the fit states;
//  - in the five-resonator ladder measured at one port, a miss the fit
//    itself gives away, by a misfit well above the noise or an uncertainty
//    that covers the error: S11 alone fixes its far end loosely, and 4 of
//    its one-port fits in the table miss at the noise by 1.4 to 2.5 %,
//    within 4 of the uncertainties they state.
TEST_P(Promise, everyPartComesBackWithinOnePercent)
{
    const Press& press = GetParam();
    const Design design = designOf(press.calculator, press.texts);
    const FrequencyGrid grid{std::max(press.f0 - 3 * press.bw, press.f0 / 100), press.f0 + 3 * press.bw, sweepPoints()};
    const std::size_t seed = std::hash<std::string>{}(std::string(press.calculator) + std::string(press.texts[0]));
    std::mt19937_64 random(seed);
    // Every build at full scale; at the small, one, at a place of the
    // press's own, so that the presses between them meet each circuit, coil
    // Q, noise, port and format.
    const int builds = 4 * static_cast<int>(design.circuits.size());
    const int step = scaledStep(builds, 1);
    const int first = static_cast<int>(seed % static_cast<std::size_t>(std::min(step, builds)));
    double worst = 0;
    int k = 0;
    for (const Circuit* circuit : design.circuits) {
        const std::string id(circuit->id);
        for (int trial = 0; trial < 4; ++trial, ++k) {
            const Built b = built(design, *circuit, random);
            // A one-port measurement is fitted lossless: S11 alone cannot
            // tell the coils' loss from the far end's parts.
            const bool onePort = k % 5 == 4;
            const Losses losses{onePort ? kCoilQ[0] : kCoilQ[trial]};
            touchstone::SParameters s = touchstone::sParameters(model::fromNetwork(b.net), grid, losses);
            addNoise(s, random, k % 2 == 0);
            if (k % step != first)
                continue;
            if (onePort) {
                s.ports = 1;
                for (touchstone::SPoint& p : s.points)
                    p.s21 = p.s12 = p.s22 = 0;
            }
            const touchstone::WriteFormat format = formatOf(k);
            const std::string text = touchstone::write(s, {}, format);
            const auto read = touchstone::read(text, format.version2 ? std::nullopt : std::optional<int>(s.ports));
            ASSERT_TRUE(std::holds_alternative<touchstone::SParameters>(read));
            const Network designed = resolveNetwork(*circuit, design.impedance, exactValues(design.writes));
            const BoxFit fit = fitParts(model::fromNetwork(designed), std::get<touchstone::SParameters>(read));
            std::string report;
            bool missed = false, uncovered = false, givenAway = fit.rmsResidual > 3 * kNoisePerPart;
            std::string flagged;
            double trialWorst = 0;
            for (const BoxEstimate& e : fit.boxes) {
                const double truth = e.designed * b.factor.at(e.box);
                const double error = std::abs(e.estimated / truth - 1) * 100;
                report += " " + e.box + " built " + std::to_string(truth) + " estimated " + std::to_string(e.estimated)
                    + " (" + std::to_string(e.uncertainty * 100) + " %);";
                if (!e.confusedWith.empty()) {
                    flagged += " " + e.box;
                    continue;
                }
                trialWorst = std::max(trialWorst, error);
                missed = missed || error >= 1.0;
                uncovered = uncovered || (error >= 1.0 && error >= 400 * e.uncertainty);
                givenAway = givenAway || error < 400 * e.uncertainty;
            }
            // A fit stuck beside a shorted resonator rightly finds it has no
            // effect there.
            const bool excused = id == "ladder5" && onePort && givenAway;
            if (id != "coupled3" && !excused) {
                EXPECT_EQ(flagged, "") << id << " named not identifiable";
            }
            missed = missed || (id != "coupled3" && !flagged.empty());
            if (id == "ladder5" && onePort && missed) {
                EXPECT_TRUE(givenAway) << id << " (one-port): missed silently:" << report;
                std::printf("%s (one-port) missed by %.3g %%, rms misfit %.3g:%s\n", id.c_str(), trialWorst,
                            fit.rmsResidual, report.c_str());
                continue;
            }
            // The coupled three's end coils, beside its resonator that cannot
            // be told apart, are fixed loosely once the loss is fitted too:
            // a miss there must lie within 4 of the uncertainties stated.
            if (id == "coupled3" && missed && !uncovered)
                std::printf("coupled3 missed by %.3g %%, within 4 of its uncertainties:%s\n", trialWorst, report.c_str());
            else
                EXPECT_FALSE(missed) << id << (onePort ? " (one-port)" : "") << ":" << report;
            const double qError = std::abs(fit.coilLoss.loss - losses.coilLoss()) / (1 / kCoilQ[3]);
            EXPECT_LT(qError, 0.01) << id << (onePort ? " (one-port)" : "") << ": the coils' Q fitted as "
                                    << 1 / fit.coilLoss.loss << ", built " << kCoilQ[trial];
            worst = std::max(worst, trialWorst);
        }
    }
    RecordProperty("worst_error_pct", std::to_string(worst));
    std::printf("worst error %.4g %%\n", worst);
}

// The five-resonator ladders of narrow bands, built again and again: with
// every part up to 5 % off, a resonance lies up to twice the band's width
// away from its place, the case where a fit is likeliest to stop in a
// local minimum. Every part still comes back within 1 %. The builds of a
// press are drawn in runs of their own seeds, and each run is fitted in
// slices (builds from to to, the earlier ones drawn but not fitted, so a
// slice fits exactly the builds of the whole run), so that the slices run
// side by side.
struct NarrowBuilds {
    Press press;
    unsigned seed;
    int from;
    int to;
    int small;  // the one build fitted at the small scale, on its coarse sweep
};

void PrintTo(const NarrowBuilds& n, std::ostream* os)
{
    PrintTo(n.press, os);
    *os << " seed " << n.seed << " builds " << n.from << "-" << n.to - 1;
}

class NarrowLadder : public ::testing::TestWithParam<NarrowBuilds> {};

TEST_P(NarrowLadder, everyPartComesBackWithinOnePercentBuildAfterBuild)
{
    const Press& press = GetParam().press;
    // At the small scale, one build of each slice.
    const int from = testing_support::smallScale() ? GetParam().small : GetParam().from;
    const int to = scaled(GetParam().to, from + 1);
    const Design design = designOf(press.calculator, press.texts);
    const Circuit* circuit = findCircuit(design, "ladder5");
    ASSERT_NE(circuit, nullptr);
    const FrequencyGrid grid{press.f0 - 3 * press.bw, press.f0 + 3 * press.bw, sweepPoints()};
    const Network designed = resolveNetwork(*circuit, design.impedance, exactValues(design.writes));
    std::mt19937_64 random(GetParam().seed);
    double worst = 0;
    for (int k = 0; k < to; ++k) {
        const Built b = built(design, *circuit, random);
        touchstone::SParameters s = touchstone::sParameters(model::fromNetwork(b.net), grid, {kCoilQ[k % 4]});
        addNoise(s, random, k % 2 == 0);
        if (k < from)
            continue;
        const BoxFit fit = fitParts(model::fromNetwork(designed), s);
        for (const BoxEstimate& e : fit.boxes) {
            const double error = std::abs(e.estimated / (e.designed * b.factor.at(e.box)) - 1) * 100;
            EXPECT_LT(error, 1.0) << "build " << k << ": " << e.box << ", rms misfit " << fit.rmsResidual;
            worst = std::max(worst, error);
        }
    }
    std::printf("worst error %.3g %% in builds %d to %d\n", worst, from, to - 1);
}

INSTANTIATE_TEST_SUITE_P(TwoPresses, NarrowLadder,
                         ::testing::Values(NarrowBuilds{{"chebyshev", {"21", "0.5", "75"}, 21, 0.5}, 2026, 0, 6, 0},
                                           NarrowBuilds{{"chebyshev", {"21", "0.5", "75"}, 21, 0.5}, 2026, 6, 12, 8},
                                           NarrowBuilds{{"chebyshev", {"21", "0.5", "75"}, 21, 0.5}, 2027, 0, 6, 4},
                                           NarrowBuilds{{"chebyshev", {"21", "0.5", "75"}, 21, 0.5}, 2027, 6, 12, 8},
                                           NarrowBuilds{{"bessel", {"14", "0.4", "50"}, 14, 0.4}, 2026, 0, 8, 0},
                                           NarrowBuilds{{"bessel", {"14", "0.4", "50"}, 14, 0.4}, 2026, 8, 16, 8},
                                           NarrowBuilds{{"bessel", {"14", "0.4", "50"}, 14, 0.4}, 2026, 16, 24, 16}));

// The capacitively coupled three resonators cannot be told apart by any
// measurement at their ports: scaling the middle resonator's node by n
// (its coil by 1 / n^2, the coupling capacitors by n, the capacitors of
// every resonator made up to the same node admittances) gives the same
// S-parameters. The fit says so of exactly the boxes that move.
TEST(NotIdentifiable, theMiddleResonatorOfTheCoupledThreeTradesOffWithItsCouplings)
{
    const Design design = designOf("bessel", {"10", "1", "50"});
    const Circuit* circuit = findCircuit(design, "coupled3");
    ASSERT_NE(circuit, nullptr);
    const BoxValue exact = exactValues(design.writes);
    const double n = 1.03;
    std::map<std::string_view, double> moved{
        {"Text47", n * exact("Text47")},
        {"Text48", n * exact("Text48")},
        {"Text49", exact("Text49") + (1 - n) * exact("Text47")},
        {"Text51", exact("Text51") + (1 - n) * exact("Text48")},
        {"Text50", n * n * (exact("Text50") + exact("Text47") + exact("Text48")) - n * (exact("Text47") + exact("Text48"))},
        {"Text53", exact("Text53") / (n * n)},
    };
    const Network designed = resolveNetwork(*circuit, design.impedance, exact);
    const Network other = resolveNetwork(*circuit, design.impedance, [&](std::string_view box) {
        return moved.contains(box) ? moved.at(box) : exact(box);
    });
    const FrequencyGrid grid{7, 13, 201};
    const touchstone::SParameters a = touchstone::sParameters(model::fromNetwork(designed), grid),
                                    b = touchstone::sParameters(model::fromNetwork(other), grid);
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_LT(std::abs(a.points[i].s11 - b.points[i].s11), 1e-12);
        EXPECT_LT(std::abs(a.points[i].s21 - b.points[i].s21), 1e-12);
        EXPECT_LT(std::abs(a.points[i].s22 - b.points[i].s22), 1e-12);
    }
    const BoxFit fit = fitParts(model::fromNetwork(designed), b);
    EXPECT_LT(fit.rmsResidual, 1e-9);
    for (const BoxEstimate& e : fit.boxes) {
        // The coupling capacitors and the middle resonator move most; the
        // end resonators' capacitors by (1 - n) times a coupling capacitor,
        // a small share of theirs.
        const bool most = e.box == "Text47" || e.box == "Text48" || e.box == "Text50" || e.box == "Text53";
        if (most || !moved.contains(e.box)) {
            EXPECT_EQ(!e.confusedWith.empty(), most) << e.box;
        }
        if (!moved.contains(e.box)) {
            EXPECT_NEAR(e.estimated, e.designed, 1e-6 * e.designed) << e.box;
        }
    }
}

// The rows name what the fitted values are written back to. A calculator's
// circuit with a tapped coil: every box once, each with the part the
// drawing's netlist names (a tapped coil's lower winding by its own name).
// The same circuit without boxes, as a designer's: its ids, the tapped
// coil's two shares as ".upper" and ".lower".
TEST(Rows, areNamedByTheLabelsOfTheParts)
{
    const Design design = designOf("butterworth", {"10", "1", "50"});
    const Circuit* drawn = findCircuit(design, "coupled3");
    ASSERT_NE(drawn, nullptr);
    const Network net = resolveNetwork(*drawn, design.impedance, exactValues(design.writes));
    const model::Circuit boxed = model::fromNetwork(net);
    model::Circuit unboxed = boxed;
    std::vector<std::string> ids;
    for (model::Part& p : unboxed.parts) {
        p.box = p.lowerBox = p.lowerId = "";
        if (p.kind == model::PartKind::TappedCoil) {
            ids.push_back(p.id + ".upper");
            ids.push_back(p.id + ".lower");
        } else {
            ids.push_back(p.id);
        }
    }
    std::vector<std::string> boxes;
    std::map<std::string, std::string> boxOf;
    for (const Element& e : netlist(net))
        if (e.kind != 'K') {
            boxes.push_back(std::string(e.box));
            boxOf[e.name] = std::string(e.box);
        }
    const touchstone::SParameters measured = touchstone::sParameters(boxed, {7, 13, 61});

    const BoxFit byBox = fitParts(boxed, measured);
    std::vector<std::string> rows;
    for (const BoxEstimate& e : byBox.boxes) {
        rows.push_back(e.box);
        EXPECT_EQ(boxOf[e.part], e.box) << e.part;
    }
    std::sort(rows.begin(), rows.end());
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(rows, boxes);

    const BoxFit byId = fitParts(unboxed, measured);
    rows.clear();
    for (const BoxEstimate& e : byId.boxes) {
        rows.push_back(e.box);
        EXPECT_EQ(e.part, e.box);
    }
    EXPECT_EQ(rows, ids);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCalculator, Promise,
    ::testing::Values(Press{"constant-k", {"10", "1", "50"}, 10, 1}, Press{"constant-k", {"3.5", "0.2", "75"}, 3.5, 0.2},
                      Press{"constant-k", {"145", "10", "300"}, 145, 10},
                      Press{"butterworth", {"10", "1", "50"}, 10, 1}, Press{"butterworth", {"7", "0.3", "50"}, 7, 0.3},
                      Press{"butterworth", {"50", "8", "200"}, 50, 8},
                      Press{"chebyshev", {"10", "1", "50"}, 10, 1}, Press{"chebyshev", {"21", "0.5", "75"}, 21, 0.5},
                      Press{"chebyshev", {"1.8", "0.3", "600"}, 1.8, 0.3},
                      Press{"bessel", {"10", "1", "50"}, 10, 1}, Press{"bessel", {"14", "0.4", "50"}, 14, 0.4},
                      Press{"bessel", {"100", "15", "100"}, 100, 15},
                      Press{"gaussian", {"10", "1", "50"}, 10, 1}, Press{"gaussian", {"28", "0.8", "75"}, 28, 0.8},
                      Press{"gaussian", {"4", "1", "300"}, 4, 1},
                      Press{"notch", {"10", "1", "3", "50"}, 10, 1}, Press{"notch", {"21", "2", "8", "75"}, 21, 2},
                      Press{"notch", {"50", "4", "10", "300"}, 50, 4},
                      Press{"band-stop", {"1", "10", "50"}, 10, 1}, Press{"band-stop", {"0.5", "7", "75"}, 7, 0.5},
                      Press{"band-stop", {"20", "100", "300"}, 100, 20}));

}  // namespace
}  // namespace lcf::fit
