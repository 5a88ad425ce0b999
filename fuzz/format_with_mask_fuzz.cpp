// formatWithMask on any finite double under every mask. The text must be
// well formed (no NaN, infinity or exponent; sign, digits, point and groups
// in their places) and equal the text built another way: the 15 significant
// digits from the C library's printf, rounded to the mask's places with
// plain decimal string arithmetic.

#include "fuzz/fuzz_checks.h"
#include "numtext/display_mask.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::array<lcf::DisplayMask, 8> kMasks{
    lcf::mask::k2, lcf::mask::k1, lcf::mask::k2Wide, lcf::mask::k4,
    lcf::mask::k3, lcf::mask::k3Wide, lcf::mask::k4Wide, lcf::mask::kGrouped,
};

std::string expectedText(double value, lcf::DisplayMask mask)
{
    // The pattern alone sets the reference's shape: places counts the characters after its '.', so
    // a pattern with two characters after the point rounds to hundredths, and ",#" anywhere in it
    // turns on thousands grouping.
    const std::string_view pattern = mask.pattern;
    const std::size_t pointAt = pattern.find('.');
    const bool point = pointAt != std::string_view::npos;
    const int places = point ? static_cast<int>(pattern.size() - pointAt - 1) : 0;
    const bool grouping = pattern.find(",#") != std::string_view::npos;

    // d.dddddddddddddde[+-]x: 15 significant digits.
    char sci[64];
    // With 14 digits after the point the mantissa holds 15 significant digits; 1234.5 gives
    // "1.23450000000000e+03", so digits becomes "123450000000000" and exponent 3.
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits.push_back(*p);
    const int exponent = std::atoi(p + 1);

    // All digits as integer part and fraction, then rounded, halves up.
    std::string integer, fraction;
    // Exponent 3 puts four digits before the point; 0.0123 has exponent -2, so integerCount is -1
    // and the fraction starts with one zero.
    const int integerCount = exponent + 1;  // digits before the point
    if (integerCount <= 0) {
        fraction = std::string(static_cast<std::size_t>(-integerCount), '0') + digits;
    } else if (integerCount >= static_cast<int>(digits.size())) {
        integer = digits + std::string(static_cast<std::size_t>(integerCount) - digits.size(), '0');
    } else {
        integer = digits.substr(0, static_cast<std::size_t>(integerCount));
        fraction = digits.substr(static_cast<std::size_t>(integerCount));
    }
    // Padding guarantees a digit at index places, the single digit that decides the rounding.
    fraction.resize(std::max<std::size_t>(fraction.size(), static_cast<std::size_t>(places) + 1), '0');
    const bool up = fraction[static_cast<std::size_t>(places)] >= '5';
    std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(places));
    // The carry turns trailing 9s to 0s and may grow the number: "999" rounded up becomes "1000".
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    std::string whole = kept.substr(0, kept.size() - static_cast<std::size_t>(places));
    std::string shown = kept.substr(kept.size() - static_cast<std::size_t>(places));
    // Leading zeros are dropped entirely, so a value below one keeps an empty whole part and reads
    // like ".25", and trailing zeros of the fraction go too, so 1.50 reads "1.5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!shown.empty() && shown.back() == '0')
        shown.pop_back();

    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit that leaves a multiple of three after it: "1234567"
        // becomes "1,234,567".
        if (grouping && i > 0 && (whole.size() - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(whole[i]);
    }
    std::string text;
    // A negative value that rounds to nothing shown, such as -0.001 at two places, gets no minus
    // sign.
    if (std::signbit(value) && !(whole.empty() && shown.empty()))
        text.push_back('-');
    text += grouped;
    if (point)
        text += "." + shown;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs shorter than a double are skipped; otherwise the leading bytes are taken as the
    // value's bit pattern.
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    for (const lcf::DisplayMask mask : kMasks) {
        const std::string text = lcf::formatWithMask(value, mask);
        lcf::fuzz::requireBoxText(text);
        const std::string expected = expectedText(value, mask);
        if (text != expected) {
            // Both %.17g and %a are printed so the exact failing double can be rebuilt.
            std::fprintf(stderr, "value %.17g (%a), mask \"%.*s\": \"%s\", expected \"%s\"\n", value, value,
                         static_cast<int>(mask.pattern.size()), mask.pattern.data(), text.c_str(),
                         expected.c_str());
            lcf::fuzz::fail("formatWithMask differs from the reference", text);
        }
    }
    return 0;
}
