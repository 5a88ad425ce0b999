// The response engine against an independent circuit simulator: every kind
// of drawn circuit, exported as the deck the command line gives, run in
// ngspice, and compared point by point: in dB above -80 dB, in absolute
// terms near the deep nulls below.

#include "calculators/press.h"
#include "network/netlist.h"
#include "network/response.h"

#include "tests/network/ngspice.h"
#include "tests/support/design_of.h"
#include "tests/support/print_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::runNgspice;

struct Pressed {
    const char* calc;
    std::vector<std::string_view> texts;
};

void PrintTo(const Pressed& p, std::ostream* os) { testing_support::printPress(os, p.calc, p.texts); }

Design designOf(const Pressed& p) { return testing_support::designOf(p.calc, p.texts); }

// Agreement as the engine promises it.
testing::AssertionResult agree(std::complex<double> ours, std::complex<double> theirs)
{
    const bool close = decibels(theirs) > -80 ? std::abs(decibels(ours) - decibels(theirs)) <= 1e-6
                                               : std::abs(ours - theirs) <= 1e-9;
    if (close)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << decibels(ours) << " dB against " << decibels(theirs) << " dB";
}

class AgainstNgspice : public testing::TestWithParam<Pressed> {};

TEST_P(AgainstNgspice, everyCircuitGivesTheSameS21AndS11)
{
    const Design design = designOf(GetParam());
    ASSERT_FALSE(design.circuits.empty());
    const FrequencyGrid grid = defaultGrid(design, 301);
    for (const Network& net : designNetworks(design, ValueSource::Exact)) {
        const std::string id(net.circuit->id);
        const auto spice = runNgspice(spiceDeck(net, grid, "* " + id));
        ASSERT_EQ(spice.error, "") << id;
        ASSERT_EQ(spice.frequencies.size(), static_cast<std::size_t>(grid.points)) << id;
        const auto& vin = spice.voltages.at("in");
        const auto& vout = spice.voltages.at("out");
        const std::vector<ResponsePoint> ours = respond(net, grid);
        // The first point that disagrees is reported, not every one after it.
        for (int i = 0; i < grid.points; ++i) {
            const std::string at = id + " at " + std::to_string(ours[i].mhz) + " MHz";
            ASSERT_NEAR(spice.frequencies[i], ours[i].mhz * 1e6, 1e-6 * spice.frequencies[i]) << at;
            ASSERT_TRUE(agree(ours[i].s21, 2.0 * vout[i])) << "S21 of " << at;
            ASSERT_TRUE(agree(ours[i].s11, 2.0 * vin[i] - 1.0)) << "S11 of " << at;
        }
    }
}

// Between them: ladders of 2, 3 and 5 resonators, both coupled pairs, the
// three-resonator section with plain and with tapped end coils, the notch
// section and the band-stop section, narrow and wide.
INSTANTIATE_TEST_SUITE_P(Designs, AgainstNgspice, testing::Values(
    Pressed{"butterworth", {"10", "1", "50"}},
    Pressed{"butterworth", {"435", "10", "50"}},
    Pressed{"bessel", {"7", "0.3", "50"}},
    Pressed{"gaussian", {"1.8", "0.2", "50"}},
    Pressed{"chebyshev", {"145", "10", "75"}},
    Pressed{"constant-k", {"10", "4", "50"}},
    Pressed{"notch", {"10", "1", "2", "50"}},
    Pressed{"notch", {"145", "10", "30", "75"}},
    Pressed{"band-stop", {"1", "10", "50"}}));

// The deck of every circuit at once, as the command line writes it without
// --circuit, with lossy parts or without: each circuit, under its tagged
// node names, answers as the engine does with the same losses.
struct Combined {
    Pressed press;
    Losses losses;
};

void PrintTo(const Combined& c, std::ostream* os)
{
    PrintTo(c.press, os);
    *os << ", coil Q " << c.losses.coilQ << ", capacitor Q " << c.losses.capacitorQ;
}

// "band-stop" as a deck's node name reads it.
std::string tagged(std::string_view id, std::string_view node)
{
    std::string out(id);
    std::replace(out.begin(), out.end(), '-', '_');
    return out + "_" + std::string(node);
}

class CombinedDeck : public testing::TestWithParam<Combined> {};

TEST_P(CombinedDeck, everyCircuitAnswersAsTheEngineWithTheSameLosses)
{
    const Design design = designOf(GetParam().press);
    const Losses& losses = GetParam().losses;
    const FrequencyGrid grid = defaultGrid(design, 101);
    const std::vector<Network> nets = designNetworks(design, ValueSource::Exact);
    const auto spice = runNgspice(combinedSpiceDeck(nets, grid, GetParam().press.calc, losses));
    ASSERT_EQ(spice.error, "");
    ASSERT_EQ(spice.frequencies.size(), static_cast<std::size_t>(grid.points));
    for (const Network& net : nets) {
        const std::string id(net.circuit->id);
        ASSERT_TRUE(spice.voltages.contains(tagged(id, "out"))) << id;
        const auto& vin = spice.voltages.at(tagged(id, "in"));
        const auto& vout = spice.voltages.at(tagged(id, "out"));
        const std::vector<ResponsePoint> ours = respond(net, grid, losses);
        for (int i = 0; i < grid.points; ++i) {
            const std::string at = id + " at " + std::to_string(ours[i].mhz) + " MHz";
            ASSERT_TRUE(agree(ours[i].s21, 2.0 * vout[i])) << "S21 of " << at;
            ASSERT_TRUE(agree(ours[i].s11, 2.0 * vin[i] - 1.0)) << "S11 of " << at;
        }
    }
}

constexpr double kLossless = std::numeric_limits<double>::infinity();

// Five circuits with tapped coils among them; the same lossy; a circuit id
// a deck cannot take as it is; coils alone lossy.
INSTANTIATE_TEST_SUITE_P(Designs, CombinedDeck, testing::Values(
    Combined{{"butterworth", {"10", "1", "50"}}, {}},
    Combined{{"butterworth", {"10", "1", "50"}}, {100, 400}},
    Combined{{"band-stop", {"1", "10", "50"}}, {50, 200}},
    Combined{{"notch", {"10", "1", "2", "50"}}, {80, kLossless}}));

}  // namespace
}  // namespace lcf
