/*
 * Carries out a calculator's button press. It parses the input texts into numbers, runs the
 * calculator, and turns its writes into formatted box texts, or passes on its warnings. namedPress
 * checks a command line against the catalogue before any of this runs.
 */
#include "calculators/press.h"

#include "numtext/parse_number.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace lcf {

DesignResult calculate(const Calculator& calculator, std::span<const std::string_view> texts)
{
    assert(texts.size() == calculator.inputBoxes.size());
    // Four slots are enough for the notch calculator, which reads the most boxes. count never lets
    // the loop write past them.
    std::array<double, 4> values{};
    const std::size_t count = std::min(texts.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
        values[i] = parseNumber(texts[i]);
    return calculator.run(std::span(values.data(), count));
}

NamedPress namedPress(std::span<const std::string_view> words)
{
    NamedPress named;
    if (words.empty()) {
        named.mistake = "no calculator named";
        return named;
    }
    const Calculator* calculator = findCalculator(words.front());
    if (!calculator) {
        named.mistake = "no calculator named \"" + std::string(words.front()) + "\"";
        return named;
    }
    // words.front() is the name and the rest are texts. For example, "butterworth 10 1" gives the
    // mistake "butterworth reads 3 texts, not 2".
    if (words.size() - 1 != calculator->inputBoxes.size()) {
        named.mistake = std::string(calculator->name) + " reads " + std::to_string(calculator->inputBoxes.size())
                      + " texts, not " + std::to_string(words.size() - 1);
        return named;
    }
    named.calculator = calculator;
    // The texts are views into the caller's words, which must outlive the returned NamedPress.
    named.texts.assign(words.begin() + 1, words.end());
    return named;
}

std::vector<BoxText> boxTexts(const FieldWrites& writes)
{
    std::vector<BoxText> texts;
    texts.reserve(writes.size());
    for (const FieldWrite& w : writes)
        texts.push_back({w.box, formatWithMask(w.value, w.mask)});
    return texts;
}

PressResult press(const Calculator& calculator, std::span<const std::string_view> texts)
{
    DesignResult result = calculate(calculator, texts);
    // The warnings are moved out of the result; if there are none, the variant must hold a Design.
    if (auto* warnings = std::get_if<WarningSequence>(&result))
        return std::move(*warnings);
    return boxTexts(std::get<Design>(result).writes);
}

}  // namespace lcf
