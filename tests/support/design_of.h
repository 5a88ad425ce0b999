#pragma once

// The design of one press, for tests that work from a calculator's design.

#include "calculators/press.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lcf::testing_support {

inline Design designOf(const char* calc, std::vector<std::string_view> texts)
{
    const Calculator* c = findCalculator(calc);
    if (!c)
        throw std::runtime_error(std::string("no calculator ") + calc);
    DesignResult result = calculate(*c, texts);
    if (!std::holds_alternative<Design>(result))
        throw std::runtime_error(std::string(calc) + " refused its inputs");
    return std::get<Design>(std::move(result));
}

}  // namespace lcf::testing_support
