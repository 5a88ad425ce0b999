/*
 * Reads band features off a sampled S21 curve: peak, pass and stop bands, low- and high-pass
 * edges, ripple, notches, and return loss at one frequency. An edge lies between two bracketing
 * samples. It is found by bisecting the exact response when an S21At is given, or else by linear
 * interpolation in dB. passBand and stopBand share bandAround, which grows a run of samples from a
 * start point and yields no band when the run reaches either end.
 */
#include "network/measure.h"

#include <algorithm>
#include <cmath>

namespace lcf {
namespace {

double s21Db(const ResponsePoint& p) { return decibels(p.s21); }

// Where S21 crosses level between points a (inside) and b (outside): on
// the circuit when it is at hand, else interpolated linearly in dB.
double edgeBetween(const ResponsePoint& a, const ResponsePoint& b, double level, const S21At& exact)
{
    if (exact)
        return crossing(exact, a.mhz, b.mhz, level);
    const double da = s21Db(a), db = s21Db(b);
    // Equal levels would divide by zero, so the inside point is returned.
    if (da == db)
        return a.mhz;
    // a at 10 MHz, -2 dB; b at 11 MHz, -5 dB; level -3: 10 + 1 * (1/3), about 10.33 MHz.
    return a.mhz + (b.mhz - a.mhz) * ((level - da) / (db - da));
}

// The band of points around `from` on the same side of level as it.
std::optional<Band> bandAround(std::span<const ResponsePoint> points, std::size_t from, double level,
                               const S21At& exact)
{
    if (points.empty())
        return std::nullopt;
    const bool above = s21Db(points[from]) >= level;
    const auto inside = [&](std::size_t i) { return (s21Db(points[i]) >= level) == above; };
    std::size_t lo = from, hi = from;
    while (lo > 0 && inside(lo - 1))
        --lo;
    while (hi + 1 < points.size() && inside(hi + 1))
        ++hi;
    if (lo == 0 || hi + 1 == points.size())
        return std::nullopt;
    return Band{edgeBetween(points[lo], points[lo - 1], level, exact),
                edgeBetween(points[hi], points[hi + 1], level, exact)};
}

std::size_t indexOfMax(std::span<const ResponsePoint> points)
{
    const auto it = std::max_element(points.begin(), points.end(),
                                     [](const ResponsePoint& a, const ResponsePoint& b) { return s21Db(a) < s21Db(b); });
    return static_cast<std::size_t>(it - points.begin());
}

}  // namespace

double crossing(const S21At& s21, double a, double b, double levelDb)
{
    // Each step moves whichever end shares the midpoint's side. Whatever the frequency order of a
    // and b, a stays on a's side of the level.
    const bool aboveAtA = decibels(s21(a)) >= levelDb;
    // A bracket of any width halves to neighbouring doubles within 2100 steps.
    for (int i = 0; i < 2100; ++i) {
        const double m = a + (b - a) / 2;
        // A midpoint equal to an end means the bracket spans neighbouring doubles.
        if (m == a || m == b)
            break;
        if ((decibels(s21(m)) >= levelDb) == aboveAtA)
            a = m;
        else
            b = m;
    }
    return a + (b - a) / 2;
}

Peak peakOf(std::span<const ResponsePoint> points)
{
    if (points.empty())
        return {0, -400};
    const ResponsePoint& p = points[indexOfMax(points)];
    return {p.mhz, s21Db(p)};
}

std::optional<Band> passBand(std::span<const ResponsePoint> points, double dropDb, const S21At& exact)
{
    if (points.empty())
        return std::nullopt;
    const std::size_t top = indexOfMax(points);
    return bandAround(points, top, s21Db(points[top]) - dropDb, exact);
}

std::optional<Band> stopBand(std::span<const ResponsePoint> points, double levelDb, const S21At& exact)
{
    if (points.empty())
        return std::nullopt;
    const auto it = std::min_element(points.begin(), points.end(),
                                     [](const ResponsePoint& a, const ResponsePoint& b) { return s21Db(a) < s21Db(b); });
    // levelDb is a positive loss: 20 looks for the run below -20 dB around the deepest point.
    return bandAround(points, static_cast<std::size_t>(it - points.begin()), -levelDb, exact);
}

std::optional<double> lowPassEdge(std::span<const ResponsePoint> points, double dropDb, const S21At& exact)
{
    if (points.size() < 2)
        return std::nullopt;
    const double level = peakOf(points).db - dropDb;
    std::size_t last = points.size();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (s21Db(points[i]) >= level)
            last = i;
    // The curve must start in the pass band and fall below the level before it ends. Taking the
    // last sample at or above the level keeps dips in the pass band from becoming the edge.
    if (s21Db(points.front()) < level || last + 1 >= points.size())
        return std::nullopt;
    return edgeBetween(points[last], points[last + 1], level, exact);
}

std::optional<double> highPassEdge(std::span<const ResponsePoint> points, double dropDb, const S21At& exact)
{
    if (points.size() < 2)
        return std::nullopt;
    const double level = peakOf(points).db - dropDb;
    std::size_t first = 0;
    while (first < points.size() && s21Db(points[first]) < level)
        ++first;
    if (s21Db(points.back()) < level || first == 0)
        return std::nullopt;
    return edgeBetween(points[first], points[first - 1], level, exact);
}

double rippleDb(std::span<const ResponsePoint> points, double dropDb)
{
    if (points.size() < 3)
        return 0;
    const std::size_t top = indexOfMax(points);
    const double level = s21Db(points[top]) - dropDb;
    std::size_t lo = top, hi = top;
    while (lo > 0 && s21Db(points[lo - 1]) >= level)
        --lo;
    while (hi + 1 < points.size() && s21Db(points[hi + 1]) >= level)
        ++hi;
    // The outermost local maxima inside the band.
    std::size_t first = top, last = top;
    // Only samples inside the run with two neighbours can be maxima.
    for (std::size_t i = std::max<std::size_t>(lo, 1); i < std::min(hi + 1, points.size() - 1); ++i) {
        const double d = s21Db(points[i]);
        if (d >= s21Db(points[i - 1]) && d >= s21Db(points[i + 1])) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }
    // Maxima at 0 dB with a dip to -0.5 dB between them give 0.5 dB.
    double lowest = s21Db(points[top]);
    for (std::size_t i = first; i <= last; ++i)
        lowest = std::min(lowest, s21Db(points[i]));
    return s21Db(points[top]) - lowest;
}

std::vector<Notch> notchesOf(std::span<const ResponsePoint> points, double depthDb)
{
    std::vector<Notch> notches;
    if (points.size() < 3)
        return notches;
    const double limit = peakOf(points).db - depthDb;
    const auto power = [&](std::size_t i) { return std::norm(points[i].s21); };
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        // A run of equal minima counts once, at its last point. A minimum shallower than depthDb
        // below the peak is skipped.
        if (!(power(i) <= power(i - 1) && power(i) < power(i + 1)) || s21Db(points[i]) > limit)
            continue;
        // Parabola through the three powers; its vertex.
        const double y0 = power(i - 1), y1 = power(i), y2 = power(i + 1);
        const double h = points[i + 1].mhz - points[i].mhz;
        const double curvature = y0 - 2 * y1 + y2;
        // Only an upward-curving fit gives a shift, which is clamped to one step on either side.
        const double shift = curvature > 0 ? 0.5 * h * (y0 - y2) / curvature : 0;
        notches.push_back({points[i].mhz + std::clamp(shift, -h, h), s21Db(points[i])});
    }
    return notches;
}

double returnLossDb(const Network& net, double mhz, const Losses& losses)
{
    return -decibels(respondAt(net, mhz, losses).s11);
}

}  // namespace lcf
