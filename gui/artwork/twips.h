#pragma once

// The window is laid out in twips, 1/1440 inch: 15 to a pixel at 96 dpi.
// Every table position and size is a whole number of pixels, and this is
// the one place that turns twips into pixels.

namespace lcf {

inline constexpr int kTwipsPerPixel = 15;

[[nodiscard]] constexpr int px(int twips) { return twips / kTwipsPerPixel; }

[[nodiscard]] constexpr bool onPixelGrid(int twips) { return twips % kTwipsPerPixel == 0; }

}  // namespace lcf
