/*
 * Writes a build sheet from the command line without a window. asksForSheet spots --sheet among
 * the arguments. runSheetCommand parses the line once and sends it to runDesigner when a designer
 * is named, or else through readRequest to run for a calculator's press. Both paths build a Sheet,
 * set its tolerance band afterwards and hand it to writePdf, turning each outcome into a Status. A
 * UsageError thrown while parsing or while choosing the circuit reaches the one catch in
 * runSheetCommand, which prints the matching usage line.
 */
#include "sheet/sheet_command.h"

#include "calculators/press.h"
#include "commands/designer_command.h"
#include "commands/options.h"
#include "commands/tolerance_command.h"
#include "numtext/parse_number.h"
#include "sheet/sheet.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lcf::sheet {
namespace {

// Exit statuses that runSheetCommand returns as they are; kWarnings covers both a press's warnings
// and a designer's refusal.
enum Status : int { kWritten = 0, kWarnings = 1, kWrongUsage = 2, kWriteFailed = 3 };

using cli::UsageError;

// file and circuit are views into the cli::Command they were read from, so that Command must
// outlive the Request; runSheetCommand keeps it alive for the whole run.
struct Request {
    std::string_view file;
    std::string_view circuit;
    NamedPress press;
    std::optional<ToleranceBand> tolerance;
    Losses losses;
};

// The press of a command line read as lcfilter-cli reads it: its
// circuit, the parts' Q, and the band of the tolerances when any is given.
Request readRequest(const cli::Command& c)
{
    Request r;
    r.file = c.sheetFile;
    r.circuit = c.circuit;
    r.losses = c.losses;
    if (c.hasGroup(cli::Group::Tolerance))
        r.tolerance = ToleranceBand{c.tolerance.tolerances, c.tolerance.samples, c.tolerance.seed};
    r.press = namedPress(c.positional);
    // A press whose calculator is not found carries its mistake as the usage message, so an
    // unknown CALC ends in kWrongUsage before anything is calculated.
    if (!r.press.calculator)
        throw UsageError{r.press.mistake};
    return r;
}

int run(const Request& r)
{
    const DesignResult result = calculate(*r.press.calculator, r.press.texts);
    // Warnings stop the run before a sheet is made: each goes to stderr on its own line and no
    // file is written.
    if (const auto* warnings = std::get_if<WarningSequence>(&result)) {
        for (const std::string_view w : *warnings)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(w.size()), w.data());
        return kWarnings;
    }
    const Design& design = std::get<Design>(result);
    const std::string ids = circuitIds(design);
    // Without --circuit the design must draw exactly one circuit; with more than one, the thrown
    // message lists the ids to choose from.
    if (r.circuit.empty() && design.circuits.size() != 1)
        throw UsageError{"a sheet shows one circuit: name it with --circuit, one of:" + ids};
    const Circuit* circuit = r.circuit.empty() ? design.circuits.front() : findCircuit(design, r.circuit);
    if (!circuit)
        throw UsageError{"this design has no circuit \"" + std::string(r.circuit) + "\"; it has" + ids};
    // Reads a box by name for the sheet's inputs: the text at the same index of the press's texts,
    // parsed. A box the calculator does not take as an input reads 0.
    const auto inputs = [&](std::string_view box) {
        const auto& boxes = r.press.calculator->inputBoxes;
        const auto at = std::find(boxes.begin(), boxes.end(), box);
        return at == boxes.end() ? 0.0 : parseNumber(r.press.texts[static_cast<std::size_t>(at - boxes.begin())]);
    };
    QString error;
    const QString path = QString::fromUtf8(r.file.data(), static_cast<qsizetype>(r.file.size()));
    Sheet sheet = calculatorSheet(*r.press.calculator, inputs, design, *circuit, {}, r.losses);
    // The band is set after calculatorSheet, so the spread is still empty and writePdf works it
    // out.
    sheet.tolerance = r.tolerance;
    if (!writePdf(path, sheet, error)) {
        std::fprintf(stderr, "lcfilter: %s cannot be written: %s\n", qUtf8Printable(path), qUtf8Printable(error));
        return kWriteFailed;
    }
    return kWritten;
}

