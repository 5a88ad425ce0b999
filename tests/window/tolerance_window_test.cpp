// 公差 in 周波数特性: the band drawn is the core's Monte Carlo with the same
// seed, the yield is the core's against the mask in effect, a generous mask
// passes every circuit and an impossible one none; a stopped run draws
// nothing, and a new design during a run draws only the new design's.

#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "response_window/response_window.h"
#include "response_window/tolerance_tab.h"

#include "calculators/catalogue.h"
#include "model/from_network.h"
#include "tolerance/monte_carlo.h"

#include <qcustomplot.h>

#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

class ToleranceWindowTest : public lcf::testing::WindowTest {
    Q_OBJECT

    QTemporaryDir settingsDir;

    // tab() and the tests reach the response window through this cast, so they are only meaningful
    // once window->showResponse() has created it.
    lcf::ResponseWindow* responseWindow() const { return dynamic_cast<lcf::ResponseWindow*>(window->responseView()); }
    lcf::ToleranceTab* tab() const { return responseWindow()->toleranceTab(); }

    // The three inputs go to Text13, Text14 and Text15, with the third fixed at 50.
    // press("Command2", "10", "1") therefore matches pressed("butterworth", {10, 1, 50}) below.
    void press(const char* button, const QString& f0, const QString& bw)
    {
        type({"Text13=" + f0, "Text14=" + bw, "Text15=50"});
        this->button(button)->click();
        QVERIFY(warnings.isEmpty());
    }

    // The response window on 公差, with these tolerance options.
    void showTolerance(double samples, const std::string& mask = {})
    {
        // showResponse comes first because the options are read from and written to the response
        // window it opens.
        window->showResponse();
        // The current options are read back so that only samples and mask change. Tolerances and
        // seed set earlier are kept.
        lcf::ResponseOptions o = responseWindow()->options();
        o.samples = samples;
        o.mask = mask;
        responseWindow()->setOptions(o);
        responseWindow()->tabs()->setCurrentWidget(tab());
    }

    // Waits for the run in progress (or the one about to start) to end.
    [[nodiscard]] bool ranToEnd() const
    {
        // Both conditions are needed. Right after setOptions a run may not have started yet; it is
        // not running and has no result, and must not be taken for a finished run. The wait gives
        // up after 30000 ms.
        return QTest::qWaitFor([this] { return !tab()->running() && tab()->result().has_value(); }, 30000);
    }

    // The press's circuits with their designed values, as lcfilter-cli --tolerance takes them.
    static std::vector<lcf::model::Circuit> pressed(const char* calculator, std::array<double, 3> inputs,
                                                    lcf::FrequencyGrid& grid)
    {
        // std::get throws if the calculator returns anything but a Design, so a rejected input
        // stops the test there.
        const lcf::Design design = std::get<lcf::Design>(lcf::findCalculator(calculator)->run(inputs));
        // The grid is filled through the reference with 401 points, the same count every run's
        // spread is checked against.
        grid = lcf::defaultGrid(design, 401);
        std::vector<lcf::model::Circuit> out;
        for (const lcf::Network& net : lcf::designNetworks(design, lcf::ValueSource::Exact))
            out.push_back(lcf::model::fromNetwork(net));
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        // Settings are redirected to the temporary directory before setUpApplication, so the
        // application never reads or writes the user's own settings.
        lcf::testing::keepSettingsIn(settingsDir.path());
        lcf::setUpApplication();
    }
    void init()
    {
        // Clearing the settings makes every test start from default response options, whatever an
        // earlier test saved.
        QSettings().clear();
        QVERIFY(openActiveWindow());
    }
    void cleanup() { window.reset(); }

