#include "bandpass/calc_result.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace lcf::detail {

// Underflow and inexact results are ordinary: a value too small for its
// mask shows as "." and is still right.
constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Clearing reloads the whole floating-point environment, which takes about
// as long as formatting a result box; testing is cheap, and the flags are
// almost always clear already.
void clearFloatingPointFlags()
{
    if (std::fetestexcept(kFailureFlags) != 0)
        std::feclearexcept(kFailureFlags);
}

bool floatingPointFailed() { return std::fetestexcept(kFailureFlags) != 0; }

bool allFinite(const FieldWrites& writes)
{
    return std::all_of(writes.begin(), writes.end(),
                       [](const FieldWrite& w) { return std::isfinite(w.value); });
}

}  // namespace lcf::detail
