#pragma once

namespace lcf {

// The application as the program sets it up, after QApplication is made and
// before the window: its name and organisation (where QSettings keeps the
// response window's options), the desktop entry it belongs to (the taskbar
// takes our name and icon from there), its fonts, and Qt's own Japanese
// translations for its dialogs and standard buttons.
void setUpApplication();

}  // namespace lcf
