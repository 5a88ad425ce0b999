// lcfilter-cli: one press of a calculator's button without the window, and
// what the design it fills does.
//
//   lcfilter-cli CALC TEXT...              each written box and its text
//   lcfilter-cli --json CALC TEXT...       each write in full, as JSON (with
//                                          --values parts, each box's part beside it)
//   lcfilter-cli --response [...] CALC TEXT...   S21, S11 and delay as CSV (of one circuit with --circuit)
//   lcfilter-cli --spice [...] CALC TEXT...      an ngspice deck
//   lcfilter-cli --touchstone [...] CALC TEXT... one circuit's S-parameters
//   lcfilter-cli --parts [...] CALC TEXT...      the parts to buy or wind, as CSV
//   lcfilter-cli --tolerance [...] CALC TEXT...  the spread of S21 over the parts' tolerances
//   lcfilter-cli --sensitivity CALC TEXT...      how each box's value moves the band
//   lcfilter-cli --fit FILE [...] CALC TEXT...   which part is off, from a measured file
//   lcfilter-cli --tuning CALC TEXT...           the steps that tune each resonator
//
// Results go to stdout, diagnostics to stderr. Exit status: 0 results, 1 no
// result (the input check's warnings, or a circuit whose parts cannot be
// made), 2 wrong usage, 3 the output could not be written.

#include "calculators/press.h"
#include "commands/designer_command.h"
#include "commands/options.h"
#include "commands/parts_output.h"
#include "commands/tolerance_command.h"
#include "commands/fit_command.h"
#include "commands/tuning_command.h"
#include "design/box_descriptions.h"
#include "design/readable_value.h"
#include "model/from_network.h"
#include "network/netlist.h"
#include "network/response.h"
#include "network/tables.h"
#include "network/values_words.h"
#include "parts/parts_list.h"
#include "touchstone/s_parameters.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lcf;

// From the project's version in CMakeLists.txt.
constexpr std::string_view kVersion = "lcfilter-cli " LCF_VERSION;

// What every exit status means.
enum Status : int { kResults = 0, kNoResult = 1, kWrongUsage = 2, kWriteFailed = 3 };

void printUsage(std::FILE* out)
{
    std::fputs("usage: lcfilter-cli [MODE] [OPTIONS] [--] CALC TEXT...\n"
               "Runs one calculator on the texts of its input boxes, read as the window reads them\n"
               "(an empty text reads as 0), and prints each result box with its text, one per line.\n"
               "Options may stand anywhere before --; everything after -- is CALC and its TEXTs.\n"
               "Results go to stdout; warnings and errors to stderr, one per line.\n"
               "Exit status: 0 results; 1 no result (the input check's warnings, or a circuit whose\n"
               "parts cannot be made); 2 wrong usage; 3 the output could not be written.\n\n"
               "MODE (one at most; none: every result box and its text)\n",
               out);
    std::fputs(cli::modesHelp().c_str(), out);
    std::fputs("  --version, --help\n\n", out);
    std::fputs(cli::optionsHelp().c_str(), out);
    std::fputs("CALC and its TEXTs, in order (the window's box in brackets)\n", out);
    for (const Calculator& c : calculators()) {
        std::fprintf(out, "  %-12.*s", static_cast<int>(c.name.size()), c.name.data());
        const char* separator = "";
        for (std::string_view box : c.inputBoxes) {
            const BoxDescription* words = findBoxDescription(box);
            const std::string_view input = inputWords(box);
            const std::string_view unit = words ? unitSymbol(words->unit) : std::string_view{};
            std::fprintf(out, "%s %.*s %.*s [%.*s]", separator, static_cast<int>(input.size()), input.data(),
                         static_cast<int>(unit.size()), unit.data(), static_cast<int>(box.size()), box.data());
            separator = ",";
        }
        std::fputc('\n', out);
    }
    std::fputs("\nCircuit IDs: ladder2 ladder3 ladder5 pair coupled3 notch band-stop\n", out);
    std::fputs(cli::designersHelp().c_str(), out);
}

using cli::Mode;
using cli::UsageError;
using cli::Values;

// The command line read, and the calculator it names with its texts.
struct Options : cli::Command {
    const Calculator* calculator = nullptr;
    std::vector<std::string_view> texts;
};

Options parseOptions(const cli::Command& command)
{
    Options o;
    static_cast<cli::Command&>(o) = command;
    NamedPress named = namedPress(o.positional);
    if (!named.calculator)
        throw UsageError{named.mistake};
    o.calculator = named.calculator;
    o.texts = std::move(named.texts);
    return o;
}

