#pragma once

// Low-pass prototype ladders synthesised exactly from their characteristic
// functions (Darlington's method): the transducer gain |S21|^2, the
// reflection S11 from the roots of 1 - |S21|^2 (left half plane, the one
// real root moved to the right where the terminations ask for it), the
// input immittance (1 + S11) / (1 - S11), and the ladder by removing its
// poles at infinity, fully (all-pole responses) or partly, to shift a zero
// of the remainder onto each finite transmission zero (elliptic).
//
// Normalised to a 1 ohm source and the band edge at 1 rad/s: the -3.01 dB
// point of Butterworth and Bessel, the end of the ripple of Chebyshev and
// elliptic.

#include <string>
#include <vector>

namespace lcf::ladder {

enum class Response { Butterworth, Chebyshev, Bessel, Elliptic };

// One arm of the prototype, from the source towards the load. A series arm
// lies in the line, a shunt arm from the line to ground. Resonant arms
// (elliptic): a series arm is a coil and a capacitor in parallel, a shunt
// arm a coil and a capacitor in series; either resonates at a transmission
// zero, 1 / sqrt(l c).
enum class ArmForm { Coil, Capacitor, ParallelResonator, SeriesResonator };

struct Arm {
    bool series = false;
    ArmForm form = ArmForm::Capacitor;
    double l = 0;  // H at 1 ohm and 1 rad/s
    double c = 0;  // F at 1 ohm and 1 rad/s
};

struct PrototypeRequest {
    Response response = Response::Butterworth;
    int order = 3;           // 1 - 15; elliptic odd 3 - 11
    double rippleDb = 0.1;   // Chebyshev and elliptic: the pass band's ripple
    double stopDb = 40;      // elliptic: the least attenuation of the stop band
    bool seriesFirst = false;
    double loadRatio = 1;    // Rl / Rs; even-order Chebyshev: 0 for the one its response needs
};

struct Prototype {
    std::vector<Arm> arms;
    // All-pole: g0 .. g(N+1) in the handbooks' sense (g0 = 1; g(N+1) the
    // load's resistance when the last arm is a shunt, its conductance when
    // a series arm).
    std::vector<double> g;
    double loadRatio = 1;   // Rl / Rs as synthesised
    double peakGain = 1;    // the largest |S21|^2: the mismatch of unequal ends
    double stopEdge = 0;    // elliptic: where the stop band begins (the degree equation), rad/s
    std::vector<double> zeros;  // elliptic: the transmission zeros, rad/s, from the pass band outwards
};

// Why a prototype cannot be made: a token for scripts and the reason in
// Japanese. Empty when it can.
struct PrototypeProblem {
    std::string token;
    std::string reason;
    double neededLoadRatio = 0;  // even-order Chebyshev: the load its response needs, Rl / Rs
};

// The load ratio an even-order Chebyshev needs for the first element
// (above 1 when it begins with a series coil, below when with a shunt capacitor).
[[nodiscard]] double chebyshevLoadRatio(int order, double rippleDb, bool seriesFirst);

// What stands in the way of the request; an empty token when nothing.
[[nodiscard]] PrototypeProblem checkPrototype(const PrototypeRequest& request);

// Throws std::invalid_argument for a request checkPrototype refuses.
[[nodiscard]] Prototype prototype(const PrototypeRequest& request);

// The selectivity of an elliptic response: pass-band edge / stop-band edge
// from the degree equation N K(k) / K'(k) = K(k1) / K'(k1), the
// discrimination k1 = eps_pass / eps_stop.
[[nodiscard]] double ellipticSelectivity(int order, double rippleDb, double stopDb);

// The elliptic rational function R_N(w) of the response (|R_N| <= 1 in the
// pass band, R_N(1) = 1): |S21|^2 = 1 / (1 + eps^2 R_N(w)^2).
[[nodiscard]] double ellipticRational(int order, double selectivity, double omega);

}  // namespace lcf::ladder
