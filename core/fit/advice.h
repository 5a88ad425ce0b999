#pragma once

// What the builder does about a fitted part: which way to turn its
// trimmer, or how to spread or squeeze a coil's turns, to bring the circuit
// back to its design. In Japanese, for the bench.

#include <string>

namespace lcf::fit {

enum class PartSort { Capacitor, Coil };

struct Adjustment {
    std::string name;  // the part as the window labels it: "C2 (Text16)", "C3"
    PartSort sort = PartSort::Capacitor;
    double designed = 0, estimated = 0;  // a capacitor in pF, a coil in any unit
    double uncertainty = 0;              // the estimate's, relative, one standard deviation
};

enum class Action { Keep, Less, More };

struct Advice {
    Action action = Action::Keep;
    // "C23 を約 2.1 pF 減らす", "L3 が約 2.5 % 大きい（巻線の間隔を広げる）",
    // "C23 はそのまま".
    std::string text;
};

// Below this deviation a part is left as it is, whatever the fit's uncertainty.
inline constexpr double kLeastAdjustment = 0.005;

// A part built larger than designed is made less, smaller made more: a
// capacitor by the difference in pF, a coil by its share in per cent
// (turns spread apart lower it, squeezed together raise it), both to two
// significant digits. A deviation within the estimate's uncertainty, or
// below kLeastAdjustment, is left alone.
[[nodiscard]] Advice advise(const Adjustment& part);

}  // namespace lcf::fit
