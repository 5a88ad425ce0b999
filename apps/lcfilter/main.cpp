#include "main_window/application.h"
#include "main_window/main_window.h"
#include "main_window/response_module.h"
#include "sheet/sheet_command.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// lcfilter --check-modules: loads what the window loads only on demand (the
// module of 周波数特性) and makes its window without showing it; prints where
// the module was found and exits with 0, or why it did not load and 1.
// For whoever installs or packages the program.
int checkModules()
{
    QWidget owner;
    QString failure;
    if (!lcf::createResponseView(&owner, failure)) {
        std::fprintf(stderr, "lcfilter: %s\n", qUtf8Printable(failure));
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(lcf::responseModulePath()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // lcfilter --sheet FILE.pdf ...: the build sheet, written without a
    // window, so without a display.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const bool sheet = lcf::sheet::asksForSheet(args);
    if (sheet)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lcf::setUpApplication();
    if (sheet)
        return lcf::sheet::runSheetCommand(args);
    if (argc == 2 && std::strcmp(argv[1], "--check-modules") == 0)
        return checkModules();
    lcf::MainWindow window;
    window.show();
    // lcfilter design.lcf: the window opens with that design.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 2)
        window.openDesign(arguments[1]);
    return QApplication::exec();
}
