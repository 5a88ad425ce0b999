#pragma once

// The four symbol pictures as the design gives them: size, leads, plates and
// the outline of each coil's winding, in picture pixels (rows and columns
// from 0). The pictures' own tests and the window's rendering tests read
// the same rows.

#include "artwork/artwork_table.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <array>

namespace lcf::testing {

struct SymbolShape {
    const char* title;   // "vertical capacitor"
    artwork::Symbol symbol;
    const char* file;    // in assets/
    QSize size;
    QList<QRect> leads;
    QList<QRect> plates;  // capacitors only
    QRect winding;        // coils only: the outline of the turns
};

inline const std::array<SymbolShape, 4> kSymbolShapes{{
    {"vertical capacitor", artwork::Symbol::VerticalCapacitor, "vertical_capacitor.xpm", QSize(33, 74),
     {
         QRect(QPoint(15, 0), QPoint(16, 30)),   // upper lead
         QRect(QPoint(15, 44), QPoint(16, 73)),  // lower lead
     },
     {
         QRect(QPoint(6, 31), QPoint(25, 34)),   // upper plate
         QRect(QPoint(5, 39), QPoint(25, 42)),   // lower plate
         QRect(QPoint(26, 40), QPoint(26, 41)),  // nub on the right end of the lower plate
     },
     {}},
    {"vertical coil", artwork::Symbol::VerticalCoil, "vertical_coil.xpm", QSize(40, 89),
     {
         QRect(QPoint(18, 0), QPoint(19, 1)),    // top of the upper lead, one column to the left
         QRect(QPoint(19, 2), QPoint(20, 26)),   // upper lead
         QRect(QPoint(19, 61), QPoint(19, 63)),  // top of the lower lead, one pixel wide
         QRect(QPoint(19, 64), QPoint(20, 88)),  // lower lead
     },
     {},
     QRect(QPoint(6, 27), QPoint(37, 59))},
    {"horizontal capacitor", artwork::Symbol::HorizontalCapacitor, "horizontal_capacitor.xpm", QSize(88, 35),
     {
         QRect(QPoint(0, 17), QPoint(38, 18)),   // left lead
         QRect(QPoint(47, 17), QPoint(87, 18)),  // right lead
     },
     {
         QRect(QPoint(37, 5), QPoint(40, 29)),   // left plate
         QRect(QPoint(45, 5), QPoint(48, 29)),   // right plate
     },
     {}},
    {"horizontal coil", artwork::Symbol::HorizontalCoil, "horizontal_coil.xpm", QSize(90, 38),
     {
         QRect(QPoint(2, 19), QPoint(18, 20)),   // left lead
         QRect(QPoint(66, 21), QPoint(84, 22)),  // right lead, two rows lower
     },
     {},
     QRect(QPoint(19, 5), QPoint(65, 30))},
}};

// Every pixel a picture may ink: its leads, its plates, its winding's outline.
inline QList<QRect> inkedAreas(const SymbolShape& shape)
{
    QList<QRect> areas = shape.leads + shape.plates;
    if (!shape.winding.isNull())
        areas << shape.winding;
    return areas;
}

}  // namespace lcf::testing