    void bandAndYieldAreTheCoresFiguresWithTheSameSeed()
    {
        press("Command2", "10", "1");  // バターワース: five circuits
        showTolerance(300);
        QVERIFY(ranToEnd());
        lcf::FrequencyGrid grid{};
        const std::vector<lcf::model::Circuit> circuits = pressed("butterworth", {10, 1, 50}, grid);
        const lcf::tolerance::Mask mask = tab()->mask();
        // The press's band 9.5-10.5 MHz and its stop points at 10 -/+ 2 MHz.
        QVERIFY(mask.pass && mask.pass->fromMhz == 9.5 && mask.pass->toMhz == 10.5);
        QCOMPARE(mask.stops.size(), std::size_t{2});
        QCOMPARE(tab()->result()->mask, mask);

        // One generator seeded with 1 is advanced circuit by circuit in order. The window's
        // figures must therefore come from the same single stream consumed in the same circuit
        // order.
        std::mt19937_64 generator(1);
        const std::vector<lcf::tolerance::Run>& runs = tab()->result()->runs;
        QCOMPARE(runs.size(), circuits.size());
        const QCustomPlot* plot = tab()->plot();
        const QStringList lines = tab()->yieldText().split(u'\n');
        for (std::size_t c = 0; c < circuits.size(); ++c) {
            const lcf::tolerance::Run want =
                *lcf::tolerance::monteCarloRun(circuits[c], grid, {0.05, 0.05}, 300, generator, mask);
            QCOMPARE(runs[c].yield, want.yield);
            QCOMPARE(runs[c].spread.size(), std::size_t{401});
            // The graphs of a circuit: the 10th and 90th percentiles, the lowest and the highest.
            for (int i = 0; i < 401; i += 20) {
                const lcf::tolerance::Spread& s = want.spread[static_cast<std::size_t>(i)];
                const double figures[] = {s.p10Db, s.p90Db, s.minDb, s.maxDb};
                for (int g = 0; g < 4; ++g) {
                    // Each circuit owns four consecutive graphs. Circuit 1's 90th percentile is
                    // graph 1 * 4 + 1 = 5, and steps of 20 check points 0, 20, ..., 400, 21 per
                    // graph.
                    const auto point = plot->graph(static_cast<int>(c) * 4 + g)->data()->at(i);
                    QCOMPARE(point->key, s.mhz);
                    QVERIFY2(std::abs(point->value - figures[g]) <= 1e-9, qPrintable(QString::number(c)));
                }
            }
            const QString percent = QString::number(want.yield.percent(), 'f', 1);
            // The yield line is matched by its ending only, with the percentage at one decimal. A
            // yield of 287 of 300 would end with 95.7.
            QVERIFY2(lines[static_cast<int>(c)].endsWith(QStringLiteral("歩留まり %1 %（300 個中 %2）")
                                                            .arg(percent)
                                                            .arg(want.yield.passed)),
                     qPrintable(lines[static_cast<int>(c)]));
        }
        // A run that finished must leave the progress bar full.
        QCOMPARE(tab()->progressBar()->value(), tab()->progressBar()->maximum());
    }