std::string jsonString(std::string_view s) { return cli::jsonText(s); }
std::string jsonNumber(double v) { return cli::jsonNumber(v); }

// Every write in full; with the parts (--values parts), each box's part
// and the value it gives beside the exact value, and the verdicts for them.
void printJson(const Calculator& calc, const Design& design, const std::vector<CircuitParts>& lists, bool withParts)
{
    std::string out = "{\"calculator\":" + jsonString(calc.name) + ",\"writes\":[";
    const std::vector<BoxText> texts = boxTexts(design.writes);
    const BoxValue partValue = partValues(lists);
    const auto partOf = [&](std::string_view box) -> const Part* {
        for (const CircuitParts& list : lists)
            for (const Part& p : list.parts)
                if (p.box == box || (p.tapped && p.tapBox == box))
                    return &p;
        return nullptr;
    };
    for (std::size_t i = 0; i < design.writes.size(); ++i) {
        const FieldWrite& w = design.writes[i];
        const BoxDescription* box = findBoxDescription(w.box);
        out += i ? ",\n  " : "\n  ";
        out += "{\"box\":" + jsonString(w.box);
        if (box) {
            out += ",\"drawing\":" + jsonString(box->drawing) + ",\"component\":" + jsonString(box->component)
                + ",\"unit\":" + jsonString(unitSymbol(box->unit));
        }
        out += ",\"value\":" + jsonNumber(w.value);
        if (const Part* part = withParts ? partOf(w.box) : nullptr)
            out += cli::partMembersJson(*part, partValue(w.box));
        out += ",\"text\":" + jsonString(texts[i].text) + "}";
    }
    out += "],\n\"circuits\":[";
    for (std::size_t i = 0; i < design.circuits.size(); ++i)
        out += (i ? "," : "") + jsonString(design.circuits[i]->id);
    // Each circuit's verdict with the parts as chosen (by default E12 and
    // the cores that suit the frequency), and why.
    out += "],\n" + cli::verdictsJson(lists) + "}\n";
    std::fputs(out.c_str(), stdout);
}

FrequencyGrid gridFor(const Options& o, const Design& design)
{
    FrequencyGrid grid = defaultGrid(design, o.points);
    if (o.from)
        grid.from = *o.from;
    if (o.to)
        grid.to = *o.to;
    return grid;
}

void sayCannotBeMade(std::string_view id, std::string_view outcome, const std::string& why)
{
    std::fprintf(stderr, "lcfilter-cli: %.*s %.*s, its parts cannot all be made: %s\n", static_cast<int>(id.size()),
                 id.data(), static_cast<int>(outcome.size()), outcome.data(), why.c_str());
}

// The items of the named circuit alone; all of them when none is named.
template <typename T>
std::vector<T> only(std::vector<T> items, const Circuit* named)
{
    if (named)
        std::erase_if(items, [named](const T& item) { return item.circuit != named; });
    return items;
}

// The circuits of the design with the values asked for. With the parts'
// values, a circuit with a part that cannot be made is left out.
std::vector<Network> valuedNetworks(const Options& o, const Design& design)
{
    if (o.values != Values::Parts)
        return designNetworks(design, o.values == Values::Exact ? ValueSource::Exact : ValueSource::Shown);
    return partsNetworks(design, o.parts);
}

// The same, and stderr says which circuit is left out, and why.
std::vector<Network> networksOf(const Options& o, const Design& design)
{
    if (o.values == Values::Parts) {
        for (const CircuitParts& list : partsLists(design, o.parts)) {
            if (const std::string why = cli::unmadeParts(list); !why.empty())
                sayCannotBeMade(list.circuit->id, "is left out", why);
        }
    }
    return valuedNetworks(o, design);
}

// Whether the named circuit's parts can all be made (--values parts);
// stderr says why not.
bool buildable(const Options& o, const Design& design, const Circuit& named)
{
    for (const CircuitParts& list : partsLists(design, o.parts)) {
        if (list.circuit != &named)
            continue;
        if (const std::string why = cli::unmadeParts(list); !why.empty()) {
            sayCannotBeMade(named.id, "cannot be built", why);
            return false;
        }
    }
    return true;
}

ValuesKind valuesKind(Values v)
{
    return v == Values::Exact ? ValuesKind::Exact : v == Values::Shown ? ValuesKind::Shown : ValuesKind::Parts;
}

