#pragma once

// A drawn circuit as data: the chain of two-port steps a signal passes from
// the source to the load, each step naming the result boxes whose values
// make its parts. The values themselves are not here: a circuit reads them
// from the boxes (the exact values a calculator wrote, or the texts shown),
// so the boxes and the circuits can never disagree.
//
// The source, an EMF of 1 V with a series resistance R, drives node "in";
// the load R lies across node "out"; "0" is ground. Coil boxes hold uH,
// capacitor boxes pF.

#include <array>
#include <span>
#include <string_view>

namespace lcf {

// A coil and a capacitor in parallel (a tank), or either alone: the other
// box name is left empty.
struct PartGroup {
    std::string_view coil;
    std::string_view capacitor;

    [[nodiscard]] constexpr bool empty() const { return coil.empty() && capacitor.empty(); }
};

// Up to three groups in series between the two ends of an arm.
using Arm = std::array<PartGroup, 3>;

enum class StepKind {
    Series,   // an arm from the current node to the node `to`
    Shunt,    // an arm from the current node to ground
    TapIn,    // a tapped coil: the current node is its tap, `to` its top
    TapOut,   // a tapped coil: the current node is its top, `to` its tap
};

// A tapped coil is one tightly wound coil (coupling 1) from its top to
// ground, the tap at the fraction p = lower / (upper + lower) of its turns
// counted from ground. `upper` holds the coil from the tap to the top,
// `lower` the coil from the tap to ground, as fractions of the whole coil:
// the parts wound are Lc (1 - p)^2 and Lc p^2 with Lc = upper + lower.
struct TappedCoil {
    std::string_view upper;
    std::string_view lower;
};

struct Step {
    StepKind kind;
    std::string_view to;  // the node reached; empty for a shunt arm
    Arm arm;              // series and shunt steps
    TappedCoil tap;       // tap steps
};

struct Circuit {
    std::string_view id;       // "ladder5", as the command line names it
    std::string_view drawing;  // the drawing it shows, as a user reads it: "5段ラダー"
    std::span<const Step> steps;
};

// Table helpers: series("out", C("Text16"), L("Text17")) reads as the drawing does.
[[nodiscard]] constexpr PartGroup L(std::string_view box) { return {box, {}}; }
[[nodiscard]] constexpr PartGroup C(std::string_view box) { return {{}, box}; }
[[nodiscard]] constexpr PartGroup tank(std::string_view coil, std::string_view capacitor) { return {coil, capacitor}; }

[[nodiscard]] constexpr Step series(std::string_view to, PartGroup a, PartGroup b = {}, PartGroup c = {})
{
    return {StepKind::Series, to, {a, b, c}, {}};
}
[[nodiscard]] constexpr Step shunt(PartGroup a, PartGroup b = {}, PartGroup c = {})
{
    return {StepKind::Shunt, {}, {a, b, c}, {}};
}
[[nodiscard]] constexpr Step tapIn(std::string_view top, TappedCoil coil) { return {StepKind::TapIn, top, {}, coil}; }
[[nodiscard]] constexpr Step tapOut(std::string_view tap, TappedCoil coil) { return {StepKind::TapOut, tap, {}, coil}; }

// True when a chain starts at "in", ends at "out", never revisits a node,
// and every arm and tap names its boxes.
[[nodiscard]] constexpr bool wellFormed(std::span<const Step> steps)
{
    std::string_view node = "in";
    for (const Step& s : steps) {
        if (s.kind == StepKind::Shunt) {
            if (!s.to.empty() || s.arm[0].empty())
                return false;
            continue;
        }
        if (s.to.empty() || s.to == node || s.to == "in" || s.to == "0")
            return false;
        if (s.kind == StepKind::Series && s.arm[0].empty())
            return false;
        if (s.kind != StepKind::Series && (s.tap.upper.empty() || s.tap.lower.empty()))
            return false;
        node = s.to;
    }
    return node == "out";
}

}  // namespace lcf
