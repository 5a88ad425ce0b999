// Every circuit's verdict, and the promise behind it: a circuit that is not
// impractical, built from its listed parts (lossless, trimmers at their
// settings), keeps the design's -3 dB band (the stop band of a band-stop)
// centred within 1 %, as wide within 15 %, its peak above -1 dB. Checked by
// simulating the parts as built over a seeded table of presses.

#include "design/drawn_circuits.h"
#include "network/measure.h"
#include "network/response.h"
#include "parts/parts_list.h"
#include "tests/support/design_of.h"
#include "tests/support/rows_say_why.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace lcf {
namespace {

using testing_support::designOf;

struct Press {
    const char* calc;
    std::vector<std::string> texts;
};

// Presses of all seven calculators: centres spread on a log scale over
// 1.8-150 MHz (or lowest-highest), widths 1-20 % of the centre (or up to
// widest), 50 or 75 ohm.
std::vector<Press> seededPresses(int perCalculator, double lowest = 1.8, double highest = 150, double widest = 0.20,
                                 unsigned seed = 20240611)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> logCentre(std::log(lowest), std::log(highest));
    std::uniform_real_distribution<double> share(0.01, widest);
    const auto text = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", v);
        return std::string(buf);
    };
    std::vector<Press> presses;
    for (const char* calc : {"constant-k", "butterworth", "chebyshev", "bessel", "gaussian", "notch", "band-stop"}) {
        for (int i = 0; i < perCalculator; ++i) {
            const double f0 = std::exp(logCentre(random));
            const double bw = f0 * share(random);
            const std::string r = i % 2 ? "75" : "50";
            if (std::string_view(calc) == "notch" || !findCalculator(calc))
                presses.push_back({calc, {text(f0), text(bw), text(2 * bw), r}});
            else if (std::string_view(calc) == "band-stop")
                presses.push_back({calc, {text(bw), text(f0), r}});
            else
                presses.push_back({calc, {text(f0), text(bw), r}});
        }
    }
    return presses;
}

// The design of a press; nullopt where the calculator's check refuses it.
std::optional<Design> designOfPress(const Press& p)
{
    DesignResult result = calculate(*findCalculator(p.calc), std::vector<std::string_view>(p.texts.begin(), p.texts.end()));
    if (!std::holds_alternative<Design>(result))
        return std::nullopt;
    return std::get<Design>(std::move(result));
}

struct Measured {
    std::optional<Band> band;
    double peakDb;
};

Measured measured(const Network& net, const Design& d)
{
    const FrequencyGrid grid{std::max(d.centre - d.span, d.centre / 1000), d.centre + d.span, 4001};
    const std::vector<ResponsePoint> points = respond(net, grid);
    return {net.circuit->id == "band-stop" ? stopBand(points) : passBand(points), peakOf(points).db};
}

testing::AssertionResult keepsTheBand(const Measured& design, const Measured& built)
{
    if (!built.band)
        return testing::AssertionFailure() << "no band as built";
    const double centre = (built.band->lower + built.band->upper) / (design.band->lower + design.band->upper) - 1;
    const double width = built.band->width() / design.band->width() - 1;
    if (std::abs(centre) <= 0.01 && std::abs(width) <= 0.15 && built.peakDb > std::min(-1.0, design.peakDb - 1))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "centre " << centre * 100 << " %, width " << width * 100 << " %, peak "
                                       << built.peakDb << " dB";
}

