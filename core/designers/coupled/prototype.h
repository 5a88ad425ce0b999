#pragma once

// Low-pass prototypes of the all-pole responses, normalised to their band
// edge at Omega = 1 (the -3 dB point of Butterworth, Bessel and Gaussian,
// the end of the ripple of Chebyshev): the element values g0 .. g(N+1) of
// the doubly terminated ladder, and the transducer gain the ladder gives.

#include <vector>

namespace lcf::coupled {

enum class Response { Butterworth, Chebyshev, Bessel, Gaussian };

struct Prototype {
    Response response = Response::Butterworth;
    int order = 0;
    double rippleDb = 0;    // Chebyshev
    std::vector<double> g;  // g0 .. g(N+1), g0 = 1
    // Bessel and Gaussian: D(s), lowest power first, D(0) = 1, so that
    // S21 = 1 / D(s) with the band edge at s = j.
    std::vector<double> denominator;
};

// Butterworth and Chebyshev from their closed forms; Bessel and Gaussian by
// synthesis of the ladder from the polynomial. Orders 1 to 10.
[[nodiscard]] Prototype prototype(Response response, int order, double rippleDb = 0);

// |S21|^2 of the prototype at Omega, in dB.
[[nodiscard]] double transducerGainDb(const Prototype& p, double omega);

// The ladder's element values from the denominator of an all-pole S21 with
// |S21(0)| = 1: the continued fraction of the input impedance. g0 .. g(N+1).

[[nodiscard]] std::vector<double> synthesiseAllPole(const std::vector<double>& denominator);

}  // namespace lcf::coupled
