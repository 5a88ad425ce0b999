#include "design/design.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace lcf {

double writtenValue(const FieldWrites& writes, std::string_view box)
{
    const auto it = std::find_if(writes.begin(), writes.end(), [box](const FieldWrite& w) { return w.box == box; });
    return it == writes.end() ? 0 : it->value;
}

const Circuit* findCircuit(const Design& design, std::string_view id)
{
    const auto it = std::find_if(design.circuits.begin(), design.circuits.end(), [id](const Circuit* c) { return c->id == id; });
    return it == design.circuits.end() ? nullptr : *it;
}

std::string circuitIds(const Design& design)
{
    std::string ids;
    for (const Circuit* c : design.circuits)
        ids += " " + std::string(c->id);
    return ids;
}

namespace detail {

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
    return std::all_of(writes.begin(), writes.end(), [](const FieldWrite& w) { return std::isfinite(w.value); });
}

}  // namespace detail
}  // namespace lcf