// The design's circuit of that id; none, and the circuits it has said on
// stderr, when it has no such circuit.
const Circuit* namedCircuitOrSay(const Design& design, std::string_view id)
{
    const Circuit* const named = findCircuit(design, id);
    if (!named)
        std::fprintf(stderr, "lcfilter-cli: this design has no circuit \"%.*s\"; it has:%s\n",
                     static_cast<int>(id.size()), id.data(), circuitIds(design).c_str());
    return named;
}

int printResponse(const Options& o, const Design& design)
{
    const FrequencyGrid grid = gridFor(o, design);
    if (grid.from >= grid.to) {
        std::fputs("lcfilter-cli: the sweep's lower end must lie below its upper end\n", stderr);
        return kWrongUsage;
    }
    const Circuit* named = nullptr;
    if (!o.circuit.empty()) {
        named = namedCircuitOrSay(design, o.circuit);
        if (!named)
            return kWrongUsage;
        if (o.values == Values::Parts && !buildable(o, design, *named))
            return kNoResult;
    }
    std::vector<ResponsePoint> points(static_cast<std::size_t>(grid.points));
    const std::vector<Network> nets = named ? valuedNetworks(o, design) : networksOf(o, design);
    std::string out = responseCsvHeader();
    std::fputs(out.c_str(), stdout);  // the header even when no circuit can be built
    out.clear();
    for (const Network& net : nets) {
        if (named && net.circuit != named)
            continue;
        respond(net, grid, o.losses, points);
        appendResponseCsv(out, {}, net.circuit->id, points);
        std::fputs(out.c_str(), stdout);
        out.clear();
    }
    return kResults;
}

// The deck of the named circuit: a circuit the design lacks is wrong usage;
// one whose parts cannot all be made (--values parts) has no deck.
int printCircuitDeck(const Options& o, const Design& design, const FrequencyGrid& grid)
{
    const Circuit* const named = namedCircuitOrSay(design, o.circuit);
    if (!named)
        return kWrongUsage;
    if (o.values == Values::Parts && !buildable(o, design, *named))
        return kNoResult;
    for (const Network& net : valuedNetworks(o, design)) {
        if (net.circuit == named)
            std::fputs(spiceDeck(net, grid, spiceTitle(o.calculator->name, *net.circuit), o.losses, valuesKind(o.values))
                           .c_str(),
                       stdout);
    }
    return kResults;
}

int printSpice(const Options& o, const Design& design)
{
    const FrequencyGrid grid = gridFor(o, design);
    if (grid.from >= grid.to) {
        std::fputs("lcfilter-cli: the sweep's lower end must lie below its upper end\n", stderr);
        return kWrongUsage;
    }
    if (!o.circuit.empty())
        return printCircuitDeck(o, design, grid);
    const std::vector<Network> nets = networksOf(o, design);
    if (nets.empty()) {
        std::fputs("lcfilter-cli: no circuit of this design is left to simulate\n", stderr);
        return kNoResult;
    }
    std::fputs(combinedSpiceDeck(nets, grid, o.calculator->name, o.losses, valuesKind(o.values)).c_str(), stdout);
    return kResults;
}

// The S-parameters of one circuit: the one named, or the design's only one.
int printTouchstone(const Options& o, const Design& design)
{
    const FrequencyGrid grid = gridFor(o, design);
    if (grid.from >= grid.to) {
        std::fputs("lcfilter-cli: the sweep's lower end must lie below its upper end\n", stderr);
        return kWrongUsage;
    }
    const std::string ids = circuitIds(design);
    if (o.circuit.empty() && design.circuits.size() != 1)
        throw UsageError{"--touchstone writes one circuit: name it with --circuit, one of:" + ids};
    const std::string_view id = o.circuit.empty() ? design.circuits.front()->id : o.circuit;
    const Circuit* const named = findCircuit(design, id);
    if (!named)
        throw UsageError{"this design has no circuit \"" + std::string(id) + "\"; it has" + ids};
    if (o.values == Values::Parts && !buildable(o, design, *named))
        return kNoResult;
    for (const Network& net : valuedNetworks(o, design)) {
        if (net.circuit != named)
            continue;
        const std::vector<std::string> comments = {
            "lcfilter " + std::string(o.calculator->name) + " " + std::string(id) + ": S-parameters, both ports "
                + csvNumber(net.impedance) + " ohm",
            valuesLine(valuesKind(o.values), o.losses)};
        const touchstone::SParameters s = touchstone::sParameters(model::fromNetwork(net), grid, o.losses);
        std::fputs(touchstone::write(s, comments).c_str(), stdout);
    }
    return kResults;
}

