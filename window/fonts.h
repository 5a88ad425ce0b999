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

// The caption font at a size in points, regular or bold.
[[nodiscard]] QFont captionFont(double points, bool bold = false);

}  // namespace lcf
