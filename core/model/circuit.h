#pragma once

// A circuit as a value that owns its parts: each part with its id, kind,
// value in SI units, the unit it is shown in, what it is in words, and the
// nodes it joins. The source (an EMF behind its resistance) drives node
// "in", the load lies across node "out", "0" is ground; in a circuit of one
// shunt arm (loadAtInput) the load lies across "in" itself, beside the
// source, and no part joins "out". Designers build these directly; a drawn
// circuit over result boxes converts to one (model/from_network.h), each
// part labelled with the box its value came from. A circuit says what it
// is made for (its shape) and what its design promises.

#include <optional>
#include <string>
#include <vector>

namespace lcf::model {

enum class PartKind {
    Coil,        // between a and b
    Capacitor,   // between a and b
    TappedCoil,  // one coil from a (its top) to b (its foot), tapped at node `tap`
};

// Where a part sits in the circuit's structure, for a drawer: the k-th
// series or shunt arm of a ladder, the k-th resonator of a coupled filter
// (and the coupling between resonators k and k + 1), or the coupling of an
// end to the source or the load. Counted from 1.
enum class Role { SeriesArm, ShuntArm, Resonator, Coupling, InputCoupling, OutputCoupling };

struct Position {
    Role role = Role::SeriesArm;
    int index = 1;

    friend bool operator==(const Position&, const Position&) = default;
};

// A coil as its builder winds it: the core ("T-50-2"), or "air" for a
// coil close-wound on the parts list's standard form (0.8 mm wire on
// 6 mm), and its whole turns.
struct Winding {
    std::string core;
    int turns = 0;

    friend bool operator==(const Winding&, const Winding&) = default;
};

struct Part {
    std::string id;     // "C1", "L2", "C12"
    PartKind kind = PartKind::Capacitor;
    double value = 0;   // H or F; a tapped coil: the whole coil
    double tap = 0;     // a tapped coil: the fraction of its turns from b to the tap
    std::string unit;   // how it is shown: "uH", "pF"
    std::string words;  // what it is: "共振器1 コンデンサ"
    std::string a, b;   // nodes
    std::string tapNode;
    Position position;
    // A coil the user chose by its winding (its value is what that winding
    // gives): the parts list winds it so, whatever core it would choose.
    std::optional<Winding> wound{};
    // A calculator's part: the result box its value came from ("Text17"),
    // and a tapped coil's lower winding's box and its name in the drawing's
    // netlist ("L4"); empty for a designer's part.
    std::string box{};
    std::string lowerBox{};
    std::string lowerId{};

    // What the part is called where its value is shown or written back:
    // its box, or a designer's part its id.
    [[nodiscard]] const std::string& label() const { return box.empty() ? id : box; }

    // The two windings of a tapped coil (coupling 1): from the top to the
    // tap L (1 - p)^2, from the tap to the foot L p^2, their mutual
    // inductance L p (1 - p).
    [[nodiscard]] double upperWinding() const { return value * (1 - tap) * (1 - tap); }
    [[nodiscard]] double lowerWinding() const { return value * tap * tap; }
    [[nodiscard]] double mutual() const { return value * tap * (1 - tap); }

    friend bool operator==(const Part&, const Part&) = default;
};

// What a circuit is made for: a band-pass, a low-pass or high-pass, or a
// band-stop. Told by whoever made the circuit, never guessed from its
// curve: a lossy band-pass's peak may lie more than 3 dB down, and its
// skirts may run off the sweep, yet it stays a band-pass.
enum class BandShape { BandPass, LowPass, HighPass, BandStop };

// What a design promises, in the figures it was made for: a band's centre
// and width, a low- or high-pass's edge (as its centre), the ripple of its
// pass band, and the edges of its stop band (an elliptic's: a low- or
// high-pass's one edge in stopLowMhz) with the least loss there. A figure
// the design does not state is absent.
struct Promise {
    std::optional<double> centreMhz;
    std::optional<double> widthMhz;
    std::optional<double> rippleDb;
    std::optional<double> stopLowMhz, stopHighMhz;
    std::optional<double> stopDb;

    friend bool operator==(const Promise&, const Promise&) = default;
};

struct Circuit {
    std::string id;    // "coupled", as scripts name it
    std::string name;  // as a user reads it: "容量結合4共振器"
    double sourceResistance = 50;  // ohm, behind the EMF into "in"
    double loadResistance = 50;    // ohm, across "out"
    std::vector<Part> parts;
    // The input is the output: the load across "in" (a first-order ladder
    // of one shunt arm). Still a two-port: S21 from V(in), and turned end
    // for end it is itself.
    bool loadAtInput = false;
    BandShape shape = BandShape::BandPass;
    Promise promise{};

    // The node the load lies across: "out", or "in" when loadAtInput.
    [[nodiscard]] const char* loadNode() const { return loadAtInput ? "in" : "out"; }

    // Every node the parts join, "in" and "out" first ("out" not when the
    // load lies across "in"), then in order of first use; ground ("0") not
    // among them.
    [[nodiscard]] std::vector<std::string> nodes() const;

    [[nodiscard]] const Part* find(const std::string& id) const;
    [[nodiscard]] Part* find(const std::string& id);
    // The part of that label (Part::label), or nullptr.
    [[nodiscard]] const Part* findLabel(const std::string& label) const;

    friend bool operator==(const Circuit&, const Circuit&) = default;
};

}  // namespace lcf::model
