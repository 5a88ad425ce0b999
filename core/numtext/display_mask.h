#pragma once

#include <string>
#include <string_view>

namespace lcf {

// A digit-placeholder pattern such as "###.##". The "#" before the point set
// no width: every integer digit of a value is shown, nothing is padded.
// The masks in use are the constants below.
struct DisplayMask {
    std::string_view pattern;
};

namespace mask {
inline constexpr DisplayMask k2{"###.##"};
inline constexpr DisplayMask k1{"####.#"};
inline constexpr DisplayMask k2Wide{"####.##"};
inline constexpr DisplayMask k4{"###.####"};
inline constexpr DisplayMask k3{"###.###"};
inline constexpr DisplayMask k3Wide{"####.###"};
inline constexpr DisplayMask k4Wide{"####.####"};
inline constexpr DisplayMask kGrouped{"####,#"};
// No placeholder at all: the box is written with an empty text, whatever
// the value.
inline constexpr DisplayMask kBlank{""};
}  // namespace mask

// The text a result box shows for a value under a mask:
//  1. the magnitude is written with 15 significant digits (rounded to nearest),
//  2. that decimal is rounded to the mask's fraction digits, halves away from zero,
//  3. the integer part is written in full without leading zero (0 writes nothing),
//     grouped in threes with "," when the mask has a "," between placeholders,
//  4. the fraction digits follow a "." without trailing zeros; the "." stands
//     whenever the mask has a point,
//  5. a negative value gets a leading "-" unless it shows as zero.
// Never uses an exponent. The value must be finite. The empty mask gives
// the empty text.
[[nodiscard]] std::string formatWithMask(double value, DisplayMask mask);

}  // namespace lcf