TEST(Verdict, everyCircuitNotImpracticalKeepsItsBandAsBuilt)
{
    int counts[3] = {};
    for (const Press& press : seededPresses(12)) {
        const std::optional<Design> pressed = designOfPress(press);
        if (!pressed)
            continue;
        const Design& d = *pressed;
        const std::string at = std::string(press.calc) + " " + press.texts[0] + "/" + press.texts[1] + "/"
            + press.texts[2];
        const std::vector<CircuitParts> lists = partsLists(d, {});
        const BoxValue built = partValues(lists);
        for (const CircuitParts& list : lists) {
            ++counts[static_cast<int>(list.verdict)];
            EXPECT_TRUE(testing_support::everyImpracticalRowSaysWhy(list)) << at << " " << list.circuit->id;
            if (list.verdict == Verdict::Impractical) {
                EXPECT_FALSE(list.reasons.empty()) << at << " " << list.circuit->id;
                continue;
            }
            EXPECT_TRUE(list.reasons.empty()) << at << " " << list.circuit->id;
            ASSERT_TRUE(list.buildable()) << at << " " << list.circuit->id;
            const Measured design = measured(resolveNetwork(*list.circuit, d.impedance, exactValues(d.writes)), d);
            if (!design.band)
                continue;
            EXPECT_TRUE(keepsTheBand(design, measured(resolveNetwork(*list.circuit, d.impedance, built), d)))
                << at << " " << list.circuit->id << " " << verdictWord(list.verdict);
        }
    }
    std::printf("circuits: %d ok, %d trimmer, %d impractical\n", counts[0], counts[1], counts[2]);
    EXPECT_GT(counts[0] + counts[1], 0);
}

TEST(Verdict, everyImpracticalPartSaysWhyOverPressesFarAndWide)
{
    // From the broadcast band to UHF, bands up to 40 % wide: coils below a
    // turn, capacitors below the strays, self-resonant parts, parts that
    // miss the band. Each part is judged on its own; a part that is fine
    // in a circuit that misses its band stays ok or trimmer.
    int rows[3] = {}, fineInImpractical = 0;
    for (const Press& press : seededPresses(24, 0.5, 600, 0.40, 20261214)) {
        const std::optional<Design> pressed = designOfPress(press);
        if (!pressed)
            continue;
        for (const CircuitParts& list : partsLists(*pressed, {})) {
            EXPECT_TRUE(testing_support::everyImpracticalRowSaysWhy(list))
                << press.calc << " " << press.texts[0] << "/" << press.texts[1] << " " << list.circuit->id;
            for (const Part& p : list.parts) {
                const Verdict status = partStatus(list, p);
                ++rows[static_cast<int>(status)];
                fineInImpractical += list.verdict == Verdict::Impractical && status != Verdict::Impractical;
            }
        }
    }
    std::printf("rows: %d ok, %d trimmer, %d impractical; %d fine in an impractical circuit\n", rows[0], rows[1],
                rows[2], fineInImpractical);
    // The sweep reaches both kinds of row, and parts fine in circuits that are not.
    EXPECT_GT(rows[2], 0);
    EXPECT_GT(fineInImpractical, 0);
}

TEST(Verdict, theBandCheckCatchesATapCountedFromTheTop)
{
    // The same measure fails a build that reads the tap from the wrong end
    // of the coil: the boxes' shares of the coil swapped.
    const Design d = designOf("butterworth", {"10", "1", "50"});
    const std::vector<CircuitParts> lists = partsLists(d, {});
    const CircuitParts& coupled = lists.back();
    ASSERT_EQ(coupled.circuit->id, "coupled3");
    ASSERT_NE(coupled.verdict, Verdict::Impractical);
    const BoxValue built = partValues(lists);
    const auto swapped = [&](std::string_view box) {
        static constexpr std::pair<std::string_view, std::string_view> kPartners[] = {
            {"Text52", "Text55"}, {"Text55", "Text52"}, {"Text54", "Text56"}, {"Text56", "Text54"}};
        for (const auto& [a, b] : kPartners)
            if (box == a)
                return built(b);
        return built(box);
    };
    const Measured design = measured(resolveNetwork(*coupled.circuit, d.impedance, exactValues(d.writes)), d);
    EXPECT_TRUE(keepsTheBand(design, measured(resolveNetwork(*coupled.circuit, d.impedance, built), d)));
    EXPECT_FALSE(keepsTheBand(design, measured(resolveNetwork(*coupled.circuit, d.impedance, swapped), d)));
}

