#pragma once

// What leaving a design would lose.

#include "design_file/design_file.h"

namespace lcf::design_file {

// The same work in both: the inputs, the calculators pressed, the result
// boxes typed over, the designers and the measured file. 周波数特性's
// options are not compared: they are kept between sessions without a file.
[[nodiscard]] bool sameWork(const DesignFile& a, const DesignFile& b);

// Whether leaving the design (ending the program, opening another file)
// loses work that typing a few numbers again does not bring back, so that
// the user is asked first. now is the design as it stands, saved as it was
// last opened or saved (the empty design before either), and hasFile
// whether it was. Lost are: the changes to a file since it was opened or
// saved; without a file, a designer's window in use (its design and the
// values typed in 値) and a measured file. A new design of typed inputs,
// presses and edits alone is left without a question.
[[nodiscard]] bool leavingLosesWork(const DesignFile& now, const DesignFile& saved, bool hasFile);

}  // namespace lcf::design_file
