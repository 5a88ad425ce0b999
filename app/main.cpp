/*
 * Opens the main window after application setup and runs Qt's event loop until it quits.
 */
#include "window/application.h"
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lcf::setUpApplication();
    lcf::MainWindow window;
    window.show();
    return QApplication::exec();
}
