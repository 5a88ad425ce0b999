// Renders the window's client area without a display into a PNG, after typing the texts
// given and pressing a button: how the README's picture is made.
//   lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]
// Or a designer's window, its inputs set by name (a number box to a number,
// a list to the index of its entry, a check box to 0 or 1), designed:
//   lcfilter-screenshot OUT.png --designer coupled|ladder [--size WxH] [NAME=VALUE]...
// Or 周波数特性 of a press on one of its tabs, once the tab's progress bars are full:
//   lcfilter-screenshot OUT.png --response-tab NAME [--size WxH] BUTTON [BOX=TEXT]...
// Exit status: 0 the picture is written; 1 the press showed warnings (each
// printed to standard error, no picture written); 2 wrong usage (an unknown
// button or box); 3 the picture could not be written. It never waits for
// anyone: a warning is printed, not shown in a box.

#include "designer_windows/coupled_window.h"
#include "designer_windows/ladder_window.h"
#include "main_window/application.h"
#include "main_window/main_window.h"
#include "response_window/response_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr const char* kUsage = "usage: lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]\n"
                                "       lcfilter-screenshot OUT.png --designer coupled|ladder [--size WxH] [NAME=VALUE]...\n"
                                "       lcfilter-screenshot OUT.png --response-tab NAME [--size WxH] BUTTON [BOX=TEXT]...\n";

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

// Sets the designer's inputs, designs, and writes the window's picture.
int designerPicture(lcf::MainWindow& window, const char* out, const QString& which, int argc, char** argv, int first)
{
    QWidget* designer = nullptr;
    if (which == QLatin1String("coupled")) {
        window.showCoupledDesigner();
        designer = window.coupledDesigner();
    } else if (which == QLatin1String("ladder")) {
        window.showLadderDesigner();
        designer = window.ladderDesigner();
    }
    if (!designer)
        return usageError(QStringLiteral("no designer ") + which);
    if (first + 1 < argc && std::strcmp(argv[first], "--size") == 0) {
        const QStringList wh = QString::fromLocal8Bit(argv[first + 1]).split(u'x');
        const int w = wh.size() == 2 ? wh[0].toInt() : 0, h = wh.size() == 2 ? wh[1].toInt() : 0;
        if (w < 100 || h < 100 || w > 8000 || h > 8000)
            return usageError(QStringLiteral("--size needs WxH, 100 to 8000 pixels each"));
        designer->resize(w, h);
        first += 2;
    }
    for (int i = first; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const auto eq = arg.indexOf(u'=');
        const QString name = arg.left(eq), text = arg.mid(eq + 1);
        bool number = false;
        const double value = text.toDouble(&number);
        if (eq <= 0 || !number)
            return usageError(QStringLiteral("not NAME=VALUE: ") + arg);
        if (auto* box = designer->findChild<QDoubleSpinBox*>(name))
            box->setValue(value);
        else if (auto* spin = designer->findChild<QSpinBox*>(name))
            spin->setValue(static_cast<int>(value));
        else if (auto* list = designer->findChild<QComboBox*>(name))
            list->setCurrentIndex(static_cast<int>(value));
        else if (auto* check = designer->findChild<QCheckBox*>(name))
            check->setChecked(value != 0);
        else
            return usageError(QStringLiteral("no input ") + name + QStringLiteral(" in the designer"));
    }
    qobject_cast<lcf::DesignerWindow*>(designer)->design();
    QApplication::processEvents();
    if (!designer->grab().save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "lcfilter-screenshot: cannot write %s\n", out);
        return 3;
    }
    return 0;
}

// The size --size asks for, or nothing where it is not given; first
// steps past it. A wrong one is a usage error in `error`.
std::optional<QSize> sizeAsked(int argc, char** argv, int& first, int& error)
{
    if (first + 1 >= argc || std::strcmp(argv[first], "--size") != 0)
        return std::nullopt;
    const QStringList wh = QString::fromLocal8Bit(argv[first + 1]).split(u'x');
    const int w = wh.size() == 2 ? wh[0].toInt() : 0, h = wh.size() == 2 ? wh[1].toInt() : 0;
    first += 2;
    if (w < 100 || h < 100 || w > 8000 || h > 8000) {
        error = usageError(QStringLiteral("--size needs WxH, 100 to 8000 pixels each"));
        return std::nullopt;
    }
    return QSize(w, h);
}

// Presses the button with the boxes' texts, shows 周波数特性 on the tab
// named, waits (a minute at most) until every progress bar on it is full,
// and writes the response window's picture.
int responseTabPicture(lcf::MainWindow& window, PrintedWarnings& warnings, const char* out, const QString& tab,
                       int argc, char** argv, int first)
{
    int error = 0;
    const std::optional<QSize> size = sizeAsked(argc, argv, first, error);
    if (error)
        return error;
    if (first >= argc)
        return usageError(QStringLiteral("--response-tab needs a button"));
    QPushButton* button = window.findChild<QPushButton*>(QString::fromLocal8Bit(argv[first]));
    if (!button)
        return usageError(QStringLiteral("no button ") + QString::fromLocal8Bit(argv[first]));
    for (int i = first + 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const auto eq = arg.indexOf(u'=');
        QLineEdit* box = eq > 0 ? window.box(arg.left(eq).toStdString()) : nullptr;
        if (!box)
            return usageError(QStringLiteral("not BOX=TEXT with a box of the window: ") + arg);
        box->setText(arg.mid(eq + 1));
    }
    button->click();
    if (warnings.count > 0)
        return 1;
    window.showResponse();
    QWidget* response = window.responseView() ? window.responseView()->widget() : nullptr;
    auto* tabs = response ? response->findChild<QTabWidget*>() : nullptr;
    int index = -1;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == tab)
            index = i;
    if (index < 0)
        return usageError(QStringLiteral("no tab ") + tab + QStringLiteral(" in 周波数特性"));
    if (size)
        response->resize(*size);
    tabs->setCurrentIndex(index);
    const QDeadlineTimer deadline(60000);
    auto full = [&] {
        for (const QProgressBar* bar : tabs->widget(index)->findChildren<QProgressBar*>())
            if (bar->value() < bar->maximum())
                return false;
        return true;
    };
    do
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    while (!full() && !deadline.hasExpired());
    QApplication::processEvents();
    if (!response->grab().save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "lcfilter-screenshot: cannot write %s\n", out);
        return 3;
    }
    return 0;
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
    if (argc > 3 && std::strcmp(argv[2], "--designer") == 0)
        return designerPicture(window, argv[1], QString::fromLocal8Bit(argv[3]), argc, argv, 4);
    if (argc > 3 && std::strcmp(argv[2], "--response-tab") == 0)
        return responseTabPicture(window, warnings, argv[1], QString::fromLocal8Bit(argv[3]), argc, argv, 4);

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
