// Start-up of the window beside a bare window: construct, show, and process
// events until the window has painted once, under the offscreen platform.
// The bare window is a plain QWidget of the same size holding the same 65
// line edits and 8 buttons at the same places, and nothing else: what the
// window costs beyond it is its drawings, palette and set-up.
//
// Two measurements:
//  - warm, in this process, by Google Benchmark (fonts and style already
//    loaded): the cost of building and painting the widgets alone;
//  - cold, each in a fresh child process (this program run with --child):
//    the time from the application's start to the first paint, and the
//    child's peak resident memory, as a user starting the program sees it.
// The summary at the end gives window / bare for each. Cold runs on a
// shared machine now and then take a few milliseconds longer, both kinds
// alike; the fastest of them is the least disturbed figure.

#include "main_window/application.h"
#include "main_window/control_table.h"
#include "main_window/main_window.h"
#include "artwork/qstring_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "bench/median_reporter.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using lcf::px;
using lcf::qs;

std::unique_ptr<QWidget> makeBareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(px(lcf::controls::kClientWidth), px(lcf::controls::kClientHeight));
    for (const auto& row : lcf::controls::kBoxes) {
        auto* edit = new QLineEdit(window.get());
        edit->setGeometry(px(row.x), px(row.y), px(row.width), px(lcf::controls::kBoxHeight));
    }
    for (const auto& row : lcf::controls::kButtons) {
        auto* button = new QPushButton(qs(row.caption), window.get());
        button->setGeometry(px(row.x), px(row.y), px(row.width), px(row.height));
    }
    return window;
}

std::unique_ptr<QWidget> makeWindow() { return std::make_unique<lcf::MainWindow>(); }

// Notes the first paint event of the window or any widget in it: the
// widgets of one window are painted in one pass of the repaint manager,
// before processEvents() returns. (A window whose children cover it whole
// with opaque paint gets no paint event of its own.)
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget* target) : target_(target) { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstPaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == target_)
            painted = true;
        return false;
    }

private:
    QWidget* target_;
};

// Shows the window and processes events until it has painted once.
bool showAndPaint(QWidget& window)
{
    FirstPaint watch(&window);
    window.show();
    QElapsedTimer deadline;
    deadline.start();
    while (!watch.painted && deadline.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return watch.painted;
}

using Factory = std::unique_ptr<QWidget> (*)();

void startUp(benchmark::State& state, Factory make)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = make();
        if (!showAndPaint(*window)) {
            state.SkipWithError("the window never painted");
            break;
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// In a child: start, build, show and paint one window, print the time taken
// in microseconds, and leave.
int runChild(const char* which, int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    lcf::setUpApplication();
    std::unique_ptr<QWidget> window = std::strcmp(which, "window") == 0 ? makeWindow() : makeBareWindow();
    if (!showAndPaint(*window))
        return 2;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
    std::fflush(stdout);
    return 0;
}

struct ColdRun {
    double microseconds = 0;
    long peakKilobytes = 0;
};

// Runs this program with --child WHICH and reads its time and peak memory.
bool runCold(const char* self, const char* which, ColdRun& out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(self, self, "--child", which, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    out.microseconds = std::atof(text.c_str());
    out.peakKilobytes = usage.ru_maxrss;
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void setOffscreenDefaults()
{
    // The window tests' environment: no display, a screen of 1920 x 1080
    // (the window fits, as on a desktop), 96 dpi, no scaling.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LCF_DESKTOP_SCREEN);
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "1");
}

}  // namespace

int main(int argc, char** argv)
{
    setOffscreenDefaults();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        return runChild(argv[2], childArgc, argv);
    }

    // --cold-runs=N: how many child processes of each kind (default 15).
    int coldRuns = 15;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold-runs=", 12) == 0)
            coldRuns = std::max(0, std::atoi(argv[i] + 12));
        else
            args.push_back(argv[i]);
    }
    int benchArgc = static_cast<int>(args.size());

    double coldWindow = 0, coldBare = 0, fastestWindow = 0, fastestBare = 0;
    long peakWindow = 0, peakBare = 0;
    if (coldRuns > 0) {
        // Alternating, so that a change in the machine's load falls on both.
        std::vector<double> windowTimes, bareTimes, windowPeaks, barePeaks;
        for (int i = 0; i < coldRuns; ++i) {
            ColdRun w, b;
            if (!runCold(argv[0], "window", w) || !runCold(argv[0], "bare", b)) {
                std::fprintf(stderr, "a child process failed\n");
                return 1;
            }
            windowTimes.push_back(w.microseconds);
            bareTimes.push_back(b.microseconds);
            windowPeaks.push_back(static_cast<double>(w.peakKilobytes));
            barePeaks.push_back(static_cast<double>(b.peakKilobytes));
        }
        coldWindow = median(windowTimes);
        coldBare = median(bareTimes);
        fastestWindow = *std::min_element(windowTimes.begin(), windowTimes.end());
        fastestBare = *std::min_element(bareTimes.begin(), bareTimes.end());
        peakWindow = static_cast<long>(median(windowPeaks));
        peakBare = static_cast<long>(median(barePeaks));
    }

    QApplication app(benchArgc, args.data());
    lcf::setUpApplication();
    benchmark::RegisterBenchmark("startup/window", startUp, &makeWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup/bare", startUp, &makeBareWindow)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nStart-up, window / bare window (aim: at most 1.10):\n");
    const auto* w = reporter.find("startup/window");
    const auto* b = reporter.find("startup/bare");
    if (w && b)
        std::printf("  warm, build + show + first paint: %7.2f ms / %7.2f ms = %.2f\n", w->GetAdjustedRealTime(),
                    b->GetAdjustedRealTime(), w->GetAdjustedRealTime() / b->GetAdjustedRealTime());
    if (coldRuns > 0) {
        std::printf("  cold, process start to first paint, fastest of %2d: %7.1f ms / %7.1f ms = %.2f\n", coldRuns,
                    fastestWindow / 1000, fastestBare / 1000, fastestWindow / fastestBare);
        std::printf("  cold, process start to first paint, median of %2d:  %7.1f ms / %7.1f ms = %.2f\n", coldRuns,
                    coldWindow / 1000, coldBare / 1000, coldWindow / coldBare);
        std::printf("  peak resident memory, median of %2d:                %7.1f MiB / %7.1f MiB = %.2f\n", coldRuns,
                    peakWindow / 1024.0, peakBare / 1024.0, static_cast<double>(peakWindow) / peakBare);
    }
    return 0;
}
