#include "commands/fit_command.h"

#include "fit/fit.h"
#include "model/from_network.h"
#include "network/network.h"
#include "touchstone/touchstone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace lcf::cli {
namespace {

std::string number(double v, int significant)
{
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant).ptr;
    return std::string(buf, end);
}

// Three decimals; a figure that rounds to zero shows no sign.
std::string fixed(double v)
{
    if (std::abs(v) < 0.0005)
        v = 0;
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr;
    return std::string(buf, end);
}

}  // namespace

namespace {

// The measured file read, or status 1 with the file (and its line) on stderr.
std::optional<touchstone::SParameters> readMeasured(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "lcfilter-cli: %s: cannot be read\n", path.c_str());
        return std::nullopt;
    }
    touchstone::ReadResult read = touchstone::read(text.str(), touchstone::portsOfFileName(path));
    if (const auto* error = std::get_if<touchstone::ReadError>(&read)) {
        std::fprintf(stderr, "lcfilter-cli: %s:%d: %s\n", path.c_str(), error->line, error->message.c_str());
        return std::nullopt;
    }
    touchstone::SParameters& measured = std::get<touchstone::SParameters>(read);
    if (measured.points.size() < 2 || measured.points.front().hz <= 0) {
        std::fprintf(stderr, "lcfilter-cli: %s: needs two frequencies or more, all above 0 Hz\n", path.c_str());
        return std::nullopt;
    }
    return std::move(measured);
}

// The file fitted by fit, its rows printed under a first column named
// first: status 0, or 1 when the file or the fit fails.
int fitAndPrint(std::string_view file, const char* first,
                const std::function<fit::BoxFit(const touchstone::SParameters&)>& fit)
{
    const std::string path(file);
    const std::optional<touchstone::SParameters> measured = readMeasured(path);
    if (!measured)
        return 1;
    fit::BoxFit fitted;
    try {
        fitted = fit(*measured);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "lcfilter-cli: %s: %s\n", path.c_str(), e.what());
        return 1;
    }
    std::string out = std::string(first) + ",designed,estimated,deviation_pct,uncertainty_pct,note\n";
    // Beyond this misfit (-40 dB of full scale, per real and imaginary
    // part) the circuit drawn did not make the measurement: a part far off
    // its design, a wrong circuit, or a measurement of something else.
    if (fitted.rmsResidual > 0.01)
        std::fprintf(stderr, "lcfilter-cli: %s: the circuit does not match the measurement (rms misfit %.1f dB): "
                     "the estimates are not to be trusted\n", path.c_str(), 20 * std::log10(fitted.rmsResidual));
    // The coils' loss, fitted with the parts, when the measurement shows one.
    if (const fit::CoilLoss& loss = fitted.coilLoss; loss.found())
        std::fprintf(stderr, "lcfilter-cli: %s: the coils' Q, fitted alike for every coil: %.3g (+/- %.2g)\n", path.c_str(),
                     1 / loss.loss, loss.uncertainty / (loss.loss * loss.loss));
    for (const fit::BoxEstimate& e : fitted.boxes) {
        out += e.box + "," + number(e.designed, 6) + "," + number(e.estimated, 6) + "," + fixed(e.deviationPercent())
            + "," + fixed(e.uncertainty * 100) + ",";
        if (!e.confusedWith.empty()) {
            std::string with;
            for (const std::string& b : e.confusedWith)
                if (b != e.box)
                    with += " " + b;
            const std::string note = with.empty() ? "not identifiable: no effect on the measured S-parameters"
                                                  : "not identifiable: trades off against" + with;
            out += note;
            std::fprintf(stderr, "lcfilter-cli: %s %s\n", e.box.c_str(), note.c_str());
        }
        out += "\n";
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace

int printFit(std::string_view file, std::string_view circuit, const Design& design)
{
    std::string ids;
    for (const Circuit* c : design.circuits)
        ids += " " + std::string(c->id);
    if (circuit.empty() && design.circuits.size() != 1)
        throw FitUsage{"--fit fits one circuit: name it with --circuit, one of:" + ids};
    const std::string_view id = circuit.empty() ? design.circuits.front()->id : circuit;
    const auto named =
        std::find_if(design.circuits.begin(), design.circuits.end(), [&](const Circuit* c) { return c->id == id; });
    if (named == design.circuits.end())
        throw FitUsage{"this design has no circuit \"" + std::string(id) + "\"; it has" + ids};
    const model::Circuit drawn =
        model::fromNetwork(resolveNetwork(**named, design.impedance, exactValues(design.writes)));
    return fitAndPrint(file, "box", [&](const touchstone::SParameters& m) { return fit::fitParts(drawn, m); });
}

int printPartsFit(std::string_view file, const model::Circuit& design)
{
    return fitAndPrint(file, "part", [&](const touchstone::SParameters& m) { return fit::fitParts(design, m); });
}

}  // namespace lcf::cli
