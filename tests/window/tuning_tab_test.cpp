// 調整 and 重要な部品 in 周波数特性: the steps shown are the core's, the
// curve of each step passes through its target as plotted, a measured file
// of the designed circuit lies on the finished filter's curve, and the
// critical parts are ordered by how far they move the band's worse edge,
// which the circuit itself confirms.

#include "tests/support/coupled_example.h"
#include "response_window/response_window.h"

#include "calculators/catalogue.h"
#include "designers/coupled/coupled.h"
#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "model/measure.h"
#include "network/network.h"
#include "touchstone/s_parameters.h"
#include "touchstone/touchstone.h"
#include "tuning/wording.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

namespace {

using namespace lcf;

// Centre and bandwidth in MHz for the designer's circuits. setDesigner views kF0 ± 3·kBw, that is
// 6.2 to 8.0 MHz.
constexpr double kF0 = 7.1, kBw = 0.3;

// Each test builds its own copy of the shared coupled example at kF0 and kBw, of the order it asks
// for.
model::Circuit coupledCircuit(int order) { return testing_support::coupledWithDefaultCoil(order, kF0, kBw); }

// The butterworth press for 10 MHz, 1 MHz, 50 ohm.
Design butterworthDesign()
{
    const Calculator* calc = findCalculator("butterworth");
    const std::array<double, 3> inputs{10, 1, 50};
    DesignResult r = calc->run(inputs);
    // A result that is not a Design, such as warnings, aborts the whole run through qFatal rather
    // than failing one test.
    if (!std::holds_alternative<Design>(r))
        qFatal("no butterworth design");
    return std::get<Design>(r);
}

// The value the graph has at key, interpolated between its points.
double valueAt(const QCPGraph* g, double key)
{
    // Linear interpolation between the first pair of neighbouring points that brackets key. With
    // points (7.0, 10) and (7.2, 20) and key 7.05, it gives 10 + 10·0.05/0.2 = 12.5.
    const auto data = g->data();
    for (auto it = data->constBegin(); it + 1 != data->constEnd(); ++it) {
        const auto next = it + 1;
        if (it->key <= key && key <= next->key)
            return it->value + (next->value - it->value) * (key - it->key) / (next->key - it->key);
    }
    // A key outside the graph gives NaN, and NaN fails every < and > check the callers make.
    return std::nan("");
}

// Dereferences the item, so the cell must hold one.
QString cell(const QTableWidget* t, int row, int column) { return t->item(row, column)->text(); }

// Each test opens its own ResponseWindow on one tab and checks what the tab shows against the
// tuning and tolerance cores run on the same circuit.
class TuningTabTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir;
    // Replaced by every open, so a test that opens twice destroys its first window.
    std::unique_ptr<ResponseWindow> window;

