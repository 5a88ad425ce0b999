// What the builder is told to do about each fitted part: the verb follows
// the sign of the deviation, the amount is the difference in pF (a coil:
// its share in per cent) to two significant digits, and a deviation within
// the fit's uncertainty or below half a per cent is left alone.

#include "fit/advice.h"

#include <gtest/gtest.h>

namespace lcf::fit {
namespace {

struct Case {
    Adjustment part;
    Action action;
    const char* text;
};

TEST(Advice, WordsTheActionThatBringsThePartBack)
{
    const Case cases[] = {
        // A trimmer's capacitor built 2.1 pF over its design: turn it down.
        {{"C23", PartSort::Capacitor, 50, 52.1, 0.001}, Action::Less, "C23 を約 2.1 pF 減らす"},
        {{"C2 (Text16)", PartSort::Capacitor, 22.52, 21.3, 0.001}, Action::More, "C2 (Text16) を約 1.2 pF 増やす"},
        // Two significant digits at every size, never an exponent.
        {{"C1", PartSort::Capacitor, 4503.8, 4627.1, 0}, Action::Less, "C1 を約 120 pF 減らす"},
        {{"C1", PartSort::Capacitor, 10, 10.0523, 0}, Action::Less, "C1 を約 0.052 pF 減らす"},
        {{"C1", PartSort::Capacitor, 100, 90.04, 0}, Action::More, "C1 を約 10 pF 増やす"},
        {{"L3", PartSort::Coil, 1.0, 1.025, 0.001}, Action::Less, "L3 が約 2.5 % 大きい（巻線の間隔を広げる）"},
        {{"L3", PartSort::Coil, 1.0, 0.97, 0.001}, Action::More, "L3 が約 3.0 % 小さい（間隔を詰める）"},
        // Within the fit's uncertainty, or below 0.5 %: as it is.
        {{"C5", PartSort::Capacitor, 100, 102, 0.03}, Action::Keep, "C5 はそのまま"},
        {{"C5", PartSort::Capacitor, 100, 100.45, 0}, Action::Keep, "C5 はそのまま"},
        {{"L1", PartSort::Coil, 1, 0.996, 0}, Action::Keep, "L1 はそのまま"},
        {{"C5", PartSort::Capacitor, 100, 100.6, 0}, Action::Less, "C5 を約 0.60 pF 減らす"},
    };
    for (const Case& c : cases) {
        const Advice a = advise(c.part);
        EXPECT_EQ(a.action, c.action) << c.text;
        EXPECT_EQ(a.text, c.text);
    }
}

}  // namespace
}  // namespace lcf::fit
