#pragma once

// What a parts list must say of each row: a part whose own status is
// impractical carries its reasons, in the notes of lcfilter-cli --parts
// (partNotes) and of the window's row (partsRow); an impractical circuit
// has such a part or reasons of its own; a circuit that can be built has
// no impractical part.

#include "parts/parts_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lcf::testing_support {

inline testing::AssertionResult everyImpracticalRowSaysWhy(const CircuitParts& list)
{
    bool anyImpractical = false;
    for (const Part& p : list.parts) {
        if (partStatus(list, p) != Verdict::Impractical)
            continue;
        anyImpractical = true;
        if (list.verdict != Verdict::Impractical)
            return testing::AssertionFailure() << p.box << " is impractical in a circuit called "
                                               << verdictWord(list.verdict);
        const std::vector<Reason> own = partReasons(list, p);
        if (own.empty())
            return testing::AssertionFailure() << p.box << " is impractical without a reason of its own";
        const std::string english = partNotes(list, p);
        const std::string japanese = partsRow(list, p).notes;
        for (const Reason& r : own) {
            if (r.english.empty() || english.find(r.english) == std::string::npos)
                return testing::AssertionFailure() << p.box << ": \"" << r.english << "\" not in its notes \""
                                                   << english << "\"";
            if (r.japanese.empty() || japanese.find(r.japanese) == std::string::npos)
                return testing::AssertionFailure() << p.box << ": \"" << r.japanese << "\" not in its row's notes \""
                                                   << japanese << "\"";
        }
    }
    // A reason names a part of the list or none: otherwise no row and no
    // verdict_notes would say it.
    for (const Reason& r : list.reasons)
        if (!r.box.empty() && std::none_of(list.parts.begin(), list.parts.end(), [&](const Part& p) { return p.box == r.box; }))
            return testing::AssertionFailure() << "\"" << r.english << "\" names " << r.box << ", no part of the list";
    if (list.verdict == Verdict::Impractical && !anyImpractical && circuitReasons(list).empty())
        return testing::AssertionFailure() << "impractical with no impractical part and no reason of its own";
    return testing::AssertionSuccess();
}

}  // namespace lcf::testing_support
