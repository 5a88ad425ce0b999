/*
 * Runs a chosen designer for the command line and prints its result in the requested mode: parts
 * lines, parts CSV, JSON, a swept response, a SPICE deck, Touchstone, tolerance, sensitivity,
 * tuning or a parts fit. runDesigner calls the designer and exits with 1 on a refusal. It then
 * checks --circuit and prints cautions to stderr. For the sweeping modes it first builds the
 * circuit with exact or made-part values. The helpers here check option text, escape JSON text and
 * numbers, and build the help text for every designer.
 */
#include "commands/designer_command.h"

#include "commands/designer_inputs.h"
#include "commands/fit_command.h"
#include "commands/parts_output.h"
#include "commands/tolerance_command.h"
#include "commands/tuning_command.h"
#include "model/analysis.h"
#include "model/spice.h"
#include "network/tables.h"
#include "network/values_words.h"
#include "touchstone/s_parameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace lcf::cli {
namespace {

// snprintf cuts off output longer than 63 characters and always terminates the buffer.
std::string formatted(double v, const char* format)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

double inUnit(const model::Part& p)
{
    // Converts the SI value into the part's unit: a capacitor of 1e-11 F with unit pF gives 10.
    // Any other unit is returned unchanged.
    return p.unit == "pF" ? p.value * 1e12 : p.unit == "uH" ? p.value * 1e6 : p.value;
}

void printParts(const model::Circuit& c)
{
    std::string out;
    for (const model::Part& p : c.parts) {
        // Each line is tab-separated: id, words, value to six significant digits, and unit. A
        // tapped coil also gets its tap.
        out += p.id + "\t" + p.words + "\t" + formatted(inUnit(p), "%.6g") + "\t" + p.unit;
        if (p.kind == model::PartKind::TappedCoil)
            out += "\ttap " + formatted(p.tap, "%.6g");
        out += "\n";
    }
    std::fputs(out.c_str(), stdout);
}

// The circuit with the values asked for; none, and stderr says why, when
// the parts cannot all be made.
std::optional<model::Circuit> valued(const Command& s, const Designed& d)
{
    // With exact values, the designed circuit is returned as it is; with parts values, every part
    // is swapped for a makeable one or nothing is returned.
    if (s.values != Values::Parts)
        return d.circuit;
    const CircuitParts list = partsOfDesign(d, s.parts);
    if (const std::string why = unmadeParts(list); !why.empty()) {
        std::fprintf(stderr, "lcfilter-cli: %s cannot be built, its parts cannot all be made: %s\n", d.circuit.id.c_str(),
                     why.c_str());
        return std::nullopt;
    }
    return builtCircuit(d.circuit, list);
}

// The designed circuit in full; with the parts (--values parts), each
// part's choice and the value it gives beside the exact value.
void printJson(std::string_view designer, const Designed& d, const PartsOptions& options, bool withParts)
{
    const CircuitParts list = partsOfDesign(d, options);
    std::string out = "{\"designer\":" + jsonText(designer) + ",\"circuit\":" + jsonText(d.circuit.id)
        + ",\"name\":" + jsonText(d.circuit.name) + ",\"source_ohm\":" + jsonNumber(d.circuit.sourceResistance)
        + ",\"load_ohm\":" + jsonNumber(d.circuit.loadResistance) + ",\"load_node\":" + jsonText(d.circuit.loadNode())
        + ",\"parts\":[";
    // This array is indexed by int(p.kind), so its order must follow the enumerators of
    // model::PartKind.
    const char* kinds[] = {"coil", "capacitor", "tapped-coil"};
    for (std::size_t i = 0; i < d.circuit.parts.size(); ++i) {
        const model::Part& p = d.circuit.parts[i];
        // Only the first entry has no leading comma, and each entry starts on its own line.
        out += (i ? ",\n  " : "\n  ");
        out += "{\"id\":" + jsonText(p.id) + ",\"kind\":" + jsonText(kinds[int(p.kind)]) + ",\"words\":"
            + jsonText(p.words) + ",\"unit\":" + jsonText(p.unit) + ",\"value\":" + jsonNumber(inUnit(p))
            + ",\"si\":" + jsonNumber(p.value) + ",\"nodes\":[" + jsonText(p.a) + "," + jsonText(p.b) + "]";
        if (p.kind == model::PartKind::TappedCoil)
            out += ",\"tap\":" + jsonNumber(p.tap) + ",\"tap_node\":" + jsonText(p.tapNode);
        // The chosen part is matched to the circuit part through box == id. Its members are added
        // only with --values parts and when a match exists.
        const auto part = std::find_if(list.parts.begin(), list.parts.end(), [&](const Part& q) { return q.box == p.id; });
        if (withParts && part != list.parts.end())
            out += partMembersJson(*part, part->value);
        out += "}";
    }
    // The verdict with the parts as chosen (by default E12 and the cores
    // that suit the frequency), as the calculators' --json.
    out += "],\n\"facts\":{" + d.factsJson + "},\n" + verdictsJson({&list, 1}) + "}\n";
    std::fputs(out.c_str(), stdout);
}

FrequencyGrid gridOf(const Command& s, const Designed& d)
{
    // --from and --to override the designed sweep. A reversed or empty range, such as 12 to 8, is
    // a usage error.
    FrequencyGrid grid = designedGrid(d, s.points);
    if (s.from)
        grid.from = *s.from;
    if (s.to)
        grid.to = *s.to;
    if (!(grid.from < grid.to))
        throw DesignerUsageError{"the sweep's lower end must lie below its upper end"};
    return grid;
}

}  // namespace

