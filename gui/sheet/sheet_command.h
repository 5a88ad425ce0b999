#pragma once

// lcfilter --sheet FILE.pdf [--circuit ID] [TOLERANCE] [--] CALC TEXT...
// lcfilter --sheet FILE.pdf [TOLERANCE] DESIGNER --option value ...
//   TOLERANCE: --cap-tol PCT --coil-tol PCT [--samples N] [--seed S], as
//   lcfilter-cli --tolerance reads them: the spread of S21 on the plot.
//
// Writes the build sheet of one circuit of a press without showing a
// window: CALC and its TEXTs as lcfilter-cli reads them; --circuit may be
// left out when the press draws one circuit; a designer (coupled, ladder)
// and its options as lcfilter-cli reads them. Exit status 0 when written,
// 1 when the press gives warnings (on stderr, as the window words them) or
// the designer refuses (its reason on stderr),
// 2 for wrong usage (one line on stderr, nothing written), 3 when the file
// cannot be written.

#include <span>
#include <string_view>

namespace lcf::sheet {

// True when the program's arguments ask for a sheet: the window is then
// not shown, and no display is needed.
[[nodiscard]] bool asksForSheet(std::span<const std::string_view> args);

// Runs the command; args without the program's name. Needs a
// QGuiApplication.
[[nodiscard]] int runSheetCommand(std::span<const std::string_view> args);

}  // namespace lcf::sheet
