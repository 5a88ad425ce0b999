/*
 * Equal designs never ask; a changed file always does, while an unsaved design asks only with
 * designers or a measured file.
 */
#include "design_file/unsaved_work.h"

namespace lcf::design_file {

bool sameWork(const DesignFile& a, const DesignFile& b)
{
    return a == b;
}

bool leavingLosesWork(const DesignFile& now, const DesignFile& saved, bool hasFile)
{
    if (sameWork(now, saved))
        return false;
    if (hasFile)
        return true;
    return !now.designers.empty() || now.measured.has_value();
}

}  // namespace lcf::design_file
