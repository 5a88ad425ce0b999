#pragma once

// The general LC ladder: a low-pass prototype (designers/ladder/prototype.h)
// turned into a low-pass, high-pass, band-pass or band-stop circuit by the
// usual frequency transformations. A band-pass ladder's series arms are
// series resonators and its shunt arms parallel resonators; a band-stop
// ladder the other way round. The band-pass and band-stop edges f1 and f2
// lie about the centre f0 = sqrt(f1 f2), f2 - f1 the bandwidth.

#include "designers/ladder/prototype.h"
#include "model/circuit.h"
#include "network/response.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lcf::ladder {

enum class Kind { LowPass, HighPass, BandPass, BandStop };

struct Request {
    Kind kind = Kind::LowPass;
    Response response = Response::Butterworth;
    int order = 5;             // 1 - 15; elliptic odd 3 - 11
    double rippleDb = 0.1;     // Chebyshev and elliptic, 0.001 - 3
    double stopDb = 40;        // elliptic: the least attenuation of the stop band
    double fcMhz = 10;         // low- and high-pass: the band edge
    double f1Mhz = 9, f2Mhz = 11;  // band-pass and band-stop: the band edges
    double sourceOhm = 50;
    // The load; none for the one the response needs: an even-order
    // Chebyshev its own, every other the source's.
    std::optional<double> loadOhm = 50.0;
    bool seriesFirst = false;  // the arm next to the source: a series arm, or a shunt arm
    // Whether the user chose the first arm. When not, a ladder the first
    // arm above cannot make (an even order's load on the wrong side of the
    // source) is made beginning with the other. A first order is one arm
    // either way: a shunt arm across both ends (the load across "in") or a
    // series arm between them.
    bool firstChosen = true;
};

// The edges f1 < f2 of a band of centre f0 and width bw: f2 - f1 = bw, f1 f2 = f0^2.
struct Edges {
    double f1Mhz, f2Mhz;
};
[[nodiscard]] Edges edgesOf(double f0Mhz, double bwMhz);

// The sweep that shows a ladder's response: a low-pass from a thousandth
// of fc to 3 fc, a high-pass from fc / 3 to 3 fc, a band f0 -/+ 3 bw kept
// above f0 / 100.
[[nodiscard]] FrequencyGrid sweepOf(const Request& request, int points);

// Why a ladder cannot be made: a short token for scripts ("bad-order",
// "bad-ripple", "bad-attenuation", "bad-frequency", "bad-load",
// "chebyshev-load", "even-order-side", "unequal-ends",
// "not-realisable": an elliptic ladder of a high order and little
// attenuation whose zero shifting leaves an element negative),
// the reason in Japanese, and for an even-order Chebyshev the load it needs.
struct Refusal {
    std::string token;
    std::string reason;
    std::optional<double> neededLoadOhm;
};

struct Facts {
    Prototype prototype;         // normalised to 1 ohm and 1 rad/s
    double loadOhm = 0;          // the load the ladder is made for
    std::optional<double> neededLoadOhm;  // even-order Chebyshev: the load its response asks for
    double mismatchDb = 0;       // the loss of unequal ends at the top of the response, 10 log10 |S21|^2 max
    // Elliptic: where the stop band begins; low-pass and high-pass in
    // stopLowMhz alone, band-pass and band-stop the two edges about f0.
    double stopLowMhz = 0, stopHighMhz = 0;
};

struct Design {
    model::Circuit circuit;
    Facts facts;
};

using Result = std::variant<Refusal, Design>;

[[nodiscard]] Result design(const Request& request);

}  // namespace lcf::ladder
