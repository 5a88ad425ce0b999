#include "window/fonts.h"
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lcfilter"));
    lcf::setUpJapaneseFonts();
    lcf::MainWindow window;
    window.show();
    return QApplication::exec();
}
