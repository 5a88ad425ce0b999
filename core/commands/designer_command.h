#pragma once

// Designers on the command line: each a name, its options and a function
// from the parsed options to a circuit with its facts or a refusal. The
// modes for a designed circuit (its parts, --json, --response, --spice)
// are written once here for every designer.
//
//   lcfilter-cli [MODE] DESIGNER --option value ...

#include "commands/options.h"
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

using DesignerResult = std::variant<Refused, Designed>;

// Its inputs, options and ranges are its row of designerInputs().
struct Designer {
    std::string_view name, summary;
    std::function<DesignerResult(const Options&)> design;
};

[[nodiscard]] const std::vector<Designer>& designers();
[[nodiscard]] const Designer* findDesigner(std::string_view name);

// The designer's lines of --help.
[[nodiscard]] std::string designersHelp();

// Runs the designer a command line names (parseCommand), in its mode;
// returns the exit status. Usage errors are thrown as DesignerUsageError.
[[nodiscard]] int runDesigner(const Command& command);

// A usage error for the first required option left out.
void checkRequiredOptions(const Designer& designer, const Options& options);

// A usage error when a circuit is named (--circuit) and it is not the
// designed one.
void checkCircuit(const Designed& d, std::string_view circuit);

// The parts list of a designed circuit, chosen with these options.
[[nodiscard]] CircuitParts partsOfDesign(const Designed& d, const PartsOptions& options);

// The default sweep of a designed circuit: f0 -/+ 3 bw, its lower end kept
// above zero, or the ends the designer names.
[[nodiscard]] FrequencyGrid designedGrid(const Designed& d, int points);

// A positive finite number, or a usage error naming the option.
[[nodiscard]] double positiveNumber(std::string_view option, std::string_view text);

// The place among its choices (designerInputs()) of the word a designer's
// option names, its choices in the order of the enum T; otherwise when the
// option is absent.
[[nodiscard]] int choicePlace(std::string_view designer, const Options& o, std::string_view option, int otherwise);
template <typename T>
[[nodiscard]] T choice(std::string_view designer, const Options& o, std::string_view option, T otherwise)
{
    return static_cast<T>(choicePlace(designer, o, option, static_cast<int>(otherwise)));
}

// A designer's whole number, already checked against its range.
[[nodiscard]] int wholeOption(const Options& o, std::string_view option);

[[nodiscard]] std::string jsonText(std::string_view s);
[[nodiscard]] std::string jsonNumber(double v);
[[nodiscard]] std::string jsonList(const std::vector<double>& v);

}  // namespace lcf::cli
