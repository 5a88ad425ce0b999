/*
 * Measures a circuit's lossless pass band. It samples S21 in dB over a linear grid and finds the
 * run of samples above the level. It then bisects the exact response at the run's two ends
 * (lcf::crossing) and refines each sampled extremum by golden-section search. A run that touches
 * either end of the grid gives no result.
 */
#include "model/measure.h"

#include "model/analysis.h"
#include "network/measure.h"

#include <cmath>
#include <vector>

namespace lcf::model {
namespace {

// The extremum of f in [a, b] by golden section (a maximum when sign = 1).
template <typename F>
double extremum(F f, double a, double b, double sign)
{
    const double r = (std::sqrt(5.0) - 1) / 2;
    double c = b - r * (b - a), d = a + r * (b - a);
    double fc = sign * f(c), fd = sign * f(d);
    // Each step keeps the better interior point and reuses its value, so it makes one new
    // evaluation. The loop stops after 80 steps or once the bracket is narrower than 1e-13 of b.
    for (int i = 0; i < 80 && b - a > 1e-13 * std::abs(b); ++i) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - r * (b - a);
            fc = sign * f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + r * (b - a);
            fd = sign * f(d);
        }
    }
    return (a + b) / 2;
}

}  // namespace

std::optional<BandMeasure> measureBand(const Circuit& circuit, double levelDb, double fromMhz, double toMhz, int points)
{
    Analysis analysis(circuit);
    auto db = [&](double mhz) { return lcf::decibels(analysis.at(mhz, false).s21); };
    std::vector<double> f(static_cast<std::size_t>(points)), v(f.size());
    for (int i = 0; i < points; ++i) {
        // With fromMhz 1, toMhz 2 and points 3, the grid is 1, 1.5, 2.
        f[i] = fromMhz + (toMhz - fromMhz) * i / (points - 1);
        v[i] = db(f[i]);
    }
    int first = -1, last = -1;
    for (int i = 0; i < points; ++i)
        if (v[i] > levelDb) {
            if (first < 0)
                first = i;
            last = i;
        }
    // first of 0, or last at the final sample, means the band runs off the sweep, so there is no
    // outer sample to bracket its edge. Both f[first - 1] and f[last + 1] below depend on this
    // check.
    if (first <= 0 || last < 0 || last >= points - 1)
        return std::nullopt;
    BandMeasure m;
    const lcf::S21At s21 = [&](double mhz) { return analysis.at(mhz, false).s21; };
    m.lower = lcf::crossing(s21, f[first - 1], f[first], levelDb);
    m.upper = lcf::crossing(s21, f[last], f[last + 1], levelDb);
    // Every local maximum and minimum of the samples inside, refined.
    double highest = -1e300, lowest = 1e300;
    for (int i = first; i <= last; ++i) {
        const double before = i > 0 ? v[i - 1] : v[i], after = i + 1 < points ? v[i + 1] : v[i];
        if (v[i] >= before && v[i] >= after) {
            // The highest of the refined maxima becomes the peak.
            const double at = extremum(db, f[i - 1], f[i + 1], 1);
            const double level = db(at);
            if (level > highest) {
                highest = level;
                m.peakMhz = at;
            }
        }
    }
    m.peakDb = highest;
    // Minima between the outermost maxima only: the skirts fall off outside them.
    for (int i = first + 1; i < last; ++i)
        if (v[i] <= v[i - 1] && v[i] <= v[i + 1] && f[i] > m.lower && f[i] < m.upper) {
            const double at = extremum(db, f[i - 1], f[i + 1], -1);
            lowest = std::min(lowest, db(at));
        }
    // With no interior minimum, lowest stays at 1e300 and the ripple is 0.
    m.rippleDb = lowest > highest ? 0 : highest - lowest;
    return m;
}

}  // namespace lcf::model
