/*
 * Checks each response option against its range and returns the problem as a message, choosing the
 * rule by the option's name and by the value's type; bools have no rule. optionOutOfRange walks
 * the options in forEachOption's order and keeps the first message found.
 */
#include "design_file/response_options.h"

#include "parts/cores.h"
#include "tolerance/yield.h"

#include <cmath>

namespace lcf {

std::optional<std::string> optionProblem(std::string_view name, double value)
{
    if (name == "capacitorTolerance" || name == "coilTolerance") {
        // A NaN fails both comparisons and so is reported.
        if (value >= 0 && value < 100)
            return std::nullopt;
        return std::string(name) + " は 0 以上 100 未満（%）です";
    }
    if (name == "samples") {
        // floor(value) == value keeps whole numbers only: 2.5 is refused, 3.0 passes.
        if (value >= 1 && value <= kMostSamples && std::floor(value) == value)
            return std::nullopt;
        return "samples は 1 から 100000 までの整数です";
    }
    if (name == "seed") {
        if (value >= 0 && value <= kHighestSeed && std::floor(value) == value)
            return std::nullopt;
        return "seed は 0 から 9007199254740991 までの整数です";
    }
    // Any other number name is checked as a Q; isfinite refuses infinity and NaN, and 0 is
    // allowed.
    if (std::isfinite(value) && value >= 0 && value <= kHighestQ)
        return std::nullopt;
    return std::string(name) + " は 0（∞）から 100000 までです";
}

std::optional<std::string> optionProblem(std::string_view name, const std::string& value)
{
    if (name == "series") {
        if (value == "E6" || value == "E12" || value == "E24")
            return std::nullopt;
        return "series は E6、E12、E24 のどれかです";
    }
    if (name == "mask") {
        if (tolerance::parseMask(value))
            return std::nullopt;
        return "mask の " + value + " はマスクとして読めません";
    }
    // Any other string name is checked as a core.
    if (value == "auto" || value == "air" || findCore(value))
        return std::nullopt;
    return std::string(name) + " の " + value + " はコアの表にありません";
}

std::optional<std::string> optionOutOfRange(const ResponseOptions& options)
{
    std::optional<std::string> problem;
    forEachOption(options, [&problem](std::string_view name, const auto& value) {
        if (!problem)
            problem = optionProblem(name, value);
    });
    return problem;
}

}  // namespace lcf
