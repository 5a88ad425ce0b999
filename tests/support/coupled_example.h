#pragma once

// A coupled-resonator filter to test a circuit's analysis on: four
// resonators of 1 uH, Chebyshev 0.2 dB, 10 MHz and 0.6 MHz wide, between
// rs and rl, its ends coupled as asked.

#include "designers/coupled/coupled.h"

#include <variant>

namespace lcf::testing_support {

inline model::Circuit coupledExample(coupled::EndCoupling end, double rs, double rl)
{
    coupled::Request r;
    r.f0Mhz = 10;
    r.bwMhz = 0.6;
    r.order = 4;
    r.response = coupled::Response::Chebyshev;
    r.rippleDb = 0.2;
    r.sourceOhm = rs;
    r.loadOhm = rl;
    r.coilUh = 1;
    r.end = end;
    return std::get<coupled::Design>(coupled::design(r)).circuit;
}

// A Butterworth coupled-resonator band-pass of `order` resonators between
// the ends the designer takes by default, with its own choice of coil.
inline model::Circuit coupledWithDefaultCoil(int order, double f0, double bw)
{
    coupled::Request r;
    r.f0Mhz = f0;
    r.bwMhz = bw;
    r.order = order;
    r.coilUh = coupled::defaultCoil(f0, r.sourceOhm, r.loadOhm).uh;
    return std::get<coupled::Design>(coupled::design(r)).circuit;
}

}  // namespace lcf::testing_support
