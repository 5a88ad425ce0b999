/*
 * Turns component values into short display text. readableValue asks readableFactor for a scale
 * chosen by unit and magnitude, relabels the unit to match, and rounds to four significant digits
 * with fourDigits. readableText joins the number and unit, and roundedBeyondRecognition compares a
 * shown text with the value.
 */
#include "design/readable_value.h"

#include "numtext/parse_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lcf {
namespace {

// Fixed-point with 4 significant digits: 2356.3 -> "2356", 0.056302 ->
// "0.05630". Rounded once, in scientific form, then written out; at most
// six decimals, so that a vanishing value reads as zero.
std::string fourDigits(double v)
{
    // 400 bytes hold a fixed-point double of any finite magnitude, which can run to about 309
    // integer digits.
    char buf[400];
    auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 3).ptr;
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    int exponent = 0;
    // The exponent follows 'e'. A leading '+' is skipped because from_chars does not accept one.
    std::from_chars(sci.data() + sci.find('e') + 1 + (sci[sci.find('e') + 1] == '+'), sci.data() + sci.size(),
                    exponent);
    double rounded = 0;
    // Reading the scientific text back yields the value rounded once to four digits, so the
    // fixed-point output cannot round it a second way.
    std::from_chars(sci.data(), sci.data() + sci.size(), rounded);
    // The decimals are 3 minus the exponent: 0.056302 has exponent -2, giving 5 decimals and
    // "0.05630". Clamping to 0..6 makes 1e-9 print as "0.000000".
    end = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, std::clamp(3 - exponent, 0, 6)).ptr;
    return std::string(buf, end);
}

}  // namespace

std::string fourSignificant(double value) { return fourDigits(value); }

double readableFactor(double value, Unit unit)
{
    // For example, 22000 pF gives 1e-3 and reads 22.00 nF, and 0.0563 uH gives 1e3 and reads 56.30
    // nH.
    if (unit == Unit::Picofarad && std::fabs(value) > 10000)
        return 1e-3;
    if (unit == Unit::Microhenry && std::fabs(value) < 0.1)
        return 1e3;
    return 1;
}

ReadableValue readableValue(double value, Unit unit)
{
    if (!std::isfinite(value))
        return {"-", unitSymbol(unit)};
    const double factor = readableFactor(value, unit);
    std::string_view name = unitSymbol(unit);
    switch (unit) {
    case Unit::Picofarad:
        name = factor == 1 ? "pF" : "nF";
        break;
    case Unit::Microhenry:
        name = factor == 1 ? "μH" : "nH";
        break;
    case Unit::Megahertz:
        break;
    case Unit::Ohm:
        name = "Ω";
        break;
    }
    return {fourDigits(value * factor), name};
}

std::string readableText(double value, Unit unit)
{
    const ReadableValue r = readableValue(value, unit);
    return r.number + " " + std::string(r.unit);
}

bool roundedBeyondRecognition(double value, std::string_view shown)
{
    // The tolerance is 1 % of |value|, so for a value of zero any nonzero difference counts.
    return std::fabs(parseShownNumber(shown) - value) > 0.01 * std::fabs(value);
}

}  // namespace lcf
