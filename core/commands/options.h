#pragma once

// Every mode and option of the command line in one table: what it means
// (its --help), which modes take it after a calculator and after a
// designer, its values and its default. The one parser of lcfilter-cli
// (the calculators' command lines and the designers') and of
// `lcfilter --sheet` reads it, and so do --help and the checks of which
// option goes with which mode.

#include "commands/tolerance_command.h"
#include "network/response.h"
#include "parts/parts_list.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lcf::cli {

struct Designer;

// A command line that is wrong: said in one line.
struct DesignerUsageError {
    std::string message;
};
using UsageError = DesignerUsageError;

// A designer's own options as given, by option ("--f0" -> "10").
using Options = std::map<std::string, std::string, std::less<>>;

// What the command prints. Plain: a calculator's boxes and texts, or a
// designer's parts; Sheet: the build sheet of `lcfilter --sheet`.
enum class Mode : std::uint8_t { Plain, Json, Response, Spice, Touchstone, Parts, Tolerance, Sensitivity, Fit, Tuning, Sheet };
using Modes = std::uint32_t;
[[nodiscard]] constexpr Modes bit(Mode m) { return Modes{1} << static_cast<unsigned>(m); }

enum class Values { Exact, Shown, Parts };

// Which program reads the command line: lcfilter-cli, or lcfilter --sheet.
enum class Program { Cli, Sheet };

// The heading an option stands under in --help.
enum class Group { Mode, Sweep, Tolerance, Parts };

struct OptionRow {
    std::string_view name;      // "--points"
    std::string_view argument;  // "N", "FILE", "exact|shown|parts"; empty for a flag
    Group group;
    Mode mode = Mode::Plain;  // a mode's row: the mode it chooses
    Modes calculators = 0;    // an option's row: the modes it goes with after a calculator
    Modes designers = 0;      // ... and after a designer
    std::string_view fallback;  // the default in words
    std::string_view help;      // lines of --help after the first column
    Program program = Program::Cli;  // a mode's row: the program that has it
};

[[nodiscard]] std::span<const OptionRow> optionTable();
// The row of an option or a mode; nullptr for none.
[[nodiscard]] const OptionRow* findOptionRow(std::string_view name);
// How a mode is named in a message: "--json", "no mode (the plain listing)".
[[nodiscard]] std::string modeName(Mode mode);

// A command line read: the mode, every option's value, the designer named
// and its own options, or the calculator's words.
struct Command {
    Mode mode = Mode::Plain;
    std::optional<double> from, to;
    int points = kDefaultSweepPoints;
    Values values = Values::Exact;
    PartsOptions parts;
    Losses losses;
    std::string_view circuit;
    ToleranceOptions tolerance;
    std::string_view fitFile;    // --fit
    std::string_view sheetFile;  // --sheet
    const Designer* designer = nullptr;
    Options designerOptions;
    // Every option given (the designer's own too) and its value, in order.
    std::vector<std::pair<std::string_view, std::string_view>> given;
    // A calculator and its texts: every word that is no option, and
    // everything after "--".
    std::vector<std::string_view> positional;

    [[nodiscard]] bool has(std::string_view option) const;
    [[nodiscard]] bool hasGroup(Group group) const;
};

// Reads the arguments (without the program's name): a designer named
// before "--" takes its options too. Throws UsageError for an unknown
// option, a value that is wrong, two modes, or an option that does not go
// with the mode (the message names both).
[[nodiscard]] Command parseCommand(std::span<const std::string_view> args, Program program = Program::Cli);

// The designer named before "--", if any.
[[nodiscard]] const Designer* namedDesigner(std::span<const std::string_view> args);

// A bound of a range as --help and the messages write it: 0.0001, 100000.
[[nodiscard]] std::string rangeNumber(double v);

// The lines of --help: the modes, then the options by their headings, each
// with the modes it goes with and its default.
[[nodiscard]] std::string modesHelp();
[[nodiscard]] std::string optionsHelp();

}  // namespace lcf::cli
