// The words that say what a curve or a file holds: which values, and the
// parts' Q, the same in every file and the window's legend.

#include "network/values_words.h"

#include <gtest/gtest.h>

#include <limits>

namespace lcf {
namespace {

constexpr double kLossless = std::numeric_limits<double>::infinity();

struct Case {
    ValuesKind kind;
    Losses losses;
    const char* line;      // a file's comment
    const char* japanese;  // the window's: the values, then the Q
};

const Case kCases[] = {
    {ValuesKind::Exact, {}, "values: exact (as designed), coil Q lossless, capacitor Q lossless",
     "設計値 コイルQ ∞・コンデンサQ ∞"},
    {ValuesKind::Exact, {150, kLossless}, "values: exact (as designed), coil Q 150, capacitor Q lossless",
     "設計値 コイルQ 150・コンデンサQ ∞"},
    {ValuesKind::Shown, {}, "values: shown (as the boxes show them), coil Q lossless, capacitor Q lossless",
     "表示値（ボックスの値） コイルQ ∞・コンデンサQ ∞"},
    {ValuesKind::Shown, {kLossless, 400}, "values: shown (as the boxes show them), coil Q lossless, capacitor Q 400",
     "表示値（ボックスの値） コイルQ ∞・コンデンサQ 400"},
    {ValuesKind::Parts, {}, "values: parts (of the parts chosen), coil Q lossless, capacitor Q lossless",
     "部品値 コイルQ ∞・コンデンサQ ∞"},
    {ValuesKind::Parts, {120.5, 1000}, "values: parts (of the parts chosen), coil Q 120.5, capacitor Q 1000",
     "部品値 コイルQ 120.5・コンデンサQ 1000"},
    {ValuesKind::Edited, {}, "values: edited (typed over the design), coil Q lossless, capacitor Q lossless",
     "編集値 コイルQ ∞・コンデンサQ ∞"},
    {ValuesKind::Edited, {150, 400}, "values: edited (typed over the design), coil Q 150, capacitor Q 400",
     "編集値 コイルQ 150・コンデンサQ 400"},
};

TEST(ValuesWords, EachKindOfValuesAndEachQIsSaid)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(valuesLine(c.kind, c.losses), c.line);
        EXPECT_EQ(std::string(valuesJapanese(c.kind)) + " " + qualityJapanese(c.losses), c.japanese) << c.line;
        // The line begins with the word scripts give to --values.
        EXPECT_EQ(std::string(c.line).rfind("values: " + std::string(valuesWord(c.kind)) + " (", 0), 0u);
    }
}

}  // namespace
}  // namespace lcf
