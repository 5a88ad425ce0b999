#pragma once

// Standard capacitor values: the E6, E12 and E24 series of IEC 60063, the
// nearest of them to a designed value, and a fixed capacitor with a trimmer
// beside it that can be set to the designed value exactly.

#include <optional>
#include <span>
#include <string_view>

namespace lcf {

enum class ESeries { E6, E12, E24 };

// "E6", "E12", "E24".
[[nodiscard]] std::string_view seriesName(ESeries series);

// nullopt for a name that is not one of those.
[[nodiscard]] std::optional<ESeries> seriesNamed(std::string_view name);

// One decade of the series in tenths, 10 (1.0) to 91 (9.1): every value of
// the series is one of these times a power of ten.
[[nodiscard]] std::span<const int> seriesTenths(ESeries series);

// The value of the series nearest to value, in the same unit: the one of
// smallest |chosen - value|, which is also the one of smallest error in per
// cent. Candidates come from the decade below and above as well, so 9.6
// goes to 10 in E24. Exactly halfway between two values (within a relative
// 1e-12, so that a midpoint typed in decimal, such as 2.45 in E12, counts
// as one) the larger value is taken. The value returned is the double
// nearest the decimal value of the series (2.2 is the double 2.2).
// nullopt for a value that is not finite and above zero.
[[nodiscard]] std::optional<double> nearestStandard(double value, ESeries series);

// The largest value of the series at most limit (within a relative 1e-12);
// nullopt when limit is not finite and above zero.
[[nodiscard]] std::optional<double> largestStandardAtMost(double limit, ESeries series);

// (chosen - exact) / exact in per cent.
[[nodiscard]] double errorPercent(double chosen, double exact);

// A trimmer capacitor, set anywhere from minPf to maxPf.
struct Trimmer {
    double minPf;
    double maxPf;
    std::string_view name;  // "2-10 pF"
};

// The trimmers we offer, the narrowest first: 2-10, 4-20, 6-30, 10-60 pF.
[[nodiscard]] std::span<const Trimmer> trimmers();

// A fixed capacitor of the series in parallel with a trimmer set to the rest
// of the designed value.
struct TrimmedCapacitor {
    double fixedPf;           // 0 when the trimmer alone gives the value
    const Trimmer* trimmer;
    double settingPf;         // exact - fixedPf - extraPf - thirdPf, inside the trimmer's range
    double extraPf = 0;       // a second fixed capacitor beside the first, 0 for none
    double thirdPf = 0;       // a third, 0 for none
    bool coversTolerance = true;  // the trimmer reaches the value +/- the tolerance asked for
};

// The largest standard value that leaves the rest of exactPf inside the
// range of one of the trimmers (the narrowest of those that take it). A
// fixed capacitor below 1 pF is not worth placing beside a trimmer: when
// only such a one would do, the trimmer alone is used if it reaches. nullopt
// when no trimmer of the table can make up the difference (a large value
// between two standard values far apart) or exactPf is below every trimmer.
[[nodiscard]] std::optional<TrimmedCapacitor> withTrimmer(double exactPf, ESeries series);

// A fixed capacitor of the series (or two or three in parallel, the first
// at least half of them all, where fewer leave the rest beyond every
// trimmer) and a trimmer set to the rest of targetPf, so
// that the setting sits as near the middle of the trimmer's range as the
// series allows and the trimmer still reaches targetPf (1 +/- tolerance):
// of the trimmers that do, the narrowest (the finest to set); when none
// does (a large capacitor, whose tolerance is wider than any trimmer),
// the setting nearest the middle of any, marked as not covering it.
// nullopt for a target that is not finite or lies below every trimmer.
[[nodiscard]] std::optional<TrimmedCapacitor> trimmedNearMiddle(double targetPf, ESeries series, double tolerance);

}  // namespace lcf
