#include "numtext/display_mask.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace lcf {
namespace {

struct MaskShape {
    int fractionDigits = 0;
    bool point = false;
    bool grouping = false;
};

MaskShape shapeOf(std::string_view pattern)
{
    MaskShape shape;
    const std::size_t point = pattern.find('.');
    if (point != std::string_view::npos) {
        shape.point = true;
        for (std::size_t i = point + 1; i < pattern.size(); ++i)
            shape.fractionDigits += pattern[i] == '#';
    }
    const std::size_t comma = pattern.find(',');
    shape.grouping = comma != std::string_view::npos && comma > 0 && comma + 1 < pattern.size()
        && pattern[comma - 1] == '#' && pattern[comma + 1] == '#';
    return shape;
}

constexpr int kSignificant = 15;

}  // namespace

std::string formatWithMask(double value, DisplayMask mask)
{
    assert(std::isfinite(value));
    if (mask.pattern.empty())
        return {};
    const MaskShape shape = shapeOf(mask.pattern);

    // Step 1: the magnitude to 15 significant digits, d0.d1...d14 x 10^exp10.
    std::array<char, 32> sci{};
    const auto sciEnd = std::to_chars(sci.data(), sci.data() + sci.size(), std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1).ptr;
    // Digits, with one spare place in front for a carry out of the rounding.
    std::array<char, kSignificant + 1> digits{};
    int count = 0;
    digits[count++] = '0';
    const char* p = sci.data();
    for (; p != sciEnd && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exp10 = 0;
    std::from_chars(p + 1 + (p[1] == '+'), sciEnd, exp10);
    // With the spare digit in front, the number is 0.digits x 10^(exp10 + 2).
    int integerDigits = exp10 + 2;

    // Step 2: keep the digits up to the mask's last place, halves away from zero.
    const int keep = integerDigits + shape.fractionDigits;
    if (keep < count) {
        const bool roundUp = keep >= 0 && digits[keep] >= '5';
        count = keep < 0 ? 0 : keep;
        if (roundUp) {
            int i = count - 1;
            while (digits[i] == '9')
                digits[i--] = '0';
            ++digits[i];  // digits[0] is the spare '0', so this never runs off
        }
    }
    // Drop leading zeros (the spare one, and any before the first significant digit).
    int first = 0;
    while (first < count && first < integerDigits && digits[first] == '0')
        ++first;
    const auto digitAt = [&](int position) {  // position counted from the spare digit
        return position >= 0 && position < count ? digits[position] : '0';
    };

    // Trailing zeros of the fraction are not shown.
    int fractionShown = shape.fractionDigits;
    while (fractionShown > 0 && digitAt(integerDigits + fractionShown - 1) == '0')
        --fractionShown;
    const int integerShown = std::max(0, integerDigits - first);
    bool isZero = integerShown <= 0 && fractionShown == 0;
    for (int i = first; isZero && i < integerDigits; ++i)
        isZero = digitAt(i) == '0';

    std::string text;
    text.reserve(1 + integerShown + integerShown / 3 + 1 + fractionShown);
    if (std::signbit(value) && !isZero)
        text.push_back('-');
    for (int i = first; i < integerDigits; ++i) {
        const int fromRight = integerDigits - i;
        if (shape.grouping && i > first && fromRight % 3 == 0)
            text.push_back(',');
        text.push_back(digitAt(i));
    }
    if (shape.point) {
        text.push_back('.');
        for (int i = 0; i < fractionShown; ++i)
            text.push_back(digitAt(integerDigits + i));
    }
    return text;
}

}  // namespace lcf
