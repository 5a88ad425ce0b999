// Renders the window's client area without a display into a PNG, after typing the texts
// given and pressing a button: how the README's picture is made.
//   lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]
// Or a designer's window, its inputs set by name (a number box to a number,
// a list to the index of its entry, a check box to 0 or 1), designed:
//   lcfilter-screenshot OUT.png --designer coupled|ladder [--size WxH] [NAME=VALUE]...
// and perhaps its circuits in 周波数特性 on a tab, as after a press:
//   ... [NAME=VALUE]... --response-tab TAB [--size WxH] [--measured FILE] [NAME=INDEX]...
// Or, after a press, 周波数特性 on one of its tabs, perhaps with a measured
// file drawn and fitted (推定, waited for), its lists set to an entry and
// its tables to a row by name:
//   lcfilter-screenshot OUT.png BUTTON [BOX=TEXT]... --response-tab TAB [--size WxH] [--measured FILE] [NAME=INDEX]...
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
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = "usage: lcfilter-screenshot OUT.png [BUTTON [BOX=TEXT]...]\n"
                                "       lcfilter-screenshot OUT.png --designer coupled|ladder [--size WxH] [NAME=VALUE]...\n"
                                "                           [--response-tab TAB [--size WxH] [--measured FILE] [NAME=INDEX]...]\n"
                                "       lcfilter-screenshot OUT.png BUTTON [BOX=TEXT]... --response-tab TAB [--size WxH] [--measured FILE]\n"
                                "                           [NAME=INDEX]...\n";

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

// The widget resized as --size WxH at argv[first] asks, first stepped
// past it; nothing where it is not given. A wrong size is a usage error
// (its exit status returned), 0 otherwise.
int resizeAsked(QWidget* widget, int argc, char** argv, int& first)
{
    if (first + 1 >= argc || std::strcmp(argv[first], "--size") != 0)
        return 0;
    const QStringList wh = QString::fromLocal8Bit(argv[first + 1]).split(u'x');
    const int w = wh.size() == 2 ? wh[0].toInt() : 0, h = wh.size() == 2 ? wh[1].toInt() : 0;
    if (w < 100 || h < 100 || w > 8000 || h > 8000)
        return usageError(QStringLiteral("--size needs WxH, 100 to 8000 pixels each"));
    widget->resize(w, h);
    first += 2;
    return 0;
}

// 周波数特性 shown (after a press or a designer's design), on the tab named
// tab, its lists and tables set by name (a list to the index of its entry,
// a table to a row).
int responseTabPicture(lcf::ResponseView* view, const char* out, const QString& tab, int argc, char** argv, int first)
{
    auto* tabs = view ? view->widget()->findChild<QTabWidget*>() : nullptr;
    if (!tabs)
        return usageError(QStringLiteral("no response window"));
    QWidget* shown = view->widget();
    if (const int error = resizeAsked(shown, argc, argv, first))
        return error;
    if (first + 1 < argc && std::strcmp(argv[first], "--measured") == 0) {
        const QString measured = QString::fromLocal8Bit(argv[first + 1]);
        first += 2;
        QFile file(measured);
        if (!file.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read ") + measured);
        if (!view->setMeasured(lcf::design_file::Measured{QFileInfo(measured).fileName().toStdString(),
                                                         file.readAll().toStdString()}))
            return 1;
        // 推定: the fit runs off the GUI thread; wait for it, two minutes at most.
        shown->findChild<QPushButton*>(QStringLiteral("fitMeasured"))->click();
        const QPushButton* stop = shown->findChild<QPushButton*>(QStringLiteral("fitStop"));
        QElapsedTimer waited;
        waited.start();
        while (stop && !stop->isHidden() && waited.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    int index = -1;
    for (int i = 0; i < tabs->count() && index < 0; ++i)
        if (tabs->tabText(i) == tab)
            index = i;
    if (index < 0)
        return usageError(QStringLiteral("no tab ") + tab);
    tabs->setCurrentIndex(index);
    QApplication::processEvents();
    for (int i = first; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const auto eq = arg.indexOf(u'=');
        bool number = false;
        const int value = arg.mid(eq + 1).toInt(&number);
        const QString name = arg.left(eq);
        if (eq <= 0 || !number)
            return usageError(QStringLiteral("not NAME=INDEX: ") + arg);
        // The one on the tab shown, where several tabs have one of that name.
        QComboBox* list = nullptr;
        for (QComboBox* l : shown->findChildren<QComboBox*>(name))
            if (l->isVisible())
                list = l;
        if (list)
            list->setCurrentIndex(value);
        else if (auto* table = shown->findChild<QTableWidget*>(name))
            table->selectRow(value);
        else
            return usageError(QStringLiteral("no list or table ") + name + QStringLiteral(" in the response window"));
        QApplication::processEvents();
    }
    // A tab that works in the background (公差) is shown once its progress
    // bars are full, a minute at most.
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
    if (!shown->grab().save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "lcfilter-screenshot: cannot write %s\n", out);
        return 3;
    }
    return 0;
}

// Sets the designer's inputs, designs, and writes the window's picture, or
// that of 周波数特性 on the tab named after --response-tab.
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
    if (const int error = resizeAsked(designer, argc, argv, first))
        return error;
    int responseTab = argc;
    for (int i = first; i < argc && responseTab == argc; ++i) {
        if (std::strcmp(argv[i], "--response-tab") == 0) {
            responseTab = i;
            continue;
        }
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
    if (responseTab + 1 < argc) {
        designer->findChild<QPushButton*>(QStringLiteral("showResponse"))->click();
        return responseTabPicture(window.responseView(), out, QString::fromLocal8Bit(argv[responseTab + 1]), argc, argv,
                                  responseTab + 2);
    }
    if (responseTab < argc)
        return usageError(QStringLiteral("--response-tab needs a tab"));
    if (!designer->grab().save(QString::fromLocal8Bit(out))) {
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

    // A press, then perhaps 周波数特性 on a tab.
    int pressEnd = argc;
    for (int i = 2; i < argc && pressEnd == argc; ++i)
        if (std::strcmp(argv[i], "--response-tab") == 0)
            pressEnd = i;
    QPushButton* button = nullptr;
    if (pressEnd > 2) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        button = window.findChild<QPushButton*>(name);
        if (!button)
            return usageError(QStringLiteral("no button ") + name);
    }
    for (int i = 3; i < pressEnd; ++i) {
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
    if (pressEnd + 1 < argc)
    {
        window.showResponse();
        return responseTabPicture(window.responseView(), argv[1], QString::fromLocal8Bit(argv[pressEnd + 1]), argc, argv,
                                  pressEnd + 2);
    }
    QApplication::processEvents();
    // The client area at its full size, whatever the screen leaves of the window.
    if (!window.clientArea()->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "lcfilter-screenshot: cannot write %s\n", argv[1]);
        return 3;
    }
    return 0;
}
