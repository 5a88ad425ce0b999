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
// lowerBox: the coil between the tap and ground.
double builtFromList(const Part& p, bool lowerBox = false)
{
    double coil = 0;
    switch (p.kind) {
    case PartKind::Capacitor:
        return isStandard(p.value) ? p.value : NAN;
    case PartKind::TrimmedCapacitor:
        return isStandard(p.fixedPf) || p.fixedPf == 0 ? p.fixedPf + p.extraPf + p.thirdPf + p.settingPf() : NAN;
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
    std::map<std::string, double> listed;  // the parts own their boxes' names
    std::vector<const Circuit*> buildable;
    for (const CircuitParts& list : partsLists(d, options)) {
        if (!list.buildable())
            continue;
        buildable.push_back(list.circuit);
        for (const Part& p : list.parts) {
            listed[p.box] = builtFromList(p);
            if (!p.tapBox.empty())
                listed[p.tapBox] = builtFromList(p, true);
        }
    }
    ASSERT_EQ(nets.size(), buildable.size());
    const FrequencyGrid grid = defaultGrid(d, 301);
    for (std::size_t i = 0; i < nets.size(); ++i) {
        ASSERT_EQ(nets[i].circuit, buildable[i]);
        const Network fromList =
            resolveNetwork(*buildable[i], d.impedance, [&](std::string_view box) { return listed.at(std::string(box)); });
        const std::vector<ResponsePoint> want = respond(fromList, grid);
        const std::vector<ResponsePoint> got = respond(nets[i], grid);
        for (std::size_t j = 0; j < want.size(); ++j) {
            ASSERT_NEAR(decibels(got[j].s21), decibels(want[j].s21), 1e-9) << nets[i].circuit->id << " at " << want[j].mhz;
            ASSERT_NEAR(decibels(got[j].s11), decibels(want[j].s11), 1e-9) << nets[i].circuit->id << " at " << want[j].mhz;
        }
    }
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
