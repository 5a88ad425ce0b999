#pragma once

// Designers on the command line: each a name, its options and a function
// from the parsed options to a circuit with its facts or a refusal. The
// modes for a designed circuit (its parts, --json, --response, --spice)
// are written once here for every designer.
//
//   lcfilter-cli [MODE] DESIGNER --option value ...

#include "model/circuit.h"
#include "network/response.h"
#include "parts/parts_list.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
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
// the default sweep (f0 - 3 bw to f0 + 3 bw), and its facts as JSON members
// ("\"k\":[...]"). A circuit without a centre (a low- or high-pass) names
// its default sweep's ends instead, and its edge as f0Mhz. The kind of
// band tells the parts list what the parts as built must keep.
struct Designed {
    model::Circuit circuit;
    double f0Mhz = 0, bwMhz = 0;
    std::string factsJson;
    std::optional<double> sweepFromMhz, sweepToMhz;
    BandShape band = BandShape::BandPass;
    // What the designer says of a circuit it made beyond its promise: a
    // warning on stderr, and a reason beside the parts' verdict.
    std::vector<Reason> cautions;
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

// Reads the designer's own option at args[i] and its value into options,
// moving i past them; false when args[i] is none of its options.
[[nodiscard]] bool readDesignerOption(const Designer& designer, const std::vector<std::string_view>& args,
                                      std::size_t& i, Options& options);

// A usage error for the first required option left out.
void checkRequiredOptions(const Designer& designer, const Options& options);

// The parts list of a designed circuit, chosen with these options.
[[nodiscard]] CircuitParts partsOfDesign(const Designed& d, const PartsOptions& options);

// The default sweep of a designed circuit: f0 -/+ 3 bw, its lower end kept
// above zero, or the ends the designer names.
[[nodiscard]] FrequencyGrid designedGrid(const Designed& d, int points);

// A positive finite number, or a usage error naming the option.
[[nodiscard]] double positiveNumber(std::string_view option, std::string_view text);

// A whole number from 1 to most, or a usage error naming the option.
[[nodiscard]] int wholeNumber(std::string_view option, std::string_view text, int most);

// The value of an option that names one of a few words, the word's value;
// otherwise when the option is absent; a usage error listing the words
// when it names none of them.
template <typename T>
[[nodiscard]] T choice(const Options& o, std::string_view option,
                       std::initializer_list<std::pair<std::string_view, T>> table, T otherwise)
{
    const auto it = o.find(option);
    if (it == o.end())
        return otherwise;
    std::string names;
    for (const auto& [name, value] : table) {
        if (it->second == name)
            return value;
        names += (names.empty() ? "" : "|") + std::string(name);
    }
    throw DesignerUsageError{std::string(option) + " is " + names + ", not \"" + it->second + "\""};
}

[[nodiscard]] std::string jsonText(std::string_view s);
[[nodiscard]] std::string jsonNumber(double v);
[[nodiscard]] std::string jsonList(const std::vector<double>& v);

}  // namespace lcf::cli
