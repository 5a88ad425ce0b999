#include "parts/capacitors.h"

#include <array>
#include <cmath>
#include <tuple>

namespace lcf {
namespace {

// IEC 60063, one decade each, in tenths.
constexpr std::array<int, 6> kE6{10, 15, 22, 33, 47, 68};
constexpr std::array<int, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

constexpr std::array kTrimmers{
    Trimmer{2, 10, "2-10 pF"},
    Trimmer{4, 20, "4-20 pF"},
    Trimmer{6, 30, "6-30 pF"},
    Trimmer{10, 60, "10-60 pF"},
};

// Two values this close, relative to the value asked for, are equal.
constexpr double kSame = 1e-12;

// The smallest fixed capacitor placed beside a trimmer.
constexpr double kSmallestFixedPf = 1;

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// tenths * 10^(exponent - 1) as the double nearest the decimal value: one
// multiplication or division by an exact power of ten, so 22 and -2 give
// the double 0.22, not 22 * 0.001 rounded twice.
double standardValue(int tenths, int exponent)
{
    const int power = exponent - 1;
    const int size = static_cast<int>(kExactPowersOfTen.size());
    if (power >= 0 && power < size)
        return tenths * kExactPowersOfTen[static_cast<std::size_t>(power)];
    if (power < 0 && -power < size)
        return tenths / kExactPowersOfTen[static_cast<std::size_t>(-power)];
    return tenths * std::pow(10.0, power);  // far outside any capacitor
}

bool usable(double value) { return std::isfinite(value) && value > 0; }

// Every value of the series in the decade of value and the decades either
// side of it, passed to visit in rising order.
template <class Visit>
void aroundDecade(double value, ESeries series, Visit visit)
{
    const int decade = static_cast<int>(std::floor(std::log10(value)));
    for (int exponent = decade - 1; exponent <= decade + 1; ++exponent)
        for (const int tenths : seriesTenths(series))
            visit(standardValue(tenths, exponent));
}

}  // namespace

std::string_view seriesName(ESeries series)
{
    switch (series) {
    case ESeries::E6:
        return "E6";
    case ESeries::E12:
        return "E12";
    case ESeries::E24:
        return "E24";
    }
    return "";
}

std::optional<ESeries> seriesNamed(std::string_view name)
{
    for (const ESeries s : {ESeries::E6, ESeries::E12, ESeries::E24})
        if (seriesName(s) == name)
            return s;
    return std::nullopt;
}

std::span<const int> seriesTenths(ESeries series)
{
    switch (series) {
    case ESeries::E6:
        return kE6;
    case ESeries::E12:
        return kE12;
    case ESeries::E24:
        return kE24;
    }
    return {};
}

std::optional<double> nearestStandard(double value, ESeries series)
{
    if (!usable(value))
        return std::nullopt;
    double best = 0;
    double bestDistance = INFINITY;
    aroundDecade(value, series, [&](double candidate) {
        const double distance = std::abs(candidate - value);
        // Rising order: a later candidate as near as the best is the larger
        // value of a tie.
        if (distance <= bestDistance + kSame * value) {
            best = candidate;
            bestDistance = std::min(distance, bestDistance);
        }
    });
    return best;
}

std::optional<double> largestStandardAtMost(double limit, ESeries series)
{
    if (!usable(limit))
        return std::nullopt;
    double best = 0;
    aroundDecade(limit, series, [&](double candidate) {
        if (candidate <= limit * (1 + kSame))
            best = candidate;
    });
    return best;
}

double errorPercent(double chosen, double exact) { return (chosen - exact) / exact * 100; }

std::span<const Trimmer> trimmers() { return kTrimmers; }

std::optional<TrimmedCapacitor> withTrimmer(double exactPf, ESeries series)
{
    if (!usable(exactPf))
        return std::nullopt;
    const auto taking = [](double restPf) -> const Trimmer* {
        for (const Trimmer& t : kTrimmers)
            if (restPf >= t.minPf * (1 - kSame) && restPf <= t.maxPf * (1 + kSame))
                return &t;
        return nullptr;
    };
    const double widest = kTrimmers.back().maxPf;
    // From the largest fixed value that leaves the narrowest trimmer its
    // minimum, down until the rest is beyond every trimmer.
    std::optional<double> fixed = largestStandardAtMost(exactPf - kTrimmers.front().minPf, series);
    for (; fixed && *fixed >= kSmallestFixedPf && exactPf - *fixed <= widest * (1 + kSame);
         fixed = largestStandardAtMost(*fixed * (1 - 1e-9), series)) {
        if (const Trimmer* t = taking(exactPf - *fixed))
            return TrimmedCapacitor{*fixed, t, exactPf - *fixed};
    }
    if (const Trimmer* t = taking(exactPf))
        return TrimmedCapacitor{0, t, exactPf};
    return std::nullopt;
}

std::optional<TrimmedCapacitor> trimmedNearMiddle(double targetPf, ESeries series, double tolerance)
{
    if (!usable(targetPf) || targetPf < kTrimmers.front().minPf)
        return std::nullopt;
    // Compared in order: a trimmer that covers the tolerance first; of
    // those, the narrowest (the finest to set); then the setting nearest
    // the middle, each fixed capacitor beyond the first counting as a
    // quarter of the range off it (one part fewer is worth that much).
    std::optional<TrimmedCapacitor> best;
    std::tuple<bool, std::ptrdiff_t, double> bestKey{};
    const auto consider = [&](const Trimmer& t, double fixed, double extra, double third) {
        const double setting = targetPf - fixed - extra - third;
        if (setting < t.minPf || setting > t.maxPf)
            return;
        const double margin = tolerance * targetPf;
        const bool covers = setting - margin >= t.minPf && setting + margin <= t.maxPf;
        const double offCentre = std::abs(setting - (t.minPf + t.maxPf) / 2) / (t.maxPf - t.minPf);
        const double parts = (extra > 0 ? 0.25 : 0) + (third > 0 ? 0.25 : 0);
        const std::tuple key{!covers, covers ? &t - kTrimmers.data() : 0, offCentre + parts};
        if (best && !(key < bestKey))
            return;
        best = TrimmedCapacitor{
            .fixedPf = fixed, .trimmer = &t, .settingPf = setting, .extraPf = extra, .thirdPf = third, .coversTolerance = covers};
        bestKey = key;
    };
    // The values of the series that may make up left beside the trimmer:
    // either side of it, and the largest that leaves the trimmer its minimum.
    const auto near = [&](double left, const Trimmer& t) {
        return std::array{largestStandardAtMost(left, series), nearestStandard(left, series),
                          largestStandardAtMost(left + (t.maxPf - t.minPf) / 2, series)};
    };
    for (const Trimmer& t : kTrimmers) {
        const double middle = (t.minPf + t.maxPf) / 2;
        const double rest = targetPf - middle;
        consider(t, 0, 0, 0);
        if (rest < kSmallestFixedPf)
            continue;
        // One fixed capacitor either side of the rest; or two or three
        // making up the rest, the first any value of the series down to
        // half of it: where the steps of the series are wider than the
        // trimmer (2700 and 3300 pF beside a 10-60 pF one), only some
        // sums land inside its range (2200 + 1000 pF for 3240 pF).
        if (const std::optional<double> nearest = nearestStandard(rest, series))
            consider(t, *nearest, 0, 0);
        for (std::optional<double> fixed = largestStandardAtMost(rest, series); fixed && *fixed >= rest / 2;
             fixed = largestStandardAtMost(*fixed * (1 - 1e-9), series)) {
            consider(t, *fixed, 0, 0);
            const double left = rest - *fixed;
            if (left < kSmallestFixedPf)
                continue;
            for (const std::optional<double> extra : near(left, t)) {
                if (!extra || *extra > left + (t.maxPf - t.minPf) / 2)
                    continue;
                consider(t, *fixed, *extra, 0);
                const double last = left - *extra;
                if (last >= kSmallestFixedPf)
                    for (const std::optional<double> third : near(last, t))
                        if (third)
                            consider(t, *fixed, *extra, *third);
            }
        }
    }
    return best;
}

}  // namespace lcf
