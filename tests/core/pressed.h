#pragma once

// One press of a calculator as plain lines: "Text17=11.26" for each write in
// order, or the warning texts. Golden results compare as lists of lines.

#include "calculators/press.h"

#include <string>
#include <string_view>
#include <vector>

namespace lcf::testing_support {

inline std::vector<std::string> pressed(std::string_view calc, std::vector<std::string_view> texts)
{
    const Calculator* c = findCalculator(calc);
    if (!c)
        return {"no calculator " + std::string(calc)};
    std::vector<std::string> lines;
    const PressResult result = press(*c, texts);
    if (const auto* warnings = std::get_if<WarningSequence>(&result)) {
        for (std::string_view w : *warnings)
            lines.emplace_back(w);
    } else {
        for (const BoxText& t : std::get<std::vector<BoxText>>(result))
            lines.push_back(std::string(t.box) + "=" + t.text);
    }
    return lines;
}

}  // namespace lcf::testing_support