    // A window shown on the tab, the circuits given by set.
    void open(QWidget* (*tab)(ResponseWindow&), const std::function<void(ResponseWindow&)>& set)
    {
        window = std::make_unique<ResponseWindow>();
        // Any warning the window would show becomes a test failure, with its text as the message.
        window->setWarningPath([](const QString& text) { QFAIL(qPrintable(text)); });
        set(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->tabs()->setCurrentWidget(tab(*window));
    }
    static QWidget* tuning(ResponseWindow& w) { return w.tuningTab(); }
    static QWidget* critical(ResponseWindow& w) { return w.criticalPartsTab(); }

    void setDesigner(ResponseWindow& w, const model::Circuit& c)
    {
        // One band-pass working at kF0 and kBw, titled as the coupled designer, viewed from 6.2 to
        // 8.0 MHz.
        w.setCircuits({{c, designedWorking(BandShape::BandPass, kF0, kBw)}}, QStringLiteral("結合共振器BPF設計"),
                      kF0 - 3 * kBw, kF0 + 3 * kBw);
    }

    // The steps table holds the core's steps, one row each, in order.
    void compareWithCore(const model::Circuit& circuit, double f0, const Losses& losses = {})
    {
        const QTableWidget* t = window->tuningTab()->stepsTable();
        const tuning::Plan plan = tuning::plan(circuit, f0, losses);
        const std::vector<tuning::Step> steps = tuning::steps(circuit, f0, losses);
        // The comparisons below assume the coupled-resonator method.
        QVERIFY(plan.method == tuning::Method::Coupled);
        QCOMPARE(t->rowCount(), static_cast<int>(steps.size()));
        for (int row = 0; row < t->rowCount(); ++row) {
            const tuning::Step& s = steps[static_cast<std::size_t>(row)];
            // Column 1 begins with the part id, followed by whatever the window adds. A step
            // without a part leaves that cell empty.
            QVERIFY2(s.part.empty() ? cell(t, row, 1).isEmpty() : cell(t, row, 1).startsWith(QString::fromStdString(s.part)),
                     qPrintable(cell(t, row, 1)));
            QCOMPARE(cell(t, row, 2), QString::fromStdString(tuning::actionJapanese(s, plan, s.part)));
            // The target in column 3 is compared after rounding to six decimals of MHz. For
            // example, 7.0999996 becomes 7.1.
            QCOMPARE(cell(t, row, 3).toDouble(), std::round(s.targetMhz * 1e6) / 1e6);
            // Column 4 is empty exactly for the steps without a delay.
            QCOMPARE(cell(t, row, 4).isEmpty(), !s.delayNs.has_value());
            if (s.delayNs)
                QVERIFY(std::abs(cell(t, row, 4).toDouble() - *s.delayNs) <= 0.005 + 1e-9);
        }
    }

private slots:
    void initTestCase()
    {
        // User-scope settings in both formats resolve under the temporary directory for the whole
        // run.
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    void cleanup()
    {
        // The window keeps its Q for the next one: lossless again.
        if (window)
            for (const char* name : {"coilQ", "capacitorQ"})
                window->findChild<QDoubleSpinBox*>(QLatin1String(name))->setValue(0);
        // The window is destroyed only after its Q boxes are back to 0.
        window.reset();
    }

    void theStepsAreTheCoresForACalculatorsAndADesignersCircuit()
    {
        const Design design = butterworthDesign();
        open(tuning, [&](ResponseWindow& w) { w.setDesign(design, exactValues(design.writes), "バターワース型ＢＰＦ"); });
        const Circuit* coupled3 = findCircuit(design, "coupled3");
        QComboBox* box = window->tuningTab()->box();
        // Picks the coupled3 drawing in the tab's box, so its steps are the ones shown.
        box->setCurrentIndex(box->findText(QString::fromStdString(std::string(coupled3->drawing))));
        const std::vector<Network> nets = designNetworks(design, ValueSource::Exact);
        // The network is matched by circuit pointer, the one findCircuit returned.
        const auto net = std::find_if(nets.begin(), nets.end(), [&](const Network& n) { return n.circuit == coupled3; });
        compareWithCore(model::fromNetwork(*net), design.centre);
        // The part as the window names it: the id with its result box.
        QVERIFY2(cell(window->tuningTab()->stepsTable(), 0, 1).contains(QStringLiteral("(Text49)")),
                 qPrintable(cell(window->tuningTab()->stepsTable(), 0, 1)));

        // A second, separate case: a designer's circuit, which replaces the calculator's window.
        const model::Circuit circuit = coupledCircuit(4);
        open(tuning, [&](ResponseWindow& w) { setDesigner(w, circuit); });
        compareWithCore(circuit, kF0);
        // The note stays hidden while there are steps; the low-pass test checks the opposite.
        QVERIFY(!window->tuningTab()->note()->isVisible());
        // A designer's part as its drawing names it, with its designed value
        // and unit as the window's 部品表 gives them: "C1 (85.81 pF)".
        QMap<QString, QString> listed;
        const QTableWidget* parts = window->partsTable();
        for (int row = 0; row < parts->rowCount(); ++row)
            listed[cell(parts, row, 15)] = cell(parts, row, 3) + u' ' + cell(parts, row, 4);
        const QTableWidget* t = window->tuningTab()->stepsTable();
        const std::vector<tuning::Step> steps = tuning::steps(circuit, kF0);
        // Letters then digits, a space, and a parenthesised decimal followed by one of four units.
        static const QRegularExpression form(QStringLiteral("^[A-Z]+[0-9]+ \\([0-9.]+ (pF|nF|μH|nH)\\)$"));
        for (int row = 0; row < t->rowCount(); ++row) {
            const QString id = QString::fromStdString(steps[static_cast<std::size_t>(row)].part);
            // Steps without a part have no value to check.
            if (id.isEmpty())
                continue;
            QVERIFY2(listed.contains(id), qPrintable(id));
            QCOMPARE(cell(t, row, 1), id + QStringLiteral(" (") + listed[id] + u')');
            QVERIFY2(form.match(cell(t, row, 1)).hasMatch(), qPrintable(cell(t, row, 1)));
        }
    }

    void eachStepsCurvePassesThroughItsTargetAsPlotted_data()
    {
        // Each row also sets capacitor Q: 400 when coil Q is nonzero, otherwise 0.
        QTest::addColumn<double>("coilQ");  // the window's コイルQ: 0 for ∞
        QTest::newRow("lossless") << 0.0;
        QTest::newRow("coils of Q 150") << 150.0;
        QTest::newRow("coils of Q 40") << 40.0;
    }

    // The targets follow the window's コイルQ and コンデンサQ: the core's
    // plan for the lossy circuit, each step's curve through its target.
    void eachStepsCurvePassesThroughItsTargetAsPlotted()
    {
        QFETCH(double, coilQ);
        const model::Circuit circuit = coupledCircuit(4);
        open(tuning, [&](ResponseWindow& w) { setDesigner(w, circuit); });
        window->findChild<QDoubleSpinBox*>(QStringLiteral("coilQ"))->setValue(coilQ);
        window->findChild<QDoubleSpinBox*>(QStringLiteral("capacitorQ"))->setValue(coilQ > 0 ? 400 : 0);
        Losses losses;
        if (coilQ > 0)
            losses = {.coilQ = coilQ, .capacitorQ = 400};
        compareWithCore(circuit, kF0, losses);
        TuningTab* tab = window->tuningTab();
        const tuning::Plan& plan = *tab->plan();
        // The plan takes its losses from the spin boxes set above, not from the circuit.
        QCOMPARE(plan.losses.coilQ, losses.coilQ);
        QCOMPARE(plan.losses.capacitorQ, losses.capacitorQ);
        // The finished filter as the window's own curve has it at f0.
        const QString expect = tab->findChild<QLabel*>(QStringLiteral("tuningExpect"))->text();
        QCOMPARE(expect.contains(QStringLiteral("コイルQ")), coilQ > 0);
        // Loss in dB at f0 from the same analysis with the same losses. For |S21| = 0.9 it is
        // 0.915 and reads "S21 −0.92 dB".
        const double loss = -20 * std::log10(std::abs(model::Analysis(circuit, losses).at(kF0).s21));
        QVERIFY2(expect.contains(QStringLiteral("S21 %1%2 dB")
                                     .arg(loss >= 0.005 ? QStringLiteral("−") : QString())
                                     .arg(loss, 0, 'f', 2)),
                 qPrintable(expect + QStringLiteral(" against %1 dB").arg(loss)));
        // Counted so that the last check can require one delay step fewer than there are
        // resonators.
        int delaySteps = 0;
        for (std::size_t i = 0; i < plan.steps.size(); ++i) {
            const tuning::Step& s = plan.steps[i];
            tab->stepsTable()->selectRow(static_cast<int>(i));  // a row selects its step
            const auto target = tab->targetGraph()->data();
            // The target graph holds exactly one point, the selected step's target.
            QCOMPARE(target->size(), 1);
            if (s.check == tuning::Check::Resonance) {
                // The susceptance crosses zero going up at the target.
                QCOMPARE(target->constBegin()->key, s.targetMhz);
                // Sampled 0.1 % either side of the target. At 7.1 MHz that is 7.0929 and 7.1071.
                const double below = valueAt(tab->stepGraph(), s.targetMhz * (1 - 1e-3));
                const double above = valueAt(tab->stepGraph(), s.targetMhz * (1 + 1e-3));
                QVERIFY2(below < 0 && above > 0, qPrintable(QStringLiteral("%1 %2").arg(below).arg(above)));
                continue;
            }
            // Steps with other checks plot nothing that this test compares.
            if (s.check != tuning::Check::S11Delay)
                continue;
            ++delaySteps;
            // The plotted curve holds f0 itself, and its delay there is the step's target.
            const auto curve = tab->stepGraph()->data();
            // findBegin with false gives the first point at or above kF0. The exact key comparison
            // shows that the grid holds f0 itself.
            const auto atF0 = curve->findBegin(kF0, false);
            QCOMPARE(atF0->key, kF0);
            // Relative tolerance of one part in a million.
            QVERIFY2(std::abs(atF0->value - *s.delayNs) <= 1e-6 * *s.delayNs,
                     qPrintable(QStringLiteral("%1 against %2").arg(atF0->value).arg(*s.delayNs)));
            QCOMPARE(target->constBegin()->key, kF0);
            QCOMPARE(target->constBegin()->value, *s.delayNs);
        }
        // Every resonator but one has exactly one delay step.
        QCOMPARE(delaySteps, static_cast<int>(plan.resonators.size()) - 1);
    }

    void aMeasuredFileOfTheDesignedCircuitLiesOnTheFinishedFiltersCurve_data()
    {
        QTest::addColumn<int>("ports");
        QTest::newRow("two-port") << 2;
        QTest::newRow("one-port") << 1;
    }
    void aMeasuredFileOfTheDesignedCircuitLiesOnTheFinishedFiltersCurve()
    {
        QFETCH(int, ports);
        const model::Circuit circuit = coupledCircuit(3);
        open(tuning, [&](ResponseWindow& w) { setDesigner(w, circuit); });
        TuningTab* tab = window->tuningTab();
        // The last step's view is the curve the file is compared against.
        tab->stepsTable()->selectRow(tab->stepsTable()->rowCount() - 1);
        // Over the view's frequencies, twice as dense.
        const auto view = tab->stepGraph()->data();
        const double from = view->constBegin()->key, to = (view->constEnd() - 1)->key;
        // With n plotted points, 2n − 1 file points over the same span put one file point on each
        // plotted frequency and one between each neighbouring pair.
        touchstone::SParameters s = touchstone::sParameters(circuit, {from, to, 2 * view->size() - 1});
        // The same data is written as a one-port or a two-port file, per row.
        s.ports = ports;
        const std::string name = ports == 2 ? "built.s2p" : "built.s1p";
        QVERIFY(window->setMeasured(design_file::Measured{name, touchstone::write(s)}));
        const QCPGraph* measured = tab->measuredGraph();
        QVERIFY(measured->visible());
        QVERIFY(measured->data()->size() >= 799);  // the file's points within the view
        // |S11| in dB at the curve's own frequencies (every other point of
        // the file), where it is not near a zero (there dB runs off).
        int compared = 0;
        double worst = 0;
        for (auto it = measured->data()->constBegin(); it != measured->data()->constEnd(); ++it) {
            // Searching from 1e-9 below the key finds a plotted point at the same frequency
            // despite rounding. The file's in-between points find none and are skipped.
            const auto near = tab->stepGraph()->data()->findBegin(it->key - 1e-9, false);
            if (near == tab->stepGraph()->data()->constEnd() || std::abs(near->key - it->key) > 1e-9)
                continue;
            const double designed = near->value;
            // Points of the curve below −60 dB are left out of the comparison.
            if (designed < -60)
                continue;
            ++compared;
            worst = std::max(worst, std::abs(it->value - designed));
        }
        // More than 300 compared points, so the skipping cannot have emptied the comparison.
        QVERIFY2(compared > 300, qPrintable(QString::number(compared)));
        QVERIFY2(worst < 1e-3, qPrintable(QStringLiteral("%1 dB off").arg(worst)));

        // A resonance step's view is a susceptance: nothing measured over it.
        tab->stepsTable()->selectRow(0);
        // The graph object fetched earlier is the one that selecting row 0 hides.
        QVERIFY(!measured->visible());
    }

    void aOnePortMeasuredAtADelayStepLiesOnThatStepsCurve()
    {
        // The builder's bench at step k: resonators 1 .. k tuned, the rest
        // shorted, S11 measured. Its delay from the phase lies on the curve.
        const model::Circuit circuit = coupledCircuit(4);
        open(tuning, [&](ResponseWindow& w) { setDesigner(w, circuit); });
        TuningTab* tab = window->tuningTab();
        const tuning::Plan& plan = *tab->plan();
        // The first delay step and a later one, each with its own bench.
        for (const int k : {1, 3}) {
            std::vector<std::string> later;
            for (const tuning::Resonator& r : plan.resonators)
                if (r.index > k)
                    later.push_back(r.node);
            touchstone::SParameters s =
                touchstone::sParameters(tuning::shorted(circuit, later), {kF0 - 2 * kBw, kF0 + 2 * kBw, 801});
            s.ports = 1;
            QVERIFY(window->setMeasured(design_file::Measured{"step.s1p", touchstone::write(s)}));
            // The delay step that belongs to resonator k. Its index in the plan is also its row.
            const auto step = std::find_if(plan.steps.begin(), plan.steps.end(), [&](const tuning::Step& st) {
                return st.check == tuning::Check::S11Delay && st.resonator == k;
            });
            tab->stepsTable()->selectRow(static_cast<int>(step - plan.steps.begin()));
            const QCPGraph* measured = tab->measuredGraph();
            QVERIFY(measured->visible());
            QVERIFY(measured->data()->size() >= 797);  // central differences: the ends have none
            double worst = 0;
            for (auto it = measured->data()->constBegin(); it != measured->data()->constEnd(); ++it)
                worst = std::max(worst, std::abs(it->value - valueAt(tab->stepGraph(), it->key)));
            QVERIFY2(worst < 0.005 * *step->delayNs,
                     qPrintable(QStringLiteral("step %1: %2 ns off, of %3").arg(k).arg(worst).arg(*step->delayNs)));
        }
    }

    void aLowPassHasNoStepsAndSaysSo()
    {
        ladder::Request r;
        r.kind = ladder::Kind::LowPass;
        r.fcMhz = 10;
        const ladder::Result result = ladder::design(r);
        // std::get throws if the ladder designer gave anything but a Design.
        const model::Circuit circuit = std::get<ladder::Design>(result).circuit;
        open(tuning, [&](ResponseWindow& w) {
            // A low-pass at 10 MHz with bandwidth 0, viewed from 0.01 to 30 MHz.
            w.setCircuits({{circuit, designedWorking(BandShape::LowPass, 10, 0)}}, QStringLiteral("LCフィルター設計"), 0.01,
                          30);
        });
        TuningTab* tab = window->tuningTab();
        QCOMPARE(tab->stepsTable()->rowCount(), 0);
        QVERIFY(tab->note()->isVisible());
        // The note's text is the core's, unchanged.
        QCOMPARE(tab->note()->text(), QString::fromStdString(tuning::noStepsJapanese()));
        QCOMPARE(tab->stepGraph()->data()->size(), 0);
    }

    void criticalPartsAreOrderedByTheirEdgeMoveWhichTheCircuitConfirms()
    {
        const model::Circuit circuit = coupledCircuit(3);
        open(critical, [&](ResponseWindow& w) { setDesigner(w, circuit); });
        CriticalPartsTab* tab = window->criticalPartsTab();
        const std::vector<tolerance::ValueShift>& rows = tab->shifts();
        // One row for each part of the circuit.
        QCOMPARE(tab->table()->rowCount(), static_cast<int>(circuit.parts.size()));
        // The same search grid as the window's view, 6.2 to 8.0 MHz, so the core's numbers can be
        // compared exactly.
        const FrequencyGrid search{kF0 - 3 * kBw, kF0 + 3 * kBw, kBandSearchPoints};
        const std::optional<tolerance::BandSensitivity> band = tolerance::bandSensitivity(circuit, kF0, search);
        QVERIFY(band);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows are ordered by non-increasing edge move.
            if (i > 0)
                QVERIFY(rows[i - 1].edgePercent >= rows[i].edgePercent);
            QCOMPARE(cell(tab->table(), static_cast<int>(i), 1), QString::fromStdString(rows[i].name));
            QCOMPARE(cell(tab->table(), static_cast<int>(i), 5),
                     QString::fromStdString(tolerance::effectJapanese(rows[i].shift)));
            // The numbers are the core's for that part.
            const auto part = std::find_if(circuit.parts.begin(), circuit.parts.end(),
                                           [&](const model::Part& p) { return p.id == rows[i].name; });
            QVERIFY(part != circuit.parts.end());
            // The core lists shifts in circuit.parts order, so the sorted row's part is found by
            // its id.
            const tolerance::Shift& core = band->value[static_cast<std::size_t>(part - circuit.parts.begin())];
            QCOMPARE(rows[i].shift.centre, core.centre);
            QCOMPARE(rows[i].shift.width, core.width);
        }
        // The weight is how far the worse edge moves: raise the first and
        // the last part by 0.01 % and measure the band again.
        const model::BandMeasure before = *model::measureBand(circuit, -3, search.from, search.to, 4001);
        // The first and last rows, the largest and smallest weights shown.
        for (const std::size_t i : {std::size_t(0), rows.size() - 1}) {
            model::Circuit raised = circuit;
            raised.find(rows[i].name)->value *= 1.0001;
            const model::BandMeasure after = *model::measureBand(raised, -3, search.from, search.to, 4001);
            // The worse edge is whichever of the two edges moved more.
            const double moved = std::max(std::abs(after.lower - before.lower), std::abs(after.upper - before.upper));
            // The edge move as a percentage of the band width, per percent of change. For a 0.3
            // MHz band and a move of 3e-5 MHz: 3e-5/0.3·100 = 0.01 %, divided by 0.01 % gives 1.
            const double percentPerPercent = moved / before.width() * 100 / 0.01;
            // 2 % relative tolerance, plus 1e-3 so that a weight near zero can still pass.
            QVERIFY2(std::abs(percentPerPercent - rows[i].edgePercent) < 0.02 * rows[i].edgePercent + 1e-3,
                     qPrintable(QStringLiteral("%1: %2 measured, %3 shown")
                                    .arg(QString::fromStdString(rows[i].name))
                                    .arg(percentPerPercent)
                                    .arg(rows[i].edgePercent)));
        }
    }

    void theEffectOfOnePercentReadsAsABuilderSaysIt()
    {
        // The centre reads with two decimals and the width with one, each signed: −0.4912 gives
        // −0.49 and 1.2345 gives +1.2.
        QCOMPARE(QString::fromStdString(tolerance::effectJapanese({-0.4912, 1.2345})),
                 QStringLiteral("+1 % で中心 −0.49 %、帯域幅 +1.2 %"));
        // A zero, or a negative too small to show, reads 0 without a sign.
        QCOMPARE(QString::fromStdString(tolerance::effectJapanese({0, -2e-16})),
                 QStringLiteral("+1 % で中心 0 %、帯域幅 0 %"));
    }
};

}  // namespace

// The class is declared in this file, so its moc output is included at the end for Q_OBJECT.
QTEST_MAIN(TuningTabTest)
#include "tuning_tab_test.moc"
