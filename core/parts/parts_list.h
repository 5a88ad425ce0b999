#pragma once

// The parts list of a circuit, chosen as a builder works: every coil wound
// first (whole turns on a core, or in air), then each resonator's
// capacitor chosen for the coil as wound, so that the resonator keeps its
// designed frequency; a fixed capacitor of the series,
// or one with a trimmer set near the middle of its range where the fixed
// value alone would move the band. Coupling capacitors stand alone: the
// nearest value of the series, or one with a trimmer where the step of the
// series moves the band too far. Each circuit gets a verdict: buildable
// with fixed parts, buildable with trimmers, or impractical (and why), by
// the limits of parts/build_limits.h and by the response of the parts as
// built: its -3 dB band (the stop band of a band-stop) centred within 1 %
// of the design's, as wide within 15 %, its peak above -1 dB (a low- or
// high-pass: its -3 dB edge within 1 % of the design's, the same peak).
//
// Every circuit comes to the builder as a circuit that owns its parts
// (model/): a calculator's drawn circuit converted with its box values
// (model/from_network.h), its parts labelled with their boxes, or a
// designer's circuit.

#include "design/design.h"
#include "design/box_descriptions.h"
#include "model/circuit.h"
#include "model/from_network.h"
#include "network/network.h"
#include "parts/capacitors.h"
#include "parts/coils.h"
#include "parts/build_limits.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace lcf {

struct PartsOptions {
    ESeries series = ESeries::E12;
    bool trimmers = false;  // a trimmer on every resonator's capacitor, even where a fixed one keeps the band
    CoilChoice coils;
};

enum class PartKind {
    Capacitor,         // a standard value of the series
    TrimmedCapacitor,  // a fixed capacitor (or none, or two) and a trimmer at its setting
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
    kTrimmerShort = 1u << 9,         // the trimmer cannot cover the coil's tolerance: tune by spreading the turns
};

struct Part {
    // A calculator's circuit: the box, "Text17" (a tapped coil: the box of
    // the coil above the tap). A designer's circuit: the part's id, "L2".
    std::string box;
    const BoxDescription* words = nullptr;  // a calculator's box: its description; none for a designer's part
    std::string component;                  // what the part is, in words: "直列コイル", "共振器1 コンデンサ"
    Unit unit = Unit::Picofarad;            // of exact and value: pF or uH
    // The design's value, in the box's unit; a tapped coil: the whole
    // coil, the sum of its two boxes.
    double exact = 0;
    PartKind kind = PartKind::None;
    // What the part gives, in the box's unit: a trimmed capacitor with its
    // trimmer at the setting, a tapped coil the whole coil as wound. For a
    // part of kind None, the exact value.
    double value = 0;
    // A resonator's capacitor: the value that keeps the resonator's
    // frequency with its coil as wound (exact L C / L wound); a low- or
    // high-pass's other capacitors: the value that keeps its edge with the
    // coils beside it as wound. 0 for a coupling capacitor and for a coil.
    double targetPf = 0;
    const Trimmer* trimmer = nullptr;  // TrimmedCapacitor
    double fixedPf = 0;                // TrimmedCapacitor: the fixed capacitor, 0 for none
    double extraPf = 0;                // TrimmedCapacitor: a second fixed capacitor beside it, 0 for none
    double thirdPf = 0;                // TrimmedCapacitor: a third, 0 for none
    Coil coil;                         // Toroid, AirCoil: the whole coil (for a tapped coil, the turns of both boxes)
    bool tapped = false;               // one coil with a tap
    double tapFraction = 0;            // a tapped coil: the design's share of its turns from ground to the tap
    std::string tapBox;                // a calculator's tapped coil: the box of the coil from the tap to ground
    double tapExact = 0;               // a tapped coil: the design's share of the coil below the tap (the value of tapBox)
    int tap = 0;                       // a tapped coil: the tap's turn, counted from ground; 0 for an untapped coil
    unsigned notes = 0;                // PartNote bits

    // The trimmer's setting, pF.
    [[nodiscard]] double settingPf() const { return value - fixedPf - extraPf - thirdPf; }

    [[nodiscard]] bool buildable() const { return kind != PartKind::None; }
    [[nodiscard]] double errorPercent() const;
};