void checkCircuit(const Designed& d, std::string_view circuit)
{
    // An empty name means no --circuit was given. Any other name must be the design's single
    // circuit id.
    if (!circuit.empty() && circuit != d.circuit.id)
        throw DesignerUsageError{"this design has no circuit \"" + std::string(circuit) + "\"; it has: " + d.circuit.id};
}

CircuitParts partsOfDesign(const Designed& d, const PartsOptions& options)
{
    // The design's cautions join the parts' reasons, so the verdicts report both.
    CircuitParts list = partsOf(d.circuit, designedWorking(d.band, d.f0Mhz, d.bwMhz), options);
    list.reasons.insert(list.reasons.end(), d.cautions.begin(), d.cautions.end());
    return list;
}

FrequencyGrid designedGrid(const Designed& d, int points)
{
    // The default sweep is f0 plus or minus three bandwidths. For example, f0 = 10 and bw = 4 give
    // -2 to 22; the lower end is not positive, so it becomes 0.1. The designer's own sweep limits
    // then override either end.
    FrequencyGrid grid{d.f0Mhz - 3 * d.bwMhz, d.f0Mhz + 3 * d.bwMhz, points};
    if (grid.from <= 0)
        grid.from = d.f0Mhz / 100;
    if (d.sweepFromMhz)
        grid.from = *d.sweepFromMhz;
    if (d.sweepToMhz)
        grid.to = *d.sweepToMhz;
    return grid;
}

void checkRequiredOptions(const Designer& designer, const Options& options)
{
    // Every designer must have an entry in the inputs table, because the lookup result is
    // dereferenced unchecked.
    for (const DesignerInput& in : findDesignerInputs(designer.name)->inputs)
        if (in.required && !options.contains(in.option))
            throw DesignerUsageError{std::string(designer.name) + " needs " + std::string(in.option) + " ("
                                     + std::string(in.words) + ")"};
}

