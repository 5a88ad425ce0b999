#pragma once

// The parts that matter most: each value a builder sets with how a +1 %
// rise of it moves the -3 dB band, ordered by how far it moves the band's
// worse edge.
//
// Why that order: a builder cares whether the band still covers what it
// must, and that is lost at an edge. A rise of part x moves the centre by
// d ln centre and the width by d ln width; in a narrow band a small centre
// shift moves both edges by many times their share of the width, so
// neither figure alone ranks the parts. The edges' own moves do: with the
// edges f1 < f2, centre sqrt(f1 f2) and width f2 - f1,
//   d ln f1 + d ln f2 = 2 d ln centre,  f2 d ln f2 - f1 d ln f1 = (f2 - f1) d ln width,
// and the part's weight is the larger of |f1 d ln f1| and |f2 d ln f2|, in
// per cent of the width for a +1 % rise.

#include "model/circuit.h"
#include "tolerance/band_sensitivity.h"

#include <string>
#include <vector>

namespace lcf::tolerance {

struct ValueShift {
    std::string name;
    Shift shift;
    double edgePercent = 0;  // the worse edge's move for +1 %, in per cent of the width
};

// Every value a builder sets, in the circuit's order, named by its part's
// label: a calculator's tapped coil as its two boxes, the upper winding
// then the lower (Part::lowerBox); a tapped coil without a lower box is
// one value, the whole coil, its tap kept.
[[nodiscard]] std::vector<ValueShift> valueShifts(const model::Circuit& circuit, const BandSensitivity& band);

// The same, the most important first (by edgePercent, ties in the
// circuit's order).
[[nodiscard]] std::vector<ValueShift> byImportance(std::vector<ValueShift> shifts);

// 「+1 % で中心 −0.49 %、帯域幅 +1.2 %」, each to two significant digits.
[[nodiscard]] std::string effectJapanese(const Shift& shift);

}  // namespace lcf::tolerance
