#pragma once

#include "artwork/system_colour.h"

#include <QColor>
#include <QPalette>

namespace lcf {

// A system colour resolved on a palette.
[[nodiscard]] QColor systemColour(SystemColour colour, const QPalette& palette);

// The contrast of two colours as the web's accessibility guidelines measure
// it, from 1 (the same) to 21 (black on white).
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// Text at least this far from its background reads well.
inline constexpr double kReadableContrast = 4.5;

// The palette the drawings are painted from. The symbol pictures are black
// on white, so the drawings want a light paper: the desktop's own colours
// serve when they make one, with captions and wires that read on every
// background they stand on. A dark desktop gets the classic light colours
// instead, as schematic editors keep their sheet white in a dark theme.
[[nodiscard]] QPalette paperPalette(const QPalette& desktop);

}  // namespace lcf
