// The coupled-resonator designer on the command line.

#include "commands/designer_command.h"
#include "designers/coupled/coupled.h"
#include "parts/coils.h"

namespace lcf::cli {
namespace {

DesignerResult designCoupled(const Options& o)
{
    using namespace coupled;
    Request s;
    s.f0Mhz = positiveNumber("--f0", o.at("--f0"));
    s.bwMhz = positiveNumber("--bw", o.at("--bw"));
    s.sourceOhm = positiveNumber("--r", o.at("--r"));
    s.loadOhm = o.contains("--rl") ? positiveNumber("--rl", o.at("--rl")) : s.sourceOhm;
    s.order = wholeNumber("--order", o.at("--order"), 100);
    s.response = choice<Response>(o, "--response",
                                  {{"butterworth", Response::Butterworth}, {"chebyshev", Response::Chebyshev},
                                   {"bessel", Response::Bessel}, {"gaussian", Response::Gaussian}},
                                  Response::Butterworth);
    if (o.contains("--ripple")) {
        if (s.response != Response::Chebyshev)
            throw DesignerUsageError{"--ripple goes with --response chebyshev"};
        s.rippleDb = positiveNumber("--ripple", o.at("--ripple"));
    }
    s.end = choice<EndCoupling>(o, "--end",
                                {{"series", EndCoupling::SeriesCapacitor}, {"divider", EndCoupling::Divider},
                                 {"tap", EndCoupling::Tap}},
                                EndCoupling::SeriesCapacitor);
    const DefaultCoil fallback = defaultCoil(s.f0Mhz, s.sourceOhm, s.loadOhm);
    s.coilUh = o.contains("--coil") ? positiveNumber("--coil", o.at("--coil")) : fallback.uh;
    // Or the coil a builder winds: whole turns on a core of the table, or in air.
    std::string wound;
    if (o.contains("--coil-core") || o.contains("--coil-turns")) {
        if (o.contains("--coil"))
            throw DesignerUsageError{"--coil or --coil-core with --coil-turns: the coil is given once"};
        if (!o.contains("--coil-core") || !o.contains("--coil-turns"))
            throw DesignerUsageError{"--coil-core and --coil-turns go together"};
        const int turns = wholeNumber("--coil-turns", o.at("--coil-turns"), 10000);
        const std::optional<double> uh = woundInductance(o.at("--coil-core"), turns);
        if (!uh)
            throw DesignerUsageError{"--coil-core needs a core of the table (T-12-2 ... T-200-6) or air"};
        s.coilUh = *uh;
        s.coilWound = model::Winding{o.at("--coil-core"), turns};
        wound = o.at("--coil-core") + ", " + std::to_string(turns) + " turns";
    }
    if (o.contains("--coil-q"))
        s.coilQ = positiveNumber("--coil-q", o.at("--coil-q"));

    const Result r = design(s);
    if (const auto* no = std::get_if<Refusal>(&r)) {
        std::string json = "\"token\":" + jsonText(no->token) + ",\"reason\":" + jsonText(no->reason);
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
    return {"coupled",
            "capacitively coupled resonators, each the one coil, ends by series capacitor, divider or tap",
            {{"--f0", "centre frequency, MHz", true},
             {"--bw", "bandwidth, MHz (up to 10 % of f0)", true},
             {"--r", "source resistance, ohm", true},
             {"--rl", "load resistance, ohm (default --r)", false},
             {"--order", "resonators, 2-8 (Gaussian 2-6)", true},
             {"--response", "butterworth|chebyshev|bessel|gaussian (default butterworth)", false},
             {"--ripple", "Chebyshev ripple, dB, 0.01-1 (default 0.1)", false},
             {"--coil", "the resonators' coil, uH (default: omega0 L = sqrt(Rs Rl))", false},
             {"--coil-core", "or the coil as you wind it: a core of the table (T-50-2) or air, with --coil-turns;\n"
                             "      it is then the parts' coil too: every resonator coil of --parts, --values parts\n"
                             "      and the sheet is that winding (--core winds only other coils, and a coupled\n"
                             "      design has none)", false},
             {"--coil-turns", "the coil's whole turns on --coil-core (air: close-wound, 0.8 mm on 6 mm)", false},
             {"--end", "series|divider|tap (default series)", false},
             {"--coil-q", "coil Q: the loss at f0 in --json, and the response's coils", false}},
            designCoupled};
}

}  // namespace lcf::cli
