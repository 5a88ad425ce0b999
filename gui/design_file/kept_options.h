#pragma once

// 周波数特性's options as kept between sessions (QSettings, group
// "response"): read by the window when it is made, written at every
// change, and written by the main window when a design file is opened
// before 周波数特性 has been.

#include "design_file/response_options.h"

namespace lcf {

// The kept options; an option never kept, or kept out of range, is its default.
[[nodiscard]] ResponseOptions keptResponseOptions();
void keepResponseOptions(const ResponseOptions& options);

}  // namespace lcf
