// The parts list of a design: every part of every circuit, in the order of
// the chain, with the part chosen, the value it gives and its notes.

#include "design/drawn_circuits.h"
#include "network/response.h"
#include "parts/parts_list.h"
#include "tests/support/design_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::designOf;

// One line a part: "Text17 T-44-2 11.4868 47 tap 0 notes".
std::vector<std::string> linesOf(const CircuitParts& list)
{
    std::vector<std::string> lines;
    for (const Part& p : list.parts) {
        char value[32];
        std::snprintf(value, sizeof value, "%.6g", p.value);
        std::string line = std::string(p.box) + " " + describePart(p) + " " + value;
        if (p.kind == PartKind::Toroid || p.kind == PartKind::AirCoil)
            line += " turns " + std::to_string(p.coil.turns) + " tap " + std::to_string(p.tap);
        if (p.notes)
            line += " [" + noteWords(p.notes) + "]";
        lines.push_back(line);
    }
    return lines;
}

const CircuitParts& listOf(const std::vector<CircuitParts>& lists, std::string_view id)
{
    for (const CircuitParts& l : lists)
        if (l.circuit->id == id)
            return l;
    throw std::runtime_error("no circuit " + std::string(id));
}

TEST(PartsList, butterworthCoilsFirstThenCapacitorsForTheCoilsAsWound)
{
    // Worked by hand at 10 MHz (mix 2): 11.26 uH needs 46.5 turns on
    // T-44-2 (the smaller cores overflow one layer), 47 turns give
    // 52 * 47^2 / 10^4; 0.0563 uH is 5.3 turns on T-12-2, 5 turns give
    // 0.05. The tapped coil is one coil: Lc = 0.1 uH is 7.07 turns on
    // T-12-2 -> 7, 0.098 uH, the tap at 0.8923 * 7 = 6.2 -> turn 6.
    const Design d = designOf("butterworth", {"10", "1", "50"});
    const std::vector<CircuitParts> lists = partsLists(d, {});
    ASSERT_EQ(lists.size(), 5u);
    const CircuitParts& ladder2 = listOf(lists, "ladder2");
    EXPECT_EQ(linesOf(ladder2)[1], "Text17 T-44-2 11.4868 turns 47 tap 0");
    EXPECT_EQ(linesOf(ladder2)[2], "Text18 T-12-2 0.05 turns 5 tap 0");
    const CircuitParts& coupled = listOf(lists, "coupled3");
    EXPECT_EQ(linesOf(coupled)[0], "Text52 T-12-2 0.098 turns 7 tap 6");
    EXPECT_EQ(coupled.parts[0].tapBox, "Text55");
    EXPECT_EQ(coupled.parts.size(), 8u);  // the two tapped coils once each

    // Each resonator's capacitor is chosen for its coil as wound: where it
    // is trimmed, the resonator keeps the design's L C exactly, and the
    // trimmer reaches the value over the coil's tolerance.
    const BoxValue exact = exactValues(d.writes);
    const std::pair<std::string_view, std::string_view> resonators[] = {
        {"Text17", "Text16"}, {"Text18", "Text19"}, {"Text52", "Text49"}, {"Text53", "Text50"}};
    const BoxValue built = partValues(lists);
    for (const auto& [coil, capacitor] : resonators) {
        const double exactLc = (coil == "Text52" ? exact("Text52") + exact("Text55") : exact(coil)) * exact(capacitor);
        const double builtLc = (coil == "Text52" ? built("Text52") + built("Text55") : built(coil)) * built(capacitor);
        EXPECT_NEAR(builtLc / exactLc, 1, 0.2) << capacitor;  // a fixed value within a step of E12
    }
    for (const CircuitParts& list : lists) {
        EXPECT_NE(list.verdict, Verdict::Impractical) << list.circuit->id;
        for (const Part& p : list.parts) {
            if (p.kind != PartKind::TrimmedCapacitor)
                continue;
            ASSERT_GT(p.targetPf, 0) << p.box;  // every trimmer here tunes a resonator
            EXPECT_DOUBLE_EQ(p.value, p.targetPf) << p.box;
            EXPECT_DOUBLE_EQ(p.fixedPf + p.extraPf + p.thirdPf + p.settingPf(), p.value) << p.box;
            EXPECT_GE(p.settingPf(), p.trimmer->minPf) << p.box;
            EXPECT_LE(p.settingPf(), p.trimmer->maxPf) << p.box;
        }
    }
    const Part& series = ladder2.parts[1];
    EXPECT_EQ(series.words->component, "直列コイル");
    EXPECT_EQ(series.exact, 11.259554140127387);
    EXPECT_NEAR(series.errorPercent(), (11.4868 / 11.259554140127387 - 1) * 100, 1e-12);
}

