#pragma once

#include "bandpass/calc_result.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lcf {

// One calculator as the window and the command line see it: the button that
// runs it, the input boxes it reads (in reading order) and the function that
// turns the values read into its result.
struct Calculator {
    std::string_view name;    // on the command line: "constant-k"
    std::string_view button;  // "Command1"
    std::span<const std::string_view> inputBoxes;
    CalcResult (*run)(std::span<const double> values);  // values in the order of inputBoxes
};

// Every calculator, in the order of their buttons' numbers.
[[nodiscard]] std::span<const Calculator> calculators();

// nullptr when no calculator has that name.
[[nodiscard]] const Calculator* findCalculator(std::string_view name);

// A box and the text it is to show.
struct BoxText {
    std::string_view box;
    std::string text;
};
using PressResult = std::variant<WarningSequence, std::vector<BoxText>>;

// The flow of a calculation button: each input text read with parseNumber,
// the calculator run, and each write formatted with its mask. texts holds
// one text per input box, in reading order.
[[nodiscard]] PressResult press(const Calculator& calculator, std::span<const std::string_view> texts);

}  // namespace lcf
