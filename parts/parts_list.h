#pragma once

// The parts list of each drawn circuit of a design: for every capacitor the
// standard value chosen (or a fixed capacitor with a trimmer), for every
// coil its winding, each with the value it gives; and those values as a
// BoxValue, so that the response of what is actually built is the response
// of the circuit with the parts' values in its boxes.

#include "design/design.h"
#include "design/box_descriptions.h"
#include "network/network.h"
#include "parts/capacitors.h"
#include "parts/coils.h"

#include <span>
#include <string>
#include <vector>

namespace lcf {

struct PartsOptions {
    ESeries series = ESeries::E12;
    bool trimmers = false;  // a fixed capacitor and a trimmer where one of the table makes up the difference
    CoilChoice coils;
};

enum class PartKind {
    Capacitor,         // a standard value of the series
    TrimmedCapacitor,  // a fixed capacitor (or none) and a trimmer set to the exact value
    Toroid,
    AirCoil,
    None,  // nothing can be bought or wound: see the notes
};

// What a builder should know beyond the part itself. Bits.
enum PartNote : unsigned {
    kNoValue = 1u << 0,            // the designed value is not above zero
    kBelowOneTurn = 1u << 1,       // the coil needs less than one turn
    kMoreThanOneLayer = 1u << 2,   // the turns do not fit one layer of the thinnest wire on the core
    kFewTurns = 1u << 3,           // fewer than kFewestToroidTurns on a toroid
    kShortCoil = 1u << 4,          // an air-core coil shorter than 0.8 of its radius: Wheeler's formula is off by more than 1 %
    kNoTrimmer = 1u << 5,          // trimmers asked for, but none of the table makes up the difference
    kBelowOnePicofarad = 1u << 6,  // as small as the strays of the wiring and the part's own tolerance
    kBelowTenthPicofarad = 1u << 7,  // smaller than any capacitor made: no part
    kTooManyTurns = 1u << 8,         // a coil of more than kMostTurns: no part
};

struct Part {
    std::string_view box;        // "Text17"
    const BoxDescription* words;      // component in words and unit
    double exact;                // the design's value, in the box's unit
    PartKind kind = PartKind::None;
    // What the part gives, in the box's unit. A trimmer is set to the
    // exact value. For a tapped coil, the share of the wound coil's
    // inductance that this box holds (the boxes split the coil by turns).
    // For a part of kind None, the exact value.
    double value = 0;
    const Trimmer* trimmer = nullptr;  // TrimmedCapacitor
    double fixedPf = 0;                // TrimmedCapacitor: the fixed capacitor, 0 for none
    Coil coil;                         // Toroid, AirCoil: the whole coil (for a tapped coil, the turns of both boxes)
    int tap = 0;                       // a tapped coil: the tap's turn, counted from ground; 0 for an untapped coil
    unsigned notes = 0;                // PartNote bits

    [[nodiscard]] bool buildable() const { return kind != PartKind::None; }
    [[nodiscard]] double errorPercent() const;
};

struct CircuitParts {
    const Circuit* circuit;
    std::vector<Part> parts;  // in the order of the chain, coil before capacitor, upper before lower box of a tap

    // True when every part can be bought or wound.
    [[nodiscard]] bool buildable() const;
};

// The parts of one circuit, its values read from exact, its coils chosen
// for a filter working at mhz.
[[nodiscard]] CircuitParts partsOf(const Circuit& circuit, const BoxValue& exact, double mhz,
                                   const PartsOptions& options);

// The parts of every circuit a design fills, for its centre frequency.
[[nodiscard]] std::vector<CircuitParts> partsLists(const Design& design, const PartsOptions& options);

// The value each listed box's part gives (Part::value); 0 for a box not
// listed. Holds a copy of what it needs.
[[nodiscard]] BoxValue partValues(std::span<const CircuitParts> lists);

// The circuits of a design that can be built, with the values of their
// parts: the response of what is actually built. Circuits with a part that
// cannot be made are left out (partsLists says which part).
[[nodiscard]] std::vector<Network> partsNetworks(const Design& design, const PartsOptions& options);

// The part in a few words, for lists and files: "22 pF", "18 pF + 2-10 pF
// trimmer", "T-50-2", "air core on 6 mm form", "none".
[[nodiscard]] std::string describePart(const Part& part);

// One part as a builder reads it: component, exact value (4 significant
// digits), unit, box, the part chosen, the value it gives (in the same
// unit), its error in per cent, turns, the tap's turn, notes. Cells that
// do not apply are empty.
struct PartsRow {
    std::string component, exact, unit, box, part, value, errorPercent, turns, tap, notes;
};
[[nodiscard]] PartsRow partsRow(const Part& part);

// The parts of a circuit as a builder pastes them into a spreadsheet: one
// line a part, its row's cells separated by tabs.
[[nodiscard]] std::string partsTableText(const CircuitParts& parts);

// The notes as words separated by spaces: "no-value", "below-one-turn",
// "more-than-one-layer", "few-turns", "short-coil", "no-trimmer",
// "below-1-pF", "below-0.1-pF", "too-many-turns".
[[nodiscard]] std::string noteWords(unsigned notes);

}  // namespace lcf
