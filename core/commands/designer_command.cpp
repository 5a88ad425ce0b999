#include "commands/designer_command.h"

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

enum class Mode { Plain, PartsList, Json, Response, Spice, Touchstone, Tolerance, Sensitivity, Tuning, Fit };

// The options every designer shares: the mode, the sweep, the losses and
// the parts.
struct Shared {
    Mode mode = Mode::Plain;
    std::optional<double> from, to;
    int points = kDefaultSweepPoints;
    Losses losses;
    bool partsValues = false;  // --values parts
    PartsOptions parts;
    ToleranceOptions tolerance;
    std::string_view fitFile;  // --fit
};


std::string formatted(double v, const char* format)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

double inUnit(const model::Part& p)
{
    return p.unit == "pF" ? p.value * 1e12 : p.unit == "uH" ? p.value * 1e6 : p.value;
}

void printParts(const model::Circuit& c)
{
    std::string out;
    for (const model::Part& p : c.parts) {
        out += p.id + "\t" + p.words + "\t" + formatted(inUnit(p), "%.6g") + "\t" + p.unit;
        if (p.kind == model::PartKind::TappedCoil)
            out += "\ttap " + formatted(p.tap, "%.6g");
        out += "\n";
    }
    std::fputs(out.c_str(), stdout);
}

// The circuit with the values asked for; none, and stderr says why, when
// the parts cannot all be made.
std::optional<model::Circuit> valued(const Shared& s, const Designed& d)
{
    if (!s.partsValues)
        return d.circuit;
    const CircuitParts list = partsOfDesign(d, s.parts);
    if (const std::string why = unmadeParts(list); !why.empty()) {
        std::fprintf(stderr, "lcfilter-cli: %s cannot be built, its parts cannot all be made: %s\n", d.circuit.id.c_str(),
                     why.c_str());
        return std::nullopt;
    }
    return builtCircuit(d.circuit, list);
}

void printJson(std::string_view designer, const Designed& d)
{
    std::string out = "{\"designer\":" + jsonText(designer) + ",\"circuit\":" + jsonText(d.circuit.id)
        + ",\"name\":" + jsonText(d.circuit.name) + ",\"source_ohm\":" + jsonNumber(d.circuit.sourceResistance)
        + ",\"load_ohm\":" + jsonNumber(d.circuit.loadResistance) + ",\"load_node\":" + jsonText(d.circuit.loadNode())
        + ",\"parts\":[";
    const char* kinds[] = {"coil", "capacitor", "tapped-coil"};
    for (std::size_t i = 0; i < d.circuit.parts.size(); ++i) {
        const model::Part& p = d.circuit.parts[i];
        out += (i ? ",\n  " : "\n  ");
        out += "{\"id\":" + jsonText(p.id) + ",\"kind\":" + jsonText(kinds[int(p.kind)]) + ",\"words\":"
            + jsonText(p.words) + ",\"unit\":" + jsonText(p.unit) + ",\"value\":" + jsonNumber(inUnit(p))
            + ",\"si\":" + jsonNumber(p.value) + ",\"nodes\":[" + jsonText(p.a) + "," + jsonText(p.b) + "]";
        if (p.kind == model::PartKind::TappedCoil)
            out += ",\"tap\":" + jsonNumber(p.tap) + ",\"tap_node\":" + jsonText(p.tapNode);
        out += "}";
    }
    const CircuitParts verdict[] = {partsOfDesign(d, {})};  // the default parts, as the calculators' --json
    out += "],\n\"facts\":{" + d.factsJson + "},\n" + verdictsJson(verdict) + "}\n";
    std::fputs(out.c_str(), stdout);
}