    // A build sheet printed while 公差 shows a band carries the same band
    // (its tolerances, samples and seed); before, it carries none.
    void aSheetSavedWhileTheBandIsShownShowsItToo()
    {
        const QTemporaryDir dir;
        const auto sheetText = [&](const QString& name) {
            const QString path = dir.filePath(name);
            // A failed save gives an empty string, so every contains check below fails instead of
            // reading a stale file.
            if (!window->saveSheet("3段ラダー", path))
                return QString();
            QProcess p;
            // pdftotext writes the text to standard output when given "-". simplified() collapses
            // line breaks and runs of spaces, so a phrase still matches when the PDF wraps it.
            p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput()).simplified();
        };
        press("Command2", "10", "1");
        window->showResponse();
        const QString before = sheetText("before.pdf");
        QVERIFY(before.contains(QStringLiteral("3段ラダー")));
        QVERIFY(!before.contains(QStringLiteral("許容差")));
        lcf::ResponseOptions o = responseWindow()->options();
        // These options are set before showTolerance, which keeps them and overrides only samples
        // and mask. The band printed afterwards therefore carries ±2 %, ±3 % and seed 7.
        o.capacitorTolerance = 2;
        o.coilTolerance = 3;
        o.seed = 7;
        responseWindow()->setOptions(o);
        showTolerance(150);
        QVERIFY(ranToEnd());
        const QString during = sheetText("during.pdf");
        QVERIFY2(during.contains(QStringLiteral("許容差 コンデンサ ±2 %、コイル ±3 %")), qPrintable(during));
        QVERIFY(during.contains(QStringLiteral("150 回、シード 7")));
    }

    void aGenerousMaskPassesEveryCircuitAndAnImpossibleOneNone()
    {
        press("Command2", "10", "1");
        showTolerance(200, "9.9-10.1:60, 2:1");
        QVERIFY(ranToEnd());
        for (const lcf::tolerance::Run& run : tab()->result()->runs)
            QCOMPARE(run.yield, (lcf::tolerance::Yield{200, 200}));
        QVERIFY(tab()->yieldText().startsWith(QStringLiteral("2段ラダー: 歩留まり 100.0 %（200 個中 200）")));
        showTolerance(200, "9-11:0.01");
        QVERIFY(ranToEnd());
        for (const lcf::tolerance::Run& run : tab()->result()->runs)
            QCOMPARE(run.yield, (lcf::tolerance::Yield{0, 200}));
    }

    void cancelStopsTheRunAndNothingIsDrawn()
    {
        press("Command2", "10", "1");
        // 100000 samples make the run long enough to be seen running, to show progress and to be
        // cancelled before it ends.
        showTolerance(100000);
        QVERIFY(QTest::qWaitFor([this] { return tab()->running(); }, 2000));
        // The window stays responsive and shows the run's progress.
        QVERIFY(QTest::qWaitFor([this] { return tab()->progressBar()->value() > 0; }, 5000));
        QVERIFY(tab()->running());
        tab()->cancelButton()->click();
        // Cancelling must stop the run at once, inside the click, not on a later event.
        QVERIFY(!tab()->running());
        // The wait leaves time for any late result from the cancelled run to arrive; none may be
        // drawn.
        QTest::qWait(300);
        QVERIFY(!tab()->result());
        QCOMPARE(tab()->plot()->graphCount(), 0);
        QCOMPARE(tab()->yieldText(), QStringLiteral("中止しました"));
    }

    void aNewDesignDuringARunDrawsOnlyTheNewDesigns()
    {
        press("Command2", "10", "1");
        showTolerance(100000);
        QVERIFY(QTest::qWaitFor([this] { return tab()->running(); }, 2000));
        // The second press replaces the design while the first run is still going. Everything
        // checked after this must belong to the 7 MHz design only.
        press("Command1", "7", "0.3");  // 定Ｋ: three circuits at 7 MHz
        lcf::ResponseOptions o = responseWindow()->options();
        o.samples = 100;
        responseWindow()->setOptions(o);
        QVERIFY(ranToEnd());
        lcf::FrequencyGrid grid{};
        const std::vector<lcf::model::Circuit> circuits = pressed("constant-k", {7, 0.3, 50}, grid);
        QCOMPARE(tab()->result()->runs.size(), circuits.size());
        // A fresh generator seeded with 1 reproduces the new run. This shows the new design's run
        // starts over from the seed instead of continuing the cancelled stream.
        std::mt19937_64 generator(1);
        const std::vector<lcf::tolerance::Spread> want =
            lcf::tolerance::monteCarlo(circuits.front(), grid, {0.05, 0.05}, 100, generator);
        QCOMPARE(tab()->result()->runs.front().spread.front().mhz, want.front().mhz);
        QCOMPARE(tab()->result()->runs.front().spread[200].p90Db, want[200].p90Db);
        // Graph 1 is the first circuit's 90th percentile (0 * 4 + 1), so the plot shows the new
        // run, not the abandoned one.
        QCOMPARE(tab()->plot()->graph(1)->data()->at(200)->value, want[200].p90Db);
        QVERIFY(tab()->yieldText().startsWith(QStringLiteral("2段ラダー: 歩留まり")));
        // The mask follows the new design. 7 MHz less half of 0.3 MHz gives a pass band from 6.85,
        // just as 10 and 1 gave 9.5.
        QVERIFY(tab()->mask().pass && std::abs(tab()->mask().pass->fromMhz - 6.85) < 1e-12);
    }

    void closingTheWindowStopsARun()
    {
        press("Command2", "10", "1");
        showTolerance(100000);
        QVERIFY(QTest::qWaitFor([this] { return tab()->running(); }, 2000));
        // Closing the response window must stop the run within the call, and the run must leave no
        // result.
        responseWindow()->close();
        QVERIFY(!tab()->running());
        QVERIFY(!tab()->result());
    }
};

}  // namespace

QTEST_MAIN(ToleranceWindowTest)
#include "tolerance_window_test.moc"
