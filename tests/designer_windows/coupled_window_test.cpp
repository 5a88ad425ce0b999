// 結合共振器BPF設計 as a user meets it: opened from the main window with its
// band-pass inputs, a design drawn with every value, a refusal in words,
// the deck and the parts list it copies, and the parts as built in
// 周波数特性.

#include "designer_windows/coupled_window.h"

#include "design/box_descriptions.h"
#include "design/readable_value.h"
#include "model/analysis.h"
#include "model/spice.h"
#include "tests/designer_windows/named_widgets.h"
#include "tests/window/window_fixture.h"
#include "response_window/response_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <qcustomplot.h>

using namespace lcf;
using lcf::testing::child;
using lcf::testing::menuEntry;

namespace {

// The table's rows, each its cells joined by tabs, as a copy writes them.
QStringList rowsOf(const QTableWidget& table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
        rows << cells.join(u'\t');
    }
    return rows;
}

}  // namespace

class CoupledWindowTest : public testing::WindowTest {
    Q_OBJECT

    CoupledDesignerWindow* openDesigner()
    {
        auto menu = window->drawingMenu(kLadder3);
        QAction* entry = menuEntry(*menu, QStringLiteral("showCoupledDesigner"));
        if (!entry)
            return nullptr;
        entry->trigger();
        return window->coupledDesigner();
    }

    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        // The response window keeps its options and place: in a directory
        // of the test's own, never in the user's settings.
        QVERIFY(settingsDir.isValid());
        lcf::testing::keepSettingsIn(settingsDir.path());
        QVERIFY(QSettings().fileName().startsWith(settingsDir.path()));
    }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { window.reset(); }

    // The entry is in the band-pass drawings' menus only, the window made
    // when first opened, with Text13 - Text15 read as a press reads them.
    void openedFromTheMenuTakesTheBandPassInputs()
    {
        QCOMPARE(window->coupledDesigner(), nullptr);
        QVERIFY(!menuEntry(*window->drawingMenu(kNotchBandPass), QStringLiteral("showCoupledDesigner")));
        QVERIFY(!menuEntry(*window->drawingMenu(kBandReject), QStringLiteral("showCoupledDesigner")));
        type({QStringLiteral("Text13=7.1MHz"), QStringLiteral("Text14=.3"), QStringLiteral("Text15=75")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->request().f0Mhz, 7.1);
        QCOMPARE(d->request().bwMhz, 0.3);
        QCOMPARE(d->request().sourceOhm, 75.0);
        QCOMPARE(d->request().loadOhm, 75.0);
        QCOMPARE(d->request().coilUh, coupled::defaultCoil(7.1, 75, 75).uh);
        QVERIFY(child<QLabel>(d, "coilRule")->text().contains(QString::fromStdString(coupled::defaultCoil(7.1, 75, 75).rule)));
        // Opened again with other inputs: the same window, the new inputs.
        type({QStringLiteral("Text13=14"), QStringLiteral("Text14=1")});
        QCOMPARE(openDesigner(), d);
        QCOMPARE(d->request().f0Mhz, 14.0);
        // And by its shortcut.
        QCOMPARE(window->findChild<QAction*>(QStringLiteral("showCoupledDesigner"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_K));
    }

    // Opened before anything is typed, or over boxes a band-pass press
    // refuses, the designer starts from a band it can make (10 MHz, 1 MHz,
    // 50 ohm), not from its boxes' lowest values; beside a good centre a
    // width the press refuses is the start's tenth of it.
    void openedOverEmptyBoxesStartsFromItsOwnBand()
    {
        struct Case {
            QStringList typed;
            double f0, bw, r;
        };
        const Case cases[] = {
            {{}, 10, 1, 50},
            {{QStringLiteral("Text13=0.01"), QStringLiteral("Text14=0.0001"), QStringLiteral("Text15=1")}, 10, 1, 50},
            {{QStringLiteral("Text13=10"), QStringLiteral("Text14=20"), QStringLiteral("Text15=50")}, 10, 1, 50},
            {{QStringLiteral("Text13=14"), QStringLiteral("Text14=x"), QStringLiteral("Text15=0")}, 14, 1.4, 50},
        };
        for (const Case& c : cases) {
            type(c.typed);
            CoupledDesignerWindow* d = openDesigner();
            const QString typed = c.typed.join(u' ');
            QVERIFY2(d->request().f0Mhz == c.f0, qPrintable(typed));
            QVERIFY2(d->request().bwMhz == c.bw, qPrintable(typed));
            QVERIFY2(d->request().sourceOhm == c.r && d->request().loadOhm == c.r, qPrintable(typed));
            QVERIFY2(std::holds_alternative<coupled::Design>(d->result()), qPrintable(typed));
            QVERIFY2(!child<QLabel>(d, "verdict")->text().contains(QStringLiteral("製作困難")), qPrintable(typed));
        }
    }

    // A band wider than the promise is designed, and the facts say so.
    void aBandBeyondThePromiseIsNoted()
    {
        type({QStringLiteral("Text13=10"), QStringLiteral("Text14=4.2"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(std::holds_alternative<coupled::Design>(d->result()));
        const QString facts = child<QLabel>(d, "facts")->text();
        QVERIFY2(facts.contains(QStringLiteral("注意: 帯域幅が中心周波数の 42 % です。設計の保証は 10 % まで")), qPrintable(facts));
        // The verdict line gives it as its reason, and the sheet's verdict too.
        const QString verdict = child<QLabel>(d, "verdict")->text();
        QVERIFY2(verdict.startsWith(QStringLiteral("部品: ")) && verdict.contains(QStringLiteral(": 帯域幅が中心周波数の 42 % です")),
                 qPrintable(verdict));
        const std::optional<sheet::Sheet> page = d->sheet();
        QVERIFY(page);
        QCOMPARE(QStringLiteral("部品: ") + QString::fromStdString(verdictText(page->parts)), verdict);
        type({QStringLiteral("Text14=1")});
        openDesigner();
        QVERIFY(!child<QLabel>(d, "facts")->text().contains(QStringLiteral("注意")));
        QVERIFY(!child<QLabel>(d, "verdict")->text().contains(QStringLiteral("帯域幅")));
    }

    void aDesignIsDrawnWithEveryValueAndItsFacts()
    {
        type({QStringLiteral("Text13=7.1"), QStringLiteral("Text14=0.3"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QSpinBox>(d, "order")->setValue(5);
        child<QComboBox>(d, "response")->setCurrentIndex(int(coupled::Response::Chebyshev));
        child<QComboBox>(d, "endCoupling")->setCurrentIndex(int(coupled::EndCoupling::Tap));
        child<QDoubleSpinBox>(d, "coilQ")->setValue(150);
        child<QPushButton>(d, "designButton")->click();
        const auto* design = std::get_if<coupled::Design>(&d->result());
        QVERIFY(design);
        QCOMPARE(d->request().order, 5);
        auto* view = d->findChild<SchematicView*>(QStringLiteral("schematic"));
        QVERIFY(view->circuit());
        QCOMPARE(view->circuit()->parts.size(), design->circuit.parts.size());
        for (const model::Part& p : design->circuit.parts) {
            bool shown = false;
            for (const auto& label : view->layout().labels)
                shown = shown || (label.part == p.id && label.lines.contains(schematic::valueText(p)));
            QVERIFY2(shown, p.id.c_str());
        }
        QVERIFY(!child<QLabel>(d, "refusal")->isVisible());
        const QString facts = child<QLabel>(d, "facts")->text();
        QVERIFY(facts.contains(QStringLiteral("k12 = ") + QString::fromStdString(fourSignificant(design->facts.coupling[0]))));
        QVERIFY(facts.contains(QString::fromStdString(fourSignificant(design->facts.lossDb)) + QStringLiteral(" dB（コイルQ 150.0）")));
        QVERIFY(design->facts.lossDb > 0);
        QVERIFY(!facts.contains(QStringLiteral("リップル")));  // equiripple as asked
        // Drawn on the screen: more than white paper.
        const QImage drawn = view->grab().toImage();
        int ink = 0;
        for (int y = 0; y < drawn.height(); y += 2)
            for (int x = 0; x < drawn.width(); x += 2)
                ink += qGray(drawn.pixel(x, y)) < 128;
        QVERIFY(ink > 100);
    }

    void aChebyshevDesignThatCannotBeEquirippleSaysTheRippleItHas()
    {
        // Seven resonators 4 MHz wide at 10 MHz (beyond the promise),
        // series-capacitor ends, 0.04 dB asked, the coil near the top of
        // the ones that work: the ripple's equations are not solved there.
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QDoubleSpinBox>(d, "centreMhz")->setValue(10.1585);
        child<QDoubleSpinBox>(d, "bandwidthMhz")->setValue(4);
        child<QDoubleSpinBox>(d, "sourceOhm")->setValue(31.1);
        child<QDoubleSpinBox>(d, "loadOhm")->setValue(28.77);
        child<QSpinBox>(d, "order")->setValue(7);
        child<QComboBox>(d, "response")->setCurrentIndex(int(coupled::Response::Chebyshev));
        child<QDoubleSpinBox>(d, "rippleDb")->setValue(0.04);
        child<QComboBox>(d, "endCoupling")->setCurrentIndex(int(coupled::EndCoupling::SeriesCapacitor));
        child<QCheckBox>(d, "defaultCoil")->setChecked(false);
        child<QDoubleSpinBox>(d, "coilUh")->setValue(0.6895);
        child<QPushButton>(d, "designButton")->click();
        const auto* design = std::get_if<coupled::Design>(&d->result());
        QVERIFY(design);
        QVERIFY(design->facts.rippleDb > 0.09);
        QVERIFY2(child<QLabel>(d, "facts")->text().contains(
                     QStringLiteral("リップル: ") + QString::fromStdString(fourSignificant(design->facts.rippleDb))
                     + QStringLiteral(" dB（指定 0.04000 dB: このコイルでは等リップルにできません）")),
                 qPrintable(child<QLabel>(d, "facts")->text()));
    }

    void aRefusalShowsTheReasonAndTheWorkableCoilsAndNoCircuit()
    {
        type({QStringLiteral("Text13=7.1"), QStringLiteral("Text14=0.3"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QCheckBox>(d, "defaultCoil")->setChecked(false);
        child<QDoubleSpinBox>(d, "coilUh")->setValue(100);
        d->design();
        const auto* refusal = std::get_if<coupled::Refusal>(&d->result());
        QVERIFY(refusal);
        QVERIFY(refusal->workable);
        const QString text = child<QLabel>(d, "refusal")->text();
        QVERIFY(text.contains(QString::fromStdString(refusal->reason)));
        QVERIFY(text.contains(QString::fromStdString(fourSignificant(refusal->workable->fromUh)) + QStringLiteral(" – ")
                              + QString::fromStdString(fourSignificant(refusal->workable->toUh)) + QStringLiteral(" μH")));
        QVERIFY(!child<QLabel>(d, "refusal")->isHidden());
        QVERIFY(!d->findChild<SchematicView*>(QStringLiteral("schematic"))->circuit());
        QVERIFY(!child<QPushButton>(d, "copySpice")->isEnabled());
        QVERIFY(child<QLabel>(d, "facts")->text().isEmpty());
    }

    void theCopiedDeckIsTheModelsDeck()
    {
        type({QStringLiteral("Text13=10"), QStringLiteral("Text14=1"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        const auto* design = std::get_if<coupled::Design>(&d->result());
        QVERIFY(design);
        QGuiApplication::clipboard()->clear();
        child<QPushButton>(d, "copySpice")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(model::spiceDeck(design->circuit, FrequencyGrid{7, 13, 1001})));
    }
    // The coil chosen as a builder winds it: 20 turns on T-50-2 are
    // 49 * 20^2 / 10000 = 1.96 uH, every resonator's coil, and the parts
    // lists wind it so; back to μH, the coil box serves again.
    void aCoilWoundOnACoreIsTheResonatorsCoil()
    {
        type({QStringLiteral("Text13=10"), QStringLiteral("Text14=0.5"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        auto* core = child<QComboBox>(d, "coilCore");
        QVERIFY(!child<QSpinBox>(d, "coilTurns")->isEnabled());
        core->setCurrentIndex(core->findText(QStringLiteral("T-50-2")));
        child<QSpinBox>(d, "coilTurns")->setValue(20);
        child<QPushButton>(d, "designButton")->click();
        QCOMPARE(d->request().coilUh, 1.96);
        QVERIFY(!child<QDoubleSpinBox>(d, "coilUh")->isEnabled() && !child<QCheckBox>(d, "defaultCoil")->isEnabled());
        QVERIFY(child<QLabel>(d, "coilRule")->text().contains(QStringLiteral("T-50-2 に 20 回 = 1.960 μH")));
        const auto* design = std::get_if<coupled::Design>(&d->result());
        QVERIFY(design);
        for (const model::Part& p : design->circuit.parts)
            if (p.kind != model::PartKind::Capacitor)
                QCOMPARE(p.value, 1.96e-6);

        // The parts are that winding wherever they are listed, though
        // 周波数特性's コイル winds other coils on another core (the
        // default would take 24 turns on T-25-2).
        child<QPushButton>(d, "showResponse")->click();
        auto* response = dynamic_cast<ResponseWindow*>(window->responseView());
        QVERIFY(response);
        auto* partsCore = response->findChild<QComboBox*>(QStringLiteral("core"));
        partsCore->setCurrentIndex(partsCore->findText(QStringLiteral("T-37-6")));
        // 周波数特性 keeps its options for the next window: the default again, pass or fail.
        const auto automatic = qScopeGuard([partsCore] { partsCore->setCurrentIndex(0); });
        const auto windings = [](const QTableWidget& table) {
            QStringList out;
            for (const QString& row : rowsOf(table))
                if (row.section(u'\t', 4, 4) == QStringLiteral("μH"))
                    out << row.section(u'\t', 15, 15) + u' ' + row.section(u'\t', 5, 5) + u' '
                            + row.section(u'\t', 8, 8);
            return out;
        };
        const QStringList wound{QStringLiteral("L1 T-50-2 20"), QStringLiteral("L2 T-50-2 20"),
                                QStringLiteral("L3 T-50-2 20")};
        QCOMPARE(windings(*child<QTableWidget>(d, "partsTable")), wound);
        QCOMPARE(windings(*response->partsTable()), wound);
        // A value typed over a wound coil is that coil no more: it is wound anew.
        auto* values = child<QTableWidget>(d, "values");
        values->item(0, 3)->setText(QStringLiteral("2.2"));
        QCOMPARE(d->shownCircuit()->parts.front().id, std::string("L1"));
        QCOMPARE(windings(*child<QTableWidget>(d, "partsTable")).mid(0, 2),
                 (QStringList{QStringLiteral("L1 T-37-6 27"), QStringLiteral("L2 T-50-2 20")}));

        core->setCurrentIndex(0);
        QVERIFY(!child<QSpinBox>(d, "coilTurns")->isEnabled() && child<QCheckBox>(d, "defaultCoil")->isEnabled());
        QCOMPARE(d->request().coilUh, coupled::defaultCoil(10, 50, 50).uh);
    }

    // What-if: a value typed in 値 redraws the circuit with it, and the
    // parts, the deck and the curve follow; a value that is no positive
    // number changes nothing; 設計値に戻す and a new design bring the
    // design's values back.
    void aValueTypedInIsTheCircuitShown()
    {
        type({QStringLiteral("Text13=10"), QStringLiteral("Text14=1"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        const model::Circuit designed = *d->designedCircuit();
        auto* values = child<QTableWidget>(d, "values");
        QCOMPARE(values->rowCount(), static_cast<int>(designed.parts.size()));
        int row = 0;
        while (designed.parts[static_cast<std::size_t>(row)].id != "C12")
            ++row;
        const double pf = designed.parts[static_cast<std::size_t>(row)].value * 1e12;
        QCOMPARE(values->item(row, 2)->text(), QString::fromStdString(fourSignificant(pf)));
        QVERIFY(!(values->item(row, 0)->flags() & Qt::ItemIsEditable));

        values->item(row, 3)->setText(QStringLiteral("12.5"));
        const model::Circuit& shown = *d->shownCircuit();
        QCOMPARE(shown.find("C12")->value, 12.5e-12);
        QCOMPARE(d->editedParts(), QStringList{QStringLiteral("C12")});
        QCOMPARE(d->designedCircuit()->find("C12")->value, designed.find("C12")->value);
        QVERIFY(child<QPushButton>(d, "resetValues")->isEnabled());
        QVERIFY(values->item(row, 3)->font().bold());
        QCOMPARE(d->spiceText(), QString::fromStdString(model::spiceDeck(shown, FrequencyGrid{7, 13, 1001}, ValuesKind::Edited)));
        // 周波数特性 draws it under the edited values' name, as its readout reads it.
        d->showResponse();
        auto* response = dynamic_cast<ResponseWindow*>(window->responseView());
        QVERIFY(response);
        QVERIFY2(response->valuesLegend().startsWith(QStringLiteral("実線: 編集値　点線: 部品値")), qPrintable(response->valuesLegend()));
        QVERIFY2(response->readoutText().startsWith(QStringLiteral("編集値")), qPrintable(response->readoutText()));
        QVERIFY(d->parts());
        QCOMPARE(d->parts()->parts.size(), partsOf(shown, designedWorking(BandShape::BandPass, 10, 1), {}).parts.size());
        bool partFollows = false;
        for (const Part& p : d->parts()->parts)
            partFollows = partFollows || (p.box == "C12" && p.exact == 12.5);
        QVERIFY(partFollows);
        // The drawing shows the value typed.
        bool drawn = false;
        for (const auto& label : child<SchematicView>(d, "schematic")->layout().labels)
            drawn = drawn || (label.part == "C12" && label.lines.contains(QStringLiteral("12.50 pF")));
        QVERIFY(drawn);

        for (const char* bad : {"abc", "-3", "0"}) {
            values->item(row, 3)->setText(QString::fromLatin1(bad));
            QCOMPARE(d->shownCircuit()->find("C12")->value, 12.5e-12);
            QCOMPARE(values->item(row, 3)->text(), QStringLiteral("12.50"));
            QVERIFY(child<QLabel>(d, "valuesNote")->text().contains(QStringLiteral("0 より大きい数")));
        }

        child<QPushButton>(d, "resetValues")->click();
        QCOMPARE(d->shownCircuit()->find("C12")->value, designed.find("C12")->value);
        QVERIFY(d->editedParts().isEmpty());
        QVERIFY(d->spiceText().contains(QStringLiteral("\n* values: exact (as designed)")));
        QVERIFY2(response->valuesLegend().startsWith(QStringLiteral("実線: 設計値")), qPrintable(response->valuesLegend()));
        QVERIFY(!child<QPushButton>(d, "resetValues")->isEnabled());

        values->item(row, 3)->setText(QStringLiteral("20"));
        QCOMPARE(d->editedParts().size(), 1);
        child<QSpinBox>(d, "order")->setValue(4);
        child<QPushButton>(d, "designButton")->click();
        QVERIFY(d->editedParts().isEmpty());
        QCOMPARE(values->rowCount(), static_cast<int>(d->designedCircuit()->parts.size()));
    }

    // The parts of the designed circuit, chosen for its band with the
    // default options: listed row by row, their verdict below the facts,
    // copied as a spreadsheet takes them; a refusal has none.
    void thePartsListIsTheDesignedCircuitsParts()
    {
        type({QStringLiteral("Text13=7.1"), QStringLiteral("Text14=0.3"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QSpinBox>(d, "order")->setValue(5);
        child<QComboBox>(d, "endCoupling")->setCurrentIndex(int(coupled::EndCoupling::Tap));
        d->design();
        const auto& design = std::get<coupled::Design>(d->result());
        const CircuitParts expected = partsOf(design.circuit, designedWorking(BandShape::BandPass, 7.1, 0.3), PartsOptions{});
        QVERIFY(expected.parts.size() >= 5);
        const QStringList lines = QString::fromStdString(partsTableText(expected)).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rowsOf(*child<QTableWidget>(d, "partsTable")), lines.mid(2));
        QCOMPARE(child<QTableWidget>(d, "partsTable")->horizontalHeaderItem(0)->text(), lines[1].section(u'\t', 0, 0));
        const QString verdict = child<QLabel>(d, "verdict")->text();
        QVERIFY2(verdict.endsWith(QString::fromStdString(verdictText(expected))), qPrintable(verdict));
        QVERIFY(!child<QLabel>(d, "verdict")->isHidden());
        QGuiApplication::clipboard()->clear();
        child<QPushButton>(d, "copyParts")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(partsTableText(expected)));

        // Other options choose other parts: the list follows them.
        PartsOptions e6;
        e6.series = ESeries::E6;
        d->setPartsOptions(e6);
        QCOMPARE(QString::fromStdString(partsTableText(*d->parts())),
                 QString::fromStdString(partsTableText(partsOf(design.circuit, designedWorking(BandShape::BandPass, 7.1, 0.3), e6))));

        child<QSpinBox>(d, "order")->setValue(3);
        child<QComboBox>(d, "endCoupling")->setCurrentIndex(int(coupled::EndCoupling::SeriesCapacitor));
        child<QCheckBox>(d, "defaultCoil")->setChecked(false);
        child<QDoubleSpinBox>(d, "coilUh")->setValue(100);
        d->design();
        QVERIFY(std::holds_alternative<coupled::Refusal>(d->result()));
        QVERIFY(!d->parts());
        QCOMPARE(child<QTableWidget>(d, "partsTable")->rowCount(), 0);
        QVERIFY(child<QLabel>(d, "verdict")->isHidden());
        QVERIFY(!child<QPushButton>(d, "copyParts")->isEnabled());
    }

    // 周波数特性 draws the parts as built: the dotted curve is the analysis
    // of the circuit built from the list, and the series chosen there
    // chooses the parts of both windows.
    void theResponseWindowDrawsThePartsAsBuilt()
    {
        type({QStringLiteral("Text13=10"), QStringLiteral("Text14=0.5"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QSpinBox>(d, "order")->setValue(4);
        d->design();
        child<QPushButton>(d, "showResponse")->click();
        auto* response = dynamic_cast<ResponseWindow*>(window->responseView());
        QVERIFY(response);
        response->findChild<QDoubleSpinBox*>(QStringLiteral("coilQ"))->setValue(0);
        response->findChild<QDoubleSpinBox*>(QStringLiteral("capacitorQ"))->setValue(0);
        response->findChild<QComboBox*>(QStringLiteral("series"))->setCurrentIndex(1);  // E12
        response->setPartsShown(true);
        const model::Circuit& circuit = std::get<coupled::Design>(d->result()).circuit;
        const Working working = designedWorking(BandShape::BandPass, 10, 0.5);

        // The dotted curve at every 50th point against the analysis of the built circuit.
        const auto partsCurveIsBuiltFrom = [&](const PartsOptions& options) {
            const model::Circuit built = builtCircuit(circuit, partsOf(circuit, working, options));
            model::Analysis analysis(built, {});
            const std::vector<ResponsePoint>& drawn = response->responses().curves.at(0).parts;
            if (drawn.size() != 1001)
                return false;
            for (std::size_t i = 0; i < drawn.size(); i += 50)
                if (std::abs(decibels(drawn[i].s21) - decibels(analysis.at(drawn[i].mhz).s21)) > 1e-9)
                    return false;
            return true;
        };
        PartsOptions e12;
        QVERIFY(partsCurveIsBuiltFrom(e12));
        QCOMPARE(response->partsTable()->rowCount(), int(partsOf(circuit, working, e12).parts.size()));
        const std::vector<ResponsePoint> before = response->responses().curves.at(0).parts;

        // E6 in 周波数特性: another curve, built from E6 parts, and the designer's list follows.
        response->findChild<QComboBox*>(QStringLiteral("series"))->setCurrentIndex(0);
        PartsOptions e6;
        e6.series = ESeries::E6;
        QVERIFY(partsCurveIsBuiltFrom(e6));
        double moved = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            moved = std::max(moved, std::abs(decibels(before[i].s21) - decibels(response->responses().curves[0].parts[i].s21)));
        QVERIFY2(moved > 0.01, qPrintable(QString::number(moved)));
        QCOMPARE(QString::fromStdString(partsTableText(*d->parts())),
                 QString::fromStdString(partsTableText(partsOf(circuit, working, e6))));
    }

    // 周波数特性 shows the designed circuit in the main window's response
    // window, which follows each new design until a calculator's press
    // takes it back.
    void theResponseWindowShowsTheDesignedCircuitAndFollowsIt()
    {
        type({QStringLiteral("Text13=7.1"), QStringLiteral("Text14=0.3"), QStringLiteral("Text15=50")});
        CoupledDesignerWindow* d = openDesigner();
        QVERIFY(d);
        QCOMPARE(window->responseView(), nullptr);
        child<QPushButton>(d, "showResponse")->click();
        auto* response = dynamic_cast<ResponseWindow*>(window->responseView());
        QVERIFY(response);
        QVERIFY(response->isVisible());
        const auto shownParts = [&] {
            std::vector<double> values;
            if (response->circuits())
                for (const model::Part& p : response->circuits()->circuits.at(0).parts)
                    values.push_back(p.value);
            return values;
        };
        const auto designedParts = [&] {
            std::vector<double> values;
            for (const model::Part& p : std::get<coupled::Design>(d->result()).circuit.parts)
                values.push_back(p.value);
            return values;
        };
        QCOMPARE(shownParts(), designedParts());
        QVERIFY(response->caption().startsWith(QStringLiteral("結合共振器BPF設計")));
        QCOMPARE(response->responses().grid.from, 7.1 - 0.9);

        // A new design follows.
        child<QSpinBox>(d, "order")->setValue(5);
        d->design();
        QCOMPARE(designedParts().size(), shownParts().size());
        QCOMPARE(shownParts(), designedParts());

        // A calculator's press takes the window back; the designer no longer follows.
        button("Command2")->click();
        QVERIFY(!response->circuits());
        QVERIFY(response->responses().curves.size() > 1);
        QVERIFY(response->findChild<QCheckBox*>(QStringLiteral("showParts"))->isEnabled());
        child<QSpinBox>(d, "order")->setValue(4);
        d->design();
        QVERIFY(!response->circuits());

        // Ctrl+R in the designer shows its circuit again, the window hidden before.
        response->hide();
        QAction* key = nullptr;
        for (QAction* a : d->actions())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R))
                key = a;
        QVERIFY(key);
        key->trigger();
        QVERIFY(response->isVisible());
        QCOMPARE(shownParts(), designedParts());
        QCOMPARE(window->responseView(), response);  // the one window, not another

        // A refusal offers nothing to show.
        child<QCheckBox>(d, "defaultCoil")->setChecked(false);
        child<QDoubleSpinBox>(d, "coilUh")->setValue(100);
        d->design();
        QVERIFY(!child<QPushButton>(d, "showResponse")->isEnabled());
    }
};

QTEST_MAIN(CoupledWindowTest)
#include "coupled_window_test.moc"
