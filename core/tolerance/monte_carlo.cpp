#include "tolerance/monte_carlo.h"

#include "model/analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace lcf::tolerance {

double symmetricUnit(std::mt19937_64& generator)
{
    const std::uint64_t k = generator() >> 11;
    return static_cast<double>(k) * 0x1p-52 - 1;
}

std::size_t nearestRank(double percent, std::size_t n)
{
    const auto rank = static_cast<std::size_t>(std::ceil(percent * static_cast<double>(n) / 100));
    return std::clamp<std::size_t>(rank, 1, n);
}

namespace {

// S21 in dB from |S21|^2, at least -400 dB as decibels() gives it.
double powerDb(double power) { return power > 0 ? std::max(10 * std::log10(power), -400.0) : -400.0; }

// std::nth_element's work, as it leaves the values: the value of its rank
// at nth, none larger before it, none smaller after it. A quickselect
// whose partition has no branch that depends on the values (Lomuto's,
// each value swapped into place unconditionally): the samples' powers come
// in random order, on which the library's partition mispredicts every
// other comparison. A range that does not shrink (many equal values) goes
// to std::nth_element after a few rounds, as do the last few values.
void selectRank(double* first, double* last, double* nth)
{
    for (int round = 0; last - first > 16 && round < 32; ++round) {
        // The median of the first, the middle and the last value as the pivot, moved to the end.
        double* const middle = first + (last - first) / 2;
        double* const end = last - 1;
        if (*middle < *first)
            std::swap(*middle, *first);
        if (*end < *middle) {
            std::swap(*end, *middle);
            if (*middle < *first)
                std::swap(*middle, *first);
        }
        std::swap(*middle, *end);
        const double pivot = *end;
        // [first, left) below the pivot, [left, right) not.
        double* left = first;
        for (double* right = first; right < end; ++right) {
            const double x = *right;
            *right = *left;
            *left = x;
            left += x < pivot ? 1 : 0;
        }
        std::swap(*left, *end);
        if (nth == left)
            return;
        if (nth < left)
            last = left;
        else
            first = left + 1;
    }
    std::nth_element(first, nth, last);
}

}  // namespace

std::vector<Spread> monteCarlo(const model::Circuit& circuit, const FrequencyGrid& grid,
                               const Tolerances& tolerances, int samples, std::mt19937_64& generator)
{
    return monteCarloRun(circuit, grid, tolerances, samples, generator)->spread;
}

std::optional<Run> monteCarloRun(const model::Circuit& circuit, const FrequencyGrid& grid,
                                 const Tolerances& tolerances, int samples, std::mt19937_64& generator,
                                 const Mask& mask, const Losses& losses, const KeepGoing& going)
{
    const auto points = static_cast<std::size_t>(std::max(grid.points, 0));
    const auto n = static_cast<std::size_t>(std::max(samples, 0));
    Run run;
    std::vector<Spread>& out = run.spread;
    out.resize(points);
    for (std::size_t i = 0; i < points; ++i)
        out[i].mhz = grid.at(static_cast<int>(i));
    if (n == 0)
        return run;
    model::Analysis analysis(circuit, losses);
    // The mask's frequencies as grids: the pass band's, then one a stop point.
    std::vector<FrequencyGrid> checks;
    if (mask.pass)
        checks.push_back({mask.pass->fromMhz, mask.pass->toMhz, kPassPoints});
    for (const StopPoint& stop : mask.stops)
        checks.push_back({stop.mhz, stop.mhz, 1});
    std::vector<std::complex<double>> checked(checkFrequencies(mask).size());
    std::vector<double> checkedDb(checked.size());
    run.yield.samples = static_cast<int>(n);
    std::vector<std::complex<double>> s21(points);
    // |S21|^2 of every sample, point by point: the percentiles are ranks,
    // and the rank of a power is the rank of its decibels.
    std::vector<double> power(points * n);
    for (std::size_t s = 0; s < n; ++s) {
        for (std::size_t p = 0; p < circuit.parts.size(); ++p) {
            const model::Part& part = circuit.parts[p];
            const double t = part.kind == model::PartKind::Capacitor ? tolerances.capacitor : tolerances.coil;
            analysis.setValue(p, part.value * (1 + t * symmetricUnit(generator)));
        }
        analysis.s21Sweep(grid, s21);
        for (std::size_t i = 0; i < points; ++i)
            power[i * n + s] = s21[i].real() * s21[i].real() + s21[i].imag() * s21[i].imag();
        std::size_t at = 0;
        for (const FrequencyGrid& g : checks) {
            analysis.s21Sweep(g, std::span(checked).subspan(at, static_cast<std::size_t>(g.points)));
            at += static_cast<std::size_t>(g.points);
        }
        std::transform(checked.begin(), checked.end(), checkedDb.begin(), decibels);
        if (meets(mask, checkedDb))
            ++run.yield.passed;
        if (going && !going(static_cast<int>(s + 1)))
            return std::nullopt;
    }
    const std::size_t r10 = nearestRank(10, n) - 1, r50 = nearestRank(50, n) - 1, r90 = nearestRank(90, n) - 1;
    for (std::size_t i = 0; i < points; ++i) {
        double* const first = power.data() + i * n;
        double* const last = first + n;
        auto rank = [&](std::size_t r) { return first + r; };
        selectRank(first, last, rank(r50));
        if (r10 < r50)
            selectRank(first, rank(r50), rank(r10));
        if (r90 > r50)
            selectRank(rank(r50 + 1), last, rank(r90));
        Spread& o = out[i];
        o.minDb = powerDb(*std::min_element(first, rank(r10) + 1));
        o.p10Db = powerDb(*rank(r10));
        o.p50Db = powerDb(*rank(r50));
        o.p90Db = powerDb(*rank(r90));
        o.maxDb = powerDb(*std::max_element(rank(r90), last));
    }
    return run;
}

}  // namespace lcf::tolerance
