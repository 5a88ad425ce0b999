#pragma once

// The classic system colours the window's design names, by their numbers.
// What each resolves to on the running desktop is in main_window/colours.h.

namespace lcf {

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

}  // namespace lcf
