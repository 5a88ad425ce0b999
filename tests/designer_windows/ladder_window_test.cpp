// LCフィルター設計 as a user meets it: opened from the main window by its
// shortcut and from every drawing's menu with the band-pass inputs, an
// elliptic low-pass drawn with every value and its stop-band edge, an
// impossible load refused in words, the deck it copies, a ladder too
// small to build called 製作困難 there and in 周波数特性.

#include "designer_windows/ladder_window.h"

#include "design/box_descriptions.h"
#include "design/readable_value.h"
#include "model/spice.h"
#include "response_window/response_window.h"
#include "tests/designer_windows/named_widgets.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <qcustomplot.h>

using namespace lcf;
using lcf::testing::child;
using lcf::testing::menuEntry;

namespace {

QString four(double v) { return QString::fromStdString(fourSignificant(v)); }

}  // namespace

class LadderWindowTest : public testing::WindowTest {
    Q_OBJECT

    LadderDesignerWindow* openDesigner(std::string_view drawing = kLadder2)
    {
        auto menu = window->drawingMenu(drawing);
        QAction* entry = menuEntry(*menu, QStringLiteral("showLadderDesigner"));
        if (!entry)
            return nullptr;
        entry->trigger();
        return window->ladderDesigner();
    }

    // An elliptic low-pass: order 5, 0.1 dB ripple, 50 dB stop band, 30 MHz, 50 Ω.
    LadderDesignerWindow* ellipticLowPass()
    {
        type({QStringLiteral("Text15=50")});
        LadderDesignerWindow* d = openDesigner();
        if (!d)
            return nullptr;
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::LowPass));
        child<QComboBox>(d, "response")->setCurrentIndex(int(ladder::Response::Elliptic));
        child<QSpinBox>(d, "order")->setValue(5);
        child<QDoubleSpinBox>(d, "rippleDb")->setValue(0.1);
        child<QDoubleSpinBox>(d, "stopDb")->setValue(50);
        child<QDoubleSpinBox>(d, "cutoffMhz")->setValue(30);
        child<QPushButton>(d, "designButton")->click();
        return d;
    }

    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        // The response window keeps its options: in a directory of the test's own.
        QVERIFY(settingsDir.isValid());
        lcf::testing::keepSettingsIn(settingsDir.path());
        QVERIFY(QSettings().fileName().startsWith(settingsDir.path()));
    }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { window.reset(); }

    // Made when first opened, by the shortcut or from any drawing's menu;
    // Text13 - Text15 fill the band's centre, width and ends where they
    // hold numbers, and the kind chosen stays.
    void openedByItsShortcutAndFromEveryDrawingWithTheBandPassInputs()
    {
        QCOMPARE(window->ladderDesigner(), nullptr);
        for (std::string_view drawing : {kNotchBandPass, kBandReject, kLadder3})
            QVERIFY(menuEntry(*window->drawingMenu(drawing), QStringLiteral("showLadderDesigner")));
        QCOMPARE(window->ladderDesigner(), nullptr);
        type({QStringLiteral("Text13=7.1MHz"), QStringLiteral("Text14=.3"), QStringLiteral("Text15=75")});
        QAction* shortcut = window->findChild<QAction*>(QStringLiteral("showLadderDesigner"));
        QCOMPARE(shortcut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
        LadderDesignerWindow* d = window->ladderDesigner();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->request().kind, ladder::Kind::BandPass);
        const ladder::Edges e = ladder::edgesOf(7.1, 0.3);
        QCOMPARE(d->request().f1Mhz, e.f1Mhz);
        QCOMPARE(d->request().f2Mhz, e.f2Mhz);
        QCOMPARE(d->request().sourceOhm, 75.0);
        QCOMPARE(d->request().loadOhm, std::optional(75.0));
        QVERIFY(std::holds_alternative<ladder::Design>(d->result()));
        // Opened again from another drawing: the same window, the kind as
        // chosen, a width that is no number the start's share of the
        // centre (10 MHz, 2 MHz: a fifth).
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::BandStop));
        type({QStringLiteral("Text13=14"), QStringLiteral("Text14=")});
        QCOMPARE(openDesigner(kBandReject), d);
        QCOMPARE(d->request().kind, ladder::Kind::BandStop);
        const ladder::Edges moved = ladder::edgesOf(14, 2.8);
        QCOMPARE(d->request().f1Mhz, moved.f1Mhz);
        QCOMPARE(d->request().f2Mhz, moved.f2Mhz);
        // Boxes the band-pass press refuses are not taken: the start's band.
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::BandPass));
        type({QStringLiteral("Text13=0.01"), QStringLiteral("Text14=0.0001"), QStringLiteral("Text15=1")});
        QCOMPARE(openDesigner(), d);
        const ladder::Edges start = ladder::edgesOf(10, 2);
        QCOMPARE(d->request().f1Mhz, start.f1Mhz);
        QCOMPARE(d->request().f2Mhz, start.f2Mhz);
        QCOMPARE(d->request().sourceOhm, 50.0);
        QVERIFY(std::holds_alternative<ladder::Design>(d->result()));
    }

    void anEllipticLowPassIsDrawnWithEveryValueAndItsStopBandEdge()
    {
        LadderDesignerWindow* d = ellipticLowPass();
        QVERIFY(d);
        const auto* design = std::get_if<ladder::Design>(&d->result());
        QVERIFY(design);
        const ladder::Request s = d->request();
        QCOMPARE(s.order, 5);
        QCOMPARE(s.rippleDb, 0.1);
        QCOMPARE(s.stopDb, 50.0);
        QCOMPARE(s.fcMhz, 30.0);
        QVERIFY(!s.seriesFirst);
        auto* view = d->findChild<SchematicView*>(QStringLiteral("schematic"));
        QVERIFY(view->circuit());
        // Shunt first: three shunt capacitors, two series tanks, the ends.
        QCOMPARE(view->circuit()->parts.size(), design->circuit.parts.size());
        QVERIFY(design->circuit.parts.size() >= 7);
        for (const model::Part& p : design->circuit.parts) {
            bool shown = false;
            for (const auto& label : view->layout().labels)
                shown = shown || (label.part == p.id && label.lines.contains(schematic::valueText(p)));
            QVERIFY2(shown, p.id.c_str());
        }
        QVERIFY(child<QLabel>(d, "refusal")->isHidden());
        const QString facts = child<QLabel>(d, "facts")->text();
        QVERIFY(design->facts.stopLowMhz > 30 && design->facts.stopLowMhz < 90);
        QVERIFY2(facts.contains(QStringLiteral("阻止域の始まり: ") + four(design->facts.stopLowMhz) + QStringLiteral(" MHz")),
                 qPrintable(facts));
        QVERIFY(facts.contains(QStringLiteral("負荷抵抗: 50.00 Ω")));
        // The elliptic rows are shown, the band's hidden.
        QVERIFY(child<QDoubleSpinBox>(d, "stopDb")->isVisibleTo(d));
        QVERIFY(!child<QDoubleSpinBox>(d, "centreMhz")->isVisibleTo(d));
        QVERIFY(child<QPushButton>(d, "copySpice")->isEnabled());
    }

    // A Butterworth's facts are its prototype's values, g1 ... g(N+1).
    void theFactsListThePrototypesValues()
    {
        type({QStringLiteral("Text15=50")});
        LadderDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::HighPass));
        child<QSpinBox>(d, "order")->setValue(3);
        d->design();
        const auto* design = std::get_if<ladder::Design>(&d->result());
        QVERIFY(design);
        QCOMPARE(design->facts.prototype.g.size(), std::size_t(5));
        QVERIFY(child<QLabel>(d, "facts")->text().contains(QStringLiteral("g1 = 1.000  g2 = 2.000  g3 = 1.000  g4 = 1.000")));
    }

    // The first order as the window starts it, a shunt arm first: one
    // capacitor across both ends, drawn between Rs and RL with nothing
    // left unplaced.
    void aFirstOrderIsOneShuntCapacitorDrawnBetweenTheEnds()
    {
        type({QStringLiteral("Text15=50")});
        LadderDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::LowPass));
        child<QComboBox>(d, "response")->setCurrentIndex(int(ladder::Response::Butterworth));
        child<QSpinBox>(d, "order")->setValue(1);
        child<QDoubleSpinBox>(d, "cutoffMhz")->setValue(10);
        d->design();
        const auto* design = std::get_if<ladder::Design>(&d->result());
        QVERIFY(design);
        QVERIFY(design->circuit.loadAtInput);
        QCOMPARE(design->circuit.parts.size(), std::size_t(1));
        QCOMPARE(design->circuit.parts[0].kind, model::PartKind::Capacitor);
        QVERIFY(child<QLabel>(d, "refusal")->isHidden());
        const auto* view = d->findChild<SchematicView*>(QStringLiteral("schematic"));
        QVERIFY(view->circuit());
        QVERIFY(view->layout().unplaced.empty());
        QStringList labels;
        for (const auto& label : view->layout().labels)
            labels << label.lines.join(u' ');
        const QString drawn = labels.join(u'|');
        QVERIFY2(drawn.contains(QStringLiteral("C1 ") + schematic::valueText(design->circuit.parts[0])) && drawn.contains(u"Rs")
                     && drawn.contains(u"RL"),
                 qPrintable(drawn));
    }

    // An even-order Chebyshev takes the load it needs unless told another;
    // one it cannot match is refused in words naming that load, nothing drawn.
    void anImpossibleLoadIsRefusedNamingTheNeededLoad()
    {
        type({QStringLiteral("Text15=50")});
        LadderDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::LowPass));
        child<QComboBox>(d, "response")->setCurrentIndex(int(ladder::Response::Chebyshev));
        child<QSpinBox>(d, "order")->setValue(4);
        child<QDoubleSpinBox>(d, "rippleDb")->setValue(0.5);
        auto* needed = child<QCheckBox>(d, "neededLoad");
        QVERIFY(needed->isVisibleTo(d));
        QVERIFY(needed->isChecked());
        d->design();
        const auto* design = std::get_if<ladder::Design>(&d->result());
        QVERIFY(design);
        QVERIFY(design->facts.neededLoadOhm);
        QVERIFY(*design->facts.neededLoadOhm < 50);  // shunt first
        // The load box shows the load used.
        QCOMPARE(child<QDoubleSpinBox>(d, "loadOhm")->value(), std::round(design->facts.loadOhm * 100) / 100);
        QVERIFY(child<QLabel>(d, "facts")->text().contains(four(design->facts.loadOhm) + QStringLiteral(" Ω（応答が必要とする値）")));
        const double neededOhm = *design->facts.neededLoadOhm;

        needed->setChecked(false);
        child<QDoubleSpinBox>(d, "loadOhm")->setValue(50);
        d->design();
        const auto* refusal = std::get_if<ladder::Refusal>(&d->result());
        QVERIFY(refusal);
        QCOMPARE(refusal->token, std::string("chebyshev-load"));
        const QString text = child<QLabel>(d, "refusal")->text();
        QVERIFY(text.contains(QString::fromStdString(refusal->reason)));
        QVERIFY2(text.contains(QStringLiteral("必要な負荷抵抗: ") + four(neededOhm) + QStringLiteral(" Ω")), qPrintable(text));
        QVERIFY(!child<QLabel>(d, "refusal")->isHidden());
        QVERIFY(!d->findChild<SchematicView*>(QStringLiteral("schematic"))->circuit());
        QVERIFY(!child<QPushButton>(d, "copySpice")->isEnabled());
        QVERIFY(child<QLabel>(d, "facts")->text().isEmpty());
    }

    // The inputs design by themselves once they stop changing.
    void aChangeDesignsShortlyAfter()
    {
        LadderDesignerWindow* d = ellipticLowPass();
        QVERIFY(d);
        child<QDoubleSpinBox>(d, "cutoffMhz")->setValue(10);
        QTRY_VERIFY(std::holds_alternative<ladder::Design>(d->result())
                    && std::get<ladder::Design>(d->result()).facts.stopLowMhz < 30);
    }

    void theCopiedDeckIsTheModelsDeck()
    {
        LadderDesignerWindow* d = ellipticLowPass();
        QVERIFY(d);
        const auto* design = std::get_if<ladder::Design>(&d->result());
        QVERIFY(design);
        QGuiApplication::clipboard()->clear();
        child<QPushButton>(d, "copySpice")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(model::spiceDeck(design->circuit, FrequencyGrid{0.03, 90, 1001})));
    }

    // A 1 GHz low-pass wants coils of a few nH, no more than its parts'
    // leads: the window says 製作困難 and why, and so does the legend of
    // 周波数特性.
    void aLadderTooSmallToBuildIsCalledImpractical()
    {
        LadderDesignerWindow* d = openDesigner();
        QVERIFY(d);
        child<QComboBox>(d, "kind")->setCurrentIndex(int(ladder::Kind::LowPass));
        child<QComboBox>(d, "response")->setCurrentIndex(int(ladder::Response::Butterworth));
        child<QSpinBox>(d, "order")->setValue(5);
        child<QDoubleSpinBox>(d, "cutoffMhz")->setValue(1000);
        child<QDoubleSpinBox>(d, "sourceOhm")->setValue(50);
        child<QDoubleSpinBox>(d, "loadOhm")->setValue(50);
        d->design();
        const auto* design = std::get_if<ladder::Design>(&d->result());
        QVERIFY(design);
        QVERIFY(d->parts());
        QCOMPARE(d->parts()->verdict, Verdict::Impractical);
        const QString verdict = child<QLabel>(d, "verdict")->text();
        QVERIFY2(verdict.contains(QStringLiteral("製作困難")) && verdict.contains(QStringLiteral("リード線のインダクタンスと同程度")),
                 qPrintable(verdict));
        QVERIFY(!child<QLabel>(d, "verdict")->isHidden());

        child<QPushButton>(d, "showResponse")->click();
        auto* response = dynamic_cast<ResponseWindow*>(window->responseView());
        QVERIFY(response);
        QCPGraph* s21 = nullptr;
        for (int i = 0; i < response->plot()->graphCount(); ++i)
            if (response->plot()->legend->hasItemWithPlottable(response->plot()->graph(i)))
                s21 = response->plot()->graph(i);
        QVERIFY(s21);
        QCOMPARE(s21->name(), QString::fromStdString(design->circuit.name) + QStringLiteral(" 製作困難"));
        QVERIFY(response->impracticalText().contains(QStringLiteral("リード線のインダクタンスと同程度")));
        QVERIFY(!response->designerOfferLine()->isVisibleTo(response));
    }
};

QTEST_MAIN(LadderWindowTest)
#include "ladder_window_test.moc"
