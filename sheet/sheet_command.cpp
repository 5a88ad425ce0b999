/*
 * Turns command-line arguments into a PDF sheet for one circuit of a calculated design.
 * asksForSheet decides whether the arguments belong to this command. runSheetCommand passes them
 * through readRequest and then run. A UsageError thrown by either becomes a usage message and
 * status 2. Calculator warnings go to stderr with status 1, and a failed PDF write gives status 3.
 */
#include "sheet/sheet_command.h"

#include "calculators/press.h"
#include "numtext/parse_number.h"
#include "sheet/sheet.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lcf::sheet {
namespace {

// Exit statuses returned by runSheetCommand; only kWrongUsage comes from the catch there, the
// others from run.
enum Status : int { kWritten = 0, kWarnings = 1, kWrongUsage = 2, kWriteFailed = 3 };

struct UsageError {
    std::string message;
};

struct Request {
    std::string_view file;
    std::string_view circuit;
    NamedPress press;
};

// Options may appear anywhere among the positional texts, e.g. {"butterworth", "--sheet", "a.pdf",
// "10", "1", "50"} gives file "a.pdf" and positionals {"butterworth", "10", "1", "50"}; a repeated
// option keeps its last value.
Request readRequest(std::span<const std::string_view> args)
{
    Request r;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Consumes the next argument by advancing i, so the loop's own ++i then lands past the
        // value; an option given as the last argument throws instead of reading past the end.
        const auto value = [&] {
            if (i + 1 >= args.size())
                throw UsageError{std::string(a) + " needs a value"};
            return args[++i];
        };
        // Everything after "--" is positional, even text that starts with "--", so a
        // negative-looking or option-like text can still be passed.
        if (a == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (a == "--sheet")
            r.file = value();
        else if (a == "--circuit")
            r.circuit = value();
        else if (a.starts_with("--"))
            throw UsageError{"unknown option " + std::string(a)};
        else
            positional.push_back(a);
    }
    // Also catches "--sheet" given with an empty value, not only a missing option.
    if (r.file.empty())
        throw UsageError{"--sheet needs a file name"};
    r.press = namedPress(positional);
    // namedPress reports failure by leaving calculator null; its mistake text becomes the usage
    // message.
    if (!r.press.calculator)
        throw UsageError{r.press.mistake};
    return r;
}

int run(const Request& r)
{
    // The design is computed before any circuit choice is checked, so calculator warnings win over
    // a missing or wrong --circuit.
    const DesignResult result = calculate(*r.press.calculator, r.press.texts);
    if (const auto* warnings = std::get_if<WarningSequence>(&result)) {
        for (const std::string_view w : *warnings)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(w.size()), w.data());
        return kWarnings;
    }
    const Design& design = std::get<Design>(result);
    const std::string ids = circuitIds(design);
    // Without --circuit the design must have exactly one circuit; the thrown message lists the ids
    // so the user can pick one.
    if (r.circuit.empty() && design.circuits.size() != 1)
        throw UsageError{"a sheet shows one circuit: name it with --circuit, one of:" + ids};
    const Circuit* circuit = r.circuit.empty() ? design.circuits.front() : findCircuit(design, r.circuit);
    if (!circuit)
        throw UsageError{"this design has no circuit \"" + std::string(r.circuit) + "\"; it has" + ids};
    // Looks a box name up among the calculator's input boxes and parses the text pressed at the
    // same index, so texts must line up with inputBoxes; an unknown box reads as 0.0.
    const auto inputs = [&](std::string_view box) {
        const auto& boxes = r.press.calculator->inputBoxes;
        const auto at = std::find(boxes.begin(), boxes.end(), box);
        return at == boxes.end() ? 0.0 : parseNumber(r.press.texts[static_cast<std::size_t>(at - boxes.begin())]);
    };
    QString error;
    // The file name is taken as UTF-8 bytes with an explicit length, since a string_view need not
    // be null-terminated.
    const QString path = QString::fromUtf8(r.file.data(), static_cast<qsizetype>(r.file.size()));
    if (!writePdf(path, calculatorSheet(*r.press.calculator, inputs, design, *circuit), error)) {
        std::fprintf(stderr, "lcfilter: %s cannot be written: %s\n", qUtf8Printable(path), qUtf8Printable(error));
        return kWriteFailed;
    }
    return kWritten;
}

}  // namespace

// Scans only up to "--", matching readRequest, so "--sheet" after "--" is a positional text and
// does not select this command.
bool asksForSheet(std::span<const std::string_view> args)
{
    for (const std::string_view a : args) {
        if (a == "--")
            return false;
        if (a == "--sheet")
            return true;
    }
    return false;
}

int runSheetCommand(std::span<const std::string_view> args)
{
    // readRequest runs inside the try as well, so both parse errors and run's circuit errors print
    // the same usage line.
    try {
        return run(readRequest(args));
    } catch (const UsageError& e) {
        std::fprintf(stderr,
                     "lcfilter: %s\nusage: lcfilter --sheet FILE.pdf [--circuit ID] CALC TEXT... (CALC and TEXTs as "
                     "lcfilter-cli --help lists them)\n",
                     e.message.c_str());
        return kWrongUsage;
    }
}

}  // namespace lcf::sheet
