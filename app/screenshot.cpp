// Renders the window's client area without a display into a PNG, after typing the texts
// given and pressing a button: how the README's picture is made.
//   lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]
// Exit status: 0 the picture is written; 1 the press showed warnings (each
// printed to standard error, no picture written); 2 wrong usage (an unknown
// button or box); 3 the picture could not be written. It never waits for
// anyone: a warning is printed, not shown in a box.

#include "main_window/application.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr const char* kUsage = "usage: lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]\n";

class PrintedWarnings final : public lcf::WarningSink {
public:
    void showWarning(QWidget*, const QString& text) override
    {
        std::fprintf(stderr, "warning: %s\n", text.toUtf8().constData());
        ++count;
    }
    int count = 0;
};

int usageError(const QString& what)
{
    std::fprintf(stderr, "lcfilter-screenshot: %s\n%s", what.toUtf8().constData(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QApplication app(argc, argv);
    lcf::setUpApplication();
    auto printed = std::make_unique<PrintedWarnings>();
    PrintedWarnings& warnings = *printed;
    lcf::MainWindow window(std::move(printed));
    window.show();

    QPushButton* button = nullptr;
    if (argc > 2) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        button = window.findChild<QPushButton*>(name);
        if (!button)
            return usageError(QStringLiteral("no button ") + name);
    }
    for (int i = 3; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const auto eq = arg.indexOf(u'=');
        QLineEdit* box = eq > 0 ? window.box(arg.left(eq).toStdString()) : nullptr;
        if (!box)
            return usageError(QStringLiteral("not BOX=TEXT with a box of the window: ") + arg);
        box->setText(arg.mid(eq + 1));
    }
    if (button)
        button->click();
    if (warnings.count > 0)
        return 1;
    QApplication::processEvents();
    // The client area at its full size, whatever the screen leaves of the window.
    if (!window.clientArea()->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "lcfilter-screenshot: cannot write %s\n", argv[1]);
        return 3;
    }
    return 0;
}
