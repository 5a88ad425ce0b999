#pragma once

#include <QFont>

namespace lcf {

// The Japanese font the captions ask for. Linux desktops do not have it, so
// it is substituted with IPA P Gothic.
inline constexpr char kCaptionFontFamily[] = "ＭＳ Ｐゴシック";

// Registers the substitute and makes IPA P Gothic at 9 points the
// application's default font, used by every control without a font of its
// own, so that it shows Japanese text.
void setUpJapaneseFonts();

// The window is laid out in pixels at 96 dpi, and its captions were sized
// for it there: 9 points, or a label's or button's own size.
inline constexpr int kDesignDpi = 96;
inline constexpr double kCaptionPoints = 9;

// The caption font at a size in points as the design meant it at 96 dpi,
// regular or bold. On a device of another logical dpi (QT_FONT_DPI, a
// desktop's font setting) it is made as many pixels high as at 96 dpi, so
// that a caption keeps to the rectangle drawn for it.
[[nodiscard]] QFont captionFont(double points, bool bold = false, int deviceDpi = kDesignDpi);

}  // namespace lcf
