// Inputs that pass a calculator's check but cannot be computed, for all
// seven calculators in one table: a division by zero, the root of a
// negative number, or an intermediate value beyond the range of a double.
// Each must give the one not-computable warning and write nothing, however
// the failure arises. And the other way round: failure flags that earlier
// work left raised must not make a computable press refuse.

#include "calculators/press.h"
#include "tests/support/print_case.h"
#include "tests/support/worked_examples.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfenv>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lcf {
namespace {

struct Uncomputable {
    std::string calc;
    std::string why;
    std::vector<std::string> texts;  // in the calculator's reading order
};

void PrintTo(const Uncomputable& u, std::ostream* os)
{
    *os << u.why << ": ";
    testing_support::printPress(os, u.calc, u.texts);
}

// A hexadecimal text so long that it reads as infinity.
const std::string kHexInfinity = "&H" + std::string(300, 'F');

std::vector<Uncomputable> uncomputableInputs()
{
    std::vector<Uncomputable> rows;
    // f0, BW, R.
    for (const char* calc : {"constant-k", "butterworth", "chebyshev", "bessel", "gaussian"}) {
        rows.push_back({calc, "zero bandwidth", {"10", "0", "50"}});
        rows.push_back({calc, "bandwidth -2 f0: upper edge at zero", {"10", "-20", "50"}});
        rows.push_back({calc, "bandwidth below -2 f0: root of a negative", {"10", "-25", "50"}});
        rows.push_back({calc, "f0 1e154: squared frequency overflows", {"1e154", "1", "50"}});
        rows.push_back({calc, "f0 1e200", {"1e200", "1", "50"}});
        rows.push_back({calc, "f0 1e300", {"1e300", "1", "50"}});
        rows.push_back({calc, "f0 beyond a double, read as infinity", {"1e400", "1", "50"}});
        rows.push_back({calc, "f0 a hexadecimal infinity", {kHexInfinity, "1", "50"}});
    }
    // The tapped section takes the root of R over an end resistance that
    // any negative bandwidth makes negative.
    rows.push_back({"butterworth", "negative bandwidth", {"10", "-1", "50"}});
    rows.push_back({"butterworth", "slightly negative bandwidth", {"10", "-0.001", "50"}});

    // f0, BW, NW, R.
    rows.push_back({"notch", "zero bandwidth", {"10", "0", "2", "50"}});
    rows.push_back({"notch", "negative bandwidth, zero notch width", {"10", "-1", "0", "50"}});
    rows.push_back({"notch", "notch width inside -BW..BW: root of a negative", {"10", "-2", "1", "50"}});
    rows.push_back({"notch", "notch width -BW: m = 0", {"10", "-1", "1", "50"}});
    rows.push_back({"notch", "f0 1e154: squared frequency overflows", {"1e154", "1", "2", "50"}});
    rows.push_back({"notch", "f0 1e200", {"1e200", "1", "2", "50"}});
    rows.push_back({"notch", "f0 1e300", {"1e300", "1", "2", "50"}});
    rows.push_back({"notch", "f0 beyond a double, read as infinity", {"1e400", "1", "2", "50"}});
    rows.push_back({"notch", "f0 a hexadecimal infinity", {kHexInfinity, "1", "2", "50"}});

    // BW, f0, R.
    rows.push_back({"band-stop", "f0 1e154: squared frequency overflows", {"1", "1e154", "50"}});
    rows.push_back({"band-stop", "f0 1e200", {"1", "1e200", "50"}});
    rows.push_back({"band-stop", "f0 1e300", {"1", "1e300", "50"}});
    rows.push_back({"band-stop", "f0 beyond a double, read as infinity", {"1", "1e400", "50"}});
    rows.push_back({"band-stop", "f0 a hexadecimal infinity", {"1", kHexInfinity, "50"}});
    rows.push_back({"band-stop", "BW * R so large the series capacitor underflows to zero", {"1e300", "10", "1e300"}});
    rows.push_back({"band-stop", "BW * R large: the series capacitor subnormal, its partner overflows", {"1e160", "10", "1e160"}});
    return rows;
}

class PassesTheCheckButCannotBeComputed : public ::testing::TestWithParam<Uncomputable> {};

TEST_P(PassesTheCheckButCannotBeComputed, showsTheOneWarningAndWritesNothing)
{
    const Uncomputable& row = GetParam();
    const Calculator* calc = findCalculator(row.calc);
    ASSERT_TRUE(calc) << "no calculator \"" << row.calc << "\" in the catalogue";
    ASSERT_EQ(row.texts.size(), calc->inputBoxes.size());
    const std::vector<std::string_view> texts(row.texts.begin(), row.texts.end());
    const PressResult result = press(*calc, texts);
    ASSERT_TRUE(std::holds_alternative<WarningSequence>(result)) << "the press wrote its boxes";
    EXPECT_EQ(std::get<WarningSequence>(result), WarningSequence{kNotComputableWarning});
}

INSTANTIATE_TEST_SUITE_P(EveryCalculator, PassesTheCheckButCannotBeComputed, ::testing::ValuesIn(uncomputableInputs()),
                         [](const ::testing::TestParamInfo<Uncomputable>& info) {
                             // "notch_f0_1e154_squared_frequency_overflows"
                             std::string name;
                             for (char c : info.param.calc + " " + info.param.why) {
                                 const bool keep = std::isalnum(static_cast<unsigned char>(c));
                                 if (keep)
                                     name.push_back(c);
                                 else if (!name.empty() && name.back() != '_')
                                     name.push_back('_');
                             }
                             while (!name.empty() && name.back() == '_')
                                 name.pop_back();
                             return name;
                         });

// Worked examples, one for each calculator, run with every failure flag
// already raised, as a failed press or any other arithmetic may leave them.
TEST(LeftoverFloatingPointFlags, doNotMakeAComputablePressRefuse)
{
    ASSERT_TRUE(lcf::testing::workedExamplesMatchTheCatalogue());
    for (const Calculator& calc : calculators()) {
        const std::vector<std::string_view>& texts = lcf::testing::kWorkedExamples.at(calc.name);
        std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
        const PressResult result = press(calc, texts);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_TRUE(std::holds_alternative<std::vector<BoxText>>(result)) << calc.name;
    }
}

}  // namespace
}  // namespace lcf
