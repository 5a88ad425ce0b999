// 推定 in 周波数特性: a filter measured as built, one trimmer's capacitor
// 2 pF over its design, is fitted off the GUI thread by the circuit the
// window shows; the table gives the core fit's numbers, the advice turns
// that trimmer down by about 2 pF and leaves the others, and the
// estimated curve lies on the measured one. A new design or file while a
// fit runs stops it, and nothing stale is shown.

#include "tests/window/window_fixture.h"
#include "response_window/fit_tab.h"
#include "response_window/response_window.h"

#include "designers/coupled/coupled.h"
#include "fit/fit.h"
#include "network/measure.h"
#include "touchstone/s_parameters.h"
#include "touchstone/touchstone.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <limits>
#include <random>

namespace {

using namespace lcf;

constexpr double kF0 = 10, kBw = 0.5;

// Two coupled resonators on 2 uH coils: resonator capacitors of 80-90 pF,
// each with a trimmer when trimmers are chosen.
model::Circuit designed()
{
    coupled::Request r;
    r.f0Mhz = kF0;
    r.bwMhz = kBw;
    r.order = 2;
    r.coilUh = 2;
    const coupled::Result result = coupled::design(r);
    return std::get<coupled::Design>(result).circuit;
}

// The circuit measured from f0 - 3 BW to f0 + 3 BW, C1 built 2 pF over its
// design, its coils of the Q given, with complex noise 80 dB below full scale.
design_file::Measured measuredAsBuilt(double extraPf, double coilQ = std::numeric_limits<double>::infinity())
{
    model::Circuit built = designed();
    built.find("C1")->value += extraPf * 1e-12;
    touchstone::SParameters s = touchstone::sParameters(built, {kF0 - 3 * kBw, kF0 + 3 * kBw, 301}, {coilQ});
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 1e-4 / std::sqrt(2.0));
    for (touchstone::SPoint& p : s.points)
        for (std::complex<double>* v : {&p.s11, &p.s21, &p.s12, &p.s22})
            *v += std::complex<double>(noise(random), noise(random));
    return {"built.s2p", touchstone::write(s)};
}

touchstone::SParameters readBack(const design_file::Measured& m)
{
    return std::get<touchstone::SParameters>(touchstone::read(m.text, 2));
}

class FitWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir;
    std::unique_ptr<ResponseWindow> w;

    // The estimated filter over the measured points, within 0.1 dB in f0 -/+ BW.
    void estimateLiesOnTheMeasurement(const design_file::Measured& measured)
    {
        QCPCurve* s21 = w->fitTab()->estimatedCurve(true);
        QVERIFY(s21 && w->fitTab()->estimatedCurve(false));
        QCOMPARE(s21->name(), QStringLiteral("推定"));
        QVERIFY(w->plot()->legend->itemWithPlottable(s21));
        const auto curve = s21->data();
        double worst = 0;
        int compared = 0;
        for (const touchstone::SPoint& p : readBack(measured).points) {
            const double mhz = p.hz * 1e-6;
            if (std::abs(mhz - kF0) > kBw)
                continue;
            auto after = std::lower_bound(curve->constBegin(), curve->constEnd(), mhz,
                                          [](const QCPCurveData& d, double k) { return d.key < k; });
            QVERIFY(after != curve->constBegin() && after != curve->constEnd());
            const auto before = after - 1;
            const double at = before->value + (after->value - before->value) * (mhz - before->key) / (after->key - before->key);
            worst = std::max(worst, std::abs(at - decibels(p.s21)));
            ++compared;
        }
        QVERIFY(compared > 40);
        QVERIFY2(worst < 0.1, qPrintable(QString::number(worst)));
    }

    void showDesign()
    {
        w->setCircuits({{designed(), designedWorking(BandShape::BandPass, kF0, kBw)}}, QStringLiteral("結合共振器BPF設計"),
                       kF0 - 3 * kBw, kF0 + 3 * kBw);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        testing::keepSettingsIn(settingsDir.path());
    }
    void init()
    {
        QSettings().clear();
        w = std::make_unique<ResponseWindow>();
        w->setWarningPath([](const QString& text) { QFAIL(qPrintable(text)); });
    }
    void cleanup() { w.reset(); }

    void theTrimmerThatIsOffIsTurnedBackAndTheEstimateLiesOnTheMeasurement()
    {
        w->setPartsShown(true);
        w->findChild<QCheckBox*>("trimmers")->setChecked(true);
        showDesign();
        const design_file::Measured measured = measuredAsBuilt(2);
        QVERIFY(w->setMeasured(measured));
        FitTab* tab = w->fitTab();
        QSignalSpy finished(tab, &FitTab::finished);
        w->findChild<QPushButton*>("fitMeasured")->click();
        QVERIFY(tab->running());
        QVERIFY(finished.wait(120000));
        QVERIFY2(tab->result(), qPrintable(tab->statusText()));

        // The table is the core fit's, row by row.
        const fit::BoxFit core = fit::fitParts(designed(), readBack(measured));
        QTableWidget* table = tab->table();
        QCOMPARE(table->rowCount(), static_cast<int>(core.boxes.size()));
        for (int r = 0; r < table->rowCount(); ++r) {
            const fit::BoxEstimate& e = core.boxes[static_cast<std::size_t>(r)];
            QCOMPARE(table->item(r, 0)->text(), qs(e.box));
            QCOMPARE(table->item(r, 1)->data(Qt::UserRole).toDouble(), e.designed);
            QCOMPARE(table->item(r, 2)->data(Qt::UserRole).toDouble(), e.estimated);
            QCOMPARE(table->item(r, 4)->data(Qt::UserRole).toDouble(), e.deviationPercent());
            QCOMPARE(table->item(r, 5)->data(Qt::UserRole).toDouble(), e.uncertainty * 100);
        }

        // The advice: C1 down by about 2 pF, C2's trimmer as it is, the
        // fixed capacitors none, the coils as they are.
        QMap<QString, QString> advice;
        for (int r = 0; r < table->rowCount(); ++r)
            advice[table->item(r, 0)->text()] = table->item(r, 6)->text();
        static const QRegularExpression less(QStringLiteral("^C1 を約 ([0-9.]+) pF 減らす$"));
        const QRegularExpressionMatch m = less.match(advice["C1"]);
        QVERIFY2(m.hasMatch(), qPrintable(advice["C1"]));
        QVERIFY2(std::abs(m.captured(1).toDouble() - 2) <= 0.2, qPrintable(advice["C1"]));
        QCOMPARE(advice["C2"], QStringLiteral("C2 はそのまま"));
        for (const char* fixed : {"C12", "CIN", "COUT"})
            QCOMPARE(advice[fixed], QString());
        for (const char* coil : {"L1", "L2"})
            QCOMPARE(advice[coil], QString::fromUtf8(coil) + QStringLiteral(" はそのまま"));

        // Without parts chosen every capacitor is advised.
        w->setPartsShown(false);
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == "CIN")
                QCOMPARE(table->item(r, 6)->text(), QStringLiteral("CIN はそのまま"));

        QCPCurve* s21 = tab->estimatedCurve(true);
        estimateLiesOnTheMeasurement(measured);

        // A click on the entry 推定 hides the estimated S21 and return loss,
        // as one on the measured file's hides its own, greyed to be clicked
        // again; the other curves stay.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->tabs()->setCurrentWidget(w->plot());
        QCustomPlot* plot = w->plot();
        plot->replot();
        const std::array<std::array<QCPAbstractPlottable*, 2>, 2> entries{
            {{s21, tab->estimatedCurve(false)}, {w->measuredGraph(true), w->measuredGraph(false)}}};
        for (const auto& [named, beside] : entries) {
            QCPAbstractLegendItem* entry = plot->legend->itemWithPlottable(named);
            QVERIFY(entry);
            for (const bool shown : {false, true}) {
                QTest::mouseClick(plot, Qt::LeftButton, {}, entry->outerRect().center());
                QCOMPARE(named->visible(), shown);
                QCOMPARE(beside->visible(), shown);
                QCOMPARE(entry->textColor(), shown ? QColor(Qt::black) : QColor(Qt::gray));
                QVERIFY(plot->graph(0)->visible());
                QVERIFY(entries[named == s21 ? 1 : 0][0]->visible());  // the other entry's
            }
        }
    }

    // Coils of Q 150: the fit finds their loss, says it, and draws the
    // estimated filter with it.
    void theCoilsLossIsFoundSaidAndDrawn()
    {
        showDesign();
        const design_file::Measured measured = measuredAsBuilt(2, 150);
        QVERIFY(w->setMeasured(measured));
        FitTab* tab = w->fitTab();
        QSignalSpy finished(tab, &FitTab::finished);
        w->findChild<QPushButton*>("fitMeasured")->click();
        QVERIFY(finished.wait(120000));
        QVERIFY2(tab->result(), qPrintable(tab->statusText()));
        QVERIFY2(tab->statusText().endsWith(QStringLiteral("、コイルの Q 約 150")), qPrintable(tab->statusText()));
        estimateLiesOnTheMeasurement(measured);
    }

    void aNewDesignOrFileStopsTheFitAndLeavesNothingStale()
    {
        showDesign();
        QVERIFY(w->setMeasured(measuredAsBuilt(2)));
        FitTab* tab = w->fitTab();
        QSignalSpy finished(tab, &FitTab::finished);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(tab->start());
            QVERIFY(tab->running());
            if (round == 0)
                showDesign();  // a new design (the designer's next press)
            else
                QVERIFY(w->setMeasured(measuredAsBuilt(-2)));
            QVERIFY(!tab->running());
            QTest::qWait(300);  // the stopped run's end arrives, and is let go
            QVERIFY(!tab->result());
            QVERIFY(!tab->estimatedCurve(true));
            QCOMPARE(tab->table()->rowCount(), 0);
        }
        // A fit after them is of the file as it is now: C1 2 pF under its design.
        QVERIFY(tab->start());
        QVERIFY(finished.wait(120000) && tab->result());
        QVERIFY(std::abs(tab->result()->boxes[5].estimated - tab->result()->boxes[5].designed + 2) < 0.2);
        QCOMPARE(qs(tab->result()->boxes[5].box), QStringLiteral("C1"));
    }
};

}  // namespace

QTEST_MAIN(FitWindowTest)
#include "fit_window_test.moc"
