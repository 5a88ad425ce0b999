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

// number and unit with a space between: "56.30 nH".
[[nodiscard]] std::string readableText(double value, Unit unit);

}  // namespace lcf
