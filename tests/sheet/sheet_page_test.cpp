// The build sheet's page: its curves are the circuit it draws and the
// parts the command line builds, with the parts' Q where one is chosen, and
// the tuning steps have their section only when there are steps.

#include "sheet/sheet.h"
#include "tuning/tuning.h"

#include "model/analysis.h"
#include "network/measure.h"
#include "network/response.h"
#include "tests/support/design_of.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace lcf;

namespace {

QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class SheetPageTest : public QObject {
    Q_OBJECT

private slots:
    void curvesAreTheDrawnCircuitAndThePartsAsTheCommandLineBuildsThem_data()
    {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("coilQ");  // 0: lossless
        QTest::addColumn<double>("capacitorQ");
        QTest::newRow("butterworth, tapped coils") << "butterworth" << QStringList{"10", "1", "50"} << 0.0 << 0.0;
        QTest::newRow("butterworth, coils of Q 60, capacitors of Q 300")
            << "butterworth" << QStringList{"10", "1", "50"} << 60.0 << 300.0;
        QTest::newRow("chebyshev at VHF, a part that cannot be made")
            << "chebyshev" << QStringList{"145", "10", "75"} << 0.0 << 0.0;
        QTest::newRow("notch, coils of Q 100") << "notch" << QStringList{"10", "1", "3", "50"} << 100.0 << 0.0;
        QTest::newRow("band-stop, capacitors of Q 200") << "band-stop" << QStringList{"1", "10", "50"} << 0.0 << 200.0;
    }

    void curvesAreTheDrawnCircuitAndThePartsAsTheCommandLineBuildsThem()
    {
        QFETCH(QString, calculator);
        QFETCH(QStringList, texts);
        QFETCH(double, coilQ);
        QFETCH(double, capacitorQ);
        Losses losses;
        if (coilQ > 0)
            losses.coilQ = coilQ;
        if (capacitorQ > 0)
            losses.capacitorQ = capacitorQ;
        const bool lossy = coilQ > 0 || capacitorQ > 0;
        std::vector<std::string> owned;
        for (const QString& t : texts)
            owned.push_back(t.toStdString());
        const std::vector<std::string_view> views(owned.begin(), owned.end());
        const std::string name = calculator.toStdString();
        const Design design = testing_support::designOf(name.c_str(), views);
        const Calculator& calc = *findCalculator(name);
        const auto inputs = [](std::string_view) { return 0.0; };
        const std::vector<Network> built = partsNetworks(design, {});
        bool someUnbuilt = false;
        for (const Circuit* circuit : design.circuits) {
            const sheet::Sheet page = sheet::calculatorSheet(calc, inputs, design, *circuit, {}, losses);
            QCOMPARE(page.circuit.id, std::string(circuit->id));
            QCOMPARE(page.designed.size(), std::size_t(sheet::kSheetPoints));
            // The schematic's circuit answers as the designed curve, through
            // the other analysis (nodal, from the model), with the same Q.
            const std::vector<ResponsePoint> drawn = model::respond(page.circuit, page.grid, losses);
            for (std::size_t i = 0; i < drawn.size(); i += 40)
                QVERIFY2(std::abs(decibels(drawn[i].s21) - decibels(page.designed[i].s21)) < 1e-6
                             || std::abs(drawn[i].s21 - page.designed[i].s21) < 1e-9,
                         circuit->id.data());
            // With a Q the page states the loss: at f0 (a band-stop: the
            // least over the sweep), as the nodal analysis finds it.
            QCOMPARE(page.loss.has_value(), lossy);
            if (lossy) {
                const bool stops = circuit->id == "band-stop";
                QCOMPARE(page.loss->atMhz.has_value(), !stops);
                const double expected = stops ? -peakOf(drawn).db
                                              : -decibels(model::Analysis(page.circuit, losses).at(design.centre).s21);
                QVERIFY2(std::abs(page.loss->designedDb - expected) < 1e-6, circuit->id.data());
                QVERIFY2(page.loss->designedDb > 0.01, circuit->id.data());
            }
            // The parts' curve is --values parts of the same circuit, or none.
            const auto net = std::find_if(built.begin(), built.end(), [&](const Network& n) { return n.circuit == circuit; });
            if (net == built.end()) {
                QVERIFY(page.built.empty());
                QVERIFY(!lossy || !page.loss->builtDb);
                someUnbuilt = true;
                continue;
            }
            const std::vector<ResponsePoint> expected = respond(*net, page.grid, losses);
            QCOMPARE(page.built.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                QCOMPARE(page.built[i].s21, expected[i].s21);
            QVERIFY(!lossy || page.loss->builtDb);
        }
        if (calculator == "chebyshev")
            QVERIFY(someUnbuilt);
    }

    void tuningStepsHaveTheirSectionOnlyWhenThereAreSteps()
    {
        // A calculator's circuit has its steps from the tuning plan: each
        // resonator's capacitor with its box and target.
        const Design design = testing_support::designOf("butterworth", {"10", "1", "50"});
        sheet::Sheet page = sheet::calculatorSheet(*findCalculator("butterworth"), [](std::string_view) { return 1.0; },
                                                   design, *design.circuits.back());
        const QTemporaryDir dir;
        QString error;
        QVERIFY(sheet::writePdf(dir.filePath("planned.pdf"), page, error));
        const QString planned = pdfText(dir.filePath("planned.pdf"));
        QVERIFY(planned.contains(QStringLiteral("調整手順")));
        QVERIFY2(planned.contains(QStringLiteral("C1 (Text49)")), qPrintable(planned));
        const std::vector<tuning::Step> steps =
            tuning::steps(sheet::calculatorSheet(*findCalculator("butterworth"), [](std::string_view) { return 1.0; },
                                                 design, *design.circuits.back())
                              .circuit,
                          design.centre);
        QVERIFY(planned.contains(QString::number(steps.front().targetMhz, 'f', 4)));
        // None to tune, no section.
        page.tuningSteps.clear();
        QVERIFY(sheet::writePdf(dir.filePath("plain.pdf"), page, error));
        QVERIFY(!pdfText(dir.filePath("plain.pdf")).contains(QStringLiteral("調整手順")));
        page.tuningSteps = {{QStringLiteral("手順"), QStringLiteral("部品"), QStringLiteral("調整")},
                            {QStringLiteral("1"), QStringLiteral("Text19"), QStringLiteral("10 MHz で S21 最大")}};
        QVERIFY(sheet::writePdf(dir.filePath("tuned.pdf"), page, error));
        const QString text = pdfText(dir.filePath("tuned.pdf"));
        QVERIFY(text.contains(QStringLiteral("調整手順")));
        QVERIFY2(text.contains(QStringLiteral("10 MHz で S21 最大")), qPrintable(text));
    }
};

QTEST_MAIN(SheetPageTest)
#include "sheet_page_test.moc"
