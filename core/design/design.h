#pragma once

#include "design/calc_result.h"
#include "design/circuit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace lcf {

// What a calculator designs: the boxes it writes, in order, and the drawn
// circuits those boxes make. The circuits read their part values from the
// boxes, so the two cannot disagree.
struct Design {
    FieldWrites writes;
    std::span<const Circuit* const> circuits;  // static lists
    double impedance;  // source and load, ohm
    double centre;     // MHz, where a response is looked at
    double span;       // MHz, half the width of the default sweep around the centre
    // What the inputs ask for: the width of the band (MHz) about the
    // centre, and whether the design stops that band rather than passes it.
    double width = 0;
    bool stopsBand = false;
};

using DesignResult = std::variant<WarningSequence, Design>;

// The exact value a design writes to a box; 0 for a box it does not write.
[[nodiscard]] double writtenValue(const FieldWrites& writes, std::string_view box);

// The circuit of a design that scripts name id ("ladder2"), or nullptr.
[[nodiscard]] const Circuit* findCircuit(const Design& design, std::string_view id);

// The ids of a design's circuits, each after a space: " ladder2 ladder3".
[[nodiscard]] std::string circuitIds(const Design& design);

// Shown, alone, for an input that passes a calculator's check but cannot be
// computed: a division by zero, the square root of a negative number or an
// intermediate value outside the range of a double.
inline constexpr std::string_view kNotComputableWarning = "この値では計算できません。再入力";

// Runs a calculator's design and refuses its result when an input is not a
// finite number (6.28 times infinity raises no flag, and a resonant partner
// of it would come out as a plain 0), when any step divided by zero, took
// the root of a negative number or overflowed (read from the floating-point
// status flags), or when a value to be written is not finite. Every
// calculator designs through this, after its input check. Input is a plain
// record of doubles.
template <class Input>
DesignResult designOrRefuse(Design (*design)(const Input&), const Input& input);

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
DesignResult designOrRefuse(Design (*design)(const Input&), const Input& input)
{
    if (!detail::allFieldsFinite(input))
        return WarningSequence{kNotComputableWarning};
    detail::clearFloatingPointFlags();
    Design result = design(input);
    if (detail::floatingPointFailed() || !detail::allFinite(result.writes))
        return WarningSequence{kNotComputableWarning};
    return result;
}

}  // namespace lcf
