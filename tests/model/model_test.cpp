// The model's nodal analysis: the same answer as the chain cascade for
// every calculator's circuit, the physics of unequal terminations, and the
// same answer as ngspice from the model's own decks.

#include "designers/coupled/coupled.h"
#include "design/box_descriptions.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "model/spice.h"
#include "network/netlist.h"
#include "network/response.h"

#include "tests/network/ngspice.h"
#include "tests/support/design_of.h"
#include "tests/support/worked_examples.h"

#include "tests/support/coupled_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace lcf::model {
namespace {

TEST(ModelAnalysis, equalsTheChainCascadeForEveryCalculatorsCircuit)
{
    ASSERT_TRUE(testing::workedExamplesMatchTheCatalogue());
    for (const auto& [calc, texts] : testing::kWorkedExamples) {
        const lcf::Design d = testing_support::designOf(std::string(calc).c_str(), texts);
        const FrequencyGrid grid = defaultGrid(d, 201);
        for (const Network& net : designNetworks(d, ValueSource::Exact)) {
            const Circuit c = fromNetwork(net);
            for (const Losses losses : {Losses{}, Losses{80, 500}}) {
                const auto chain = lcf::respond(net, grid, losses);
                const auto ours = respond(c, grid, losses);
                for (int i = 0; i < grid.points; ++i) {
                    const std::string at = std::string(calc) + " " + c.id + " at " + std::to_string(chain[i].mhz);
                    ASSERT_LE(std::abs(ours[i].s21 - chain[i].s21), 1e-9) << at;
                    ASSERT_LE(std::abs(ours[i].s11 - chain[i].s11), 1e-9) << at;
                    ASSERT_NEAR(ours[i].delay, chain[i].delay, 1e-9 * std::abs(chain[i].delay) + 1e-15) << at;
                }
            }
        }
    }
}

// The adapter from a calculator's design: every coil and capacitor box the
// design writes is the label of one part, whose value is the box's (a
// tapped coil the sum of its two boxes, tapped at the lower one's share);
// the shape and promise are what the inputs asked for. A tapped coil's
// lower winding keeps its name in the drawing's netlist.
TEST(ModelAdapter, labelsEveryPartWithItsBoxAndKeepsTheDesignsPromise)
{
    for (const auto& [calc, texts] : testing::kWorkedExamples) {
        const lcf::Design d = testing_support::designOf(std::string(calc).c_str(), texts);
        const BoxValue exact = exactValues(d.writes);
        std::vector<std::string> labelled;
        const std::vector<Circuit> circuits = fromDesign(d, exact);
        for (std::size_t k = 0; k < circuits.size(); ++k) {
            const Circuit& c = circuits[k];
            const std::string at = std::string(calc) + " " + c.id;
            const std::vector<Element> elements = netlist(resolveNetwork(*d.circuits[k], d.impedance, exact));
            const auto boxOf = [&](const std::string& name) {
                const auto e = std::find_if(elements.begin(), elements.end(),
                                            [&](const Element& x) { return x.name == name; });
                return e == elements.end() ? std::string("(none)") : std::string(e->box);
            };
            EXPECT_EQ(c.shape, calc == "band-stop" ? BandShape::BandStop : BandShape::BandPass) << at;
            EXPECT_EQ(c.promise.centreMhz, d.centre) << at;
            EXPECT_EQ(c.promise.widthMhz, std::stod(std::string(texts[calc == "band-stop" ? 0 : 1]))) << at;
            for (const Part& p : c.parts) {
                ASSERT_FALSE(p.box.empty()) << at << " " << p.id;
                EXPECT_EQ(p.label(), p.box);
                const double scale = p.kind == PartKind::Capacitor ? 1e-12 : 1e-6;
                double boxes = exact(p.box);
                labelled.push_back(p.box);
                if (p.kind == PartKind::TappedCoil) {
                    ASSERT_FALSE(p.lowerBox.empty()) << at << " " << p.id;
                    boxes += exact(p.lowerBox);
                    labelled.push_back(p.lowerBox);
                    EXPECT_DOUBLE_EQ(p.tap, exact(p.lowerBox) / boxes) << at << " " << p.id;
                    EXPECT_NE(p.lowerId, p.id) << at;
                    EXPECT_EQ(boxOf(p.lowerId), p.lowerBox) << at << " " << p.id;
                } else {
                    EXPECT_TRUE(p.lowerBox.empty()) << at << " " << p.id;
                    EXPECT_TRUE(p.lowerId.empty()) << at << " " << p.id;
                }
                EXPECT_EQ(boxOf(p.id), p.box) << at;
                EXPECT_DOUBLE_EQ(p.value, boxes * scale) << at << " " << p.id;
                EXPECT_EQ(c.findLabel(p.box), &p) << at << " " << p.id;
            }
        }
        for (const FieldWrite& w : d.writes) {
            const BoxDescription* box = findBoxDescription(w.box);
            if (box && (box->unit == Unit::Microhenry || box->unit == Unit::Picofarad)) {
                EXPECT_NE(std::find(labelled.begin(), labelled.end(), w.box), labelled.end()) << calc << " " << w.box;
            }
        }
    }
}

// One node both input and output: a capacitor and a series-tuned arm from
// "in" to ground, the load across "in" beside the source.
Circuit oneNode(double rl)
{
    Circuit c{"shunt", "", 50, rl,
              {{"C1", PartKind::Capacitor, 150e-12, 0, "pF", "", "in", "0", {}, {}},
               {"L1", PartKind::Coil, 1.2e-6, 0, "uH", "", "in", "m1", {}, {}},
               {"C2", PartKind::Capacitor, 330e-12, 0, "pF", "", "m1", "0", {}, {}}}};
    c.loadAtInput = true;
    return c;
}

// In closed form, with Y the parts' admittance and the load's:
// V(in) = (1/Rs) / (1/Rs + Y), S21 = 2 sqrt(Rs/Rl) V(in), S11 = 2 V(in) - 1;
// the group delay the derivative of the phase; the banded S21 the same.
TEST(ModelAnalysis, aLoadAcrossTheInputIsOneNodeBetweenTheEnds)
{
    for (const double rl : {50.0, 200.0, 12.0}) {
        const Circuit c = oneNode(rl);
        const auto v = [&](double mhz) {
            const double w = 2 * std::numbers::pi * mhz * 1e6;
            const std::complex<double> jw{0, w};
            const std::complex<double> y = jw * 150e-12 + 1.0 / (jw * 1.2e-6 + 1.0 / (jw * 330e-12)) + 1 / rl;
            return (1 / 50.0) / (1 / 50.0 + y);
        };
        const FrequencyGrid grid{1, 30, 37};
        Analysis a(c);
        std::vector<std::complex<double>> banded(grid.points);
        a.s21Sweep(grid, banded);
        for (int i = 0; i < grid.points; ++i) {
            const double mhz = grid.at(i);
            const ResponsePoint p = a.at(mhz);
            const std::complex<double> s21 = 2 * std::sqrt(50 / rl) * v(mhz);
            EXPECT_LE(std::abs(p.s21 - s21), 1e-12) << rl << " at " << mhz;
            EXPECT_LE(std::abs(p.s11 - (2.0 * v(mhz) - 1.0)), 1e-12) << rl << " at " << mhz;
            EXPECT_LE(std::abs(banded[i] - s21), 1e-12) << rl << " at " << mhz;
            EXPECT_NEAR(std::norm(p.s11) + std::norm(p.s21), 1, 1e-12);
            const double h = 1e-6;
            const double dphase = std::arg(v(mhz + h) / v(mhz - h));
            EXPECT_NEAR(p.delay, -dphase / (2 * std::numbers::pi * 2 * h * 1e6), 1e-6 * std::abs(p.delay) + 1e-15)
                << rl << " at " << mhz;
        }
    }
}

TEST(ModelAnalysis, unequalTerminationsObeyPowerAndTheMismatchLoss)
{
    // A wire between unequal ends passes 4 Rs Rl / (Rs + Rl)^2 of the power.
    for (const auto& [rs, rl] : {std::pair{50.0, 50.0}, std::pair{50.0, 200.0}, std::pair{600.0, 20.0}}) {
        Circuit wire{"wire", "", rs, rl, {{"L1", PartKind::Coil, 0, 0, "uH", "", "in", "out", {}, {}}}};
        const ResponsePoint p = Analysis(wire).at(10);
        EXPECT_NEAR(std::norm(p.s21), 4 * rs * rl / ((rs + rl) * (rs + rl)), 1e-12);
        EXPECT_NEAR(std::norm(p.s11) + std::norm(p.s21), 1, 1e-12);
    }
    // Lossless filters between unequal ends: no power lost, and the group
    // delay the derivative of the phase.
    for (const coupled::EndCoupling end :
         {coupled::EndCoupling::SeriesCapacitor, coupled::EndCoupling::Divider, coupled::EndCoupling::Tap}) {
        Analysis a(testing_support::coupledExample(end, 30, 400));
        for (double mhz : {9.0, 9.8, 10.0, 10.3, 11.0}) {
            const ResponsePoint p = a.at(mhz);
            EXPECT_NEAR(std::norm(p.s11) + std::norm(p.s21), 1, 1e-9) << mhz;
            const double h = 1e-6;
            const double dphase = std::arg(a.at(mhz + h).s21 / a.at(mhz - h).s21);
            EXPECT_NEAR(p.delay, -dphase / (2 * std::numbers::pi * 2 * h * 1e6), 1e-6 * p.delay) << mhz;
        }
    }
}

// The derivatives of S21 and S11 against every part and the frequency, as
// the refinement of a design uses them, agree with central differences: a
// tapped-end and a divider-end filter hold every kind of part; lossy too.
// A tapped coil's derivative against its whole coil as well, and none
// (zero) for the other parts.
TEST(ModelAnalysis, sensitivitiesAreTheDerivativesOfTheResponse)
{
    auto response = [](const Circuit& c, const Losses& l, double mhz) {
        const ResponsePoint p = Analysis(c, l).at(mhz, false);
        return std::pair{p.s21, p.s11};
    };
    Circuit tapped = testing_support::coupledExample(coupled::EndCoupling::Tap, 30, 400);
    tapped.parts.push_back({"LX", PartKind::Coil, 2e-6, 0, "uH", "", "out", "0", {}, {}});
    for (const Circuit& base :
         {tapped, testing_support::coupledExample(coupled::EndCoupling::Divider, 50, 75), oneNode(120)})
        for (const Losses& losses : {Losses{}, Losses{80, 500}})
            for (double mhz : {9.6, 10.05, 10.4}) {
                Analysis a(base, losses);
                const Analysis::Sensitivity s = a.sensitivity(mhz);
                const auto [s21, s11] = response(base, losses, mhz);
                EXPECT_NEAR(std::abs(s.s21 - s21), 0, 1e-12);
                EXPECT_NEAR(std::abs(s.s11 - s11), 0, 1e-12);
                for (std::size_t i = 0; i < base.parts.size(); ++i) {
                    Circuit up = base, down = base;
                    const bool tap = base.parts[i].kind == PartKind::TappedCoil;
                    const double h = tap ? 1e-6 : base.parts[i].value * 1e-6;
                    (tap ? up.parts[i].tap : up.parts[i].value) += h;
                    (tap ? down.parts[i].tap : down.parts[i].value) -= h;
                    const auto [u21, u11] = response(up, losses, mhz);
                    const auto [d21, d11] = response(down, losses, mhz);
                    const std::complex<double> n21 = (u21 - d21) / (2 * h), n11 = (u11 - d11) / (2 * h);
                    EXPECT_LE(std::abs(s.ds21[i] - n21), 1e-6 * std::abs(n21) + 1e-9 * std::abs(h))
                        << base.parts[i].id << " at " << mhz;
                    EXPECT_LE(std::abs(s.ds11[i] - n11), 1e-6 * std::abs(n11) + 1e-9 * std::abs(h))
                        << base.parts[i].id << " at " << mhz;
                    // A tapped coil's whole coil, its tap's fraction kept.
                    const double hw = base.parts[i].value * 1e-6;
                    up = base;
                    down = base;
                    up.parts[i].value += hw;
                    down.parts[i].value -= hw;
                    const auto [wu21, wu11] = response(up, losses, mhz);
                    const auto [wd21, wd11] = response(down, losses, mhz);
                    const std::complex<double> w21 = tap ? (wu21 - wd21) / (2 * hw) : 0.0,
                                               w11 = tap ? (wu11 - wd11) / (2 * hw) : 0.0;
                    EXPECT_LE(std::abs(s.wholeCoil21[i] - w21), 1e-6 * std::abs(w21)) << base.parts[i].id;
                    EXPECT_LE(std::abs(s.wholeCoil11[i] - w11), 1e-6 * std::abs(w11)) << base.parts[i].id;
                }
                const double h = 1e-6;
                const auto [u21, u11] = response(base, losses, mhz + h);
                const auto [d21, d11] = response(base, losses, mhz - h);
                EXPECT_LE(std::abs(s.ds21dMhz - (u21 - d21) / (2 * h)), 1e-6 * std::abs(s.ds21dMhz));
                EXPECT_LE(std::abs(s.ds11dMhz - (u11 - d11) / (2 * h)), 1e-6 * std::abs(s.ds11dMhz));
            }
}

// The load across "in" is read there: the deck's RL and its .print stand
// at "in".
TEST(ModelSpice, ngspiceGivesTheSameS21AndS11FromTheModelsDecks)
{
    for (const Circuit& c : {testing_support::coupledExample(coupled::EndCoupling::Divider, 50, 300),
                             testing_support::coupledExample(coupled::EndCoupling::Tap, 50, 300), oneNode(120)}) {
        const FrequencyGrid grid{8, 12, 201};
        const auto spice = testing_support::runNgspice(spiceDeck(c, grid));
        ASSERT_EQ(spice.error, "") << c.id;
        const auto ours = respond(c, grid);
        const double scale = 2 * std::sqrt(c.sourceResistance / c.loadResistance);
        for (int i = 0; i < grid.points; ++i) {
            const auto s21 = scale * spice.voltages.at(c.loadNode())[i];
            const auto s11 = 2.0 * spice.voltages.at("in")[i] - 1.0;
            ASSERT_NEAR(decibels(ours[i].s21), decibels(s21), 1e-6) << c.id << " at " << ours[i].mhz;
            ASSERT_LE(std::abs(ours[i].s11 - s11), 1e-6) << c.id << " at " << ours[i].mhz;
        }
    }
}

}  // namespace
}  // namespace lcf::model
