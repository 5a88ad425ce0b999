/*
 * Shows each warning in a modal box that blocks until the user presses OK.
 */
#include "main_window/warning_sink.h"

#include <QMessageBox>

namespace lcf {

void MessageBoxWarnings::showWarning(QWidget* window, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("lcfilter"), text, QMessageBox::Ok, window);
    box.exec();
}

}  // namespace lcf