enum class Verdict {
    Ok,           // fixed parts keep the band
    Trimmer,      // trimmers, set as listed, keep the band
    Impractical,  // a part cannot be made as the design needs it, or the parts miss the band
};

// "ok", "trimmer", "impractical".
[[nodiscard]] std::string_view verdictWord(Verdict verdict);
// "製作可", "トリマー調整", "製作困難".
[[nodiscard]] std::string_view verdictJapanese(Verdict verdict);

// Why a circuit is impractical: "33.00 nH: comparable to the leads" and
// "33.00 nH: リード線と同程度"; the box of the part, empty for the circuit
// as a whole.
struct Reason {
    std::string box;
    std::string english;   // a short phrase for files and scripts
    std::string japanese;  // for the window
};

struct CircuitParts {
    const Circuit* circuit = nullptr;  // a calculator's drawn circuit (set by partsLists); none for a designer's
    std::string id;                    // as scripts name it: "ladder2", "coupled"
    std::string name;                  // as a user reads it: "2段ラダー", "容量結合4共振器"
    std::vector<Part> parts;  // in the order of the chain, coil before capacitor; a tapped coil once
    Verdict verdict = Verdict::Ok;
    // Why it is impractical; or, beside any verdict, what its designer
    // says of a circuit made beyond its promise. Empty otherwise.
    std::vector<Reason> reasons;

    // True when every part can be bought or wound.
    [[nodiscard]] bool buildable() const;
};

// A part's own status, apart from its circuit's verdict: impractical when
// it cannot be made or breaks a limit of parts/build_limits.h (its reasons
// among the circuit's), trimmer for a capacitor with a trimmer, ok for a
// fixed part that keeps its value. A part that is fine in a circuit whose
// parts as built miss the band is ok or trimmer: the circuit's verdict and
// its own reasons (circuitReasons) say the rest.
[[nodiscard]] Verdict partStatus(const CircuitParts& list, const Part& part);

// The circuit's reasons that are the part's own (by its box).
[[nodiscard]] std::vector<Reason> partReasons(const CircuitParts& list, const Part& part);

// The circuit's reasons that are no one part's: its parts as built miss
// the band.
[[nodiscard]] std::vector<Reason> circuitReasons(const CircuitParts& list);

// A part's notes for files: its note words, then its own reasons, "; "
// between them: "below-1-pF; 0.7133 pF: below the stray capacitance of the wiring".
[[nodiscard]] std::string partNotes(const CircuitParts& list, const Part& part);

// What a circuit's band is, for the promise (model::Circuit::shape): a
// pass band or a stop band (its centre and width kept), or the one edge of
// a low-pass or a high-pass. A low- or high-pass has no centre: its -3 dB
// edge is what it is made for, and that edge is kept within the centre's
// 1 %; its band runs off the sweep at one end, so there is no width to
// keep beside it.
using model::BandShape;

// Where a filter works: its centre or edge (MHz: the coils are wound, and
// the parts' self-resonances checked, for it), the half width of the
// sweep its band is measured over (MHz), from mhz - span (kept above
// mhz / 1000) to mhz + span, and what its band is. Source and load are
// the circuit's own.
struct Working {
    double mhz;
    double span;
    BandShape band = BandShape::BandPass;
};

// Where a calculator's design works: its centre, its default sweep, and
// the band its inputs pass or stop.
[[nodiscard]] Working designWorking(const Design& design);

// Where a designer's circuit works: a band's centre f0 and width bw
// (swept over f0 -/+ 3 bw), or a low- or high-pass's edge fc (bw unused;
// a low-pass swept from 0.1 fc to 1.9 fc, a high-pass from fc / 1000 to
// 2 fc: its band reaches the sweep's start or end).
[[nodiscard]] Working designedWorking(BandShape band, double mhz, double bwMhz);

