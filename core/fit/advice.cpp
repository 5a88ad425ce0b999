/*
 * Turns a fitted part's designed and estimated values into bench advice in Japanese: advise weighs
 * their relative deviation against the larger of kLeastAdjustment and the fit's uncertainty, then
 * words a capacitor's change as a pF difference and a coil's as a percentage, both through
 * twoDigits.
 */
#include "fit/advice.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lcf::fit {
namespace {

// Two significant digits, never in exponent form: 2.1, 0.52, 12, 120.
std::string twoDigits(double v)
{
    // v must be positive; e.g. v = 0.523 gives magnitude -1, step 0.01, rounded 0.52, decimals 2,
    // so "0.52".
    const int magnitude = static_cast<int>(std::floor(std::log10(v)));
    const double step = std::pow(10.0, magnitude - 1);
    const double rounded = std::round(v / step) * step;
    // A rounding up to the next decade (9.96 to 10) shows one decimal fewer.
    const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(rounded))));
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals).ptr;
    return std::string(buf, end);
}

}  // namespace

Advice advise(const Adjustment& part)
{
    const double deviation = part.estimated / part.designed - 1;
    // Negated so that a NaN deviation, as from both values zero, is kept as it is.
    if (!(std::abs(deviation) > std::max(kLeastAdjustment, part.uncertainty)))
        return {Action::Keep, part.name + " はそのまま"};
    const Action action = deviation > 0 ? Action::Less : Action::More;
    if (part.sort == PartSort::Capacitor)
        return {action, part.name + " を約 " + twoDigits(std::abs(part.estimated - part.designed)) + " pF "
                            + (action == Action::Less ? "減らす" : "増やす")};
    return {action, part.name + " が約 " + twoDigits(std::abs(deviation) * 100) + " % "
                        + (action == Action::Less ? "大きい（巻線の間隔を広げる）" : "小さい（間隔を詰める）")};
}

}  // namespace lcf::fit