// The spread of every circuit with the values asked for (those --values
// parts cannot build left out).
int printTolerance(const Options& o, const Design& design, const Circuit* named)
{
    const FrequencyGrid grid = gridFor(o, design);
    if (grid.from >= grid.to) {
        std::fputs("lcfilter-cli: the sweep's lower end must lie below its upper end\n", stderr);
        return kWrongUsage;
    }
    std::vector<model::Circuit> circuits;
    for (const Network& net : only(networksOf(o, design), named))
        circuits.push_back(model::fromNetwork(net));
    cli::printTolerance(o.tolerance, circuits, grid);
    return kResults;
}

void printParts(const Options& o, const Design& design, const Circuit* named)
{
    std::fputs(cli::partsCsv(only(partsLists(design, o.parts), named)).c_str(), stdout);
}

int run(const Options& o)
{
    const DesignResult result = calculate(*o.calculator, o.texts);
    if (const auto* warnings = std::get_if<WarningSequence>(&result)) {
        std::string json = "{\"warnings\":[";
        for (std::size_t i = 0; i < warnings->size(); ++i) {
            const std::string_view w = (*warnings)[i];
            std::fprintf(stderr, "%.*s\n", static_cast<int>(w.size()), w.data());
            json += (i ? "," : "") + jsonString(w);
        }
        if (o.mode == Mode::Json)
            std::fputs((json + "]}\n").c_str(), stdout);
        return kNoResult;
    }
    const Design& design = std::get<Design>(result);
    // The modes that otherwise take every circuit take the one named alone.
    const Circuit* named = nullptr;
    if (!o.circuit.empty()
        && (o.mode == Mode::Parts || o.mode == Mode::Tolerance || o.mode == Mode::Sensitivity || o.mode == Mode::Tuning)) {
        named = namedCircuitOrSay(design, o.circuit);
        if (!named)
            return kWrongUsage;
    }
    switch (o.mode) {
    case Mode::Plain:
        for (const BoxText& t : boxTexts(design.writes))
            std::printf("%.*s\t%s\n", static_cast<int>(t.box.size()), t.box.data(), t.text.c_str());
        return kResults;
    case Mode::Json:
        printJson(*o.calculator, design, partsLists(design, o.parts), o.values == Values::Parts);
        return kResults;
    case Mode::Response:
        return printResponse(o, design);
    case Mode::Spice:
        return printSpice(o, design);
    case Mode::Touchstone:
        return printTouchstone(o, design);
    case Mode::Parts:
        printParts(o, design, named);
        return kResults;
    case Mode::Tolerance:
        return printTolerance(o, design, named);
    case Mode::Sensitivity:
        return cli::printSensitivity(only(designNetworks(design, ValueSource::Exact), named), design.centre,
                                     defaultGrid(design, cli::kSensitivitySearchPoints));
    case Mode::Fit:
        try {
            return cli::printFit(o.fitFile, o.circuit, design);
        } catch (const cli::FitUsage& e) {
            throw UsageError{e.message};
        }
    case Mode::Tuning:
        return cli::printTuning(only(designNetworks(design, ValueSource::Exact), named), design.centre, o.losses);
    case Mode::Sheet:
        break;
    }
    return kResults;
}

// --help or --version anywhere before "--".
std::optional<std::string_view> askedFor(const std::vector<std::string_view>& args)
{
    std::optional<std::string_view> asked;
    for (const std::string_view a : args) {
        if (a == "--")
            break;
        if (a == "--help" || a == "-h")
            return "--help";
        if (a == "--version")
            asked = a;
    }
    return asked;
}

// Everything written reached its file: a full disk or a closed pipe is an
// error, not a quiet loss of the output.
int flushed(int status)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    const int error = errno;
    std::fprintf(stderr, "lcfilter-cli: the output could not be written: %s\n", std::strerror(error));
    return kWriteFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const auto asked = askedFor(args)) {
        if (*asked == "--help")
            printUsage(stdout);
        else
            std::printf("%.*s\n", static_cast<int>(kVersion.size()), kVersion.data());
        return flushed(kResults);
    }
    try {
        const cli::Command command = cli::parseCommand(args);
        if (command.designer)
            return flushed(cli::runDesigner(command));
        return flushed(run(parseOptions(command)));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "lcfilter-cli: %s; see lcfilter-cli --help\n", e.message.c_str());
        return kWrongUsage;
    }
}
