#pragma once

// The inputs of the designers' windows, by the names their widgets carry:
// the one list the windows make their boxes from and a design file's
// reader checks against. Plain C++, no Qt.

#include <span>
#include <string_view>

namespace lcf {

enum class InputKind {
    Number,  // a number box: a value from `from` to `to`, shown to `decimals`
    Whole,   // a whole number from `from` to `to`
    Choice,  // one of `to` + 1 choices, by its place from 0
    Check,   // ticked or not
    Coil,    // the coil wound: "" (given in μH), "air" or a core of the table
};

struct DesignerInput {
    std::string_view name;  // the widget's object name ("centreMhz")
    InputKind kind;
    double from = 0, to = 0;  // the range of a Number or Whole; a Choice's last place
    int decimals = 0;         // a Number's
    double start = 0;         // the value the window starts with (a Check: 0 or 1)
};

struct DesignerInputs {
    std::string_view designer;  // "coupled", "ladder": its name in a design file and on the command line
    std::span<const DesignerInput> inputs;  // in the order a file's values are put back
};

// Both designers, coupled first.
[[nodiscard]] std::span<const DesignerInputs> designerInputs();
// One designer's inputs; nullptr for an unknown name.
[[nodiscard]] const DesignerInputs* findDesignerInputs(std::string_view designer);
// One input of a designer; nullptr when it has none of that name.
[[nodiscard]] const DesignerInput* findInput(const DesignerInputs& designer, std::string_view name);

}  // namespace lcf
