#pragma once

// Which part is off: the values of a circuit's parts estimated from its
// measured S-parameters, by a least-squares fit of the circuit's analysis
// to S21 and S11 (S11 alone from a one-port) at the measured frequencies,
// started from the designed values.
//
// The unknowns are what a builder sets: every coil and capacitor, and a
// tapped coil as its two parts, from the top to the tap, Lc (1 - p), and
// from the tap to ground, Lc p (the two boxes of a drawn tapped coil).
// They are fitted as logarithms, so they stay positive and a per cent is
// the same step for every one of them. Measured at both ports, one more
// unknown is the coils' loss, 1 / Q, alike for every coil: a filter on the
// bench has it, and a fit without it would move the parts to make up for
// it. (S11 alone cannot tell it from the parts at the far end: a one-port
// measurement is fitted lossless.)

#include "model/circuit.h"
#include "network/response.h"
#include "touchstone/touchstone.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace lcf::fit {

// What an unknown is of its part.
enum class Share {
    Whole,  // a coil or a capacitor
    Upper,  // a tapped coil from its top to its tap, Lc (1 - p)
    Lower,  // a tapped coil from its tap to ground, Lc p
};

struct Estimate {
    std::size_t part = 0;  // index in the circuit's parts
    Share share = Share::Whole;
    double designed = 0, estimated = 0;  // H or F
    // One standard deviation of the estimate, relative, from the fit's
    // residual and the curvature of its misfit.
    double uncertainty = 0;
    // The unknowns whose effect on the S-parameters this one's matches
    // (indices into the estimates): its value cannot be told from theirs.
    // Empty for a value the measurement fixes.
    std::vector<std::size_t> confusedWith;

    [[nodiscard]] bool identifiable() const { return confusedWith.empty(); }
    [[nodiscard]] double deviationPercent() const { return (estimated / designed - 1) * 100; }
};

// The coils' loss fitted: 1 / Q, and one standard deviation of it.
struct CoilLoss {
    double loss = 0, uncertainty = 0;

    // Whether the measurement shows a loss: more than a Q of 10000 would
    // have, and more than three times its uncertainty.
    [[nodiscard]] bool found() const { return loss > 1e-4 && loss > 3 * uncertainty; }

    // As the analysis takes it: lossless for no loss (or a fit that found
    // a gain).
    [[nodiscard]] Losses losses() const
    {
        return {loss > 0 ? 1 / loss : std::numeric_limits<double>::infinity()};
    }
};

struct Fit {
    model::Circuit circuit;  // with the estimated values
    std::vector<Estimate> estimates;
    CoilLoss coilLoss;
    double rmsResidual = 0;  // per real number fitted (a real or imaginary part)
    int iterations = 0;
};

// Told, now and then, how far a fit has come (0 to 1); answering false
// stops it, and the fit throws Cancelled.
using Progress = std::function<bool(double done)>;
struct Cancelled {};

// The circuit's values fitted to the measurement. The circuit's source and
// load take the measurement's reference resistances (a one-port's load its
// port's). Frequencies must lie above zero.
[[nodiscard]] Fit fitValues(const model::Circuit& design, const touchstone::SParameters& measured,
                            const Progress& progress = {});

// One value a builder sets, designed and estimated, in its unit.
struct BoxEstimate {
    // Where the value is shown or written back: its part's label ("Text17"
    // for a calculator's box, "C3" for a designer's part), a tapped coil's
    // lower winding its lower box. A tapped coil without boxes gives its
    // two shares as its id with ".upper" (from the top to the tap) and
    // ".lower" (from the tap to ground).
    std::string box;
    // The part as the drawing of the circuit names it: "C1", a tapped
    // coil's lower winding by its own netlist name (a designer's: as box).
    std::string part;
    std::string unit;  // "uH", "pF"
    double designed = 0, estimated = 0;
    double uncertainty = 0;              // relative, one standard deviation
    std::vector<std::string> confusedWith;  // boxes it cannot be told from

    [[nodiscard]] double deviationPercent() const { return (estimated / designed - 1) * 100; }
};

struct BoxFit {
    std::vector<BoxEstimate> boxes;
    double rmsResidual = 0;  // as Fit's
    model::Circuit circuit;  // with the estimated values, between the measurement's resistances
    CoilLoss coilLoss;       // as Fit's: the circuit's response is with its losses()
};

// The circuit's values fitted, one row per value in the circuit's order
// (a tapped coil's two shares each a row), in its part's unit.
[[nodiscard]] BoxFit fitParts(const model::Circuit& design, const touchstone::SParameters& measured,
                              const Progress& progress = {});

}  // namespace lcf::fit