// The designers by the names of their windows.
QString designerTitle(std::string_view name)
{
    if (name == "coupled")
        return QStringLiteral("結合共振器BPF設計");
    if (name == "ladder")
        return QStringLiteral("LCフィルター設計");
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// lcfilter --sheet FILE.pdf DESIGNER --option value ...: the designer's
// circuit, its options as the command line gives them.
int runDesigner(const cli::Command& c)
{
    const cli::Designer& designer = *c.designer;
    const std::string_view file = c.sheetFile;
    // The designer's options and the parts' Q, as given: the sheet's inputs.
    std::vector<InputLine> inputs;
    // Only the designer's own options and the two Q options become input lines, in the order given
    // and with no unit; any other given option is left off the sheet.
    for (const auto& [option, value] : c.given)
        if (c.designerOptions.contains(option) || option == "--coil-q" || option == "--cap-q")
            inputs.push_back({QString::fromUtf8(option.data(), static_cast<qsizetype>(option.size())),
                              QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())), {}});
    std::optional<ToleranceBand> tolerance;
    if (c.hasGroup(cli::Group::Tolerance))
        tolerance = ToleranceBand{c.tolerance.tolerances, c.tolerance.samples, c.tolerance.seed};
    const Losses losses = c.losses;
    const cli::DesignerResult result = designer.design(c.designerOptions);
    if (const auto* no = std::get_if<cli::Refused>(&result)) {
        std::fprintf(stderr, "lcfilter: %s (%s)\n", no->reason.c_str(), no->token.c_str());
        return kWarnings;
    }
    const cli::Designed& d = std::get<cli::Designed>(result);
    cli::checkCircuit(d, c.circuit);
    // Cautions are printed but do not change the status: the sheet is still written, with the
    // cautions beside its verdict.
    for (const Reason& caution : d.cautions)
        std::fprintf(stderr, "lcfilter: warning: %s\n", caution.english.c_str());
    QString error;
    const QString path = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    Sheet sheet = designedSheet(designerTitle(designer.name), std::move(inputs), d.circuit,
                                designedWorking(d.band, d.f0Mhz, d.bwMhz), cli::designedGrid(d, kSheetPoints), {},
                                losses, d.cautions);
    sheet.tolerance = tolerance;
    if (!writePdf(path, sheet, error)) {
        std::fprintf(stderr, "lcfilter: %s cannot be written: %s\n", qUtf8Printable(path), qUtf8Printable(error));
        return kWriteFailed;
    }
    return kWritten;
}

}  // namespace

// Only arguments before "--" count, so a "--sheet" after it does not ask for a sheet.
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
    // Looked up before parsing, so the catch below, which has no Command, can still choose the
    // designer's usage line.
    const bool designer = cli::namedDesigner(args) != nullptr;
    try {
        // A designer named before "--" takes the command line.
        const cli::Command command = cli::parseCommand(args, cli::Program::Sheet);
        return command.designer ? sheet::runDesigner(command) : run(readRequest(command));
    } catch (const UsageError& e) {
        if (designer)
            std::fprintf(stderr, "lcfilter: %s\nusage: lcfilter --sheet FILE.pdf [TOLERANCE] [--coil-q Q] [--cap-q Q] DESIGNER OPTIONS... (as lcfilter-cli --help lists them)\n",
                         e.message.c_str());
        else
            std::fprintf(stderr,
                         "lcfilter: %s\nusage: lcfilter --sheet FILE.pdf [--circuit ID] [TOLERANCE] [--coil-q Q] [--cap-q Q] CALC "
                         "TEXT... (CALC, TEXTs and TOLERANCE as lcfilter-cli --help lists them)\n",
                         e.message.c_str());
        return kWrongUsage;
    }
}

}  // namespace lcf::sheet
