#pragma once

namespace lcf {

// The application as the program sets it up, after QApplication is made and
// before the window: its name, the desktop entry it belongs to (the taskbar
// takes our name and icon from there) and its fonts.
void setUpApplication();

}  // namespace lcf
