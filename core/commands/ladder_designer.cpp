// The general ladder designer on the command line: low-pass, high-pass,
// band-pass and band-stop ladders of every response.

#include "commands/designer_command.h"
#include "designers/ladder/ladder.h"

namespace lcf::cli {
namespace {

using ladder::Kind;
using ladder::Response;

// The option holding a frequency, when the kind of ladder wants it; a
// usage error when it is there and the kind does not want it, or missing
// and it does.
std::optional<double> frequency(const Options& o, std::string_view option, bool wanted, std::string_view kind)
{
    // One lookup serves both checks and the value.
    const auto it = o.find(option);
    // Whichever of --f0 or --bw is missing, the message names both, since a band ladder needs the
    // pair.
    if (wanted && it == o.end())
        throw DesignerUsageError{"ladder --kind " + std::string(kind) + " needs "
                                 + (option == "--fc" ? "--fc (the band edge, MHz)"
                                                     : "--f0 and --bw (the band's centre and width, MHz)")};
    // Giving an option the kind does not take is refused, not ignored. For example, --kind lowpass
    // --f0 10 gives "--f0 does not go with --kind lowpass: it takes --fc".
    if (!wanted && it != o.end())
        throw DesignerUsageError{std::string(option) + " does not go with --kind " + std::string(kind) + ": it takes "
                                 + (option == "--fc" ? "--f0 and --bw" : "--fc")};
    // Only positivity is checked here; the row's range was already checked when parseCommand read
    // the option.
    return wanted ? std::optional(positiveNumber(option, it->second)) : std::nullopt;
}

DesignerResult designLadder(const Options& o)
{
    ladder::Request s;
    s.kind = choice("ladder", o, "--kind", Kind::LowPass);
    s.response = choice("ladder", o, "--response", Response::Butterworth);
    s.order = wholeOption(o, "--order");
    const std::string_view kind = o.at("--kind");
    const bool band = s.kind == Kind::BandPass || s.kind == Kind::BandStop;
    // All three checks run even after the needed frequency is found, so a stray option is still
    // refused. --fc is checked first, so it is the first reported.
    const auto fc = frequency(o, "--fc", !band, kind);
    const auto f0 = frequency(o, "--f0", band, kind);
    const auto bw = frequency(o, "--bw", band, kind);
    if (fc)
        s.fcMhz = *fc;
    if (band) {
        // A band ladder works from its two edges, derived from the centre and width given.
        const ladder::Edges e = ladder::edgesOf(*f0, *bw);
        s.f1Mhz = e.f1Mhz;
        s.f2Mhz = e.f2Mhz;
    }

    const bool rippled = s.response == Response::Chebyshev || s.response == Response::Elliptic;
    // --ripple and --stop-db are refused for responses that do not use them. When absent, the
    // Request keeps its own defaults, which the facts below still report.
    if (o.contains("--ripple")) {
        if (!rippled)
            throw DesignerUsageError{"--ripple goes with --response chebyshev or elliptic"};
        s.rippleDb = positiveNumber("--ripple", o.at("--ripple"));
    }
    if (o.contains("--stop-db")) {
        if (s.response != Response::Elliptic)
            throw DesignerUsageError{"--stop-db goes with --response elliptic"};
        s.stopDb = positiveNumber("--stop-db", o.at("--stop-db"));
    }
    // In the row's shunt|series order, place 1 is series and an absent --first counts as shunt.
    // firstChosen records whether the user chose at all; the row's fallback words say the designer
    // may take series where shunt cannot be made.
    s.seriesFirst = choicePlace("ladder", o, "--first", 0) == 1;  // shunt|series
    s.firstChosen = o.contains("--first");
    s.sourceOhm = positiveNumber("--r", o.at("--r"));
    // Without --rl, an even-order Chebyshev (order 4, say) gets no load and leaves it to the
    // designer, which reports it as needed_load_ohm. Any other response takes the source
    // resistance as its load.
    const bool evenChebyshev = s.response == Response::Chebyshev && s.order % 2 == 0;
    if (o.contains("--rl"))
        s.loadOhm = positiveNumber("--rl", o.at("--rl"));
    else
        s.loadOhm = evenChebyshev ? std::nullopt : std::optional(s.sourceOhm);

    const ladder::Result r = ladder::design(s);
    if (const auto* no = std::get_if<ladder::Refusal>(&r)) {
        // The refusal's JSON members. A refusal that names the load it would need also carries
        // that load.
        std::string json = "\"token\":" + jsonText(no->token) + ",\"reason\":" + jsonText(no->reason);
        if (no->neededLoadOhm)
            json += ",\"needed_load_ohm\":" + jsonNumber(*no->neededLoadOhm);
        return Refused{no->token, no->reason, json};
    }
    const ladder::Design& d = std::get<ladder::Design>(r);
    std::string facts;
    // g is listed only when the prototype has values; each later member starts with a comma, so
    // "load_ohm" never follows a stray comma.
    if (!d.facts.prototype.g.empty())
        facts += "\"g\":" + jsonList(d.facts.prototype.g) + ",";
    facts += "\"load_ohm\":" + jsonNumber(d.facts.loadOhm);
    if (d.facts.neededLoadOhm)
        facts += ",\"needed_load_ohm\":" + jsonNumber(*d.facts.neededLoadOhm);
    facts += ",\"mismatch_db\":" + jsonNumber(d.facts.mismatchDb);
    if (rippled)
        facts += ",\"ripple_db\":" + jsonNumber(s.rippleDb);
    if (s.response == Response::Elliptic) {
        // A band-pass or band-stop elliptic has two stop edges, given as a list; a low- or
        // high-pass has one, given as a number.
        facts += ",\"stop_db\":" + jsonNumber(s.stopDb) + ",\"stop_band_edge_mhz\":"
            + (band ? jsonList({d.facts.stopLowMhz, d.facts.stopHighMhz}) : jsonNumber(d.facts.stopLowMhz));
    }

    const FrequencyGrid sweep = ladder::sweepOf(s, kDefaultSweepPoints);
    // Indexed by the place of --kind among lowpass|highpass|bandpass|bandstop, so this order must
    // follow Kind's.
    const BandShape kinds[] = {BandShape::LowPass, BandShape::HighPass, BandShape::BandPass, BandShape::BandStop};
    // A low- or high-pass has no centre: its edge fc fills f0Mhz and its width is 0, and the sweep
    // ends from sweepOf place its default sweep instead.
    return Designed{d.circuit, band ? *f0 : s.fcMhz, band ? *bw : 0, facts, sweep.from, sweep.to, kinds[int(s.kind)],
                    {}};
}

}  // namespace

// The entry that designers() lists under the name "ladder".
Designer ladderDesigner()
{
    return {"ladder", "LC ladder of N arms from a low-pass prototype: lowpass, highpass, bandpass, bandstop",
            designLadder};
}

}  // namespace lcf::cli
