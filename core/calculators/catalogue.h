#pragma once

#include "design/design.h"

#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace lcf {

// One calculator as the window and the command line see it: the button that
// runs it, the input boxes it reads (in reading order) and the function that
// turns the values read into its result.
struct Calculator {
    std::string_view name;    // on the command line: "constant-k"
    std::string_view title;   // as a user reads it: "定Ｋ型ＢＰＦ"
    std::string_view button;  // "Command1"
    std::span<const std::string_view> inputBoxes;
    DesignResult (*run)(std::span<const double> values);  // values in the order of inputBoxes
};

// Every calculator, in the order of their buttons' numbers.
[[nodiscard]] std::span<const Calculator> calculators();

// nullptr when no calculator has that name.
[[nodiscard]] const Calculator* findCalculator(std::string_view name);

// What a calculator's input box holds, in words: "centre frequency" for
// Text13. For a box not in the table, its caption (box_descriptions.h).
[[nodiscard]] std::string_view inputWords(std::string_view box);

}  // namespace lcf
