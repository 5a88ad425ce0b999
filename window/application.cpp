#include "window/application.h"

#include "window/fonts.h"

#include <QGuiApplication>

namespace lcf {

void setUpApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("lcfilter"));
    // The name of the installed desktop entry, without ".desktop"; the build
    // names the entry from the same definition.
    QGuiApplication::setDesktopFileName(QStringLiteral(LCF_APP_ID));
    setUpJapaneseFonts();
}

}  // namespace lcf