TEST(PartsList, everyBoxOfEveryCircuitOnce)
{
    for (const Circuit* c : {&circuits::kLadder2, &circuits::kLadder3, &circuits::kLadder5, &circuits::kPair,
                             &circuits::kCoupled3, &circuits::kCoupled3Tapped, &circuits::kNotch,
                             &circuits::kBandStop}) {
        std::vector<std::string_view> named;
        for (const Step& s : c->steps) {
            for (const PartGroup& g : s.arm)
                for (std::string_view box : {g.coil, g.capacitor})
                    if (!box.empty())
                        named.push_back(box);
            for (std::string_view box : {s.tap.upper, s.tap.lower})
                if (!box.empty())
                    named.push_back(box);
        }
        const CircuitParts list = partsOf(model::fromDrawn(*c, 50, [](std::string_view) { return 1.0; }), Working{10, 3}, {});
        std::vector<std::string_view> listed;
        for (const Part& p : list.parts) {
            listed.push_back(p.box);
            if (!p.tapBox.empty())
                listed.push_back(p.tapBox);
            ASSERT_NE(p.words, nullptr) << p.box;
        }
        std::sort(named.begin(), named.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, named) << c->id;
    }
}

TEST(PartsList, trimmersSitNearTheMiddleAndCoverTheCoilsTolerance)
{
    PartsOptions o;
    o.trimmers = true;
    const Design d = designOf("butterworth", {"10", "1", "50"});
    const CircuitParts list = partsOf(model::fromDesign(d, circuits::kLadder2, exactValues(d.writes)), designWorking(d), o);
    // 22.52 pF for 11.26 uH, 47 turns giving 11.4868: 22.07 pF, made of a
    // fixed value and a trimmer that reaches 22.07 +/- 3 %.
    const Part& series = list.parts[0];
    EXPECT_EQ(series.box, "Text16");
    EXPECT_NEAR(series.targetPf, 22.519540205035898 * 11.259554140127387 / 11.4868, 1e-9);
    EXPECT_EQ(series.kind, PartKind::TrimmedCapacitor);
    const double margin = kBuildLimits.coilTolerance * series.value;
    EXPECT_GE(series.settingPf() - margin, series.trimmer->minPf);
    EXPECT_LE(series.settingPf() + margin, series.trimmer->maxPf);
    EXPECT_EQ(list.verdict, Verdict::Trimmer);
}

TEST(PartsList, notesWhatCannotBeBoughtOrWound)
{
    // Values as a calculator can leave them with odd inputs: zero,
    // negative, tiny, huge.
    const std::pair<std::string_view, double> values[] = {
        {"Text5", 0.12},     // pF: made, but no larger than the strays
        {"Text6", -3},       // uH
        {"Text7", 0.0001},   // uH: 0.1 nH, less than a turn of anything
        {"Text8", 0.04},     // pF
        {"Text9", 1e9},      // uH: a million turns
        {"Text10", 0},       // pF
    };
    const BoxValue value = [&](std::string_view box) {
        for (const auto& [b, v] : values)
            if (b == box)
                return v;
        return std::nan("");
    };
    const CircuitParts list = partsOf(model::fromDrawn(circuits::kNotch, 50, value), Working{100, 30}, {});
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{
                                 "Text5 0.12 pF 0.12 [below-1-pF]",
                                 "Text6 none -3 [no-value]",
                                 "Text7 none 0.0001 [below-one-turn]",
                                 "Text8 none 0.04 [below-0.1-pF]",
                                 "Text9 none 1e+09 [too-many-turns]",
                                 "Text10 none 0 [no-value]",
                             }));
    EXPECT_FALSE(list.buildable());
    EXPECT_EQ(list.parts[1].errorPercent(), 0);
    EXPECT_EQ(list.verdict, Verdict::Impractical);
    std::vector<std::string> reasons;
    for (const Reason& r : list.reasons)
        reasons.push_back(std::string(r.box) + " " + r.japanese);
    EXPECT_EQ(reasons, (std::vector<std::string>{
                           "Text5 0.1200 pF: 配線の浮遊容量以下",
                           "Text6 -3.000 μH: 値がない",
                           "Text7 0.1000 nH: どのコアでも1回未満",
                           "Text8 0.04000 pF: 配線の浮遊容量以下",
                           "Text9 1000000000 μH: 巻数が多すぎる",
                           "Text10 0.000 pF: 値がない",
                       }));
}

