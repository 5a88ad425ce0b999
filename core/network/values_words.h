#pragma once

// What a curve or an exported file holds, in the words every file and
// every legend uses: which values the circuit has (as designed, as the
// boxes show them, the parts chosen, or typed over the design) and the
// quality factors of its coils and capacitors. Made here once, so that a
// Touchstone file, a SPICE deck and the window's legend never disagree.

#include "network/response.h"

#include <string>
#include <string_view>

namespace lcf {

enum class ValuesKind {
    Exact,   // as designed
    Shown,   // as the boxes show them, rounded to their masks
    Parts,   // of the standard parts and whole-turn coils chosen
    Edited,  // a designer's circuit with values typed over the design
};

// The word scripts give and files carry: "exact", "shown", "parts", "edited".
[[nodiscard]] std::string_view valuesWord(ValuesKind kind);

// One line for a file's comment:
// "values: exact (as designed), coil Q 150, capacitor Q lossless".
[[nodiscard]] std::string valuesLine(ValuesKind kind, const Losses& losses);

// The same for the window: "設計値", "表示値（ボックスの値）", "部品値", "編集値".
[[nodiscard]] std::string_view valuesJapanese(ValuesKind kind);

// The parts' quality for the window: "コイルQ 150・コンデンサQ ∞".
[[nodiscard]] std::string qualityJapanese(const Losses& losses);

}  // namespace lcf
