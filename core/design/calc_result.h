#pragma once

#include "numtext/display_mask.h"

#include <string_view>
#include <variant>
#include <vector>

namespace lcf {

// One result box to set: its name, the value and the mask it is shown under.
// A box written with mask::kBlank is left empty on purpose, and blankReason
// says why, in words a builder reads ("タップがコイルの外になるため空欄");
// every other write leaves it empty.
struct FieldWrite {
    std::string_view box;  // "Text17"
    double value;
    DisplayMask mask;
    std::string_view blankReason{};
};

// Warning texts, shown one modal box at a time, in order.
using WarningSequence = std::vector<std::string_view>;
using FieldWrites = std::vector<FieldWrite>;

// What every calculator returns: its warnings (nothing is written) or the
// ordered writes, every value computed before the list is returned.
using CalcResult = std::variant<WarningSequence, FieldWrites>;

}  // namespace lcf
