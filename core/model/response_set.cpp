/*
 * Builds the response-window curves for circuits that own their parts and reads each circuit's
 * band. CircuitSet pairs every circuit, by index, with a drawn circuit that holds only its id and
 * name. responseSet points each curve at that entry, so the set must outlive the ResponseSet it
 * returns. readBand finds features on the sampled curve and refines each edge on the circuit
 * itself.
 */
#include "model/response_set.h"

#include "model/analysis.h"
#include "network/measure.h"

#include <algorithm>
#include <cmath>

namespace lcf::model {
namespace {

double s21Db(const lcf::ResponsePoint& p) { return lcf::decibels(p.s21); }

}  // namespace

CircuitSet::CircuitSet(std::vector<Circuit> all) : circuits(std::move(all))
{
    named.reserve(circuits.size());
    for (const Circuit& c : circuits)
        named.push_back({c.id, c.name, {}});
}

lcf::ResponseSet responseSet(const CircuitSet& set, const Sweep& sweep, const lcf::Losses& losses, bool withDelay,
                             std::span<const std::optional<Circuit>> built)
{
    const auto curve = [&](const Circuit& circuit) {
        // A negative point count gives an empty curve.
        std::vector<lcf::ResponsePoint> points(static_cast<std::size_t>(std::max(sweep.points, 0)));
        Analysis(circuit, losses).sweep(sweep, points, withDelay);
        return points;
    };
    lcf::ResponseSet out{{sweep.from, sweep.to, sweep.points}, {}, {}};
    for (std::size_t c = 0; c < set.circuits.size(); ++c) {
        std::vector<lcf::ResponsePoint> parts;
        // A built circuit that is absent, or beyond the span, leaves the parts curve empty.
        if (c < built.size() && built[c])
            parts = curve(*built[c]);
        out.curves.push_back({&set.named[c], curve(set.circuits[c]), {}, std::move(parts)});
    }
    return out;
}

BandReading readBand(const Circuit& circuit, std::span<const lcf::ResponsePoint> designed, const lcf::Losses& losses,
                     BandShape shape)
{
    BandReading r;
    r.shape = shape;
    if (designed.size() < 2)
        return r;
    Analysis analysis(circuit, losses);
    const auto byLevel = [](const lcf::ResponsePoint& a, const lcf::ResponsePoint& b) { return s21Db(a) < s21Db(b); };
    const std::size_t top = static_cast<std::size_t>(std::max_element(designed.begin(), designed.end(), byLevel) - designed.begin());
    // A top at -1.2 dB puts the edge level at -4.2 dB.
    const double level = s21Db(designed[top]) - 3;
    const auto above = [&](std::size_t i) { return s21Db(designed[i]) >= level; };
    const std::size_t last = designed.size() - 1;
    // The edge between point i and the next.
    const lcf::S21At s21 = [&](double mhz) { return analysis.at(mhz, false).s21; };
    const auto edge = [&](std::size_t i) { return lcf::crossing(s21, designed[i].mhz, designed[i + 1].mhz, level); };
    // The run of points on the same side of the level as `from`, and its edges.
    const auto around = [&](std::size_t from) {
        std::size_t lo = from, hi = from;
        // An edge is set only where the run stops short of an end of the sweep, so an edge off the
        // sweep stays absent.
        while (lo > 0 && above(lo - 1) == above(from))
            --lo;
        while (hi < last && above(hi + 1) == above(from))
            ++hi;
        if (lo > 0)
            r.lower = edge(lo - 1);
        if (hi < last)
            r.upper = edge(hi);
    };
    switch (shape) {
    case BandShape::LowPass: {
        // Above the last point at or above the level: ripple, however
        // deep, is never taken for the edge.
        std::size_t i = last;
        // The top point is always at or above the level, so this walk stops at or after top.
        while (!above(i))
            --i;
        if (i < last)
            r.upper = edge(i);
        r.atMhz = designed[top].mhz;
        break;
    }
    case BandShape::HighPass: {
        std::size_t i = 0;
        while (!above(i))
            ++i;
        if (i > 0)
            r.lower = edge(i - 1);
        r.atMhz = designed[top].mhz;
        break;
    }
    case BandShape::BandStop: {
        const std::size_t deepest = static_cast<std::size_t>(std::min_element(designed.begin(), designed.end(), byLevel) - designed.begin());
        // When even the deepest point clears the level, only the depth is read and there are no
        // edges.
        if (!above(deepest))
            around(deepest);
        r.atMhz = designed[deepest].mhz;
        break;
    }
    case BandShape::BandPass:
        around(top);
        // Edges at 9 and 16 MHz give a centre of 12 MHz.
        r.atMhz = r.lower && r.upper ? std::sqrt(*r.lower * *r.upper) : designed[top].mhz;
        break;
    }
    r.lossDb = -lcf::decibels(analysis.at(r.atMhz, false).s21);
    return r;
}

}  // namespace lcf::model
