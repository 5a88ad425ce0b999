// The build sheet's page: its curves are the circuit it draws and the
// parts the command line builds, with the parts' Q where one is chosen, and
// the tuning steps have their section only when there are steps, their
// finished filter the loss stated under the plot.

#include "sheet/sheet.h"
#include "tuning/tuning.h"

#include "designers/coupled/coupled.h"
#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "network/measure.h"
#include "network/response.h"
#include "tests/support/design_of.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace lcf;

namespace {

// Runs pdftotext with -layout and "-" as the output, so the page text arrives on standard output,
// and waits up to 30 s for it. A timeout or a nonzero exit calls qFatal, which stops the whole
// test run rather than failing one check. The output is read as UTF-8 so the Japanese headings can
// be searched.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The parts' losses of a row: a Q of 0 is lossless.
Losses lossesOf(double coilQ, double capacitorQ)
{
    Losses losses;
    // Only a positive Q is set, so zero or a negative Q leaves that field as a default Losses has
    // it; lossesOf(0, 0) is Losses{}.
    if (coilQ > 0)
        losses.coilQ = coilQ;
    if (capacitorQ > 0)
        losses.capacitorQ = capacitorQ;
    return losses;
}

}  // namespace

// A Qt Test class: each slot ending in _data supplies the rows that QFETCH reads in the slot of
// the same name without that suffix.
class SheetPageTest : public QObject {
    Q_OBJECT

private slots:
    // The texts are the calculator's input boxes in order; a Q of 0 means that part is lossless.
    // The chebyshev row at 145 MHz must give at least one circuit with no parts network, which the
    // check at the end of the test requires.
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
        const Losses losses = lossesOf(coilQ, capacitorQ);
        // This is the same test lossesOf uses, so lossy is true exactly when the Losses carries
        // some Q.
        const bool lossy = coilQ > 0 || capacitorQ > 0;
        // owned keeps the std::strings alive for the whole test, because views only points into
        // them and designOf reads through those views.
        std::vector<std::string> owned;
        for (const QString& t : texts)
            owned.push_back(t.toStdString());
        const std::vector<std::string_view> views(owned.begin(), owned.end());
        const std::string name = calculator.toStdString();
        const Design design = testing_support::designOf(name.c_str(), views);
        const Calculator& calc = *findCalculator(name);
        // Every input box is read as 0.
        const auto inputs = [](std::string_view) { return 0.0; };
        // The networks built from parts, looked up below by circuit pointer. A circuit that has no
        // entry here is the unbuilt case.
        const std::vector<Network> built = partsNetworks(design, {});
        bool someUnbuilt = false;
        for (const Circuit* circuit : design.circuits) {
            const sheet::Sheet page = sheet::calculatorSheet(calc, inputs, design, *circuit, {}, losses);
            QCOMPARE(page.circuit.id, std::string(circuit->id));
            QCOMPARE(page.designed.size(), std::size_t(sheet::kSheetPoints));
            // The schematic's circuit answers as the designed curve, through
            // the other analysis (nodal, from the model), with the same Q.
            const std::vector<ResponsePoint> drawn = model::respond(page.circuit, page.grid, losses);
            // Every 40th point is checked. A point passes if the two curves agree within 1e-6 dB,
            // or within 1e-9 in the complex S21 itself. The second test covers deep nulls, where a
            // tiny S21 can make the dB figures differ widely.
            for (std::size_t i = 0; i < drawn.size(); i += 40)
                QVERIFY2(std::abs(decibels(drawn[i].s21) - decibels(page.designed[i].s21)) < 1e-6
                             || std::abs(drawn[i].s21 - page.designed[i].s21) < 1e-9,
                         circuit->id.data());
            // With a Q the page states the loss: at f0 (a band-stop: the
            // least over the sweep), as the nodal analysis finds it.
            QCOMPARE(page.loss.has_value(), lossy);
            if (lossy) {
                // A band-stop states its loss as the least loss over the sweep and gives no
                // frequency for it. Every other shape is checked at design.centre using the nodal
                // Analysis. For example, a peak of -0.4 dB is expected as 0.4.
                const bool stops = circuit->id == "band-stop";
                QCOMPARE(page.loss->atMhz.has_value(), !stops);
                const double expected = stops ? -peakOf(drawn).db
                                              : -decibels(model::Analysis(page.circuit, losses).at(design.centre).s21);
                QVERIFY2(std::abs(page.loss->designedDb - expected) < 1e-6, circuit->id.data());
                // A chosen Q must show a real loss, so a Q that was dropped along the way cannot
                // pass as a zero loss.
                QVERIFY2(page.loss->designedDb > 0.01, circuit->id.data());
            }
            // The parts' curve is --values parts of the same circuit, or none.
            const auto net = std::find_if(built.begin(), built.end(), [&](const Network& n) { return n.circuit == circuit; });
            if (net == built.end()) {
                QVERIFY(page.built.empty());
                // With a Q but no parts, the page must not state a loss for the built curve.
                QVERIFY(!lossy || !page.loss->builtDb);
                someUnbuilt = true;
                continue;
            }
            // The parts curve must match the parts network's response on the page's own grid with
            // the same losses. QCOMPARE demands exact equality, point for point.
            const std::vector<ResponsePoint> expected = respond(*net, page.grid, losses);
            QCOMPARE(page.built.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                QCOMPARE(page.built[i].s21, expected[i].s21);
            QVERIFY(!lossy || page.loss->builtDb);
        }
        if (calculator == "chebyshev")
            QVERIFY(someUnbuilt);
    }

