#pragma once

// The inputs of each designer, one row each: the widget (object) name its
// window gives the box, which is also the input's key in a design file; the
// command line's option; the range and the value the window starts with;
// the --help words and the command line's default. The windows make their
// boxes from it, a design file's reader checks against it, and the command
// line reads, checks and explains the designer's options by it.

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
    std::string_view name;  // the widget's object name and the design file's key ("centreMhz")
    InputKind kind;
    double from = 0, to = 0;  // the range of a Number or Whole; a Choice's last place
    int decimals = 0;         // a Number's
    double start = 0;         // the value the window starts with (a Check: 0 or 1)
    // On the command line: the option ("--f0"), none for an input of the
    // window alone (a tick the command line says by leaving an option out).
    std::string_view option = {};
    std::string_view words = {};     // what it is, for --help ("centre frequency, MHz")
    std::string_view choices = {};   // a Choice's words in the order of its places: "series|divider|tap"
    std::string_view fallback = {};  // the command line's default in words, when it has one
    bool required = false;      // on the command line
    // Whether the command line checks the range: false for an option read
    // by the rule every mode shares (the coils' Q, positive and unbounded).
    bool ranged = true;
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
// The input a command-line option gives; nullptr when the designer has none.
[[nodiscard]] const DesignerInput* findOption(const DesignerInputs& designer, std::string_view option);

// A Choice's place of a word, -1 when the word is none of its choices.
[[nodiscard]] int choicePlace(const DesignerInput& input, std::string_view word);

}  // namespace lcf
