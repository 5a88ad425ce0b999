#pragma once

// What leaving a design would lose.

#include "design_file/design_file.h"

namespace lcf::design_file {

// The same work in both: everything a design file holds, the inputs, the
// calculators pressed, the result boxes typed over, 周波数特性's options,
// the designers and the measured file.
[[nodiscard]] bool sameWork(const DesignFile& a, const DesignFile& b);

// Whether leaving the design (ending the program, opening another file)
// loses work that typing a few numbers again does not bring back, so that
// the user is asked first. now is the design as it stands, saved as it was
// last opened or saved (the empty design before either), and hasFile
// whether it was. Lost are: the changes to a file since it was opened or
// saved (周波数特性's options among them); without a file, a designer's
// window in use (its design and the values typed in 値) and a measured
// file. A new design of typed inputs, presses, edits and options alone is
// left without a question (the options are kept between sessions anyway).
[[nodiscard]] bool leavingLosesWork(const DesignFile& now, const DesignFile& saved, bool hasFile);

}  // namespace lcf::design_file
