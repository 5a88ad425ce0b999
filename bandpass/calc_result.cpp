#include "bandpass/calc_result.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace lcf::detail {

// Underflow and inexact results are ordinary: a value too small for its
// mask shows as "." and is still right.
constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

void clearFloatingPointFlags() { std::feclearexcept(kFailureFlags); }

bool floatingPointFailed() { return std::fetestexcept(kFailureFlags) != 0; }

bool allFinite(const FieldWrites& writes)
{
    return std::all_of(writes.begin(), writes.end(),
                       [](const FieldWrite& w) { return std::isfinite(w.value); });
}

}  // namespace lcf::detail
