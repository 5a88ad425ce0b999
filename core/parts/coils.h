#pragma once

// Coils as they are wound: a whole number of turns on an iron-powder toroid,
// or a close-wound single-layer air-core coil, and the inductance those
// whole turns give.
//
// Toroid: N = 100 sqrt(L / AL), L in uH and AL in uH per 100 turns, rounded
// to the nearest whole turn (a half turn up); the coil then has
// AL N^2 / 10000 uH.
//
// One layer on a toroid: the turns lie side by side around the inside of
// the hole, on the circle through the wires' centres, of diameter ID - d
// for wire of outside diameter d, and a gap of 30 degrees is left between
// the winding's ends (it keeps the ends' capacitance low). So N turns fit
// when N d <= (330 / 360) pi (ID - d).
//
// Air-core coil: Wheeler's formula for a single-layer solenoid,
// L = r^2 N^2 / (9 r + 10 l) uH with r and l in inches, r the radius to the
// wires' centres (form radius + d / 2), l = N d for a close-wound coil.
// Wheeler gives it as within 1 % for l > 0.8 r; for a shorter coil it
// reads high (a single turn by about a fifth), and the part says so.

#include "parts/cores.h"

#include <optional>
#include <span>
#include <string_view>

namespace lcf {

// Enamelled copper wire: the nominal copper diameter and the outside
// diameter over the enamel (grade 1, rounded up to 0.01 mm).
struct Wire {
    double nominalMm;
    double outsideMm;
};

// The wires we wind with, the thinnest first: 0.25 to 1.0 mm.
[[nodiscard]] std::span<const Wire> wires();

// A wire of the table by its nominal diameter; nullptr for none.
[[nodiscard]] const Wire* findWire(double nominalMm);

// The turns of wire that fit one layer on the core.
[[nodiscard]] int singleLayerTurns(const ToroidCore& core, const Wire& wire);

// The thickest wire of the table with which turns fit one layer on the
// core; nullptr when not even the thinnest does.
[[nodiscard]] const Wire* thickestWireFor(const ToroidCore& core, int turns);

// 100 sqrt(uh / al): the turns as a real number.
[[nodiscard]] double toroidTurns(double uh, double al);

// al turns^2 / 10000, uH.
[[nodiscard]] double toroidInductance(int turns, double al);

// An air-core coil's form (diameter above zero) and wire; a null wire is
// the default 0.8 mm.
struct AirCoilForm {
    double formMm = 6;
    const Wire* wire = findWire(0.8);
};

// Wheeler's formula for turns (as a real number) close-wound on the form, uH.
[[nodiscard]] double airCoilInductance(double turns, const AirCoilForm& form);

// The turns, as a real number, that give uh close-wound on the form (the
// root of Wheeler's formula, a quadratic in N).
[[nodiscard]] double airCoilTurns(double uh, const AirCoilForm& form);

// A toroid coil with fewer turns than this is left to an air-core coil
// when the core is chosen for the user: so few turns make the inductance
// jump by more than a third from one whole turn to the next.
inline constexpr int kFewestToroidTurns = 5;

// More turns than this make no coil of this program: a choke of a
// different kind, or a value no filter here should have.
inline constexpr int kMostTurns = 10000;

enum class CoilKind {
    Toroid,
    AirCore,
    BelowOneTurn,  // the formula gives less than one turn: no coil to wind
    TooManyTurns,  // more than kMostTurns
    NoValue,       // the designed value is not above zero
};

struct Coil {
    CoilKind kind = CoilKind::NoValue;
    int turns = 0;
    double inductance = 0;                // uH of the whole turns
    const ToroidCore* core = nullptr;     // a toroid's core
    const Wire* wire = nullptr;           // toroid: the thickest that fits one layer, nullptr when none does;
                                          // air core: the form's wire
    double formMm = 0;                    // air core
    double lengthMm = 0;                  // air core, close-wound
    bool wheelerWithinOnePercent = true;  // air core: length above 0.8 r
};

// The whole-turn coil of uh on a core (or BelowOneTurn, TooManyTurns, NoValue).
[[nodiscard]] Coil windToroid(double uh, const ToroidCore& core);

// The whole-turn close-wound coil of uh on the form (or BelowOneTurn,
// TooManyTurns, NoValue).
[[nodiscard]] Coil windAirCoil(double uh, const AirCoilForm& form);

// How the coils of a design are wound.
struct CoilChoice {
    enum class Kind {
        ByFrequency,  // the default: see windCoil
        Toroid,       // every coil on `toroid` (by frequency while it is null)
        AirCore,      // every coil an air-core coil on `air`
    };
    Kind kind = Kind::ByFrequency;
    const ToroidCore* toroid = nullptr;
    AirCoilForm air;
};

// A coil of uh for a filter working at mhz. By frequency: the mix that
// suits mhz (mixFor), and of its cores, in size order, the smallest on
// which the coil needs at least kFewestToroidTurns turns and fits one
// layer. When even the smallest core of the mix needs fewer turns, or no
// mix suits mhz, an air-core coil on choice.air; when every core on which
// it needs that many turns is too small for one layer, the largest of them
// (its wire is then nullptr: more than one layer). A toroid whose
// self-resonance lies below kBuildLimits.selfResonanceMargin times mhz
// gives way to the air-core coil where that one's lies above it.
[[nodiscard]] Coil windCoil(double uh, double mhz, const CoilChoice& choice);

// The coil a builder chooses by its core and turns: whole turns wound on a
// core of the table named coreName ("T-50-2", with the thickest wire that
// fits one layer, nullptr when none does), or close-wound in air on the
// form ("air"). nullopt for a name that is neither, or turns below one.
[[nodiscard]] std::optional<Coil> woundCoil(std::string_view coreName, int turns, const AirCoilForm& air = {});

// The inductance, uH, of that coil.
[[nodiscard]] std::optional<double> woundInductance(std::string_view coreName, int turns, const AirCoilForm& air = {});

// The coil's self-resonance in MHz, estimated from its winding. No coil
// resonates above the frequency at which its length of wire is a quarter
// wave (c / 4 l): on a toroid each turn goes round the core's cross-section,
// (OD - ID) + 2 height + 4 d of wire d thick; in air pi (form + d). An
// air-core coil also resonates with its own capacitance, which Medhurst
// measured as C = H D pF for a coil D cm across (to the wires' centres);
// H = 0.1126 l/D + 0.08 + 0.27 / sqrt(l/D) is the fit to his table that
// D. W. Knight gives. The lower of the two for an air-core coil. Infinity
// for a coil that is not wound.
[[nodiscard]] double selfResonanceMhz(const Coil& coil);

}  // namespace lcf
