// Coils as wound: the core table as compiled in, turns on a toroid against
// the formula, the single-layer rule, the core chosen for a frequency, and
// the air-core coil by Wheeler's formula. Worked values were computed by
// hand from the formulas and the published table, not by this code.

#include "parts/coils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lcf {
namespace {

const ToroidCore& core(const char* name)
{
    const ToroidCore* c = findCore(name);
    if (!c)
        throw std::runtime_error(std::string("no core ") + name);
    return *c;
}

TEST(CoreTable, holdsThePublishedValues)
{
    // A few cells of each file, read back through the embedding.
    EXPECT_EQ(core("T-50-2").al, 49);
    EXPECT_EQ(core("T-37-6").al, 30);
    EXPECT_EQ(core("T-44-12").al, 18.5);
    EXPECT_EQ(core("T-94-0").al, 10.6);
    EXPECT_EQ(core("T-200-2").al, 120);
    EXPECT_DOUBLE_EQ(core("T-200-2").insideMm, 1.25 * 25.4);
    EXPECT_DOUBLE_EQ(core("T-12-10").outsideMm, 0.125 * 25.4);
    EXPECT_EQ(core("T-68-17").mix->colour, "blue/yellow");
    EXPECT_EQ(core("T-68-2").mix->fromMhz, 2);
    EXPECT_EQ(core("T-68-2").mix->toMhz, 30);
    // Sizes not made in a mix are not in the table.
    EXPECT_EQ(findCore("T-200-0"), nullptr);
    EXPECT_EQ(findCore("T-94-17"), nullptr);
    EXPECT_EQ(findCore("T-50"), nullptr);
    // Sizes T-12 to T-200 in the mixes 3, 1, 2, 6, 10, 12, 17 and 0.
    EXPECT_EQ(coreTable().mixes.size(), 8u);
    EXPECT_EQ(coreTable().cores.front().size, "T-12");
    EXPECT_EQ(coreTable().cores.back().size, "T-200");
}

TEST(CoreTable, refusesAMalformedTable)
{
    const std::string mixes = "# comment\nmix,colour,permeability,from_mhz,to_mhz\n2,red,10,2,30\n";
    const std::string sizes = "size,od_in,id_in,height_in,2\n";
    EXPECT_NO_THROW((void)parseCoreTable(mixes, sizes + "T-50,0.5,0.303,0.19,49\r\n"));
    for (const std::string& bad : {
             sizes + "T-50,0.5,0.303,0.19,4 9\n",      // not a number
             sizes + "T-50,0.5,0.303,0.19,0\n",        // not above zero
             sizes + "T-50,0.5,0.303,0.19\n",          // a cell short
             sizes + "T-50,0.3,0.5,0.19,49\n",         // wider inside than outside
             sizes + "T-50,0.5,0.303,0.19,49\nT-37,0.375,0.205,0.128,40\n",  // out of order
             std::string("size,od_in,id_in,height_in,7\nT-50,0.5,0.303,0.19,43\n"),  // no mix 7
             std::string("size,id_in,od_in,height_in,2\n"),                           // columns swapped
         })
        EXPECT_THROW((void)parseCoreTable(mixes, bad), TableError) << bad;
    EXPECT_THROW((void)parseCoreTable(mixes + "2,red,10,2,30\n", sizes), TableError);  // mix twice
    EXPECT_THROW((void)parseCoreTable("mix,colour,permeability,from_mhz,to_mhz\n2,red,10,30,2\n", sizes),
                 TableError);  // range upside down
}

struct Worked {
    const char* core;
    double uh;
    int turns;
    double wound;  // uH
};

void PrintTo(const Worked& w, std::ostream* os) { *os << w.uh << " uH on " << w.core; }

class ToroidTurns : public testing::TestWithParam<Worked> {};

TEST_P(ToroidTurns, roundTheFormulaToAWholeTurn)
{
    const Worked& w = GetParam();
    const Coil c = windToroid(w.uh, core(w.core));
    ASSERT_EQ(c.kind, CoilKind::Toroid);
    EXPECT_EQ(c.turns, w.turns);
    EXPECT_DOUBLE_EQ(c.inductance, w.wound);
    EXPECT_EQ(c.core, &core(w.core));
}

// N = 100 sqrt(L / AL), then L = AL N^2 / 10000.
INSTANTIATE_TEST_SUITE_P(Cases, ToroidTurns, testing::Values(
    Worked{"T-50-2", 12, 49, 11.7649},     // 49.487 turns
    Worked{"T-37-6", 1, 18, 0.972},        // 18.257
    Worked{"T-68-2", 5, 30, 5.13},         // 29.617
    Worked{"T-12-10", 0.05, 6, 0.0432},    // 6.455
    Worked{"T-50-2", 0.006, 1, 0.0049},    // 1.107: one turn
    Worked{"T-200-2", 300, 158, 299.568},  // 158.11
    Worked{"T-12-2", 0.05, 5, 0.05}));     // exactly 5

TEST(ToroidTurns, belowOneTurnIsNoCoil)
{
    // 100 sqrt(0.004 / 49) = 0.90 turns: reported as such, not as 1 turn
    // nor as a fraction.
    const Coil c = windToroid(0.004, core("T-50-2"));
    EXPECT_EQ(c.kind, CoilKind::BelowOneTurn);
    EXPECT_EQ(c.turns, 0);
    EXPECT_EQ(windToroid(0, core("T-50-2")).kind, CoilKind::NoValue);
    EXPECT_EQ(windToroid(-1, core("T-50-2")).kind, CoilKind::NoValue);
}

TEST(SingleLayer, fitsTheTurnsAroundTheHole)
{
    // floor((330/360) pi (ID - d) / d): T-50 (ID 7.6962 mm) with 0.5 mm
    // wire (0.55 outside): 37.4; with 0.4 mm (0.44): 47.4.
    const Wire& half = *findWire(0.5);
    EXPECT_EQ(singleLayerTurns(core("T-50-2"), half), 37);
    EXPECT_EQ(thickestWireFor(core("T-50-2"), 37), &half);
    EXPECT_EQ(thickestWireFor(core("T-50-2"), 38), findWire(0.4));
    // T-12 (ID 1.5748 mm) holds 12 turns of the thinnest wire, no more.
    EXPECT_EQ(thickestWireFor(core("T-12-2"), 12), findWire(0.25));
    EXPECT_EQ(thickestWireFor(core("T-12-2"), 13), nullptr);
}

struct Chosen {
    double mhz;
    double uh;
    const char* core;  // nullptr: an air-core coil
    int turns;
    double wireMm;  // 0: more than one layer
};

void PrintTo(const Chosen& c, std::ostream* os) { *os << c.uh << " uH at " << c.mhz << " MHz"; }

class DefaultCore : public testing::TestWithParam<Chosen> {};

TEST_P(DefaultCore, isTheSmallestOfTheMixWithEnoughTurnsInOneLayer)
{
    const Chosen& want = GetParam();
    const Coil c = windCoil(want.uh, want.mhz, {});
    if (!want.core) {
        EXPECT_EQ(c.kind, CoilKind::AirCore);
        EXPECT_EQ(c.turns, want.turns);
        return;
    }
    ASSERT_EQ(c.kind, CoilKind::Toroid);
    EXPECT_EQ(c.core->name, want.core);
    EXPECT_EQ(c.turns, want.turns);
    if (want.wireMm == 0)
        EXPECT_EQ(c.wire, nullptr);
    else
        EXPECT_EQ(c.wire, findWire(want.wireMm));
}

INSTANTIATE_TEST_SUITE_P(Frequencies, DefaultCore, testing::Values(
    // Mix 2 at 7 MHz: T-30 (48 turns) and T-37 (50) are too small for one
    // layer; T-44 takes 44 turns of 0.315 mm.
    Chosen{7, 10, "T-44-2", 44, 0.315},
    // Mix 6 (10-50 MHz, centred nearer 28 than mix 2 is): T-25, 19 turns.
    Chosen{28, 1, "T-25-6", 19, 0.315},
    // Mix 0 at 145 MHz: T-12 (20 turns) and T-16 (18) overflow, T-20 fits 17.
    Chosen{145, 0.1, "T-20-0", 17, 0.25},
    // Mix 1 below 2 MHz.
    Chosen{1.8, 20, "T-44-1", 44, 0.315},
    // Mix 3 at 100 kHz.
    Chosen{0.1, 1000, "T-130-3", 169, 0.25},
    // 4.5 turns on the smallest mix-2 core: too few, so an air-core coil,
    // 2.04 turns close-wound on 6 mm.
    Chosen{10, 0.0399086889197516, nullptr, 2, 0},
    // No mix suits 435 MHz.
    Chosen{435, 0.02, nullptr, 1, 0},
    // 0.4 uH at 145 MHz: 26 turns on T-30-0, the smallest core they fit
    // in one layer, would resonate near 243 MHz, below twice the
    // frequency (at 0.3 uH, 26 turns on T-25-0 near 305 MHz still do);
    // 10 turns close-wound in air near 348 MHz, so an air-core coil.
    Chosen{145, 0.4, nullptr, 10, 0},
    Chosen{145, 0.3, "T-25-0", 26, 0.25},
    // 447 turns on T-200-1, the largest of mix 1, and more than one layer.
    Chosen{1.8, 5000, "T-200-1", 447, 0}));

TEST(MixFor, takesTheMixWhoseRangeIsCentredNearest)
{
    const std::pair<double, const char*> cases[] = {
        {0.1, "3"}, {1.8, "1"}, {2, "1"}, {7, "2"}, {10, "2"}, {14, "6"}, {30, "6"}, {50, "10"}, {145, "0"}, {300, "0"},
    };
    for (const auto& [mhz, mix] : cases) {
        const IronPowderMix* m = mixFor(mhz);
        ASSERT_NE(m, nullptr) << mhz;
        EXPECT_EQ(m->name, mix) << mhz;
    }
    EXPECT_EQ(mixFor(435), nullptr);
    EXPECT_EQ(mixFor(0.01), nullptr);
}

TEST(AirCoil, followsWheelersFormula)
{
    // 6 mm form, 0.8 mm wire (0.86 outside): r = 3.43 mm = 0.135039 in;
    // 5 turns close-wound are 4.3 mm = 0.169291 in long:
    // L = r^2 N^2 / (9 r + 10 l) = 0.0182356 * 25 / 2.90826 = 0.156757 uH.
    const AirCoilForm form;
    EXPECT_NEAR(airCoilInductance(5, form), 0.156757, 5e-7);
    const Coil five = windAirCoil(0.156757, form);
    ASSERT_EQ(five.kind, CoilKind::AirCore);
    EXPECT_EQ(five.turns, 5);
    EXPECT_DOUBLE_EQ(five.lengthMm, 4.3);
    EXPECT_TRUE(five.wheelerWithinOnePercent);  // l / r = 1.25
    // 2.04 turns rounds to 2: 0.0385 uH, 1.72 mm long, l / r = 0.50, where
    // Wheeler is no longer within 1 %.
    const Coil two = windAirCoil(0.0399086889197516, form);
    EXPECT_EQ(two.turns, 2);
    EXPECT_NEAR(two.inductance, 0.0385425, 5e-7);
    EXPECT_FALSE(two.wheelerWithinOnePercent);
    // A smaller form and thinner wire: 4 mm, 0.5 mm (0.55): r = 0.0895669
    // in; 10 turns are 0.216535 in long: 0.0080222 * 100 / 2.97146 uH.
    EXPECT_NEAR(airCoilInductance(10, {4, findWire(0.5)}), 0.269977, 5e-7);
}

TEST(AirCoil, belowOneTurnIsNoCoil)
{
    // 0.265 nH needs 0.135 turns on 6 mm.
    const Coil c = windAirCoil(0.000265, {});
    EXPECT_EQ(c.kind, CoilKind::BelowOneTurn);
    EXPECT_EQ(c.turns, 0);
}

}  // namespace
}  // namespace lcf
