#pragma once

#include "calculators/catalogue.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lcf {

// The texts of a calculator's input boxes read with parseNumber, in reading
// order, and the calculator run on them. texts holds one text per input box.
[[nodiscard]] DesignResult calculate(const Calculator& calculator, std::span<const std::string_view> texts);

// A calculator and its texts as a command line names them ("butterworth",
// "10", "1", "50"), or what is wrong with them in words.
struct NamedPress {
    const Calculator* calculator = nullptr;
    std::vector<std::string_view> texts;
    std::string mistake;  // empty when calculator is set
};
[[nodiscard]] NamedPress namedPress(std::span<const std::string_view> words);

// A box and the text it is to show.
struct BoxText {
    std::string_view box;
    std::string text;
};
using PressResult = std::variant<WarningSequence, std::vector<BoxText>>;

// Each write formatted with its mask, in order.
[[nodiscard]] std::vector<BoxText> boxTexts(const FieldWrites& writes);

// The flow of a calculation button: calculate, then format each write.
[[nodiscard]] PressResult press(const Calculator& calculator, std::span<const std::string_view> texts);

}  // namespace lcf
