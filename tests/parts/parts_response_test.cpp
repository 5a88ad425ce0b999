// The response of what is actually built: the circuit with the listed
// parts' values in its boxes. It must be the analysis of exactly the listed
// parts, and stay as close to the design as the parts' errors allow.

#include "network/measure.h"
#include "network/response.h"
#include "parts/parts_list.h"
#include "tests/support/design_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::designOf;

struct Case {
    const char* calc;
    std::vector<std::string_view> texts;
    ESeries series;
    bool trimmers = false;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.calc << " " << c.texts[0] << "/" << c.texts[1] << "/" << c.texts[2] << " " << seriesName(c.series)
        << (c.trimmers ? " with trimmers" : "");
}

PartsOptions optionsOf(const Case& c)
{
    PartsOptions o;
    o.series = c.series;
    o.trimmers = c.trimmers;
    return o;
}

// True for a value of the E24 series (which holds E12 and E6): two figures
// of the series times a power of ten.
bool isStandard(double v)
{
    const double tenths = v / std::pow(10.0, std::floor(std::log10(v))) * 10;
    for (const int t : seriesTenths(ESeries::E24))
        if (std::abs(tenths - t) < 1e-9)
            return true;
    return false;
}

// What a listed part gives, worked out from what the list says was bought
// or wound: the standard value, the trimmer set to the design's value, AL
// N^2 of the named core, Wheeler's formula for the air-core coil, and the
// tap's share of the coil by turns.
// lowerBox: the part is the coil between a tap and ground.
double builtFromList(const Part& p, bool lowerBox)
{
    double coil = 0;
    switch (p.kind) {
    case PartKind::Capacitor:
        return isStandard(p.value) ? p.value : NAN;
    case PartKind::TrimmedCapacitor:
        return p.exact;
    case PartKind::Toroid:
        coil = p.coil.core->al * p.coil.turns * p.coil.turns / 10000;
        break;
    case PartKind::AirCoil: {
        const double r = (p.coil.formMm + p.coil.wire->outsideMm) / 2 / 25.4;
        const double length = p.coil.lengthMm / 25.4;
        coil = r * r * p.coil.turns * p.coil.turns / (9 * r + 10 * length);
        break;
    }
    case PartKind::None:
        return NAN;
    }
    if (p.tap == 0)
        return coil;
    const int turns = lowerBox ? p.tap : p.coil.turns - p.tap;
    return coil * turns / p.coil.turns;
}

class PartsResponse : public testing::TestWithParam<Case> {};

TEST_P(PartsResponse, isTheAnalysisOfExactlyTheListedParts)
{
    const Design d = designOf(GetParam().calc, GetParam().texts);
    const PartsOptions options = optionsOf(GetParam());
    const std::vector<Network> nets = partsNetworks(d, options);
    std::map<std::string_view, double> listed;
    std::vector<const Circuit*> buildable;
    for (const CircuitParts& list : partsLists(d, options)) {
        if (!list.buildable())
            continue;
        buildable.push_back(list.circuit);
        std::set<std::string_view> lowerBoxes;
        for (const Step& s : list.circuit->steps)
            if (!s.tap.lower.empty())
                lowerBoxes.insert(s.tap.lower);
        for (const Part& p : list.parts)
            listed[p.box] = builtFromList(p, lowerBoxes.contains(p.box));
    }
    ASSERT_EQ(nets.size(), buildable.size());
    const FrequencyGrid grid = defaultGrid(d, 301);
    for (std::size_t i = 0; i < nets.size(); ++i) {
        ASSERT_EQ(nets[i].circuit, buildable[i]);
        const Network fromList =
            resolveNetwork(*buildable[i], d.impedance, [&](std::string_view box) { return listed.at(box); });
        const std::vector<ResponsePoint> want = respond(fromList, grid);
        const std::vector<ResponsePoint> got = respond(nets[i], grid);
        for (std::size_t j = 0; j < want.size(); ++j) {
            ASSERT_NEAR(decibels(got[j].s21), decibels(want[j].s21), 1e-9) << nets[i].circuit->id << " at " << want[j].mhz;
            ASSERT_NEAR(decibels(got[j].s11), decibels(want[j].s11), 1e-9) << nets[i].circuit->id << " at " << want[j].mhz;
        }
    }
}

// The tolerance, stated from the parts' errors: each -3 dB edge moves by
// at most the first-order worst case sum_k |d edge / d ln x_k| |e_k| over
// the circuit's parts k, whose errors e_k are the list's, with the
// sensitivities measured on the design itself by nudging one part at a
// time. The errors reach 30 % (a tap on a coil of seven turns), so the
// second-order terms are allowed half as much again. The centre then moves
// by at most the mean of the two edges' bounds, the width by their sum.
constexpr double kSecondOrderAllowance = 1.5;

struct Tolerance {
    Band designed;
    double lower, upper;  // MHz either edge may move

    [[nodiscard]] testing::AssertionResult holds(const Band& actual) const
    {
        const double centreMoved = std::sqrt(actual.lower * actual.upper) - std::sqrt(designed.lower * designed.upper);
        const double widthMoved = actual.width() - designed.width();
        if (std::abs(centreMoved) <= (lower + upper) / 2 && std::abs(widthMoved) <= lower + upper)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "centre moved " << centreMoved << " MHz, width " << widthMoved
                                           << " MHz; the parts allow " << (lower + upper) / 2 << " and "
                                           << lower + upper;
    }
};