TEST(Verdict, circuitsOfEverydayPartsAreNeverImpractical)
{
    // Coils of 0.1-100 uH and capacitors of 5-5000 pF can be bought and
    // wound at any frequency such a circuit works at: of a table of
    // presses, every circuit whose designed values all lie there.
    int everyday = 0;
    for (const Press& press : seededPresses(40)) {
        const std::optional<Design> pressed = designOfPress(press);
        if (!pressed)
            continue;
        const Design& d = *pressed;
        const BoxValue exact = exactValues(d.writes);
        for (const CircuitParts& list : partsLists(d, {})) {
            const bool inRange = std::all_of(list.parts.begin(), list.parts.end(), [&](const Part& p) {
                const auto within = [&](double v) {
                    return p.words->unit == Unit::Microhenry ? v >= 0.1 && v <= 100 : v >= 5 && v <= 5000;
                };
                return within(p.tapBox.empty() ? p.exact : exact(p.box)) && (p.tapBox.empty() || within(p.tapExact));
            });
            if (!inRange)
                continue;
            ++everyday;
            std::string why;
            for (const Reason& r : list.reasons)
                why += " [" + std::string(r.box) + " " + r.english + "]";
            EXPECT_EQ(why, "")
                << press.calc << " " << press.texts[0] << "/" << press.texts[1] << " " << list.circuit->id << why;
        }
    }
    std::printf("circuits of everyday parts: %d\n", everyday);
    EXPECT_GT(everyday, 20);
}

TEST(Verdict, saysWhichPartIsImpracticalAndWhy)
{
    const auto reasonsOf = [](const CircuitParts& list) {
        std::vector<std::string> out;
        for (const Reason& r : list.reasons)
            out.push_back(std::string(r.box) + " " + r.english);
        return out;
    };
    const auto contains = [](const std::vector<std::string>& reasons, const std::string& what) {
        return std::any_of(reasons.begin(), reasons.end(),
                           [&](const std::string& r) { return r.find(what) != std::string::npos; });
    };
    // At 145 MHz the 1.69 uH series coil needs 51 turns on T-44-0: some
    // 0.8 m of wire, a quarter wave at 101 MHz. The coupling capacitor of
    // 0.71 pF is below the strays.
    const Design vhfDesign = designOf("butterworth", {"145", "10", "75"});
    const std::vector<std::string> vhf =
        reasonsOf(partsOf(model::fromDesign(vhfDesign, circuits::kLadder2, exactValues(vhfDesign.writes)),
                          designWorking(vhfDesign), {}));
    EXPECT_TRUE(contains(vhf, "Text17 1.689 μH: self-resonant near 101 MHz"));
    EXPECT_TRUE(contains(vhf, "Text16 0.7133 pF: below the stray capacitance of the wiring"));
    // A tap beyond the end of the coil: more below the tap than the whole.
    const std::pair<std::string_view, double> values[] = {{"Text52", -0.02}, {"Text55", 0.12}, {"Text49", 2000},
                                                          {"Text47", 100},   {"Text53", 0.1},  {"Text50", 2000},
                                                          {"Text48", 100},   {"Text54", 0.02}, {"Text56", 0.08},
                                                          {"Text51", 2000}};
    const BoxValue value = [&](std::string_view box) {
        for (const auto& [b, v] : values)
            if (b == box)
                return v;
        return 0.0;
    };
    const CircuitParts tapped = partsOf(model::fromDrawn(circuits::kCoupled3Tapped, 50, value), Working{10, 3}, {});
    EXPECT_EQ(tapped.verdict, Verdict::Impractical);
    EXPECT_TRUE(contains(reasonsOf(tapped), "Text52 100.0 nH: a tap beyond the end of the coil"));
    EXPECT_EQ(tapped.reasons.front().japanese, "100.0 nH: タップがコイルの端を越える");
}

}  // namespace
}  // namespace lcf
