#pragma once

// The capacitively coupled resonator band-pass filter: N parallel
// resonators, each the one chosen coil and a capacitor to ground, adjacent
// resonators coupled by small capacitors between their tops, the ends
// matched to the source and the load by a series capacitor, a capacitive
// divider or a tap on the coil. Designed from the narrow-band formulas,
// then refined on the exact circuit until its response keeps the promise:
// band edges at -3 dB (Butterworth, Bessel, Gaussian) or at the ripple
// level (Chebyshev) where asked, the peak at 0 dB.

#include "designers/coupled/prototype.h"
#include "model/circuit.h"
#include "parts/parts_list.h"

#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lcf::coupled {

enum class EndCoupling { SeriesCapacitor, Divider, Tap };

struct Request {
    double f0Mhz = 10;
    double bwMhz = 0.5;
    double sourceOhm = 50;
    double loadOhm = 50;
    int order = 3;  // 2 - 8 (Gaussian 2 - 6)
    Response response = Response::Butterworth;
    double rippleDb = 0.1;  // Chebyshev, 0.01 - 1
    double coilUh = 1;
    // The coil as the user wound it (coilUh is then its inductance): every
    // resonator coil carries it, so that its parts list winds it so.
    std::optional<model::Winding> coilWound;
    EndCoupling end = EndCoupling::SeriesCapacitor;
    double coilQ = std::numeric_limits<double>::infinity();  // to predict the loss
};

struct CoilRange {
    double fromUh, toUh;
};

// Why a filter cannot be made: a short token for scripts ("coil-too-small",
// "coil-too-large", "bad-input"), the reason in Japanese for the window,
// and the coils that do make it, when some do.
struct Refusal {
    std::string token;
    std::string reason;
    std::optional<CoilRange> workable;
};

struct Facts {
    std::vector<double> g;         // the prototype, g0 .. g(N+1)
    std::vector<double> coupling;  // k(1,2) .. k(N-1,N)
    double qeIn = 0, qeOut = 0;    // external Q of the end resonators
    double lossDb = 0;             // insertion loss at f0 with the coil Q (0 when lossless)
    int iterations = 0;            // of the refinement
    int analysedPoints = 0;        // single-frequency solves the refinement took
    // Chebyshev: the ripple the circuit has, dB. It is the asked ripple
    // where the ripple's equations are solved; where they are not, the
    // refined shape's own, measured over the band. 0 for the other
    // responses.
    double rippleDb = 0;
    // Where the request lies beyond the promise (a band wider than 10 % of
    // f0): what is said of it, in Japanese and in English, the share to as
    // many digits as it takes to read above 10 %; empty within it.
    std::string beyondPromise, beyondPromiseEnglish;
};

struct Design {
    model::Circuit circuit;
    Facts facts;
};

using Result = std::variant<Refusal, Design>;

[[nodiscard]] Result design(const Request& request);

// What a design says beside its parts' verdict: that it lies beyond the
// promise, where it does; none within it.
[[nodiscard]] std::vector<Reason> cautions(const Facts& facts);

// The narrow-band formulas alone, without the refinement (a refusal when a
// part would come out negative).
[[nodiscard]] Result narrowBandDesign(const Request& request);

// The coils from 0.01 to 100 uH for which the filter can be made; nullopt
// when none can.
[[nodiscard]] std::optional<CoilRange> workableCoils(const Request& request);

// A coil for the frequency: its reactance the geometric mean of the two
// terminations, omega0 L = sqrt(Rs Rl), which lies in the middle (on a
// logarithmic scale) of the coils every end coupling can match, and puts
// the resonator capacitors at tens to hundreds of pF over the HF bands.
struct DefaultCoil {
    double uh;
    std::string rule;  // the rule, in Japanese
};
[[nodiscard]] DefaultCoil defaultCoil(double f0Mhz, double sourceOhm, double loadOhm);

}  // namespace lcf::coupled
