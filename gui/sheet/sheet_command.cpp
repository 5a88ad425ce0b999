#include "sheet/sheet_command.h"

#include "calculators/press.h"
#include "commands/designer_command.h"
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

enum Status : int { kWritten = 0, kWarnings = 1, kWrongUsage = 2, kWriteFailed = 3 };

struct UsageError {
    std::string message;
};

struct Request {
    std::string_view file;
    std::string_view circuit;
    NamedPress press;
    std::optional<ToleranceBand> tolerance;
    Losses losses;
};

// Reads args[i] when it is --coil-q or --cap-q (as lcfilter-cli --response
// reads them), its value too: the parts' Q the curves are drawn with.
// False when it is neither.
bool readLosses(const std::vector<std::string_view>& args, std::size_t& i, Losses& losses)
{
    const std::string_view a = args[i];
    if (a != "--coil-q" && a != "--cap-q")
        return false;
    if (i + 1 >= args.size())
        throw UsageError{std::string(a) + " needs a value"};
    try {
        (a == "--coil-q" ? losses.coilQ : losses.capacitorQ) = cli::positiveNumber(a, args[++i]);
    } catch (const cli::DesignerUsageError& e) {
        throw UsageError{e.message};
    }
    return true;
}

// Reads args[i] when it is --cap-tol, --coil-tol, --samples or --seed (as
// lcfilter-cli --tolerance reads them), its value too: any of them asks
// for the band. False when it is none of them.
bool readTolerance(const std::vector<std::string_view>& args, std::size_t& i, std::optional<ToleranceBand>& band)
{
    cli::ToleranceOptions options;
    if (band)
        options = {band->tolerances, band->samples, band->seed};
    const std::optional<std::string> mistake = cli::readToleranceOption(args, i, options);
    if (!mistake)
        return false;
    if (!mistake->empty())
        throw UsageError{*mistake};
    band = ToleranceBand{options.tolerances, options.samples, options.seed};
    return true;
}

Request readRequest(std::span<const std::string_view> given)
{
    Request r;
    const std::vector<std::string_view> args(given.begin(), given.end());
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const auto value = [&] {
            if (i + 1 >= args.size())
                throw UsageError{std::string(a) + " needs a value"};
            return args[++i];
        };
        if (a == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (a == "--sheet")
            r.file = value();
        else if (a == "--circuit")
            r.circuit = value();
        else if (readTolerance(args, i, r.tolerance) || readLosses(args, i, r.losses))
            continue;
        else if (a.starts_with("--"))
            throw UsageError{"unknown option " + std::string(a)};
        else
            positional.push_back(a);
    }
    if (r.file.empty())
        throw UsageError{"--sheet needs a file name"};
    r.press = namedPress(positional);
    if (!r.press.calculator)
        throw UsageError{r.press.mistake};
    return r;
}

int run(const Request& r)
{
    const DesignResult result = calculate(*r.press.calculator, r.press.texts);
    if (const auto* warnings = std::get_if<WarningSequence>(&result)) {
        for (const std::string_view w : *warnings)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(w.size()), w.data());
        return kWarnings;
    }
    const Design& design = std::get<Design>(result);
    const std::string ids = circuitIds(design);
    if (r.circuit.empty() && design.circuits.size() != 1)
        throw UsageError{"a sheet shows one circuit: name it with --circuit, one of:" + ids};
    const Circuit* circuit = r.circuit.empty() ? design.circuits.front() : findCircuit(design, r.circuit);
    if (!circuit)
        throw UsageError{"this design has no circuit \"" + std::string(r.circuit) + "\"; it has" + ids};
    const auto inputs = [&](std::string_view box) {
        const auto& boxes = r.press.calculator->inputBoxes;
        const auto at = std::find(boxes.begin(), boxes.end(), box);
        return at == boxes.end() ? 0.0 : parseNumber(r.press.texts[static_cast<std::size_t>(at - boxes.begin())]);
    };
    QString error;
    const QString path = QString::fromUtf8(r.file.data(), static_cast<qsizetype>(r.file.size()));
    Sheet sheet = calculatorSheet(*r.press.calculator, inputs, design, *circuit, {}, r.losses);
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
int runDesigner(const cli::Designer& designer, std::span<const std::string_view> given)
{
    const std::vector<std::string_view> args(given.begin(), given.end());
    std::string_view file;
    cli::Options options;
    std::vector<InputLine> inputs;
    std::optional<ToleranceBand> tolerance;
    Losses losses;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == designer.name || a == "--")
            continue;
        if (a == "--sheet") {
            if (i + 1 >= args.size())
                throw UsageError{"--sheet needs a value"};
            file = args[++i];
        } else if (readTolerance(args, i, tolerance)) {
            continue;
        } else if (cli::readDesignerOption(designer, args, i, options)) {
            inputs.push_back({QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                              QString::fromUtf8(args[i].data(), static_cast<qsizetype>(args[i].size())), {}});
        } else if (readLosses(args, i, losses)) {
            // A designer's own --coil-q (the loss it predicts) is read above, as its input.
            inputs.push_back({QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                              QString::fromUtf8(args[i].data(), static_cast<qsizetype>(args[i].size())), {}});
        } else {
            throw UsageError{"unknown option " + std::string(a) + " for " + std::string(designer.name)};
        }
    }
    if (file.empty())
        throw UsageError{"--sheet needs a file name"};
    cli::checkRequiredOptions(designer, options);
    if (const auto q = options.find("--coil-q"); q != options.end())
        losses.coilQ = cli::positiveNumber("--coil-q", q->second);
    const cli::DesignerResult result = designer.design(options);
    if (const auto* no = std::get_if<cli::Refused>(&result)) {
        std::fprintf(stderr, "lcfilter: %s (%s)\n", no->reason.c_str(), no->token.c_str());
        return kWarnings;
    }
    const cli::Designed& d = std::get<cli::Designed>(result);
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
    try {
        // A designer named before "--" takes the command line.
        for (const std::string_view a : args) {
            if (a == "--")
                break;
            if (const cli::Designer* designer = cli::findDesigner(a))
                return runDesigner(*designer, args);
        }
        return run(readRequest(args));
    } catch (const cli::DesignerUsageError& e) {
        std::fprintf(stderr, "lcfilter: %s\nusage: lcfilter --sheet FILE.pdf [TOLERANCE] [--coil-q Q] [--cap-q Q] DESIGNER OPTIONS... (as lcfilter-cli --help lists them)\n",
                     e.message.c_str());
        return kWrongUsage;
    } catch (const UsageError& e) {
        std::fprintf(stderr,
                     "lcfilter: %s\nusage: lcfilter --sheet FILE.pdf [--circuit ID] [TOLERANCE] [--coil-q Q] [--cap-q Q] CALC "
                     "TEXT... (CALC, TEXTs and TOLERANCE as lcfilter-cli --help lists them)\n",
                     e.message.c_str());
        return kWrongUsage;
    }
}

}  // namespace lcf::sheet