FrequencyGrid gridOf(const Shared& s, const Designed& d)
{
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

CircuitParts partsOfDesign(const Designed& d, const PartsOptions& options)
{
    CircuitParts list = partsOf(d.circuit, designedWorking(d.band, d.f0Mhz, d.bwMhz), options);
    list.reasons.insert(list.reasons.end(), d.cautions.begin(), d.cautions.end());
    return list;
}

FrequencyGrid designedGrid(const Designed& d, int points)
{
    FrequencyGrid grid{d.f0Mhz - 3 * d.bwMhz, d.f0Mhz + 3 * d.bwMhz, points};
    if (grid.from <= 0)
        grid.from = d.f0Mhz / 100;
    if (d.sweepFromMhz)
        grid.from = *d.sweepFromMhz;
    if (d.sweepToMhz)
        grid.to = *d.sweepToMhz;
    return grid;
}

bool readDesignerOption(const Designer& designer, const std::vector<std::string_view>& args, std::size_t& i,
                        Options& options)
{
    const std::string_view a = args[i];
    const auto known = std::find_if(designer.options.begin(), designer.options.end(),
                                    [&](const DesignerOption& o) { return o.name == a; });
    if (known == designer.options.end())
        return false;
    if (i + 1 >= args.size())
        throw DesignerUsageError{std::string(a) + " needs a value"};
    options[std::string(a)] = std::string(args[++i]);
    return true;
}

void checkRequiredOptions(const Designer& designer, const Options& options)
{
    for (const DesignerOption& o : designer.options)
        if (o.required && !options.contains(o.name))
            throw DesignerUsageError{std::string(designer.name) + " needs " + std::string(o.name) + " ("
                                     + std::string(o.words) + ")"};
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
    if (!std::isfinite(v))
        return "null";
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;  // shortest exact
    return std::string(buf, end);
}

double positiveNumber(std::string_view option, std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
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

int wholeNumber(std::string_view option, std::string_view text, int most)
{
    const double v = positiveNumber(option, text);
    if (v != std::floor(v) || v > most)
        throw DesignerUsageError{std::string(option) + " needs a whole number from 1 to " + std::to_string(most)};
    return static_cast<int>(v);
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
    std::string out = "\nDESIGNERS (lcfilter-cli [--json|--response|--spice|--touchstone|--parts|--tolerance|--sensitivity|--tuning|--fit FILE]\n"
                      "[SWEEP] DESIGNER OPTIONS...):\n"
                      "each part: id, words, value, unit (and a tapped coil's tap), tab-separated; a refusal\n"
                      "says why on stderr and exits 1 (--json: {\"refusal\":{...}} on stdout).\n"
                      "--response, --spice, --touchstone and --tolerance take --from, --to, --points and --values exact|parts;\n"
                      "--response, --touchstone and --tuning take --cap-q; --coil-q is the designer's own (the loss it\n"
                      "predicts) and theirs. --touchstone writes version 2.0 with [Reference] where the ends differ.\n"
                      "--parts (and --values parts) take PARTS as the calculators do; the box column is the part's id.\n"
                      "--fit FILE prints CSV part,designed,estimated,deviation_pct,uncertainty_pct,note by part id\n"
                      "(a tapped coil's two shares ID.upper and ID.lower).\n";
    for (const Designer& d : designers()) {
        out += "  " + std::string(d.name) + "  " + std::string(d.summary) + "\n";
        for (const DesignerOption& o : d.options)
            out += "    " + std::string(o.name) + " " + std::string(o.words) + (o.required ? " (required)" : "")
                + "\n";
    }
    return out;
}

int runDesigner(const Designer& designer, const std::vector<std::string_view>& args)
{
    Shared shared;
    Options options;
    std::string_view modeOption;
    bool sweep = false, capQ = false, tolerance = false, points = false, partsOptions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const auto value = [&]() {
            if (i + 1 >= args.size())
                throw DesignerUsageError{std::string(a) + " needs a value"};
            return args[++i];
        };
        const auto mode = [&](Mode m) {
            if (!modeOption.empty() && modeOption != a)
                throw DesignerUsageError{std::string(modeOption) + " and " + std::string(a)
                                         + " are two modes: choose one"};
            modeOption = a;
            shared.mode = m;
        };
        if (a == designer.name || a == "--") {
            continue;
        } else if (a == "--json") {
            mode(Mode::Json);
        } else if (a == "--response" && (i + 1 >= args.size() || args[i + 1].starts_with("--")
                                          || args[i + 1] == designer.name)) {
            // Followed by a word, --response is a designer's option (the
            // kind of response); alone, the mode.
            mode(Mode::Response);
        } else if (a == "--spice") {
            mode(Mode::Spice);
        } else if (a == "--touchstone") {
            mode(Mode::Touchstone);
        } else if (a == "--tolerance") {
            mode(Mode::Tolerance);
        } else if (a == "--sensitivity") {
            mode(Mode::Sensitivity);
        } else if (a == "--tuning") {
            mode(Mode::Tuning);
        } else if (const std::optional<std::string> mistake = readToleranceOption(args, i, shared.tolerance)) {
            if (!mistake->empty())
                throw DesignerUsageError{*mistake};
            tolerance = true;
        } else if (a == "--parts") {
            mode(Mode::PartsList);
        } else if (const PartsOptionKind parts = partsOptionKind(a); parts != PartsOptionKind::None) {
            const std::string_view v = parts == PartsOptionKind::Valued ? value() : std::string_view{};
            if (const std::string wrong = setPartsOption(shared.parts, a, v); !wrong.empty())
                throw DesignerUsageError{wrong};
            partsOptions = true;
        } else if (a == "--fit") {
            mode(Mode::Fit);
            shared.fitFile = value();
        } else if (a == "--from" || a == "--to") {
            (a == "--from" ? shared.from : shared.to) = positiveNumber(a, value());
            sweep = true;
        } else if (a == "--points") {
            const double n = positiveNumber(a, value());
            if (n < 2 || n > 1000000 || n != std::floor(n))
                throw DesignerUsageError{"--points needs a whole number from 2 to 1000000"};
            shared.points = static_cast<int>(n);
            sweep = points = true;
        } else if (a == "--values") {
            const std::string_view v = value();
            if (v != "exact" && v != "parts")
                throw DesignerUsageError{"--values with " + std::string(designer.name)
                                         + " is exact or parts: a designed circuit has no boxes"};
            shared.partsValues = v == "parts";
            sweep = true;
        } else if (a == "--cap-q") {
            shared.losses.capacitorQ = positiveNumber(a, value());
            capQ = true;
        } else if (!readDesignerOption(designer, args, i, options)) {
            throw DesignerUsageError{"unknown option " + std::string(a) + " for " + std::string(designer.name)};
        }
    }
    checkRequiredOptions(designer, options);
    if (sweep && shared.mode != Mode::Response && shared.mode != Mode::Spice && shared.mode != Mode::Touchstone
        && shared.mode != Mode::Tolerance)
        throw DesignerUsageError{"--from, --to, --points and --values go with --response or --spice (or --touchstone, --tolerance)"};
    if (tolerance && shared.mode != Mode::Tolerance)
        throw DesignerUsageError{"--cap-tol, --coil-tol, --samples and --seed go with --tolerance"};
    if (shared.mode == Mode::Tolerance && !points)
        shared.points = kTolerancePoints;
    if (shared.mode == Mode::Sensitivity)
        shared.points = kSensitivitySearchPoints;
    if (partsOptions && shared.mode != Mode::PartsList && !shared.partsValues)
        throw DesignerUsageError{"--series, --trimmers, --core, --air-form and --air-wire go with --parts or --values parts"};
    if (capQ && shared.mode != Mode::Response && shared.mode != Mode::Touchstone && shared.mode != Mode::Tuning)
        throw DesignerUsageError{"--cap-q goes with --response, --touchstone or --tuning"};
    if (shared.from && shared.to && *shared.from >= *shared.to)
        throw DesignerUsageError{"--from must lie below --to"};
    if (const auto q = options.find("--coil-q"); q != options.end())
        shared.losses.coilQ = positiveNumber("--coil-q", q->second);
    if (shared.mode == Mode::Spice && std::isfinite(shared.losses.coilQ))
        throw DesignerUsageError{"--coil-q with --spice of a designed circuit is not yet made: the deck is lossless"};
    if ((shared.mode == Mode::Tolerance || shared.mode == Mode::Sensitivity || shared.mode == Mode::Fit)
        && std::isfinite(shared.losses.coilQ))
        throw DesignerUsageError{"--tolerance, --sensitivity and --fit work on the lossless circuit: leave out --coil-q"};

    const DesignerResult result = designer.design(options);
    if (const auto* no = std::get_if<Refused>(&result)) {
        std::fprintf(stderr, "lcfilter-cli: %s (%s)\n", no->reason.c_str(), no->token.c_str());
        if (shared.mode == Mode::Json)
            std::fputs(("{\"refusal\":{" + no->json + "}}\n").c_str(), stdout);
        return 1;
    }
    const Designed& d = std::get<Designed>(result);
    for (const Reason& caution : d.cautions)
        std::fprintf(stderr, "lcfilter-cli: warning: %s\n", caution.english.c_str());
    // The modes that sweep the circuit take it with the values asked for.
    std::optional<model::Circuit> circuit;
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
    case Mode::PartsList: {
        const CircuitParts lists[] = {partsOfDesign(d, shared.parts)};
        std::fputs(partsCsv(lists).c_str(), stdout);
        break;
    }
    case Mode::Json:
        printJson(designer.name, d);
        break;
    case Mode::Response: {
        const std::vector<ResponsePoint> points = model::respond(*circuit, gridOf(shared, d), shared.losses);
        std::string out = responseCsvHeader();
        appendResponseCsv(out, {}, d.circuit.id, points);
        std::fputs(out.c_str(), stdout);
        break;
    }
    case Mode::Spice:
        std::fputs(model::spiceDeck(*circuit, gridOf(shared, d), shared.partsValues ? ValuesKind::Parts : ValuesKind::Exact)
                       .c_str(),
                   stdout);
        break;
    case Mode::Touchstone: {
        const std::vector<std::string> comments = {
            "lcfilter " + std::string(designer.name) + " " + circuit->id + ": S-parameters, port 1 "
                + formatted(circuit->sourceResistance, "%.10g") + " ohm, port 2 "
                + formatted(circuit->loadResistance, "%.10g") + " ohm",
            valuesLine(shared.partsValues ? ValuesKind::Parts : ValuesKind::Exact, shared.losses)};
        std::fputs(touchstone::write(touchstone::sParameters(*circuit, gridOf(shared, d), shared.losses), comments).c_str(),
                   stdout);
        break;
    }
    case Mode::Tolerance:
        printTolerance(shared.tolerance, {&*circuit, 1}, gridOf(shared, d));
        break;
    case Mode::Sensitivity:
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
    return 0;
}

}  // namespace lcf::cli
