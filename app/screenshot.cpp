// Renders the window without a display into a PNG, after typing the texts
// given and pressing a button: how the README's picture is made.
//   lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]

#include "window/fonts.h"
#include "window/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lcfilter"));
    lcf::setUpJapaneseFonts();
    lcf::MainWindow window;
    window.show();
    for (int i = 3; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const auto eq = arg.indexOf(u'=');
        if (QLineEdit* box = window.box(arg.left(eq).toStdString()))
            box->setText(arg.mid(eq + 1));
    }
    if (argc > 2)
        if (auto* button = window.findChild<QPushButton*>(QString::fromLocal8Bit(argv[2])))
            button->click();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
