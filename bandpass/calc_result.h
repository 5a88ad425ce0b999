#pragma once

#include "numtext/display_mask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace lcf {

// One result box to set: its name, the value and the mask it is shown under.
struct FieldWrite {
    std::string_view box;  // "Text17"
    double value;
    DisplayMask mask;
};

// Warning texts, shown one modal box at a time, in order.
using WarningSequence = std::vector<std::string_view>;
using FieldWrites = std::vector<FieldWrite>;

// What every calculator returns: its warnings (nothing is written) or the
// ordered writes, every value computed before the list is returned.
using CalcResult = std::variant<WarningSequence, FieldWrites>;

// Shown, alone, for an input that passes a calculator's check but cannot be
// computed: a division by zero, the square root of a negative number or an
// intermediate value outside the range of a double.
inline constexpr std::string_view kNotComputableWarning = "この値では計算できません。再入力";

// Runs a calculator's computation and refuses its result when an input is
// not a finite number (6.28 times infinity raises no flag, and a resonant
// partner of it would come out as a plain 0), when any step divided by zero,
// took the root of a negative number or overflowed (read from the
// floating-point status flags), or when a value to be written is not finite.
// Every calculator computes through this, after its input check. Input is a
// plain record of doubles.
template <class Input>
CalcResult computeOrRefuse(FieldWrites (*compute)(const Input&), const Input& input);

namespace detail {
template <class Input>
bool allFieldsFinite(const Input& input)
{
    static_assert(std::is_aggregate_v<Input> && std::is_trivially_copyable_v<Input>
                      && sizeof(Input) % sizeof(double) == 0 && alignof(Input) == alignof(double),
                  "an input record holds doubles only");
    const auto fields = std::bit_cast<std::array<double, sizeof(Input) / sizeof(double)>>(input);
    return std::all_of(fields.begin(), fields.end(), [](double v) { return std::isfinite(v); });
}
void clearFloatingPointFlags();
bool floatingPointFailed();
bool allFinite(const FieldWrites& writes);
}  // namespace detail

template <class Input>
CalcResult computeOrRefuse(FieldWrites (*compute)(const Input&), const Input& input)
{
    if (!detail::allFieldsFinite(input))
        return WarningSequence{kNotComputableWarning};
    detail::clearFloatingPointFlags();
    FieldWrites writes = compute(input);
    if (detail::floatingPointFailed() || !detail::allFinite(writes))
        return WarningSequence{kNotComputableWarning};
    return writes;
}

}  // namespace lcf
