// The coupled-resonator designer on the command line.

#include "commands/designer_command.h"
#include "designers/coupled/coupled.h"
#include "parts/coils.h"

namespace lcf::cli {
namespace {

// Turns the command-line options into a coupled::Request and runs the design. It returns either a
// refusal with its JSON members or the circuit with its facts JSON. A bad or missing option throws
// DesignerUsageError before design runs.
DesignerResult designCoupled(const Options& o)
{
    using namespace coupled;
    Request s;
    s.f0Mhz = positiveNumber("--f0", o.at("--f0"));
    s.bwMhz = positiveNumber("--bw", o.at("--bw"));
    s.sourceOhm = positiveNumber("--r", o.at("--r"));
    // Without --rl, the load equals the source resistance.
    s.loadOhm = o.contains("--rl") ? positiveNumber("--rl", o.at("--rl")) : s.sourceOhm;
    s.order = wholeOption(o, "--order");
    s.response = choice("coupled", o, "--response", Response::Butterworth);
    // The response is read first, so --ripple can be refused for any response other than
    // chebyshev.
    if (o.contains("--ripple")) {
        if (s.response != Response::Chebyshev)
            throw DesignerUsageError{"--ripple goes with --response chebyshev"};
        s.rippleDb = positiveNumber("--ripple", o.at("--ripple"));
    }
    s.end = choice("coupled", o, "--end", EndCoupling::SeriesCapacitor);
    // The fallback is worked out even when --coil is given, because its rule is reported in facts
    // when no coil was named.
    const DefaultCoil fallback = defaultCoil(s.f0Mhz, s.sourceOhm, s.loadOhm);
    s.coilUh = o.contains("--coil") ? positiveNumber("--coil", o.at("--coil")) : fallback.uh;
    // Or the coil a builder winds: whole turns on a core of the table, or in air.
    std::string wound;
    // A wound coil replaces both the fallback and any --coil value. The core and the turns must
    // come as a pair, and neither may be mixed with --coil.
    if (o.contains("--coil-core") || o.contains("--coil-turns")) {
        if (o.contains("--coil"))
            throw DesignerUsageError{"--coil or --coil-core with --coil-turns: the coil is given once"};
        if (!o.contains("--coil-core") || !o.contains("--coil-turns"))
            throw DesignerUsageError{"--coil-core and --coil-turns go together"};
        const int turns = wholeOption(o, "--coil-turns");
        const std::optional<double> uh = woundInductance(o.at("--coil-core"), turns);
        // An empty result means the core name is neither in the table nor air.
        if (!uh)
            throw DesignerUsageError{"--coil-core needs a core of the table (T-12-2 ... T-200-6) or air"};
        s.coilUh = *uh;
        s.coilWound = model::Winding{o.at("--coil-core"), turns};
        // wound stays empty unless a winding was given; the facts below test it to choose which
        // coil note to add.
        wound = o.at("--coil-core") + ", " + std::to_string(turns) + " turns";
    }
    if (o.contains("--coil-q"))
        s.coilQ = positiveNumber("--coil-q", o.at("--coil-q"));

    const Result r = design(s);
    if (const auto* no = std::get_if<Refusal>(&r)) {
        std::string json = "\"token\":" + jsonText(no->token) + ",\"reason\":" + jsonText(no->reason);
        // The workable coil range is added only when the refusal carries one, as a two-number
        // array in uH.
        if (no->workable)
            json += ",\"workable_uh\":[" + jsonNumber(no->workable->fromUh) + "," + jsonNumber(no->workable->toUh) + "]";
        return Refused{no->token, no->reason, json};
    }
    const coupled::Design& d = std::get<coupled::Design>(r);
    std::string facts = "\"g\":" + jsonList(d.facts.g) + ",\"k\":" + jsonList(d.facts.coupling)
        + ",\"qe_in\":" + jsonNumber(d.facts.qeIn) + ",\"qe_out\":" + jsonNumber(d.facts.qeOut)
        + ",\"loss_db\":" + jsonNumber(d.facts.lossDb) + ",\"coil_uh\":" + jsonNumber(s.coilUh)
        + ",\"iterations\":" + std::to_string(d.facts.iterations);
    if (s.response == coupled::Response::Chebyshev)
        facts += ",\"ripple_db\":" + jsonNumber(d.facts.rippleDb);
    if (!wound.empty())
        facts += ",\"coil_wound\":" + jsonText(wound);
    else if (!o.contains("--coil"))
        facts += ",\"default_coil\":" + jsonText(fallback.rule);
    return Designed{d.circuit, s.f0Mhz, s.bwMhz, facts, {}, {}, BandShape::BandPass, coupled::cautions(d.facts)};
}

}  // namespace

Designer coupledDesigner()
{
    return {"coupled", "capacitively coupled resonators, each the one coil, ends by series capacitor, divider or tap",
            designCoupled};
}

}  // namespace lcf::cli
