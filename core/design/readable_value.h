#pragma once

#include "design/box_descriptions.h"

#include <string>
#include <string_view>

namespace lcf {

// A value with 4 significant digits in the unit a builder reads most
// easily: nH below 0.1 uH, nF above 10000 pF, otherwise the box's own unit.
// "56.30", "nH". Never an exponent; a value that is not finite reads "-".
struct ReadableValue {
    std::string number;
    std::string_view unit;  // "pF", "nF", "μH", "nH", "MHz"
};

[[nodiscard]] ReadableValue readableValue(double value, Unit unit);

// The same number in a unit chosen beforehand: the factor from the box's
// unit to it (1000 for uH to nH), so that a part's value reads beside the
// exact one.
[[nodiscard]] double readableFactor(double value, Unit unit);

// A number with 4 significant digits, fixed-point: "2356", "0.05630".
[[nodiscard]] std::string fourSignificant(double value);

// number and unit with a space between: "56.30 nH".
[[nodiscard]] std::string readableText(double value, Unit unit);

// Whether a box's text, read back as the box's value, lies more than 1 %
// from the value it shows: ".1" for 73.1 nH, "." for 2.68 nH. A builder
// must read such a value in full elsewhere (a tooltip, a list).
[[nodiscard]] bool roundedBeyondRecognition(double value, std::string_view shown);

}  // namespace lcf
