#pragma once

// How a builder tunes a band-pass (or band-stop) filter resonator by
// resonator, worked out on the exact circuit.
//
// A resonator is a coil and the capacitor that tunes it: a capacitor across
// the coil (a tank), one in series with it through a node only the two
// touch (a series resonator), or, for a coil standing from a top to ground
// with no capacitor across it, the capacitor from that top to a port (the
// upper capacitor of an end's divider).
//
// Two kinds of circuit, two methods:
//
// - Coupled resonators (every coil from a top to ground, joined only by
//   capacitors: the calculators' pair and three-resonator sections, the
//   coupled designer). Each resonator is tuned to the frequency at which it
//   resonates with every other resonator's top shorted to ground (Dishal):
//   its coil with its own capacitor, its coupling capacitors to the shorted
//   neighbours and its end's coupling to the termination form one tank.
//   Or, on an analyser, resonator by resonator from the input with the
//   rest shorted, to the group delay of S11 at f0 the circuit has at that
//   step (Ness); the last resonator to the response at f0.
// - Ladders of series and shunt resonators (the calculators' ladders, the
//   m-derived section and the band-stop section, the ladder designer's
//   band-pass and band-stop). Shorting a shunt resonator's top would short
//   the series resonators beside it to ground as well, so each resonator is
//   tuned on its own, before it is wired in (or with its ends joined): the
//   frequency at which its own coil and capacitor resonate.
//
// "Shorted" is exact: the top node is merged into ground. A resonance is
// where the susceptance seen from the resonator's node to ground (its top;
// for a series resonator on its own, the node between its coil and its
// capacitor) crosses zero going up, the terminations attached (Rs from
// "in", Rl from "out" to ground): where a dip meter or a probe loosely
// coupled to that node sees it. The nearest such crossing to f0 is taken.
//
// With the parts' Q (a coil's omega L / Q and a capacitor's 1 / (omega C Q)
// in series, as everywhere else) every target is worked out on the lossy
// circuit, the one the builder has on the bench: the resonances, the S11
// delays and the finished filter's S21 and S11 at f0. A delay whose step
// the loss leaves with little reflection at f0 (S11 below
// kDelayLossFloorDb there, or a delay that is no longer a positive peak)
// would hang on the exact Q, or turn the wrong way: that step keeps the
// lossless delay and says so (Step::lossless).

#include "model/circuit.h"
#include "network/response.h"

#include <complex>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lcf::tuning {

enum class Method {
    None,     // no resonator: a low- or high-pass without tanks
    Coupled,  // Dishal's shorted neighbours, Ness's S11 delay
    Ladder,   // each resonator on its own
};

struct Resonator {
    int index = 1;                         // counted from 1 in the circuit's order of coils
    std::size_t coil = 0;                  // its coil in the circuit's parts
    std::optional<std::size_t> capacitor;  // the capacitor that tunes it
    std::string node;                      // its top (coupled), or its own node (ladder)
    bool series = false;                   // a coil and a capacitor in series
};

enum class Check {
    Resonance,   // the resonator's own resonance, as the method defines it
    S11Delay,    // the group delay of S11 at f0, resonators 1 .. k tuned and the rest shorted
    LastAtF0,    // the last resonator, every one tuned: to the response at f0
    Expect,      // the finished filter at f0
};

struct Step {
    Check check = Check::Resonance;
    int resonator = 0;           // 1 ..; 0 for the finished filter
    std::string part;            // the id of the part to adjust; empty for the finished filter
    double targetMhz = 0;        // the resonance, or f0 where the response is read
    std::optional<double> delayNs;  // the S11 group delay to set
    std::string action;          // in words: "tune C1 for resonance, others shorted"
    // The delay is the lossless circuit's: with the parts' Q the loss
    // smears the step's delay at f0 beyond use as a target.
    bool lossless = false;
};

// The least |S11| at f0 (dB) of a delay step's circuit, with the parts'
// Q, for its lossy delay to be the target.
inline constexpr double kDelayLossFloorDb = -10;

struct Plan {
    Method method = Method::None;
    std::vector<Resonator> resonators;
    std::vector<Step> steps;
    std::complex<double> s21, s11;  // at f0, every resonator tuned, with losses
    Losses losses;                  // the parts' Q the targets are worked out for
};

// The resonators of a circuit, in the order of their coils, and the method
// that suits it.
[[nodiscard]] std::vector<Resonator> resonatorsOf(const model::Circuit& circuit);
[[nodiscard]] Method methodFor(const model::Circuit& circuit, const std::vector<Resonator>& resonators);

// The circuit with these nodes merged into ground.
[[nodiscard]] model::Circuit shorted(const model::Circuit& circuit, const std::vector<std::string>& nodes);

// The admittance from a node to ground at one frequency, the source's EMF
// shorted (Rs from "in" to ground) and the load attached. Throws
// std::invalid_argument for a node that reaches both "in" and "out" without
// passing through ground, and is neither of them.
[[nodiscard]] std::complex<double> admittanceAt(const model::Circuit& circuit, const std::string& node, double mhz,
                                                const Losses& losses = {});

// Where the susceptance at the node crosses zero going up, nearest to
// nearMhz on a logarithmic scale (searched from nearMhz / 10 to 10 nearMhz);
// nullopt when it has no such crossing there.
[[nodiscard]] std::optional<double> resonanceMhz(const model::Circuit& circuit, const std::string& node,
                                                 double nearMhz, const Losses& losses = {});

// The circuit in which resonator k is tuned to its own resonance, and the
// node its resonance is read at: the other tops shorted (coupled), or the
// coil and its capacitor alone (ladder).
struct TunedAlone {
    model::Circuit circuit;
    std::string node;
};
[[nodiscard]] TunedAlone tunedAlone(const model::Circuit& circuit, Method method,
                                    const std::vector<Resonator>& resonators, int k);

// Resonator k's own resonance as the method tunes it: where the
// susceptance of tunedAlone's node crosses zero going up.
[[nodiscard]] std::optional<double> ownResonanceMhz(const model::Circuit& circuit, Method method,
                                                    const std::vector<Resonator>& resonators, int k, double nearMhz,
                                                    const Losses& losses = {});

// The group delay of S11 at f0, in ns, with resonators 1 .. k as built and
// k + 1 .. N shorted at their tops.
[[nodiscard]] double s11DelayNs(const model::Circuit& circuit, const std::vector<Resonator>& resonators, int k,
                                double f0Mhz, const Losses& losses = {});
// The same at each frequency given (MHz), from one analysis: the curve a
// builder sees on the analyser at step k.
[[nodiscard]] std::vector<double> s11DelaysNs(const model::Circuit& circuit, const std::vector<Resonator>& resonators,
                                              int k, const std::vector<double>& mhz, const Losses& losses = {});

// Every step for the circuit designed for the centre f0: the resonances
// first, then (coupled) the S11 delays, then what the finished filter
// gives at f0; with the parts' Q, for the lossy circuit.
[[nodiscard]] Plan plan(const model::Circuit& circuit, double f0Mhz, const Losses& losses = {});

// The steps alone.
[[nodiscard]] std::vector<Step> steps(const model::Circuit& circuit, double f0Mhz, const Losses& losses = {});

// The step's action with its part called by another name (a calculator's
// result box in place of the part's id).
[[nodiscard]] std::string actionNaming(const Step& step, const std::string& name);

}  // namespace lcf::tuning
