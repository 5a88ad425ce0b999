#pragma once

// Designers on the command line: each a name, its options and a function
// from the parsed options to a circuit with its facts or a refusal. The
// modes for a designed circuit (its parts, --json, --response, --spice)
// are written once here for every designer.
//
//   lcfilter-cli [MODE] DESIGNER --option value ...

#include "model/circuit.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lcf::cli {

struct DesignerOption {
    std::string_view name;   // "--f0"
    std::string_view words;  // "centre frequency, MHz"
    bool required = false;
};

// What a designer says back: its circuit, the centre and width that place
// the default sweep, and its facts as JSON members ("\"k\":[...]").
struct Designed {
    model::Circuit circuit;
    double f0Mhz = 0, bwMhz = 0;
    std::string factsJson;
};

struct Refused {
    std::string token, reason;  // reason in Japanese, for stderr
    std::string json;           // the members of {"refusal": {...}}
};

// An option's value that is wrong: said as a usage error.
struct DesignerUsageError {
    std::string message;
};

using Options = std::map<std::string, std::string, std::less<>>;
using DesignerResult = std::variant<Refused, Designed>;

struct Designer {
    std::string_view name, summary;
    std::vector<DesignerOption> options;
    std::function<DesignerResult(const Options&)> design;
};

[[nodiscard]] const std::vector<Designer>& designers();
[[nodiscard]] const Designer* findDesigner(std::string_view name);

// The designer's lines of --help.
[[nodiscard]] std::string designersHelp();

// Runs a designer with the command line's arguments (the designer's name
// among them); returns the exit status. Usage errors are thrown as
// DesignerUsageError.
[[nodiscard]] int runDesigner(const Designer& designer, const std::vector<std::string_view>& args);

// A positive finite number, or a usage error naming the option.
[[nodiscard]] double positiveNumber(std::string_view option, std::string_view text);

[[nodiscard]] std::string jsonText(std::string_view s);
[[nodiscard]] std::string jsonNumber(double v);

}  // namespace lcf::cli