struct Sweep {
    const Design& design;
    FrequencyGrid grid;

    explicit Sweep(const Design& d) : design(d), grid{d.centre - 4 * d.span / 3, d.centre + 4 * d.span / 3, 8001} {}

    std::optional<Band> band(const Circuit& c, const BoxValue& value) const
    {
        return passBand(respond(resolveNetwork(c, design.impedance, value), grid));
    }

    Tolerance tolerance(const CircuitParts& list) const
    {
        const BoxValue exact = exactValues(design.writes);
        const Circuit& c = *list.circuit;
        Tolerance t{*band(c, exact), 0, 0};
        constexpr double nudge = 1e-4;
        for (const Part& p : list.parts) {
            const std::optional<Band> nudged = band(c, [&](std::string_view box) {
                return box == p.box ? exact(box) * (1 + nudge) : exact(box);
            });
            const double error = std::abs(p.value / p.exact - 1);
            t.lower += std::abs(nudged->lower - t.designed.lower) / nudge * error * kSecondOrderAllowance;
            t.upper += std::abs(nudged->upper - t.designed.upper) / nudge * error * kSecondOrderAllowance;
        }
        return t;
    }
};

// The five-resonator ladders are left out: at E12 their resonators come out
// detuned from one another by more than the band is wide, and the passband
// splits into lobes (a -3 dB band no longer exists to measure). Their
// curves are still the listed parts' (above).
TEST_P(PartsResponse, keepsTheBandAsCloseAsThePartsErrorsAllow)
{
    const Design d = designOf(GetParam().calc, GetParam().texts);
    const Sweep sweep(d);
    const std::vector<CircuitParts> lists = partsLists(d, optionsOf(GetParam()));
    const BoxValue built = partValues(lists);
    int checked = 0;
    for (const CircuitParts& list : lists) {
        if (list.circuit->id == "ladder5")
            continue;
        ASSERT_TRUE(list.buildable()) << list.circuit->id;
        const std::optional<Band> actual = sweep.band(*list.circuit, built);
        ASSERT_TRUE(actual) << list.circuit->id;
        EXPECT_TRUE(sweep.tolerance(list).holds(*actual)) << list.circuit->id;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(PartsResponse, toleranceCatchesATapCountedFromTheTop)
{
    // The same tolerance fails a build that reads the tap from the wrong end
    // of the coil: the boxes' shares of the coil swapped.
    const Design d = designOf("butterworth", {"10", "1", "50"});
    const Sweep sweep(d);
    const std::vector<CircuitParts> lists = partsLists(d, {});
    const CircuitParts& coupled = lists.back();
    ASSERT_EQ(coupled.circuit->id, "coupled3");
    const BoxValue built = partValues(lists);
    const auto swapped = [&](std::string_view box) {
        static constexpr std::pair<std::string_view, std::string_view> kPartners[] = {
            {"Text52", "Text55"}, {"Text55", "Text52"}, {"Text54", "Text56"}, {"Text56", "Text54"}};
        for (const auto& [a, b] : kPartners)
            if (box == a)
                return built(b);
        return built(box);
    };
    const Tolerance t = sweep.tolerance(coupled);
    EXPECT_TRUE(t.holds(*sweep.band(*coupled.circuit, built)));
    const std::optional<Band> wrong = sweep.band(*coupled.circuit, swapped);
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(t.holds(*wrong));
}

INSTANTIATE_TEST_SUITE_P(Designs, PartsResponse, testing::Values(
    Case{"butterworth", {"10", "1", "50"}, ESeries::E12},
    Case{"butterworth", {"10", "1", "50"}, ESeries::E24, true},
    Case{"bessel", {"7", "1", "50"}, ESeries::E24},
    Case{"chebyshev", {"14", "2", "50"}, ESeries::E12}));

TEST(PartsResponse, leavesOutACircuitWithACoilBelowOneTurn)
{
    // At 435 MHz the tank coils are a fraction of a nanohenry: less than a
    // turn on any form, so those circuits cannot be built.
    const Design d = designOf("chebyshev", {"435", "10", "50"});
    const std::vector<CircuitParts> lists = partsLists(d, {});
    std::vector<std::string_view> buildable;
    for (const CircuitParts& list : lists) {
        if (list.buildable()) {
            buildable.push_back(list.circuit->id);
            continue;
        }
        const auto below = std::find_if(list.parts.begin(), list.parts.end(),
                                        [](const Part& p) { return p.notes & kBelowOneTurn; });
        ASSERT_NE(below, list.parts.end()) << list.circuit->id;
        EXPECT_EQ(below->kind, PartKind::None);
        EXPECT_EQ(below->coil.turns, 0);
        EXPECT_EQ(describePart(*below), "none");
    }
    std::vector<std::string_view> simulated;
    for (const Network& n : partsNetworks(d, {}))
        simulated.push_back(n.circuit->id);
    EXPECT_EQ(simulated, buildable);
    EXPECT_LT(simulated.size(), lists.size());
}

}  // namespace
}  // namespace lcf
