/*
 * Prints the tuning plan of each circuit as CSV rows, one per step, under a single header. Both
 * printTuning overloads pass printSteps a circuit and a function that turns a part name into the
 * text of the box column. For networks that is the box of the netlist element with that name,
 * falling back to the name itself; for a designed circuit it is the id unchanged. printSteps
 * numbers the steps from 1 per circuit and writes a circuit's rows in one go.
 */
#include "commands/tuning_command.h"

#include "model/from_network.h"
#include "network/netlist.h"
#include "network/tables.h"
#include "tuning/tuning.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace lcf::cli {
namespace {

constexpr const char* kHeader = "circuit,step,box,action,target_MHz,target_delay_ns\n";

// A NaN or infinite target leaves its cell empty instead of printing it.
std::string cell(double v) { return std::isfinite(v) ? csvNumber(v) : std::string{}; }

// A text cell, quoted: an action may hold a comma.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The rows of one circuit, each part named by boxOf; false when it has no
// resonator to tune.
bool printSteps(const model::Circuit& c, double f0Mhz, const Losses& losses,
                const std::function<std::string(const std::string&)>& boxOf)
{
    const tuning::Plan plan = tuning::plan(c, f0Mhz, losses);
    if (plan.method == tuning::Method::None) {
        std::fprintf(stderr, "lcfilter-cli: %s is left out: it has no resonator to tune\n", c.id.c_str());
        return false;
    }
    std::string out;
    int number = 0;
    for (const tuning::Step& s : plan.steps) {
        // A step that names no part gets an empty box cell, and boxOf is not called for it.
        const std::string box = s.part.empty() ? std::string{} : boxOf(s.part);
        out += c.id + "," + std::to_string(++number) + "," + box + "," + quoted(tuning::actionNaming(s, box)) + ","
            + cell(s.targetMhz) + "," + (s.delayNs ? cell(*s.delayNs) : "") + "\n";
    }
    std::fputs(out.c_str(), stdout);
    return true;
}

}  // namespace

int printTuning(std::span<const Network> nets, double f0Mhz, const Losses& losses)
{
    std::fputs(kHeader, stdout);
    bool any = false;
    for (const Network& net : nets) {
        const std::vector<Element> elements = netlist(net);
        // A linear search of the element list for each lookup; a name with no element is printed
        // as it stands.
        const auto boxOf = [&](const std::string& name) {
            for (const Element& e : elements)
                if (e.name == name)
                    return std::string(e.box);
            return name;
        };
        // printSteps comes before || so it still runs for every circuit after one has succeeded.
        any = printSteps(model::fromNetwork(net), f0Mhz, losses, boxOf) || any;
    }
    return any ? 0 : 1;
}

int printTuning(const model::Circuit& circuit, double f0Mhz, const Losses& losses)
{
    std::fputs(kHeader, stdout);
    return printSteps(circuit, f0Mhz, losses, [](const std::string& id) { return id; }) ? 0 : 1;
}

}  // namespace lcf::cli
