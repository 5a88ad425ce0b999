#pragma once

// What a builder can make at the bench, as one table of limits. A circuit
// whose parts all keep inside it can be built; a part outside it makes the
// circuit impractical, and the parts list says which part and why.

namespace lcf {

struct BuildLimits {
    // The wiring around a part holds about 1 to 2 pF to its neighbours and
    // to ground: a capacitor below this is swamped by it.
    double strayPf;
    // A part's leads and the wiring to it: about 10 nH a centimetre, about
    // a centimetre in all.
    double leadNh;
    // A coil must be this many times the leads' inductance to be the coil
    // the design needs rather than a piece of wiring (30 nH).
    double coilOverLeads;
    // A single loop's inductance is set by its leads and its shape: a
    // formula is off by half. An air-core coil needs this many turns.
    int fewestAirTurns;
    // A tap at least this many turns from either end of its coil.
    int fewestTapTurns;
    // A coil's self-resonance (and a capacitor's with its leads) must lie
    // at least this many times above the working frequency.
    double selfResonanceMargin;
    // A wound coil comes within this fraction of its formula (the cores'
    // AL values are stated to a few per cent): a resonator's trimmer covers it.
    double coilTolerance;
    // The capacitor a part's leads resonate with, for its self-resonance:
    // a disc or chip capacitor's own leads, about 5 mm in all.
    double capacitorLeadNh;
};

inline constexpr BuildLimits kBuildLimits{
    .strayPf = 1.5,
    .leadNh = 10,
    .coilOverLeads = 3,
    .fewestAirTurns = 2,
    .fewestTapTurns = 1,
    .selfResonanceMargin = 2,
    .coilTolerance = 0.03,
    .capacitorLeadNh = 5,
};

}  // namespace lcf
