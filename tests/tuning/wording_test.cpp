// The part a tuning step names: its id with a calculator's box or a
// designer's value beside it, and never a bracket with nothing to say.

#include "tuning/wording.h"

#include <gtest/gtest.h>

namespace lcf::tuning {
namespace {

TEST(Wording, aPartIsItsIdWithWhatTellsItApartInBrackets)
{
    struct Case {
        const char* id;
        const char* aside;
        const char* named;
    };
    for (const Case& c : {Case{"C1", "Text43", "C1 (Text43)"},       // a calculator's result box
                          Case{"C3", "243.7 pF", "C3 (243.7 pF)"},   // a designer's designed value
                          Case{"L2", "56.30 nH", "L2 (56.30 nH)"},
                          Case{"C2", "", "C2"},                      // nothing known beside it
                          Case{"Text16", "Text16", "Text16"},        // a box that is its own id
                          Case{"", "243.7 pF", ""}})                 // the finished filter: no part
        EXPECT_EQ(partJapanese(c.id, c.aside), c.named) << c.id << " / " << c.aside;
}

}  // namespace
}  // namespace lcf::tuning
