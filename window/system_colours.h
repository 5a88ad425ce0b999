#pragma once

#include <QColor>
#include <QPalette>

namespace lcf {

// The classic system colours the window's design names, resolved on the
// running desktop's palette.
enum class SystemColour {
    WindowBackground = 5,     // result boxes
    WindowText = 8,           // lines of the drawings
    ActiveBorder = 10,        // stored on one button; buttons are drawn in button colours anyway
    HighlightedText = 14,     // the window's background, most labels
    ButtonFace = 15,          // labels without a background of their own
    ButtonText = 18,          // label text
    InactiveCaptionText = 19, // input boxes
    ButtonHighlight = 20,     // some labels
};

[[nodiscard]] QColor systemColour(SystemColour colour, const QPalette& palette);

}  // namespace lcf
