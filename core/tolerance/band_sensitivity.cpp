/*
 * Finds a circuit's -3 dB band in a sweep and how its centre and width move with each part, to
 * first order. bandSensitivity sweeps S21 once and takes the run of points around the extreme that
 * lie on the band's side of the level. It then refines both edges between grid points and, at each
 * edge, divides the analysis's exact derivatives of |S21|^2. windingShifts turns a tapped coil's
 * whole-coil and tap shifts into shifts against its two windings.
 */
#include "tolerance/band_sensitivity.h"

#include "model/analysis.h"
#include "network/measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace lcf::tolerance {
namespace {

double power(std::complex<double> s) { return s.real() * s.real() + s.imag() * s.imag(); }

// d|S21|^2 = 2 Re(conj(S21) dS21).
double dPower(std::complex<double> s, std::complex<double> ds) { return 2 * (std::conj(s) * ds).real(); }

}  // namespace

std::optional<BandSensitivity> bandSensitivity(const model::Circuit& circuit, double centreMhz,
                                               const FrequencyGrid& search)
{
    // -3 dB as a power ratio, about 0.501, compared against |S21|^2.
    const double level = std::pow(10.0, kEdgeDb / 10);
    model::Analysis analysis(circuit);
    std::vector<std::complex<double>> s21(static_cast<std::size_t>(std::max(search.points, 0)));
    analysis.s21Sweep(search, s21);
    // A band needs at least one point outside it on each side, so fewer than three points cannot
    // hold one.
    if (s21.size() < 3)
        return std::nullopt;
    BandSensitivity out;
    // The given centre alone decides pass or stop band; the sweep is not consulted for this.
    out.stopBand = power(analysis.at(centreMhz, false).s21) < level;
    // The run of points on the band's side of the level around its extreme.
    auto inside = [&](std::size_t i) { return (power(s21[i]) > level) != out.stopBand; };
    const auto extreme = out.stopBand
        ? std::min_element(s21.begin(), s21.end(), [](auto a, auto b) { return power(a) < power(b); })
        : std::max_element(s21.begin(), s21.end(), [](auto a, auto b) { return power(a) < power(b); });
    std::size_t lo = static_cast<std::size_t>(extreme - s21.begin()), hi = lo;
    // The extreme on the wrong side, such as a pass-band peak below -3 dB, means there is no band.
    if (!inside(lo))
        return std::nullopt;
    while (lo > 0 && inside(lo - 1))
        --lo;
    while (hi + 1 < s21.size() && inside(hi + 1))
        ++hi;
    // A run that reaches either end of the sweep has an edge outside it.
    if (lo == 0 || hi + 1 == s21.size())
        return std::nullopt;
    const auto f = [&](std::size_t i) { return search.at(static_cast<int>(i)); };
    const S21At s21At = [&](double mhz) { return analysis.at(mhz, false).s21; };
    out.lowerMhz = crossing(s21At, f(lo - 1), f(lo), kEdgeDb);
    out.upperMhz = crossing(s21At, f(hi), f(hi + 1), kEdgeDb);

    const std::size_t parts = circuit.parts.size();
    // d ln f / d ln x and d ln f / dp at each edge.
    std::vector<double> lowerValue(parts), upperValue(parts), lowerTap(parts), upperTap(parts);
    for (const bool upper : {false, true}) {
        const double edge = upper ? out.upperMhz : out.lowerMhz;
        const model::Analysis::Sensitivity& s = analysis.sensitivity(edge);
        const double dFrequency = dPower(s.s21, s.ds21dMhz);
        // By the implicit function theorem, d ln f / d ln x = -(x dP/dx) / (f dP/df), with P =
        // |S21|^2 held at the level.
        for (std::size_t i = 0; i < parts; ++i) {
            const model::Part& part = circuit.parts[i];
            const bool tapped = part.kind == model::PartKind::TappedCoil;
            const double dValue = dPower(s.s21, tapped ? s.wholeCoil21[i] : s.ds21[i]);
            (upper ? upperValue : lowerValue)[i] = -(part.value * dValue) / (edge * dFrequency);
            // The tap fraction p is not logarithmic, so this term has no value factor.
            if (tapped)
                (upper ? upperTap : lowerTap)[i] = -dPower(s.s21, s.ds21[i]) / (edge * dFrequency);
        }
    }
    const double f1 = out.lowerMhz, f2 = out.upperMhz;
    auto shift = [&](double l1, double l2) {
        // For the centre sqrt(f1 f2), the shift is the mean of the edges' log shifts. For the
        // width, d ln(f2 - f1) = (f2 l2 - f1 l1) / (f2 - f1). For example, f1 = 9 and f2 = 11 with
        // l1 = l2 = -0.5 give -0.5 for both.
        return Shift{(l1 + l2) / 2, (f2 * l2 - f1 * l1) / (f2 - f1)};
    };
    for (std::size_t i = 0; i < parts; ++i) {
        out.value.push_back(shift(lowerValue[i], upperValue[i]));
        out.tap.push_back(shift(lowerTap[i], upperTap[i]));
    }
    return out;
}

WindingShifts windingShifts(double tap, const Shift& wholeCoil, const Shift& tapShift)
{
    // L = (sqrt(L1) + sqrt(L2))^2 and p = sqrt(L2) / (sqrt(L1) + sqrt(L2)):
    // d ln L / d ln L1 = 1 - p, dp / d ln L1 = -p (1 - p) / 2, and the
    // other way round for L2.
    const double p = tap, q = 1 - tap, half = p * q / 2;
    return {{q * wholeCoil.centre - half * tapShift.centre, q * wholeCoil.width - half * tapShift.width},
            {p * wholeCoil.centre + half * tapShift.centre, p * wholeCoil.width + half * tapShift.width}};
}

}  // namespace lcf::tolerance