    void theFinishedStepIsTheLossUnderThePlot_data()
    {
        QTest::addColumn<double>("coilQ");  // 0: lossless
        QTest::addColumn<double>("capacitorQ");
        QTest::newRow("lossless") << 0.0 << 0.0;
        QTest::newRow("coils of Q 150") << 150.0 << 0.0;
        QTest::newRow("coils of Q 50") << 50.0 << 0.0;
        QTest::newRow("coils of Q 50, capacitors of Q 200") << 50.0 << 200.0;
    }

    // Every band-pass a sheet is made for, the calculators' ladders and
    // coupled resonators and both designers': the last tuning step's S21 at
    // f0 is what the page states under its plot, and says its Q.
    void theFinishedStepIsTheLossUnderThePlot()
    {
        QFETCH(double, coilQ);
        QFETCH(double, capacitorQ);
        const Losses losses = lossesOf(coilQ, capacitorQ);
        const bool lossy = coilQ > 0 || capacitorQ > 0;
        std::vector<std::pair<QString, sheet::Sheet>> pages;
        const struct {
            const char* calculator;
            std::vector<std::string_view> texts;
        } presses[] = {{"butterworth", {"7.1", "0.3", "50"}}, {"chebyshev", {"14", "0.5", "75"}},
                       {"gaussian", {"10", "1", "50"}}, {"constant-k", {"3.5", "0.2", "50"}}};
        const auto inputs = [](std::string_view) { return 0.0; };
        for (const auto& press : presses) {
            const Design design = testing_support::designOf(press.calculator, press.texts);
            for (const Circuit* circuit : design.circuits)
                pages.emplace_back(QStringLiteral("%1 %2").arg(press.calculator, circuit->id.data()),
                                   sheet::calculatorSheet(*findCalculator(press.calculator), inputs, design, *circuit,
                                                          {}, losses));
        }
        // The coupled designer at orders 2, 3 and 5, 7.1 MHz and 0.3 MHz wide, swept from 6.2 to
        // 8.0 MHz. The coil is the designer's default for the request's default source and load.
        for (const int order : {2, 3, 5}) {
            coupled::Request r;
            r.f0Mhz = 7.1;
            r.bwMhz = 0.3;
            r.order = order;
            r.coilUh = coupled::defaultCoil(r.f0Mhz, r.sourceOhm, r.loadOhm).uh;
            // std::get throws if the designer refuses the request, which fails the test.
            const model::Circuit c = std::get<coupled::Design>(coupled::design(r)).circuit;
            pages.emplace_back(QStringLiteral("coupled designer, order %1").arg(order),
                               sheet::designedSheet(QStringLiteral("coupled"), {}, c,
                                                    designedWorking(BandShape::BandPass, 7.1, 0.3),
                                                    {6.2, 8.0, sheet::kSheetPoints}, {}, losses));
        }
        // The ladder designer at orders 3 and 4, with edges derived from a 14 MHz centre and a 1
        // MHz width, swept from 11 to 17 MHz.
        for (const int order : {3, 4}) {
            ladder::Request r;
            r.kind = ladder::Kind::BandPass;
            r.order = order;
            r.firstChosen = false;
            const ladder::Edges edges = ladder::edgesOf(14, 1);
            r.f1Mhz = edges.f1Mhz;
            r.f2Mhz = edges.f2Mhz;
            const model::Circuit c = std::get<ladder::Design>(ladder::design(r)).circuit;
            pages.emplace_back(QStringLiteral("ladder designer, order %1").arg(order),
                               sheet::designedSheet(QStringLiteral("ladder"), {}, c,
                                                    designedWorking(BandShape::BandPass, 14, 1),
                                                    {11, 17, sheet::kSheetPoints}, {}, losses));
        }
        // This captures the signed figure after "S21 ". It must have exactly two decimals,
        // matching the rounding used at 202.
        static const QRegularExpression s21(QStringLiteral("S21 (-?[0-9]+\\.[0-9]{2}) dB"));
        int tuned = 0;
        for (const auto& [name, page] : pages) {
            const std::string why = name.toStdString();
            // Pages with no steps, and the stop shapes, are skipped because they state no loss at
            // f0.
            if (page.tuningSteps.empty() || page.circuit.id == "band-stop" || page.circuit.id == "notch")
                continue;
            ++tuned;
            // The third column of the last step row is its adjustment text, the column headed 調整
            // in the rows built at 234.
            const QString finished = page.tuningSteps.back().at(2);
            const QRegularExpressionMatch m = s21.match(finished);
            QVERIFY2(m.hasMatch() && finished.startsWith(QStringLiteral("完成")), qPrintable(name + ": " + finished));
            QCOMPARE(finished.contains(QStringLiteral("コイルQ")), lossy);
            if (!lossy) {
                // No loss but a ripple's.
                QVERIFY2(!page.loss && m.captured(1).toDouble() > -1, qPrintable(name + ": " + finished));
                continue;
            }
            QVERIFY2(page.loss && page.loss->atMhz, why.c_str());
            // The same figure as the loss line prints it, to the hundredth of a dB.
            QVERIFY2(QString::number(-m.captured(1).toDouble(), 'f', 2)
                         == QString::number(page.loss->designedDb, 'f', 2),
                     qPrintable(QStringLiteral("%1: %2 against %3 dB under the plot")
                                    .arg(name, finished).arg(page.loss->designedDb)));
            QVERIFY2(page.loss->designedDb > 0.05, why.c_str());
        }
        // This guards against the loop skipping almost every page and passing without checking
        // anything.
        QVERIFY(tuned >= 10);
    }

    void tuningStepsHaveTheirSectionOnlyWhenThereAreSteps()
    {
        // A calculator's circuit has its steps from the tuning plan: each
        // resonator's capacitor with its box and target.
        const Design design = testing_support::designOf("butterworth", {"10", "1", "50"});
        // Reading every box as 1.0 gives this page the calculator's steps. The last circuit of the
        // butterworth design is used.
        sheet::Sheet page = sheet::calculatorSheet(*findCalculator("butterworth"), [](std::string_view) { return 1.0; },
                                                   design, *design.circuits.back());
        const QTemporaryDir dir;
        QString error;
        QVERIFY(sheet::writePdf(dir.filePath("planned.pdf"), page, error));
        const QString planned = pdfText(dir.filePath("planned.pdf"));
        QVERIFY(planned.contains(QStringLiteral("調整手順")));
        QVERIFY2(planned.contains(QStringLiteral("C1 (Text49)")), qPrintable(planned));
        // A second, identical sheet gives the circuit that tuning::steps plans from. The first
        // planned target, to four decimals, must be printed in the PDF.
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
        // A header row followed by one step row. Any rows at all bring the section back, and
        // tuned.pdf must print the step's text.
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
