#pragma once

// 周波数特性's module, found beside the core library this process runs with
// (in lib/lcfilter, installed and in the build tree alike): the module
// loaded is always the one built with that core, never one from elsewhere.

#include "response_window/response_view.h"

#include <QString>

class QWidget;

namespace lcf {

// Where the module is: in the directory of the loaded core library.
[[nodiscard]] QString responseModulePath();

// A new response window owned by parent, from the module loaded (once) on
// first use; null, with the reason in failure, when the module cannot be
// loaded.
[[nodiscard]] ResponseView* createResponseView(QWidget* parent, QString& failure);

}  // namespace lcf
