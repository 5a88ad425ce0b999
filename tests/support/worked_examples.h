#pragma once

// For each calculator, by its name in the catalogue, one input that passes
// its check and that it computes: the texts of its input boxes, in reading
// order. Tests that press every calculator take their inputs from here, and
// check that this table and the catalogue name the same calculators, so a
// calculator that is renamed, added or removed fails them instead of being
// passed over.

#include "calculators/catalogue.h"

#include <map>
#include <string_view>
#include <vector>

namespace lcf::testing {

inline const std::map<std::string_view, std::vector<std::string_view>> kWorkedExamples{
    {"constant-k", {"10", "1", "50"}},
    {"butterworth", {"10", "1", "50"}},
    {"chebyshev", {"10", "1", "50"}},
    {"bessel", {"10", "1", "50"}},
    {"gaussian", {"10", "1", "50"}},
    {"notch", {"10", "1", "2", "50"}},
    {"band-stop", {"1", "10", "50"}},
};

// Whether the table and the catalogue name the same calculators, each
// example with one text for each input box.
[[nodiscard]] inline bool workedExamplesMatchTheCatalogue()
{
    if (kWorkedExamples.size() != calculators().size())
        return false;
    for (const Calculator& calculator : calculators()) {
        const auto it = kWorkedExamples.find(calculator.name);
        if (it == kWorkedExamples.end() || it->second.size() != calculator.inputBoxes.size())
            return false;
    }
    return true;
}

}  // namespace lcf::testing