// Returns the position of the option's text among its choices, or otherwise when the option is
// absent. Unknown text throws a message that lists the choices; an option missing from the table
// lists none.
int choicePlace(std::string_view designer, const Options& o, std::string_view option, int otherwise)
{
    const auto it = o.find(option);
    if (it == o.end())
        return otherwise;
    const DesignerInput* in = findOption(*findDesignerInputs(designer), option);
    // The qualified call reaches the lcf overload that takes a DesignerInput, not this function.
    const int place = in ? lcf::choicePlace(*in, it->second) : -1;
    if (place < 0)
        throw DesignerUsageError{std::string(option) + " is " + std::string(in ? in->choices : "") + ", not \""
                                 + it->second + "\""};
    return place;
}

int wholeOption(const Options& o, std::string_view option)
{
    // The fraction is dropped, so "3.7" gives 3.
    return static_cast<int>(positiveNumber(option, o.at(std::string(option))));
}

std::string jsonText(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonNumber(double v)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v))
        return "null";
    char buf[32];
    // to_chars without a format writes the shortest text that reads back to the same double, so
    // 0.1 prints as "0.1".
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;  // shortest exact
    return std::string(buf, end);
}

double positiveNumber(std::string_view option, std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number. "10MHz" stops early and is refused; so are leading spaces,
    // a leading '+', "0", "-1", "inf" and "nan".
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v) || v <= 0)
        throw DesignerUsageError{std::string(option) + " needs a positive number, not \"" + std::string(text) + "\""};
    return v;
}

std::string jsonList(const std::vector<double>& v)
{
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        out += (i ? "," : "") + jsonNumber(v[i]);
    return out + "]";
}

const Designer* findDesigner(std::string_view name)
{
    for (const Designer& d : designers())
        if (d.name == name)
            return &d;
    return nullptr;
}

std::string designersHelp()
{
    std::string out = "\nDESIGNERS (lcfilter-cli [MODE] [OPTIONS] DESIGNER OPTIONS...):\n"
                      "each part: id, words, value, unit (and a tapped coil's tap), tab-separated; a refusal\n"
                      "says why on stderr and exits 1 (--json: {\"refusal\":{...}} on stdout). Every mode and\n"
                      "option goes with a designer as with a calculator, but as OPTIONS says; --values is exact\n"
                      "or parts, --circuit names the designer's own circuit. --touchstone writes version 2.0\n"
                      "with [Reference] where the ends differ. --parts: the box column is the part's id.\n"
                      "--json --values parts: each part's \"part\" and \"part_value\" (in its unit) beside it.\n"
                      "--fit FILE prints CSV part,designed,estimated,deviation_pct,uncertainty_pct,note by part id\n"
                      "(a tapped coil's two shares ID.upper and ID.lower).\n";
    for (const Designer& d : designers()) {
        out += "  " + std::string(d.name) + "  " + std::string(d.summary) + "\n";
        for (const DesignerInput& in : findDesignerInputs(d.name)->inputs) {
            // Inputs without a command-line option are left out of the help.
            if (in.option.empty())
                continue;
            std::string range;
            // The range column shows the choices, CORE for a coil, from-to for a ranged number,
            // and Q otherwise.
            if (in.kind == InputKind::Choice)
                range = std::string(in.choices);
            else if (in.kind == InputKind::Coil)
                range = "CORE";
            else if (in.ranged)
                range = rangeNumber(in.from) + "-" + rangeNumber(in.to);
            else
                range = "Q";
            out += "    " + std::string(in.option) + " " + range + "  " + std::string(in.words);
            if (in.required)
                out += " (required)";
            else if (!in.fallback.empty())
                out += " (default " + std::string(in.fallback) + ")";
            out += "\n";
        }
    }
    return out;
}