TEST(PartsList, windsEveryCoilOnTheCorePicked)
{
    PartsOptions o;
    o.series = ESeries::E6;
    o.coils.kind = CoilChoice::Kind::Toroid;
    o.coils.toroid = findCore("T-50-6");
    const Design d = designOf("butterworth", {"10", "1", "50"});
    const CircuitParts list = partsOf(model::fromDesign(d, circuits::kLadder2, exactValues(d.writes)), designWorking(d), o);
    // 11.26 uH: 100 sqrt(11.26 / 40) = 53.06 -> 53 turns, 0.315 mm in one
    // layer; 0.0563 uH: 3.75 -> 4 turns, fewer than a toroid wants.
    EXPECT_EQ(linesOf(list)[1], "Text17 T-50-6 11.236 turns 53 tap 0");
    EXPECT_EQ(linesOf(list)[2], "Text18 T-50-6 0.064 turns 4 tap 0 [few-turns]");
    EXPECT_EQ(list.parts[1].coil.wire, findWire(0.315));
}

TEST(PartsList, partValuesGiveEachListedBoxItsPart)
{
    const std::vector<CircuitParts> lists = partsLists(designOf("butterworth", {"10", "1", "50"}), {});
    const BoxValue value = partValues(lists);
    EXPECT_EQ(value("Text17"), 52.0 * 47 * 47 / 10000);
    EXPECT_EQ(value("Text19"), listOf(lists, "ladder2").parts[3].value);
    EXPECT_EQ(value("Text52"), 0.098 * 1 / 7);
    EXPECT_EQ(value("Text55"), 0.098 * 6 / 7);
    EXPECT_EQ(value("Text20"), 0);  // a band edge, no part
}

}  // namespace
}  // namespace lcf

namespace lcf {
namespace {

TEST(PartsList, oddDesignsGivePartsOrNoneNeverNonsense)
{
    // Inputs the calculators accept whose values are far from any filter:
    // a centre of 1e100 MHz, a teraohm, negative bandwidths. Every part is then a real part or none at all, and the
    // circuits as built still give a finite response.
    const std::vector<std::pair<const char*, std::vector<std::string_view>>> presses{
        {"butterworth", {"1e100", "1", "50"}}, {"butterworth", {"0.2", "0.1", "1e12"}},
        {"chebyshev", {"10", "-1", "50"}},     {"chebyshev", {"1e9", "0.1", "1e12"}},
        {"gaussian", {"0.2", "0.1", "1e9"}},   {"notch", {"10", "-1", "2", "50"}},
        {"notch", {"1e50", "1", "2", "1e9"}},  {"band-stop", {"1", "10", "1e9"}},
    };
    for (const auto& [calc, texts] : presses) {
        const std::string at = std::string(calc) + " " + std::string(texts[0]) + "/" + std::string(texts[1]);
        const Design d = testing_support::designOf(calc, texts);
        for (const PartsOptions& o : {PartsOptions{}, PartsOptions{ESeries::E6, true, {}}}) {
            for (const CircuitParts& list : partsLists(d, o)) {
                for (const Part& p : list.parts) {
                    if (!p.buildable())
                        continue;
                    EXPECT_TRUE(std::isfinite(p.value) && p.value >= 0) << at << " " << p.box << " " << p.value;
                    EXPECT_TRUE(std::isfinite(p.errorPercent())) << at << " " << p.box;
                    if (p.kind == PartKind::Toroid || p.kind == PartKind::AirCoil) {
                        EXPECT_GE(p.coil.turns, 1) << at << " " << p.box;
                        EXPECT_LE(p.coil.turns, kMostTurns) << at << " " << p.box;
                    }
                }
            }
            for (const Network& net : partsNetworks(d, o))
                for (const ResponsePoint& r : respond(net, defaultGrid(d, 11)))
                    ASSERT_TRUE(std::isfinite(std::abs(r.s21)) && std::isfinite(r.delay)) << at << " " << net.circuit->id;
        }
    }
}

}  // namespace
}  // namespace lcf
