/*
 * Builds the band-pass ladders from prototype values. Each builder converts the bandwidth to
 * angular form once and sizes every arm for the one impedance R. The second- and third-order
 * ladders are tuned to f0. The fifth-order ladder is tuned to the geometric centre of its two
 * edges.
 */
#include "bandpass/ladders.h"

namespace lcf {

TwoResonatorLadder twoResonatorLadder(double seriesG, double shuntG, const BandPassInput& in)
{
    const double w = angularBandwidth(in.bw);
    return {
        .series = seriesArm(seriesG, w, in.r, in.f0),
        .shunt = shuntArm(shuntG, w, in.r, in.f0),
    };
}

ThreeResonatorLadder threeResonatorLadder(const ThirdOrderPrototype& g, const BandPassInput& in)
{
    const double w = angularBandwidth(in.bw);
    return {
        .firstShunt = shuntArm(g.first, w, in.r, in.f0),
        .series = seriesArm(g.middle, w, in.r, in.f0),
        .lastShunt = shuntArm(g.last, w, in.r, in.f0),
    };
}

FiveResonatorLadder fiveResonatorLadder(const FiveResonatorPrototype& g, const BandPassInput& in)
{
    const double w = angularBandwidth(in.bw);
    // The edges are stored in the result, and the arms below are tuned to fc, which is derived
    // from them, not to f0.
    const double lo = lowerEdge(in.f0, in.bw);
    const double hi = upperEdge(in.f0, in.bw);
    const double fc = geometricCenter(lo, hi);
    return {
        .lowerEdge = lo,
        .upperEdge = hi,
        .firstShunt = shuntArm(g.firstShunt, w, in.r, fc),
        .firstSeries = seriesArm(g.firstSeries, w, in.r, fc),
        .middleShunt = shuntArm(g.middleShunt, w, in.r, fc),
        .secondSeries = seriesArm(g.secondSeries, w, in.r, fc),
        .lastShunt = shuntArm(g.lastShunt, w, in.r, fc),
    };
}

}  // namespace lcf