// The parts of a circuit, in the order of its parts (a tapped coil once,
// with its tap), each named by its label (a calculator's box; a tapped
// coil its upper box, with its lower box as tapBox), with its verdict by
// the circuit's shape. A capacitor is a resonator's when it shares
// its Position with a coil and stands across the same two nodes (a tank),
// or in series with it through a node no other part touches, or is the
// only capacitor of a Position of one coil, or stands alone in its
// Position from a tapped coil's top to ground; the capacitors of an end's
// divider (an end coupling with a capacitor to ground) are the end
// resonator's capacitor and are chosen for its coil as wound too. In a
// low- or high-pass the other capacitors follow the coils beside them as
// wound, so that its edge stays where the design puts it. A coil the user
// wound (model::Part::wound) is that winding, whatever options.coils says
// (air: on the standard form, AirCoilForm{}); options.coils winds the
// others.
[[nodiscard]] CircuitParts partsOf(const model::Circuit& circuit, const Working& working, const PartsOptions& options);

// The designer's circuit with the values its parts give (trimmers at their
// settings, a tapped coil's tap at its turn); a part that cannot be made
// keeps its designed value.
[[nodiscard]] model::Circuit builtCircuit(const model::Circuit& circuit, const CircuitParts& parts);

// The parts of every circuit a design fills, for its centre frequency,
// each list pointing to its drawn circuit.
[[nodiscard]] std::vector<CircuitParts> partsLists(const Design& design, const PartsOptions& options);

// The value each listed box's part gives (Part::value; the two boxes of a
// tapped coil their shares of the coil by turns); 0 for a box not listed.
// Holds a copy of what it needs.
[[nodiscard]] BoxValue partValues(std::span<const CircuitParts> lists);

// The circuits of a design that can be built, with the values of their
// parts: the response of what is actually built. Circuits with a part that
// cannot be made at all are left out (partsLists says which part); an
// impractical circuit whose parts exist is kept, to show what it does.
[[nodiscard]] std::vector<Network> partsNetworks(const Design& design, const PartsOptions& options);

// The part in a few words, for files: "22 pF", "18 pF + 2-10 pF
// trimmer", "T-50-2", "air core on 6 mm form", "none".
[[nodiscard]] std::string describePart(const Part& part);

// The same in Japanese, for the window: "22 pF", "18 pF + 2-10 pF トリマー",
// "T-50-2", "空芯 6 mm 巻枠", "なし".
[[nodiscard]] std::string describePartJapanese(const Part& part);

// One part as a builder reads it, in Japanese: its place (the drawing, the
// component), its own status (partStatus), exact value (4 significant digits), unit, the part chosen,
// the value it gives (in the same unit), its error in per cent, turns, the
// tap's turn, wire (mm), the air-core coil's length (mm), a trimmer's
// setting and range (pF), notes (its note words and its own reasons), and
// last the box. Cells that do not apply are empty. The circuit's verdict,
// and its reasons that are no one part's, stand beside the table
// (verdictText).
struct PartsRow {
    std::string drawing, component, verdict, exact, unit, part, value, errorPercent, turns, tap, wireMm, lengthMm, setting,
        range, notes, box;

    // The cells in the order of partsRowHeadings, for a table or a line of text.
    [[nodiscard]] std::array<const std::string*, 16> cells() const
    {
        return {&drawing, &component, &verdict, &exact, &unit, &part, &value, &errorPercent,
                &turns,   &tap,       &wireMm,  &lengthMm, &setting, &range, &notes, &box};
    }
};
[[nodiscard]] PartsRow partsRow(const CircuitParts& list, const Part& part);

// The column headings of a PartsRow, in its order.
[[nodiscard]] std::span<const std::string_view> partsRowHeadings();

// The parts of a circuit as a builder pastes them into a spreadsheet: its
// verdict (and reasons) on the first line, the headings, then one line a
// part, its row's cells separated by tabs.
[[nodiscard]] std::string partsTableText(const CircuitParts& parts);

// The circuit's verdict with its reasons, in Japanese: "製作困難: 0.8000 pF: 配線の浮遊容量以下".
[[nodiscard]] std::string verdictText(const CircuitParts& parts);

// The notes as words separated by spaces: "no-value", "below-one-turn",
// "more-than-one-layer", "few-turns", "short-coil", "no-trimmer",
// "below-1-pF", "below-0.1-pF", "too-many-turns", "trimmer-short".
[[nodiscard]] std::string noteWords(unsigned notes);

// The same in Japanese, separated by "、".
[[nodiscard]] std::string noteWordsJapanese(unsigned notes);

}  // namespace lcf
