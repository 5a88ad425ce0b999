#pragma once

#include "design/circuit.h"

// Every circuit the window draws, as chains of steps over the result boxes.
// A calculator's design lists those it fills.

namespace lcf::circuits {

extern const Circuit kLadder2;        // 2段ラダー
extern const Circuit kLadder3;        // 3段ラダー
extern const Circuit kLadder5;        // 5段ラダー
extern const Circuit kPair;           // 容量結合2共振器
extern const Circuit kCoupled3;       // 容量結合3共振器, plain end coils
extern const Circuit kCoupled3Tapped; // 容量結合3共振器, source and load on taps of the end coils
extern const Circuit kNotch;          // 誘導m型
extern const Circuit kBandStop;       // 帯域阻止

}  // namespace lcf::circuits
