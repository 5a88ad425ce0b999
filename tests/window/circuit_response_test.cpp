// 周波数特性 of a designer's circuits: the curves of circuits that own their
// parts and of those parts as built, their band read on the circuit
// itself, their S-parameters, and
// the logarithmic frequency axis kept with the other options.

#include "tests/support/coupled_example.h"
#include "response_window/response_window.h"
#include "response_window/tolerance_tab.h"

#include "designers/coupled/coupled.h"
#include "model/analysis.h"
#include "model/measure.h"
#include "touchstone/touchstone.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

namespace {

using namespace lcf;

model::Circuit coupledCircuit(int order, double f0, double bw)
{
    return testing_support::coupledWithDefaultCoil(order, f0, bw);
}

// The S21 graphs that are drawn and named in the legend.
std::vector<QCPGraph*> legendS21(const ResponseWindow& w)
{
    std::vector<QCPGraph*> graphs;
    for (int i = 0; i < w.plot()->graphCount(); ++i) {
        QCPGraph* g = w.plot()->graph(i);
        if (g->visible() && w.plot()->legend->hasItemWithPlottable(g) && g->valueAxis()->axisRect() == w.transmissionRect())
            graphs.push_back(g);
    }
    return graphs;
}

// Where the graph crosses level, each crossing interpolated between its points.
std::vector<double> crossings(const QCPGraph* g, double level)
{
    std::vector<double> at;
    const auto data = g->data();
    for (auto it = data->constBegin(); it + 1 != data->constEnd(); ++it) {
        const auto next = it + 1;
        if ((it->value >= level) != (next->value >= level))
            at.push_back(it->key + (next->key - it->key) * (level - it->value) / (next->value - it->value));
    }
    return at;
}

class CircuitResponseTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        // The options go to a directory of the test's own.
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QVERIFY(QSettings().fileName().startsWith(settingsDir.path()));
    }
    void init() { QSettings().clear(); }

    void aDesignersCircuitIsDrawnWithItsBandReadOnTheCircuit()
    {
        const model::Circuit circuit = coupledCircuit(3, 7.1, 0.3);
        const double from = 7.1 - 0.9, to = 7.1 + 0.9;
        ResponseWindow w;
        w.setPartsShown(true);
        w.setCircuits({{circuit, designedWorking(BandShape::BandPass, 7.1, 0.3)}}, QStringLiteral("結合共振器BPF設計"), from, to);
        QCOMPARE(w.caption(), QStringLiteral("結合共振器BPF設計"));
        const std::vector<QCPGraph*> s21 = legendS21(w);
        QCOMPARE(s21.size(), std::size_t(1));
        QCOMPARE(s21.front()->name(), QString::fromStdString(circuit.name));
        const auto band = model::measureBand(circuit, -3, from, to);
        QVERIFY(band);
        const std::vector<double> edges = crossings(s21.front(), -3);
        QCOMPARE(edges.size(), std::size_t(2));
        QVERIFY2(std::abs(edges[0] - band->lower) < 1e-3, qPrintable(QString::number(edges[0] - band->lower)));
        QVERIFY2(std::abs(edges[1] - band->upper) < 1e-3, qPrintable(QString::number(edges[1] - band->upper)));
        // The readout's edges are the circuit's own, to its five digits.
        const QString readout = w.readoutText();
        QVERIFY2(readout.contains(QStringLiteral("(%1–%2)").arg(band->lower, 0, 'g', 5).arg(band->upper, 0, 'g', 5)),
                 qPrintable(readout));
        // The return loss follows it, and both again with the parts; no shown curves.
        int visible = 0;
        for (int i = 0; i < w.plot()->graphCount(); ++i)
            visible += w.plot()->graph(i)->visible();
        QCOMPARE(visible, 4);
        QVERIFY(w.responses().curves[0].shown.empty());
        QVERIFY(w.findChild<QTabWidget*>()->isTabEnabled(1));
        QVERIFY(w.partsTable()->rowCount() > 0);

        // A coil Q moves the curve: the losses apply to the designer's circuit.
        const double lossless = w.responses().curves[0].designed[500].s21.real();
        w.findChild<QDoubleSpinBox*>("coilQ")->setValue(100);
        const model::Circuit& shown = w.circuits()->circuits.front();
        QVERIFY(std::abs(w.responses().curves[0].designed[500].s21
                         - model::Analysis(shown, {.coilQ = 100}).at(w.responses().curves[0].designed[500].mhz).s21)
                < 1e-12);
        QVERIFY(std::abs(w.responses().curves[0].designed[500].s21.real() - lossless) > 1e-3);

        // Its S-parameters, port by port as the analysis gives them.
        QTemporaryDir dir;
        const QString path = dir.filePath("c.s2p");
        QVERIFY(w.saveTouchstone(path, circuit.id));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const auto read = touchstone::read(std::string_view(text.constData(), std::size_t(text.size())), 2);
        const auto* s = std::get_if<touchstone::SParameters>(&read);
        QVERIFY(s);
        QCOMPARE(s->points.size(), std::size_t(1001));
        const ResponsePoint p = model::Analysis(shown, {.coilQ = 100}).at(s->points[500].hz / 1e6);
        QVERIFY(std::abs(s->points[500].s21 - p.s21) < 1e-6);

        // The next design in its place, hidden or not before: named anew, drawn.
        w.setCircuitHidden(circuit.id, true);
        const model::Circuit five = coupledCircuit(5, 7.1, 0.3);
        QVERIFY(five.name != circuit.name);
        w.setCircuits({{five, designedWorking(BandShape::BandPass, 7.1, 0.3)}}, QStringLiteral("結合共振器BPF設計"), from, to);
        QCOMPARE(legendS21(w).size(), std::size_t(1));
        QCOMPARE(legendS21(w).front()->name(), QString::fromStdString(five.name));
        QVERIFY(!w.circuitHidden(five.id));
    }

    // A designer's circuit with values typed over it: its legend, readout,
    // Touchstone file and CSV rows say edited values, with the Q; as designed, they say so.
    void aDesignersEditedCircuitIsSaidToBeEditedInEveryLabelAndFile()
    {
        const model::Circuit circuit = coupledCircuit(3, 7.1, 0.3);
        ResponseWindow w;
        w.findChild<QDoubleSpinBox*>("coilQ")->setValue(150);
        QTemporaryDir dir;
        for (const bool edited : {true, false}) {
            w.setCircuits({{circuit, designedWorking(BandShape::BandPass, 7.1, 0.3), edited}}, QStringLiteral("x"), 6.2, 8);
            const QString values = edited ? QStringLiteral("編集値") : QStringLiteral("設計値");
            QCOMPARE(w.valuesLegend(), "実線: " + values + "　点線: 部品値　コイルQ 150・コンデンサQ ∞");
            QVERIFY2(w.readoutText().startsWith(values + "　コイルQ 150・コンデンサQ ∞\n"), qPrintable(w.readoutText()));
            QVERIFY(w.saveTouchstone(dir.filePath("c.s2p"), circuit.id));
            QFile file(dir.filePath("c.s2p"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const QString line = edited ? QStringLiteral("\n! values: edited (typed over the design), coil Q 150, capacitor Q lossless\n")
                                        : QStringLiteral("\n! values: exact (as designed), coil Q 150, capacitor Q lossless\n");
            QVERIFY2(text.contains(line), qPrintable(text.left(300)));
            QVERIFY(w.saveCsv(dir.filePath("c.csv")));
            QFile csv(dir.filePath("c.csv"));
            QVERIFY(csv.open(QIODevice::ReadOnly));
            const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY2(rows.value(1).startsWith((edited ? "edited," : "designed,") + QString::fromStdString(circuit.id) + ","),
                     qPrintable(rows.value(1)));
        }
    }

    void theLogarithmicFrequencyAxisIsKeptAndSweepsEvenlyOnIt()
    {
        {
            ResponseWindow first;
            QVERIFY(!first.logarithmicFrequency());
            QVERIFY(!dynamic_cast<QCPAxisTickerLog*>(first.transmissionRect()->axis(QCPAxis::atBottom)->ticker().data()));
            first.setLogarithmicFrequency(true);
        }
        ResponseWindow w;
        QVERIFY(w.logarithmicFrequency());
        // Every frequency axis of the window follows it: 特性's three panels, 公差's plot and 調整's view.
        const std::array<QCPAxis*, 5> frequencyAxes{
            w.transmissionRect()->axis(QCPAxis::atBottom), w.reflectionRect()->axis(QCPAxis::atBottom),
            w.delayRect()->axis(QCPAxis::atBottom), w.toleranceTab()->plot()->xAxis, w.tuningTab()->view()->xAxis};
        for (QCPAxis* axis : frequencyAxes) {
            QCOMPARE(axis->scaleType(), QCPAxis::stLogarithmic);
            QVERIFY(dynamic_cast<QCPAxisTickerLog*>(axis->ticker().data()));
        }
        w.setCircuits({{coupledCircuit(3, 7.1, 0.3), designedWorking(BandShape::BandPass, 7.1, 0.3)}}, QStringLiteral("x"), 0.1, 100);
        const std::vector<ResponsePoint>& points = w.responses().curves[0].designed;
        QCOMPARE(points.front().mhz, 0.1);
        QCOMPARE(points.back().mhz, 100.0);
        QVERIFY(std::abs(points[1].mhz / points[0].mhz - points[900].mhz / points[899].mhz) < 1e-9);
        // Back to linear: the ticker too, and the points evenly spaced again.
        w.setLogarithmicFrequency(false);
        for (QCPAxis* axis : frequencyAxes) {
            QCOMPARE(axis->scaleType(), QCPAxis::stLinear);
            QVERIFY(!dynamic_cast<QCPAxisTickerLog*>(axis->ticker().data()));
        }
        // And logarithmic again on a click of 対数周波数, as the user sets it.
        w.findChild<QCheckBox*>("logFrequency")->click();
        for (QCPAxis* axis : frequencyAxes)
            QCOMPARE(axis->scaleType(), QCPAxis::stLogarithmic);
        w.setLogarithmicFrequency(false);
        const std::vector<ResponsePoint>& linear = w.responses().curves[0].designed;
        QVERIFY(std::abs((linear[1].mhz - linear[0].mhz) - (linear[900].mhz - linear[899].mhz)) < 1e-9);
        QVERIFY(!QSettings().value("response/logFrequency").toBool());
    }
};

}  // namespace

QTEST_MAIN(CircuitResponseTest)
#include "circuit_response_test.moc"