int runDesigner(const Command& command)
{
    const Designer& designer = *command.designer;
    const Options& options = command.designerOptions;
    Command shared = command;
    // The copy lets sensitivity mode use its own search point count without changing the caller's
    // command.
    if (shared.mode == Mode::Sensitivity)
        shared.points = kSensitivitySearchPoints;

    const DesignerResult result = designer.design(options);
    if (const auto* no = std::get_if<Refused>(&result)) {
        std::fprintf(stderr, "lcfilter-cli: %s (%s)\n", no->reason.c_str(), no->token.c_str());
        // A refusal always goes to stderr. JSON mode also writes it on stdout as a refusal object,
        // and the exit status is 1.
        if (shared.mode == Mode::Json)
            std::fputs(("{\"refusal\":{" + no->json + "}}\n").c_str(), stdout);
        return 1;
    }
    const Designed& d = std::get<Designed>(result);
    // The circuit name is checked before anything reaches stdout, so a wrong --circuit throws with
    // no partial output.
    checkCircuit(d, shared.circuit);
    for (const Reason& caution : d.cautions)
        std::fprintf(stderr, "lcfilter-cli: warning: %s\n", caution.english.c_str());
    // The modes that sweep the circuit take it with the values asked for.
    std::optional<model::Circuit> circuit;
    // Only these four modes need the circuit with the requested values. The others use d.circuit
    // or partsOfDesign directly.
    if (shared.mode == Mode::Response || shared.mode == Mode::Spice || shared.mode == Mode::Touchstone
        || shared.mode == Mode::Tolerance) {
        circuit = valued(shared, d);
        if (!circuit)
            return 1;
    }
    switch (shared.mode) {
    case Mode::Plain:
        printParts(d.circuit);
        break;
    case Mode::Sheet:
        // Sheet mode prints nothing for a designer.
        break;
    case Mode::Parts: {
        const CircuitParts lists[] = {partsOfDesign(d, shared.parts)};
        std::fputs(partsCsv(lists).c_str(), stdout);
        break;
    }
    case Mode::Json:
        printJson(designer.name, d, shared.parts, shared.values == Values::Parts);
        break;
    case Mode::Response: {
        const std::vector<ResponsePoint> points = model::respond(*circuit, gridOf(shared, d), shared.losses);
        std::string out = responseCsvHeader();
        appendResponseCsv(out, {}, d.circuit.id, points);
        std::fputs(out.c_str(), stdout);
        break;
    }
    case Mode::Spice:
        std::fputs(model::spiceDeck(*circuit, gridOf(shared, d), shared.values == Values::Parts ? ValuesKind::Parts : ValuesKind::Exact)
                       .c_str(),
                   stdout);
        break;
    case Mode::Touchstone: {
        const std::vector<std::string> comments = {
            "lcfilter " + std::string(designer.name) + " " + circuit->id + ": S-parameters, port 1 "
                + formatted(circuit->sourceResistance, "%.10g") + " ohm, port 2 "
                + formatted(circuit->loadResistance, "%.10g") + " ohm",
            valuesLine(shared.values == Values::Parts ? ValuesKind::Parts : ValuesKind::Exact, shared.losses)};
        std::fputs(touchstone::write(touchstone::sParameters(*circuit, gridOf(shared, d), shared.losses), comments).c_str(),
                   stdout);
        break;
    }
    case Mode::Tolerance:
        printTolerance(shared.tolerance, {&*circuit, 1}, gridOf(shared, d));
        break;
    case Mode::Sensitivity:
        // A bandwidth of zero or less marks a low- or high-pass design, which has no band to
        // search.
        if (d.bwMhz <= 0)
            throw DesignerUsageError{"--sensitivity needs a band: a band-pass or band-stop design"};
        return printSensitivity(d.circuit, d.f0Mhz, gridOf(shared, d));
    case Mode::Tuning:
        if (d.bwMhz <= 0)
            throw DesignerUsageError{"--tuning tunes a band-pass or band-stop design's resonators: a low- or "
                                     "high-pass has none to tune"};
        return printTuning(d.circuit, d.f0Mhz, shared.losses);
    case Mode::Fit:
        return printPartsFit(shared.fitFile, d.circuit);
    }
    // Sensitivity, tuning and fit return their own status above; every other mode ends here with
    // 0.
    return 0;
}

}  // namespace lcf::cli
