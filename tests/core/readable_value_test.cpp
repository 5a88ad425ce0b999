// Values as a builder reads them: 4 significant digits, nH below 0.1 uH,
// nF above 10000 pF, never an exponent.

#include "design/readable_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace lcf {
namespace {

TEST(ReadableValue, keepsFourSignificantDigitsInTheUnitABuilderReads)
{
    struct Case {
        double value;
        Unit unit;
        const char* text;
    };
    for (const Case& c : {
             Case{2356.3, Unit::Picofarad, "2356 pF"},
             Case{22.518, Unit::Picofarad, "22.52 pF"},
             Case{10000, Unit::Picofarad, "10000 pF"},  // up to 10000 pF stays in pF
             Case{10000.5, Unit::Picofarad, "10.00 nF"},
             Case{225191.1, Unit::Picofarad, "225.2 nF"},  // the box shows "22519" cut off
             Case{11.26, Unit::Microhenry, "11.26 μH"},
             Case{0.1, Unit::Microhenry, "0.1000 μH"},
             Case{0.056302, Unit::Microhenry, "56.30 nH"},  // the box shows ".06"
             Case{0.0039925, Unit::Microhenry, "3.993 nH"},  // the box shows "."
             Case{-11.26, Unit::Microhenry, "-11.26 μH"},
             Case{9.99996, Unit::Megahertz, "10.00 MHz"},  // rounding carries into a new digit
             Case{0, Unit::Picofarad, "0.000 pF"},
             Case{1e-300, Unit::Picofarad, "0.000000 pF"},
             Case{std::numeric_limits<double>::quiet_NaN(), Unit::Picofarad, "- pF"},
         })
        EXPECT_EQ(readableText(c.value, c.unit), c.text) << c.value;
}

// More than 1 % off marks a box as rounded; its own grouping is read back.
TEST(RoundedBeyondRecognition, marksTextsMoreThanOnePercentOffTheirValue)
{
    struct Case {
        double value;
        const char* shown;
        bool rounded;
    };
    for (const Case c : {
             Case{0.0335, ".03", true}, Case{0.0731, ".1", true}, Case{0.00268, ".", true},
             Case{0.0563, ".06", true}, Case{0.4, "", true},
             Case{0.0399, ".04", false},      // 0.25 % off
             Case{0.03991, ".0399", false}, Case{7.9618, "7.96", false}, Case{6563.9, "6,564", false},
             Case{22893.4, "22,893", false},  // read as 22 it would be marked
             Case{-11.26, "-11.26", false}, Case{0, ".", false}, Case{0, "", false},
             Case{101.5, "100", true}, Case{101, "100", false},  // 1.48 % and 0.99 %
         })
        EXPECT_EQ(roundedBeyondRecognition(c.value, c.shown), c.rounded) << c.value << " as " << c.shown;
}

}  // namespace
}  // namespace lcf
