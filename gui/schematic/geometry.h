#pragma once

// The measures the layout and the painter share, in pixels at 96 dpi.

#include "schematic/schematic.h"

#include <QFont>

namespace lcf::schematic {

inline constexpr double kMargin = 12;
inline constexpr double kWireWidth = 2;     // as the symbol pictures' wires
inline constexpr double kSymbolHalf = 15;   // half a symbol's width across its wire
inline constexpr double kCoilBody = 40;     // the coil's windings, along its wire
inline constexpr double kCapacitorBody = 12;  // two plates and the gap between
inline constexpr double kResistorBody = 32;
inline constexpr double kSlot = 80;         // a standing part with its leads
inline constexpr double kSeriesMinimum = 64;  // a part along the top wire with its leads
inline constexpr double kLead = 12;         // a bare wire at either end of a series arm
inline constexpr double kColumnPad = 24;    // from a column's left edge to its first lane

// The caption font, 12 pixels high (9 points at 96 dpi) in the painter's
// own units, so that it scales with the drawing.
[[nodiscard]] QFont labelFont();

// Where a symbol's ink lies.
[[nodiscard]] QRectF symbolBounds(const SymbolItem& s);

}  // namespace lcf::schematic
