#include "design/drawn_circuits.h"

namespace lcf::circuits {
namespace {

// Each chain runs from the source ("in") to the load ("out") in the order
// the drawing shows its parts, left to right, top to bottom.

constexpr Step kLadder2Steps[] = {
    series("out", C("Text16"), L("Text17")),
    shunt(tank("Text18", "Text19")),
};

constexpr Step kLadder3Steps[] = {
    shunt(tank("Text26", "Text23")),
    series("out", C("Text25"), L("Text22")),
    shunt(tank("Text27", "Text24")),
};

constexpr Step kLadder5Steps[] = {
    shunt(tank("Text37", "Text32")),
    series("n2", L("Text30"), C("Text35")),
    shunt(tank("Text38", "Text33")),
    series("out", L("Text31"), C("Text36")),
    shunt(tank("Text39", "Text34")),
};

constexpr Step kPairSteps[] = {
    shunt(tank("Text45", "Text43")),
    series("out", C("Text42")),
    shunt(tank("Text46", "Text44")),
};

constexpr Step kCoupled3Steps[] = {
    shunt(tank("Text52", "Text49")),
    series("n2", C("Text47")),
    shunt(tank("Text53", "Text50")),
    series("out", C("Text48")),
    shunt(tank("Text54", "Text51")),
};

// The same resonators with source and load on taps of the end coils: the
// resonator nodes are the coils' tops, t1 and t3.
constexpr Step kCoupled3TappedSteps[] = {
    tapIn("t1", {.upper = "Text52", .lower = "Text55"}),
    shunt(C("Text49")),
    series("n2", C("Text47")),
    shunt(tank("Text53", "Text50")),
    series("t3", C("Text48")),
    shunt(C("Text51")),
    tapOut("out", {.upper = "Text54", .lower = "Text56"}),
};

// The series arm, then the shunt arm hanging from the output: the trap
// coil and capacitor, then the tank, to ground.
constexpr Step kNotchSteps[] = {
    series("out", C("Text5"), L("Text6")),
    shunt(L("Text7"), C("Text8"), tank("Text9", "Text10")),
};

constexpr Step kBandStopSteps[] = {
    shunt(L("Text58"), C("Text61")),
    series("out", tank("Text57", "Text60")),
    shunt(L("Text59"), C("Text62")),
};

static_assert(wellFormed(kLadder2Steps) && wellFormed(kLadder3Steps) && wellFormed(kLadder5Steps)
              && wellFormed(kPairSteps) && wellFormed(kCoupled3Steps) && wellFormed(kCoupled3TappedSteps)
              && wellFormed(kNotchSteps) && wellFormed(kBandStopSteps));

}  // namespace

const Circuit kLadder2{"ladder2", "2段ラダー", kLadder2Steps};
const Circuit kLadder3{"ladder3", "3段ラダー", kLadder3Steps};
const Circuit kLadder5{"ladder5", "5段ラダー", kLadder5Steps};
const Circuit kPair{"pair", "容量結合2共振器", kPairSteps};
const Circuit kCoupled3{"coupled3", "容量結合3共振器", kCoupled3Steps};
const Circuit kCoupled3Tapped{"coupled3", "容量結合3共振器", kCoupled3TappedSteps};
const Circuit kNotch{"notch", "誘導m型", kNotchSteps};
const Circuit kBandStop{"band-stop", "帯域阻止", kBandStopSteps};

}  // namespace lcf::circuits
