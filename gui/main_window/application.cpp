#include "main_window/application.h"

#include "artwork/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lcf {

void setUpApplication()
{
    // QSettings keeps the response window's options under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("lcfilter"));
    QGuiApplication::setApplicationName(QStringLiteral("lcfilter"));
    // The name of the installed desktop entry, without ".desktop"; the build
    // names the entry from the same definition.
    QGuiApplication::setDesktopFileName(QStringLiteral(LCF_APP_ID));
    setUpJapaneseFonts();
    // Qt's own dialogs and buttons speak the program's language, Japanese,
    // whatever the desktop's. Without the translations they stay English.
    static QTranslator* qtJapanese = nullptr;
    if (!qtJapanese) {
        qtJapanese = new QTranslator(QCoreApplication::instance());
        if (qtJapanese->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtJapanese);
    }
}

}  // namespace lcf
