#pragma once

// The steps of tuning in the window's words (Japanese), each part called
// by the name the window gives it: 「C2 を調整: 他の共振器を短絡して
// 10.012 MHz で共振」.

#include "tuning/tuning.h"

#include <string>

namespace lcf::tuning {

// What to do at the step, the part called name; for the finished filter,
// the S21 and S11 at f0 to expect (plan's, with the parts' Q it names).
[[nodiscard]] std::string actionJapanese(const Step& step, const Plan& plan, const std::string& name);

// The part a step adjusts as the steps table names it: its id, as the
// drawing shows it, and in brackets what tells the builder which it is, a
// calculator's result box ("C1 (Text43)") or a designer's designed value
// and unit ("C3 (243.7 pF)"); the id alone where there is nothing else,
// or nothing but the id. Empty for the finished filter, which has no part.
[[nodiscard]] std::string partJapanese(const std::string& id, const std::string& aside);

// Said after a delay target the plan keeps lossless (Step::lossless).
[[nodiscard]] std::string losslessDelayJapanese();

// Said where a circuit has no resonator to tune (a low- or high-pass).
[[nodiscard]] std::string noStepsJapanese();

}  // namespace lcf::tuning
