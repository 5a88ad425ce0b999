// The response window and the ways in: the shortcut, the menus of the
// drawings and of the result boxes; the curves follow each press and each
// edited box. And result boxes that never mislead: a value too wide for its
// box shrinks or is elided but is never shown cut off, every result has a
// tooltip, and values left from an earlier calculation are muted.

#include "tests/window/window_fixture.h"
#include "designer_windows/coupled_window.h"
#include "main_window/application.h"
#include "response_window/response_window.h"
#include "main_window/result_box.h"

#include "calculators/catalogue.h"
#include "design/drawn_circuits.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "network/measure.h"
#include "network/response.h"
#include "numtext/parse_number.h"
#include "touchstone/s_parameters.h"
#include "touchstone/touchstone.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QLibraryInfo>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QRegularExpression>
#include <QTableWidget>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using lcf::qs;

// Where the parts of each drawing stand: a result box of it.
const QMap<QString, QString> kDrawingBoxes{
    {"2段ラダー", "Text17"}, {"3段ラダー", "Text22"},       {"5段ラダー", "Text38"}, {"容量結合2共振器", "Text42"},
    {"容量結合3共振器", "Text50"}, {"誘導m型", "Text7"}, {"帯域阻止", "Text57"}};

// Collects the text of each entry in menu order and skips separators, so the expected lists below
// stay the same wherever separators are placed; a submenu's entry counts by its own text.
QStringList actionTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* a : menu.actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// Searches only the menu's direct actions by objectName and gives nullptr when none matches; the
// tests use the result at once, so the name must exist on that menu. findChild, used further down,
// searches recursively instead.
QAction* actionNamed(const QMenu& menu, const QString& name)
{
    for (QAction* a : menu.actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// Each slot starts from a new main window opened in init, with stored options cleared, and drops
// it in cleanup, so no press, box text or response window carries from one test to the next. The
// helpers type, button, box, window and warnings come from WindowTest.
class ResponseTest : public lcf::testing::WindowTest {
    Q_OBJECT

    void pressBandPass(const char* button, const QString& f0, const QString& bw, const QString& r)
    {
        // Fills the three band-pass inputs in the fixture's "name=value" form: Text13 takes f0,
        // Text14 the bandwidth and Text15 the impedance, all in the text a user would type.
        type({"Text13=" + f0, "Text14=" + bw, "Text15=" + r});
        // The explicit this-> is needed because the parameter named button hides the fixture's
        // button() method.
        this->button(button)->click();
        // A press that raises any warning fails here, so every later check runs on a design that
        // was actually calculated.
        QVERIFY(warnings.isEmpty());
    }

    // The response window, loaded from its module by the main window.
    lcf::ResponseWindow* responseWindow() const
    {
        // Yields nullptr both before the view has been made and if the view is of another type;
        // the shortcut test relies on that null to show the window is made only when asked for.
        return dynamic_cast<lcf::ResponseWindow*>(window->responseView());
    }

    // The response window's designed S21 curves, as their legend names them.
    QStringList designedCurves() const
    {
        // Each circuit draws up to nine graphs under one name (see the legend-click test), but
        // only one of them has a legend item. Filtering on visibility and legend membership
        // therefore yields one name per shown circuit, in graph order.
        QStringList names;
        const QCustomPlot* plot = responseWindow()->plot();
        for (int i = 0; i < plot->graphCount(); ++i)
            if (plot->graph(i)->visible() && plot->legend->hasItemWithPlottable(plot->graph(i)))
                names << plot->graph(i)->name();
        return names;
    }

    // The designed network of a circuit of a band-pass design, as the analysis sees it.
    static lcf::Network bandPassNetwork(const char* calculator, std::string_view circuit,
                                        std::array<double, 3> inputs)
    {
        // std::get throws std::bad_variant_access if the calculator returns anything but a Design,
        // which stops the test on an input the calculator rejects.
        const lcf::Design design = std::get<lcf::Design>(lcf::findCalculator(calculator)->run(inputs));
        for (const lcf::Circuit* c : design.circuits)
            if (c->id == circuit)
                return lcf::resolveNetwork(*c, design.impedance, lcf::exactValues(design.writes));
        // qFatal ends the whole run, so no return is needed after it; a misspelt circuit id stops
        // every later test too.
        qFatal("no circuit %s", circuit.data());
    }

    // The graphs of a drawing that are drawn.
    int visibleGraphsOf(const QString& drawing) const
    {
        // Adding the bool counts each graph that is both visible and named exactly as the drawing,
        // as 0 or 1.
        int visible = 0;
        const QCustomPlot* plot = responseWindow()->plot();
        for (int i = 0; i < plot->graphCount(); ++i)
            visible += plot->graph(i)->name() == drawing && plot->graph(i)->visible();
        return visible;
    }

    // The parts lists of a band-pass press, chosen as the response window chooses them.
    std::vector<lcf::CircuitParts> partsOfPress(const char* calculator, std::array<double, 3> inputs) const
    {
        // Uses the window's current parts options, so after the series box changes the lists
        // reflect the new series, as the second call in the legend-verdict test needs.
        const lcf::Design design = std::get<lcf::Design>(lcf::findCalculator(calculator)->run(inputs));
        return lcf::partsLists(design, responseWindow()->partsOptions());
    }

    // The legend's names as the verdicts make them: "3段ラダー 製作困難".
    static QStringList namesByVerdict(const std::vector<lcf::CircuitParts>& lists)
    {
        // A buildable circuit gives its drawing name alone, for example "2段ラダー"; only
        // Verdict::Impractical adds the suffix.
        QStringList names;
        for (const lcf::CircuitParts& list : lists)
            names << qs(list.circuit->drawing) + (list.verdict == lcf::Verdict::Impractical ? " 製作困難" : "");
        return names;
    }

    // Sends a synthetic button-less mouse move at a point in widget coordinates, with its matching
    // global position. sendEvent is synchronous, so whatever tooltip the widget sets in response
    // can be read as soon as it returns, without waiting for a popup.
    QString hoveredToolTip(QWidget* widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        return widget->toolTip();
    }

    // A member, so the directory lives as long as the test object, which QtTest makes once for all
    // slots; it is removed when the object is destroyed.
    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        // The options a window keeps go to a directory of the test's own,
        // never to the user's settings.
        QVERIFY(settingsDir.isValid());
        // Must run before any QSettings is made, so that every window in every slot keeps its
        // options under this directory.
        lcf::testing::keepSettingsIn(settingsDir.path());
        lcf::setUpApplication();
        // The check follows setUpApplication, so it also covers the organisation and application
        // names that call sets.
        QVERIFY(QSettings().fileName().startsWith(settingsDir.path()));
    }
    void init()
    {
        // Clears the options a previous slot kept, such as the response window's Q values, series
        // and geometry, so each test starts from the defaults.
        QSettings().clear();
        QVERIFY(openActiveWindow());
    }
    // Destroys the main window after each slot, together with anything reached only through it.
    void cleanup() { window.reset(); }

    void shortcutOpensTheResponseOfTheLastPressWithOneCurvePerCircuit()
    {
        // Command2 is the Butterworth press, as the caption test shows; 10 MHz, 1 MHz, 50 Ω.
        pressBandPass("Command2", "10", "1", "50");
        // The response window is made lazily, so it does not exist after a press alone.
        QVERIFY(!responseWindow());  // nothing made before it is asked for
        // The key goes to the main window itself; the same Ctrl+R is shown beside the menu entry,
        // as checked in the menu test.
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(responseWindow());
        QVERIFY(responseWindow()->isVisible());
        QCOMPARE(responseWindow()->windowTitle(), QStringLiteral("周波数特性"));
        // One curve for each of the five band-pass circuits, in drawing order, none marked
        // impractical at 10/1/50.
        QCOMPARE(designedCurves(), (QStringList{"2段ラダー", "3段ラダー", "5段ラダー", "容量結合2共振器", "容量結合3共振器"}));
    }

    void responseFollowsTheNextPressAndAnEditedBox()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        // Command1 is the constant-K press; at 7/0.3/50 it draws only three circuits, and the
        // five-resonator ladder is marked as impractical, so the legend shrinks and gains the
        // verdict suffix.
        pressBandPass("Command1", "7", "0.3", "50");
        QCOMPARE(designedCurves(), (QStringList{"2段ラダー", "5段ラダー 製作困難", "容量結合2共振器"}));
        // One circuit for another, as many as before: the legend follows.
        type({"Text1=10", "Text2=1", "Text3=2", "Text4=50", "Text63=1", "Text65=10", "Text64=50"});
        button("Command5")->click();
        QCOMPARE(designedCurves(), QStringList{"誘導m型"});
        button("Command8")->click();
        QCOMPARE(designedCurves(), QStringList{"帯域阻止"});
        pressBandPass("Command1", "7", "0.3", "50");
        const lcf::ResponseSet& set = responseWindow()->responses();
        // The sweep follows the last press: its grid straddles that press's 7 MHz centre.
        QVERIFY(set.grid.from < 7 && set.grid.to > 7);

        // Doubling the shown series coil of the two-resonator ladder moves
        // its shown curve, not its designed one.
        const auto ladder2 = [&] { return responseWindow()->responses().curves[0]; };
        const std::vector<lcf::ResponsePoint> designedBefore = ladder2().designed;
        const std::vector<lcf::ResponsePoint> shownBefore = ladder2().shown;
        // Text17 is the box of the two-resonator ladder, as kDrawingBoxes records.
        QLineEdit* coil = box("Text17");
        const double doubled = 2 * lcf::parseNumber(coil->text().toStdString());
        coil->selectAll();
        // selectAll and then typing replaces the text key by key, just as a user edit would, so
        // the window reacts to an edit rather than to a programmatic setText.
        QTest::keyClicks(coil, QString::number(doubled));
        // The middle index of the sweep, which lies inside the band since the grid straddles f0.
        const std::size_t middle = shownBefore.size() / 2;
        // The designed curve is not recomputed from the boxes, so its value at that point stays
        // exactly the same.
        QCOMPARE(ladder2().designed[middle].s21, designedBefore[middle].s21);
        // The shown curve uses the box values, so doubling the coil moves its S21 at that point by
        // more than 0.1, well beyond rounding.
        QVERIFY(std::abs(ladder2().shown[middle].s21 - shownBefore[middle].s21) > 0.1);
    }

    void everyDrawingAndResultBoxOffersTheResponseTheNetlistAndThePartsList()
    {
        // Every drawing opens the ladder designer, a band-pass drawing also
        // the coupled-resonator designer; the design files' submenu comes last.
        const auto entriesOf = [](std::string_view drawing) {
            // The entries every drawing offers, in order; the coupled-resonator designer entry is
            // inserted second, right after the response entry.
            QStringList entries{"周波数特性を表示", "LCフィルター設計…", "SPICE ネットリストをコピー", "部品表をコピー",
                                "製作シートを印刷…", "PDF に保存…", "ファイル"};
            // The notch band-pass and band-reject drawings are the only ones without a
            // coupled-designer entry.
            if (drawing != lcf::kNotchBandPass && drawing != lcf::kBandReject)
                entries.insert(1, "結合共振器BPF設計");
            return entries;
        };
        // QMap iterates in key order, which is also the order of the failure messages.
        for (auto it = kDrawingBoxes.begin(); it != kDrawingBoxes.end(); ++it) {
            // A point beside the box, on the drawing.
            const QRect r = box(it.value().toStdString())->geometry();
            // Moving the box's centre down by one box height gives a point just below the box, on
            // the drawing. For example, a box 20 px high centred at (100, 50) gives (100, 70).
            const QPoint beside = r.center() + QPoint(0, r.height());
            QCOMPARE(qs(window->drawingAt(beside)), it.key());
            QCOMPARE(actionTexts(*window->drawingMenu(window->drawingAt(beside))), entriesOf(window->drawingAt(beside)));
        }
        // Only result boxes are checked; input boxes have no drawing entries.
        for (const lcf::controls::BoxRow& row : lcf::controls::kBoxes) {
            if (row.role != lcf::controls::Role::Result)
                continue;
            const auto menu = window->boxMenu(row.name);
            const QStringList texts = actionTexts(*menu);
            const QStringList entries = entriesOf(lcf::findBoxDescription(row.name)->drawing);
            // At least one entry of the box's own must come before the drawing's entries, or the
            // tail comparison below would say nothing.
            QVERIFY2(texts.size() > entries.size(), row.name.data());  // the box's own editing entries first
            // Compares only the tail, so the editing entries may change without breaking this
            // test.
            QCOMPARE(texts.mid(texts.size() - entries.size()), entries);
        }
        // The shortcut is shown beside its entry.
        const auto menu = window->drawingMenu("2段ラダー");
        // The first entry is the response entry, and it shows the same Ctrl+R the main window
        // answers.
        QCOMPARE(menu->actions().front()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }

    void menusCopyTheDrawnCircuitOfTheLastPress()
    {
        auto menu = window->drawingMenu("5段ラダー");
        // With no calculation, the copy entry exists but is disabled.
        QVERIFY(!actionNamed(*menu, "copySpice")->isEnabled());  // nothing calculated yet

        pressBandPass("Command4", "10", "1", "50");
        // The menu is fetched again after the press, so its entries reflect the calculated design.
        menu = window->drawingMenu("5段ラダー");
        // Command4 is the Bessel press, as the netlist's first line shows.
        menu->findChild<QAction*>("copySpiceDesigned")->trigger();  // as designed
        const QString deck = QGuiApplication::clipboard()->text();
        // The netlist opens with a comment naming the calculator and circuit, marks each part with
        // its box, and ends with ".end".
        QVERIFY(deck.startsWith("* lcfilter bessel ladder5"));
        // Either wording of the part's comment is accepted, with or without the drawing name.
        QVERIFY(deck.contains("* Text38 5段ラダー 中央タンクのコイル") || deck.contains("* Text38 中央タンクのコイル"));
        QVERIFY(deck.contains("\n.end"));

        menu->findChild<QAction*>("copyPartsDesigned")->trigger();
        // SkipEmptyParts drops the empty piece left by a trailing newline, so only real lines are
        // counted.
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        // 12 = 1 verdict line + 1 heading line + 10 parts.
        QCOMPARE(lines.size(), 12);  // the verdict, the headings, five arms of two parts each
        // place in words, verdict, exact value, unit, the part chosen, ... the box last.
        const QStringList middleCoil = lines.filter(QRegularExpression("\tText38$")).join("").split(u'\t');
        // Fields 1, 3 and 4 are the place in words, the exact value and its unit: 99.27 nH for the
        // central coil of the Bessel 10/1/50 ladder.
        QCOMPARE(middleCoil.mid(1, 1) + middleCoil.mid(3, 2), (QStringList{"中央タンクのコイル", "99.27", "nH"}));
        // Field 5 is the part chosen, a core name that starts with "T-".
        QVERIFY2(middleCoil[5].startsWith("T-"), qPrintable(middleCoil[5]));  // a toroid at 10 MHz
        // Field 8 holds the winding count, which must parse as a positive integer.
        QVERIFY(middleCoil[8].toInt() > 0);  // turns

        // The coupled three-resonator section of a design without one.
        pressBandPass("Command3", "10", "1", "50");
        // For a drawing the pressed design lacks, the parts, save and print entries stay disabled.
        QVERIFY(!actionNamed(*window->drawingMenu("容量結合3共振器"), "copyParts")->isEnabled());
        QVERIFY(!actionNamed(*window->drawingMenu("容量結合3共振器"), "saveSheet")->isEnabled());
        QVERIFY(!actionNamed(*window->drawingMenu("容量結合3共振器"), "printSheet")->isEnabled());
    }

    void theSheetOfADrawingIsSavedAsAPdfOfItsCircuit()
    {
        // The directory and the sheet in it are removed when the test leaves scope.
        const QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        // With nothing calculated, saveSheet refuses and must not create a file.
        QVERIFY(!window->saveSheet("5段ラダー", path));  // nothing calculated yet
        QVERIFY(!QFile::exists(path));
        pressBandPass("Command4", "10", "1", "50");
        QVERIFY(actionNamed(*window->drawingMenu("5段ラダー"), "saveSheet")->isEnabled());
        QVERIFY(window->saveSheet("5段ラダー", path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // Checks only the PDF signature at the start, not the content.
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(warnings.isEmpty());
        // A file that cannot be written is one warning.
        QVERIFY(!window->saveSheet("5段ラダー", dir.filePath("no/such/folder/sheet.pdf")));
        // The failure is reported once, through the fixture's warning list.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.front().startsWith("製作シートを保存できません。"));
    }

    void aValueTooWideForItsBoxShrinksOrIsElidedButKeepsItsWholeText()
    {
        // 225191.1 pF, in a box made for four digits.
        pressBandPass("Command2", "1.85", "0.02", "50");
        // The three boxes named here are checked in turn.
        for (const char* name : {"Text19", "Text33", "Text43"}) {
            auto* result = qobject_cast<lcf::ResultBox*>(box(name));
            QVERIFY(result);
            const QString text = result->text();
            // At least seven characters: the whole value is kept in the text, never cut short.
            QVERIFY2(text.size() >= 7, qPrintable(text));
            // contentsRect excludes the frame and margins, so this is the room the text actually
            // has.
            const int room = result->contentsRect().width();
            // Either the box reports the text as elided, or the full text fits in that room.
            QVERIFY2(result->elided() || result->fontMetrics().horizontalAdvance(text) <= room, name);
            // Shrinking stops at kSmallestPoints; past that, the text is elided instead.
            QVERIFY(result->font().pointSizeF() >= lcf::ResultBox::kSmallestPoints);
            // A value too wide always changes something: a smaller font, an elision, or both.
            QVERIFY(result->font().pointSizeF() < QApplication::font().pointSizeF() || result->elided());
        }
        // A short value keeps the ordinary font.
        pressBandPass("Command2", "10", "1", "50");
        // Text13, an input box, gives the ordinary size for comparison.
        QCOMPARE(box("Text17")->font().pointSizeF(), box("Text13")->font().pointSizeF());
    }

    void resultsSayWhatTheyAreAndValuesLeftFromAnEarlierCalculationAreMuted()
    {
        pressBandPass("Command2", "10", "1", "50");
        // Text38 holds the central coil of the five-resonator ladder.
        const QString tip = box("Text38")->toolTip();
        QVERIFY2(tip.contains("5段ラダー 中央タンクのコイル"), qPrintable(tip));
        // The tooltip gives the exact value with its unit, while the box itself holds the shorter
        // form.
        QVERIFY2(tip.contains("39.91 nH"), qPrintable(tip));  // the box shows ".0399"
        // The tooltip also names the calculation that wrote the box.
        QVERIFY2(tip.contains("バターワース"), qPrintable(tip));

        pressBandPass("Command1", "10", "1", "50");
        // The constant-K press does not write Text20, so it keeps the Butterworth value.
        auto* edge = qobject_cast<lcf::ResultBox*>(box("Text20"));  // Butterworth's, not constant-K's
        auto* coil = qobject_cast<lcf::ResultBox*>(box("Text17"));
        // A box left from the earlier press is muted; one the latest press wrote is not.
        QVERIFY(edge->muted());
        QVERIFY(!coil->muted());
        // The muted box's tooltip names the calculation that wrote its value.
        QVERIFY2(edge->toolTip().contains("前の計算（バターワース型ＢＰＦ）"), qPrintable(edge->toolTip()));
        QVERIFY2(coil->toolTip().contains("定Ｋ"), qPrintable(coil->toolTip()));

        // The box widgets persist across presses, so the same pointers are checked; the
        // Butterworth press writes Text20 again and unmutes it.
        pressBandPass("Command2", "10", "1", "50");
        QVERIFY(!edge->muted());
    }

    void partsCurvesAndTheirListFollowTheChosenSeries()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        // Parts curves are computed only on request, so they are empty until setPartsShown.
        for (const lcf::CircuitCurves& c : response->responses().curves)
            QVERIFY(c.parts.empty());  // not asked for
        response->setPartsShown(true);
        for (const lcf::CircuitCurves& c : response->responses().curves) {
            QVERIFY2(!c.parts.empty(), c.circuit->id.data());
            // Each parts curve has one point per designed point, on the same grid.
            QCOMPARE(c.parts.size(), c.designed.size());
        }
        QTableWidget* table = response->partsTable();
        // every box of the five circuits but the six band edges, a tapped coil once
        QCOMPARE(table->rowCount(), 41 - 6 - 2);
        const int last = table->columnCount() - 1;
        // Finds the row whose last column names the box and returns column 5, the part chosen;
        // returns an empty string if no row matches.
        const auto partOf = [&](const QString& box) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, last)->text() == box)
                    return table->item(row, 5)->text();
            return QString();
        };
        // The part chosen under the default series is read before the change.
        const QString e12 = partOf("Text25");
        // Index 2 is the E24 series, as the options test reads it back.
        response->findChild<QComboBox*>("series")->setCurrentIndex(2);
        // Guards against a box with no row, which would make the comparison below meaningless.
        QVERIFY(!e12.isEmpty());
        QVERIFY2(partOf("Text25") != e12, qPrintable(e12));  // the coupling capacitor follows the series
    }

    void responseExportsAsPngSvgAndCsv()
    {
        // Only the band-stop inputs are filled, so the window shows the single band-stop circuit.
        type({"Text63=1", "Text65=10", "Text64=50"});
        button("Command8")->click();
        window->showResponse();
        QTemporaryDir dir;
        lcf::ResponseWindow* response = responseWindow();
        QVERIFY(response->savePng(dir.filePath("r.png")));
        QVERIFY(response->saveSvg(dir.filePath("r.svg")));
        QVERIFY(response->saveCsv(dir.filePath("r.csv")));
        // A PNG wider than 100 px shows that something real was rendered.
        QVERIFY(QImage(dir.filePath("r.png")).width() > 100);
        QFile svg(dir.filePath("r.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
        QFile csv(dir.filePath("r.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The CSV header must match exactly, column names and order included.
        QCOMPARE(rows.front(), QStringLiteral("values,circuit,MHz,S21_dB,S11_dB,delay_ns"));
        // One header plus one row per grid point for each of the two value sets of the single
        // circuit; a 41-point grid, for example, would give 83 rows.
        QCOMPARE(rows.size(), 1 + 2 * static_cast<int>(response->responses().grid.points));
        // Designed rows come first, labelled with the circuit's id.
        QVERIFY(rows[1].startsWith("designed,band-stop,"));
    }

    void groupDelayHasItsOwnPanelRangedOverEveryCircuit()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        // The delay panel exists, but it stays out of the layout until it is asked for.
        QVERIFY(!response->delayRect()->layout());  // not asked for
        response->setDelayShown(true);
        QVERIFY(response->delayRect()->layout());
        // Butterworth 10/1/50: the ladders' delays peak near 562, 910 and 1720 ns.
        double highest = 0;
        for (const lcf::CircuitCurves& c : response->responses().curves)
            for (const lcf::ResponsePoint& p : c.designed)
                highest = std::max(highest, p.delay * 1e9);
        // Above 1700 ns: the five-resonator ladder's peak, near 1720 ns, must be present.
        QVERIFY2(highest > 1700, qPrintable(QString::number(highest)));
        const QCPRange delayAxis = response->delayRect()->axis(QCPAxis::atLeft)->range();
        // The axis reaches the highest delay, with less than 20 % headroom above it.
        QVERIFY2(delayAxis.upper >= highest && delayAxis.upper < 1.2 * highest, qPrintable(QString::number(delayAxis.upper)));
        // No delay curve on the S21 panel.
        for (int g = 0; g < response->plot()->graphCount(); ++g)
            if (response->plot()->graph(g)->valueAxis()->axisRect() == response->transmissionRect())
                QVERIFY(response->plot()->graph(g)->data()->isEmpty()
                        || response->plot()->graph(g)->data()->at(0)->value <= 0.01);

        // The panels' frequency axes line up and pan together.
        response->plot()->replot();
        QCOMPARE(response->delayRect()->left(), response->transmissionRect()->left());
        QCOMPARE(response->delayRect()->right(), response->transmissionRect()->right());
        // Setting the range on the S21 panel's frequency axis must carry over to the other two
        // panels.
        response->transmissionRect()->axis(QCPAxis::atBottom)->setRange(9.5, 10.5);
        for (QCPAxisRect* rect : {response->reflectionRect(), response->delayRect()})
            QCOMPARE(rect->axis(QCPAxis::atBottom)->range(), QCPRange(9.5, 10.5));

        // Hiding the five-resonator ladder ranges the axis on those left.
        response->setCircuitHidden("ladder5", true);
        QVERIFY(response->delayRect()->axis(QCPAxis::atLeft)->range().upper < 1500);
        response->setDelayShown(false);
        // Hiding the panel takes it out of the layout and also stops it from being drawn.
        QVERIFY(!response->delayRect()->layout());
        QVERIFY(!response->delayRect()->realVisibility());  // nor drawn where it stood
    }

    void csvCarriesTheTrueDelayEvenWhenItIsNotDrawn()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        QTemporaryDir dir;
        QVERIFY(response->saveCsv(dir.filePath("r.csv")));
        QFile csv(dir.filePath("r.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The row of the designed five-resonator ladder nearest f0.
        QStringList nearest;
        // Keeps the designed ladder5 row whose frequency column lies closest to 10 MHz.
        for (const QString& row : rows) {
            const QStringList cells = row.split(u',');
            if (cells[0] == "designed" && cells[1] == "ladder5"
                && (nearest.isEmpty() || std::abs(cells[2].toDouble() - 10) < std::abs(nearest[2].toDouble() - 10)))
                nearest = cells;
        }
        // The nearest point lies within 10 kHz of f0.
        QVERIFY(std::abs(nearest[2].toDouble() - 10) < 0.01);
        const lcf::Network net = bandPassNetwork("butterworth", "ladder5", {10, 1, 50});
        // The delay is analysed at exactly the row's frequency, in MHz, and converted from seconds
        // to ns.
        const double analysed = lcf::respondAt(net, nearest[2].toDouble()).delay * 1e9;
        // The delay at f0 is more than 100 ns, so the comparison below is not made between
        // near-zero numbers.
        QVERIFY(analysed > 100);
        // Agreement to a relative 1e-9 shows the CSV carries the analysed delay to full precision,
        // whether the panel is shown or not.
        QVERIFY2(std::abs(nearest[5].toDouble() - analysed) < 1e-9 * analysed,
                 qPrintable(nearest[5] + " vs " + QString::number(analysed, 'g', 15)));
    }

    void optionsAreKeptForTheNextWindowButNotTheBoxes()
    {
        // The geometry is placed inside the primary screen's available area, so the window manager
        // has no reason to move it.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            // The first window is gone before the second one is made, so the second can only know
            // what the first kept in settings.
            lcf::ResponseWindow first;
            first.findChild<QDoubleSpinBox*>("coilQ")->setValue(80);
            first.findChild<QDoubleSpinBox*>("capacitorQ")->setValue(400);
            first.findChild<QComboBox*>("series")->setCurrentIndex(2);
            first.findChild<QCheckBox*>("trimmers")->setChecked(true);
            first.findChild<QComboBox*>("core")->setCurrentText("T-50-6");
            first.setDelayShown(true);
            first.setGeometry(QRect(available.topLeft() + QPoint(120, 90), QSize(800, 560)));
            first.show();
            // Waits until the window is exposed, so its geometry has actually been applied before
            // it is kept.
            QVERIFY(QTest::qWaitForWindowExposed(&first));
        }
        lcf::ResponseWindow second;
        QCOMPARE(second.findChild<QDoubleSpinBox*>("coilQ")->value(), 80.0);
        QCOMPARE(second.findChild<QDoubleSpinBox*>("capacitorQ")->value(), 400.0);
        // Index 2 reads back as E24.
        QCOMPARE(second.findChild<QComboBox*>("series")->currentText(), QStringLiteral("E24"));
        QVERIFY(second.findChild<QCheckBox*>("trimmers")->isChecked());
        QCOMPARE(second.findChild<QComboBox*>("core")->currentText(), QStringLiteral("T-50-6"));
        // The restored checkbox also reaches partsOptions, not only the widget.
        QVERIFY(second.partsOptions().trimmers);
        QVERIFY(second.findChild<QCheckBox*>("delay")->isChecked());
        QCOMPARE(second.size(), QSize(800, 560));
        // Position and size come back exactly as they were set.
        QCOMPARE(second.pos(), available.topLeft() + QPoint(120, 90));

        // The main window keeps nothing: every box of a new one is empty.
        QVERIFY(openActiveWindow());
        // Every box, input and result alike, starts empty.
        for (const lcf::controls::BoxRow& row : lcf::controls::kBoxes)
            QVERIFY2(box(row.name)->text().isEmpty(), row.name.data());
    }

    void legendClickHidesAndShowsEveryCurveOfACircuit()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        response->setDelayShown(true);
        // With delay and parts curves both shown, each circuit has its full set of graphs.
        response->setPartsShown(true);
        QCustomPlot* plot = response->plot();
        plot->replot();
        // Takes the legend item whose plottable is named for the five-resonator ladder; every item
        // is assumed to be a plottable item.
        QCPAbstractLegendItem* entry = nullptr;
        for (int i = 0; i < plot->legend->itemCount(); ++i)
            if (auto* e = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(i)); e->plottable()->name() == "5段ラダー")
                entry = e;
        QVERIFY(entry);
        // 9 = 3 kinds of curve × 3 value sets.
        QCOMPARE(visibleGraphsOf("5段ラダー"), 9);  // S21, return loss and delay of three value sets
        // The replot above gave the legend item its geometry, so its centre is the point to click.
        QTest::mouseClick(plot, Qt::LeftButton, {}, entry->outerRect().center());
        QCOMPARE(visibleGraphsOf("5段ラダー"), 0);
        QVERIFY(response->circuitHidden("ladder5"));
        // The readout drops a hidden circuit.
        QVERIFY(!response->readoutText().contains("5段ラダー"));
        // Only the clicked circuit is hidden; the others keep all nine graphs.
        QCOMPARE(visibleGraphsOf("2段ラダー"), 9);
        // Hidden it stays through a refresh of the shown values, until clicked again.
        response->refreshShown();
        QCOMPARE(visibleGraphsOf("5段ラダー"), 0);
        QTest::mouseClick(plot, Qt::LeftButton, {}, entry->outerRect().center());
        QCOMPARE(visibleGraphsOf("5段ラダー"), 9);
    }

    void wheelZoomsTheFrequencyAndWithCtrlTheLevel()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        QCustomPlot* plot = response->plot();
        plot->replot();
        QCPAxis* frequency = response->transmissionRect()->axis(QCPAxis::atBottom);
        QCPAxis* level = response->transmissionRect()->axis(QCPAxis::atLeft);
        // The centre of the S21 panel, where the wheel is turned.
        const QPointF at = response->transmissionRect()->rect().center();
        const auto turn = [&](Qt::KeyboardModifiers modifiers) {
            // An angle delta of 120 is one standard notch; pixelDelta is null, as a mouse wheel
            // gives.
            QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(plot, &wheel);
        };
        const QCPRange f = frequency->range(), l = level->range();
        turn(Qt::NoModifier);
        QVERIFY(frequency->range().size() < f.size());
        // Without Ctrl, only frequency zooms and the level range stays unchanged.
        QCOMPARE(level->range(), l);
        const QCPRange zoomed = frequency->range();
        turn(Qt::ControlModifier);
        // With Ctrl, only the level zooms and the frequency keeps its zoomed range.
        QCOMPARE(frequency->range(), zoomed);
        QVERIFY(level->range().size() < l.size());
    }

    void readoutGivesEachVisibleCircuitsLossAtF0AndWidth()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        response->findChild<QDoubleSpinBox*>("coilQ")->setValue(50);
        // The first readout line is the values heading, so the rest gives one line per circuit.
        const QStringList lines = response->readoutText().split(u'\n').mid(1);
        QCOMPARE(lines.size(), 5);
        const lcf::Network net = bandPassNetwork("butterworth", "ladder2", {10, 1, 50});
        lcf::Losses q50;
        q50.coilQ = 50;
        // The loss at f0 as a positive dB figure, computed independently with the same coil Q of
        // 50.
        const double loss = -lcf::decibels(lcf::respondAt(net, 10, q50).s21);
        QVERIFY(loss > 0.5);  // a coil of Q 50 at f0
        // The readout rounds to two decimals; a loss of 0.734 dB, for example, would read "0.73
        // dB".
        QVERIFY2(lines[0].startsWith("2段ラダー　f0での損失 " + QString::number(loss, 'f', 2) + " dB"), qPrintable(lines[0]));
        // The Butterworth ladders are as wide as asked, within 1 %, with lossless parts.
        response->findChild<QDoubleSpinBox*>("coilQ")->setValue(0);
        const QRegularExpression width("−3dB幅 ([0-9.]+) MHz");
        for (const QString& line : response->readoutText().split(u'\n').mid(1, 3)) {
            const QRegularExpressionMatch m = width.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            // Each width is within 1 % of the 1 MHz asked for.
            QVERIFY2(std::abs(m.captured(1).toDouble() - 1) < 0.01, qPrintable(line));
        }
        // The band-stop section reads its stop band.
        type({"Text63=1", "Text65=10", "Text64=50"});
        button("Command8")->click();
        // The band-stop press changes the readout to its stop band.
        QVERIFY2(response->readoutText().contains("−3dB阻止幅 1"), qPrintable(response->readoutText()));
    }

    // A band-pass reads its pass band however far its loss puts its centre
    // down (the five-resonator ladders below lie more than 3 dB down at f0
    // with coils of Q 150 or less), never a stop band; where the loss
    // spreads the band past the sweep, its width is outside the sweep.
    void aLossyBandPassReadsItsPassBandNeverAStopBand()
    {
        pressBandPass("Command2", "10", "0.5", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        auto* coilQ = response->findChild<QDoubleSpinBox*>("coilQ");
        const lcf::Network ladder5 = bandPassNetwork("butterworth", "ladder5", {10, 0.5, 50});
        // Confirms the premise: at Q 150 the five-resonator ladder lies more than 3 dB down at f0.
        QVERIFY(-lcf::decibels(lcf::respondAt(ladder5, 10, {.coilQ = 150}).s21) > 3);
        struct Case {
            const char* button;
            const char* bw;
            double coilQ;
            // True when at least one circuit's width falls outside the sweep.
            bool widthOutsideTheSweep;  // for some circuit
        };
        for (const Case& c : {Case{"Command2", "0.5", 150, false}, Case{"Command3", "0.5", 150, false},
                              Case{"Command3", "1", 40, false}, Case{"Command4", "0.5", 30, false},
                              Case{"Command7", "0.5", 60, false}, Case{"Command2", "0.5", 2, true}}) {
            pressBandPass(c.button, "10", c.bw, "50");
            // Q is set after the press, so the readout reflects both the press and the new Q.
            coilQ->setValue(c.coilQ);
            const QStringList lines = response->readoutText().split(u'\n');
            const QString what = QStringLiteral("%1 bw %2 Q %3:\n").arg(c.button, c.bw).arg(c.coilQ) + lines.join(u'\n');
            // One heading line, then one line per curve.
            QCOMPARE(lines.size(), 1 + static_cast<int>(response->responses().curves.size()));
            // The capacitor Q stays lossless, because the settings were cleared in init.
            QCOMPARE(lines[0], QStringLiteral("設計値　コイルQ %1・コンデンサQ ∞").arg(c.coilQ));
            bool outside = false;
            for (const QString& line : lines.mid(1)) {
                // Every circuit reads a pass band, never a stop band.
                QVERIFY2(line.contains("−3dB幅 ") && !line.contains("阻止"), qPrintable(what));
                outside = outside || line.endsWith("−3dB幅 掃引範囲外");
            }
            QVERIFY2(outside == c.widthOutsideTheSweep, qPrintable(what));
        }
    }

    // The legend under the caption, the readout and the Touchstone file say
    // which values the curves hold and the parts' Q, in the same words.
    void legendReadoutAndFilesSayTheValuesAndTheQ()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        QTemporaryDir dir;
        struct Case {
            double coilQ, capacitorQ;  // 0: lossless
            const char* japanese;
            const char* english;
        };
        for (const Case& c : {Case{0, 0, "コイルQ ∞・コンデンサQ ∞", "coil Q lossless, capacitor Q lossless"},
                              Case{150, 0, "コイルQ 150・コンデンサQ ∞", "coil Q 150, capacitor Q lossless"},
                              Case{150, 400, "コイルQ 150・コンデンサQ 400", "coil Q 150, capacitor Q 400"}}) {
            response->findChild<QDoubleSpinBox*>("coilQ")->setValue(c.coilQ);
            response->findChild<QDoubleSpinBox*>("capacitorQ")->setValue(c.capacitorQ);
            QCOMPARE(response->valuesLegend(),
                     QStringLiteral("実線: 設計値　破線: 表示値（ボックスの値）　点線: 部品値　") + c.japanese);
            QCOMPARE(response->readoutText().section(u'\n', 0, 0), QStringLiteral("設計値　") + c.japanese);
            QVERIFY(response->saveTouchstone(dir.filePath("l.s2p"), "ladder2"));
            QFile file(dir.filePath("l.s2p"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QStringList comments = QString::fromUtf8(file.readAll()).split(u'\n').filter(QRegularExpression("^!"));
            // The first two Touchstone comment lines name the circuit and ports, then the values
            // and their Q in English.
            QCOMPARE(comments.mid(0, 2), (QStringList{QStringLiteral("! lcfilter ladder2: S-parameters, both ports 50 ohm"),
                                                      QStringLiteral("! values: exact (as designed), ") + c.english}));
        }
    }

    void eachKindOfMarkedFrequencyHasOneLabelThatSaysWhatItIs()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        QCustomPlot* plot = responseWindow()->plot();
        QStringList labels;
        for (int i = 0; i < plot->itemCount(); ++i)
            if (auto* text = qobject_cast<QCPItemText*>(plot->item(i)))
                labels << text->text();
        // Exactly three labels: f0, the lower edges and the upper edges, one per kind of marked
        // frequency.
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels[0], QStringLiteral("f0"));
        // The ladders of two and three resonators share their edges; the five-resonator ladder has its own.
        QVERIFY2(labels[1].startsWith("−3dB帯域の下端\n"), qPrintable(labels[1]));
        // Circuits whose edges agree share one line, joined by "・".
        QVERIFY2(labels[1].contains(QRegularExpression("9\\.5\\d\\d MHz  2段ラダー・3段ラダー")), qPrintable(labels[1]));
        QVERIFY2(labels[1].contains(QRegularExpression("9\\.5\\d\\d MHz  5段ラダー")), qPrintable(labels[1]));
        QVERIFY2(labels[2].startsWith("−3dB帯域の上端\n"), qPrintable(labels[2]));
    }

    void exportedPicturesCarryTheCalculationAndItsInputs()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        const QString caption = QStringLiteral("バターワース型ＢＰＦ  中心周波数 10 MHz  通過帯域 1 MHz  インピーダンス 50 Ω");
        QCOMPARE(response->caption(), caption);
        QTemporaryDir dir;
        QVERIFY(response->saveSvg(dir.filePath("r.svg")));
        QFile svg(dir.filePath("r.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        // The SVG writes a text in runs of one script; read them in order.
        QString texts;
        // Captures the text of each text element in document order, so runs written in separate
        // scripts join up again.
        const QRegularExpression run(">\\s*([^<]*)</text>");
        for (const QRegularExpressionMatch& m : run.globalMatch(QString::fromUtf8(svg.readAll())))
            texts += m.captured(1);
        // left() keeps the failure message short.
        QVERIFY2(texts.contains(caption), qPrintable(texts.left(200)));
        // And what its curves hold.
        QVERIFY2(texts.contains(QStringLiteral("実線: 設計値　破線: 表示値（ボックスの値）　点線: 部品値　コイルQ ∞・コンデンサQ ∞")),
                 qPrintable(texts.left(300)));
    }

    void windowOpensWithinTheScreen()
    {
        // Also run at QT_SCALE_FACTOR=2, where 900 x 640 would not fit.
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        QVERIFY(QTest::qWaitForWindowExposed(response));
        const QRect available = response->screen()->availableGeometry();
        // The whole window lies within its screen's available area; the message shows both sizes.
        QVERIFY2(available.contains(response->geometry()),
                 qPrintable(QStringLiteral("%1x%2+%3+%4 on %5x%6")
                                .arg(response->width()).arg(response->height()).arg(response->x()).arg(response->y())
                                .arg(available.width()).arg(available.height())));
        // Each push button lies wholly inside the window, in window coordinates.
        for (const QWidget* control : response->findChildren<QPushButton*>())
            QVERIFY(response->rect().contains(QRect(control->mapTo(response, QPoint()), control->size())));
    }

    void qtsOwnButtonsSpeakJapanese()
    {
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Skipped, not failed, where Qt's Japanese translations are not installed.
        if (!QFile::exists(translations + "/qtbase_ja.qm"))
            QSKIP(qPrintable("Qt's Japanese translations are not installed (qt6-translations-l10n): no "
                             + translations + "/qtbase_ja.qm"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    }

    // A file as an instrument would give it: the band-stop section's
    // S-parameters over 41 points, two-port or one-port.
    static lcf::Network bandStop()
    {
        // The band-stop inputs in the order the calculator takes them.
        const std::vector<std::string_view> texts{"1", "10", "50"};
        const lcf::Design design = std::get<lcf::Design>(lcf::calculate(*lcf::findCalculator("band-stop"), texts));
        return lcf::designNetworks(design, lcf::ValueSource::Exact).front();
    }

    // What writeMeasured writes: the band-stop's S-parameters from 5 to 15 MHz.
    static lcf::touchstone::SParameters bandStopMeasured()
    {
        // 41 points from 5 to 15 MHz are spaced (15 − 5) / 40 = 0.25 MHz, so index 20 is 5 + 20 ×
        // 0.25 = 10 MHz.
        return lcf::touchstone::sParameters(lcf::model::fromNetwork(bandStop()), {5, 15, 41});
    }

    QString writeMeasured(const QTemporaryDir& dir, const QString& name, int ports)
    {
        lcf::touchstone::SParameters s = bandStopMeasured();
        // Setting the port count before writing decides whether the file is two-port or one-port.
        s.ports = ports;
        QFile file(dir.filePath(name));
        const std::string text = lcf::touchstone::write(s);
        // QFile::write returns −1 on error; either failure gives an empty path.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0)
            return {};
        return file.fileName();
    }

    void measuredFileIsDrawnBesideTheDesignInItsOwnStyleAndLegendEntry()
    {
        type({"Text63=1", "Text65=10", "Text64=50"});
        button("Command8")->click();
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        // Routes the response window's warnings into the fixture's list instead of a modal box.
        response->setWarningPath([this](const QString& text) { warnings << text; });
        QTemporaryDir dir;
        const int designGraphs = response->plot()->graphCount();
        // No measured graph exists before a file is opened.
        QVERIFY(!response->measuredGraph(true));

        // Dropped on the window.
        const QString path = writeMeasured(dir, "filter.s2p", 2);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(response, &enter);
        // The window must accept the drag of a local file URL, or the drop would never be
        // delivered.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(response, &drop);
        QVERIFY(warnings.isEmpty());
        QCPGraph* s21 = response->measuredGraph(true);
        QCPGraph* loss = response->measuredGraph(false);
        QVERIFY(s21 && loss && s21->visible() && loss->visible());
        QCOMPARE(s21->dataCount(), 41);
        QCOMPARE(loss->dataCount(), 41);
        // Two graphs are added: measured S21 and measured return loss.
        QCOMPARE(response->plot()->graphCount(), designGraphs + 2);
        QCOMPARE(s21->pen().color(), QColor(Qt::black));
        QVERIFY(s21->pen().widthF() > 1);
        QVERIFY(response->plot()->legend->itemWithPlottable(s21));
        QCOMPARE(s21->name(), QStringLiteral("測定値: filter.s2p"));
        // Index 20 is 10 MHz, from the grid in bandStopMeasured.
        QCOMPARE(s21->data()->at(20)->key, 10.0);
        const lcf::touchstone::SParameters written = bandStopMeasured();
        const lcf::touchstone::SPoint& at10 = written.points[20];
        QCOMPARE(at10.hz, 10e6);
        QCOMPARE(s21->data()->at(20)->value, lcf::decibels(at10.s21));
        // Return loss is plotted as the negated dB of s11.
        QCOMPARE(loss->data()->at(20)->value, -lcf::decibels(at10.s11));

        // A one-port in its place: return loss only.
        QVERIFY(response->openMeasured(writeMeasured(dir, "antenna.s1p", 1)));
        // A second file reuses the same two graphs rather than adding more.
        QCOMPARE(response->plot()->graphCount(), designGraphs + 2);
        // A one-port file has no S21, so that graph is hidden.
        QVERIFY(!response->measuredGraph(true)->visible());
        QCOMPARE(response->measuredGraph(false)->dataCount(), 41);
        QVERIFY(response->plot()->legend->itemWithPlottable(response->measuredGraph(false)));
        QVERIFY(warnings.isEmpty());
    }

    void aBrokenMeasuredFileIsOneWarningNamingItsLineAndChangesNothing()
    {
        type({"Text63=1", "Text65=10", "Text64=50"});
        button("Command8")->click();
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        response->setWarningPath([this](const QString& text) { warnings << text; });
        QTemporaryDir dir;
        // A good file is loaded first, so the failed load can be shown to leave it in place.
        QVERIFY(response->openMeasured(writeMeasured(dir, "good.s2p", 2)));
        const int graphs = response->plot()->graphCount();
        QFile broken(dir.filePath("broken.s2p"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("# MHz S RI R 50\n10 0.1 0.2 0.3 x4 0.5 0.6 0.7 0.8\n");
        broken.close();

        QVERIFY(!response->openMeasured(broken.fileName()));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains("broken.s2p") && warnings.front().contains(QStringLiteral("2 行目")),
                 qPrintable(warnings.front()));
        // The failed load leaves the graphs and the earlier file untouched.
        QCOMPARE(response->plot()->graphCount(), graphs);
        QCOMPARE(response->measuredGraph(true)->name(), QStringLiteral("測定値: good.s2p"));
        QCOMPARE(response->measuredGraph(true)->dataCount(), 41);

        warnings.clear();
        // A file that does not exist is also exactly one warning.
        QVERIFY(!response->openMeasured(dir.filePath("missing.s2p")));
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.front().contains("missing.s2p"));
    }

    void touchstoneExportReadsBackAsTheAnalysis()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        QTemporaryDir dir;
        // This Butterworth press has no band-stop circuit, so export refuses.
        QVERIFY(!response->saveTouchstone(dir.filePath("none.s2p"), "band-stop"));
        QVERIFY(response->saveTouchstone(dir.filePath("ladder3.s2p"), "ladder3"));
        QFile file(dir.filePath("ladder3.s2p"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Reads the file back, expecting two ports.
        const lcf::touchstone::ReadResult read = lcf::touchstone::read(text.toStdString(), 2);
        QVERIFY(std::holds_alternative<lcf::touchstone::SParameters>(read));
        const lcf::touchstone::SParameters& s = std::get<lcf::touchstone::SParameters>(read);
        // Index 1 is the three-resonator ladder, which the next line confirms.
        const lcf::CircuitCurves& curves = response->responses().curves[1];
        QCOMPARE(curves.circuit->id, std::string_view("ladder3"));
        QCOMPARE(s.points.size(), curves.designed.size());
        // The file holds the circuit's analysis exactly, and so do the curves shown.
        const std::vector<std::string_view> texts{"10", "1", "50"};
        const lcf::Design design = std::get<lcf::Design>(lcf::calculate(*lcf::findCalculator("butterworth"), texts));
        // The same circuit is analysed independently, through the model's nodal response on the
        // window's grid.
        const std::vector<lcf::ResponsePoint> nodal = lcf::model::respond(
            lcf::model::fromDesign(design, *curves.circuit, lcf::exactValues(design.writes)), response->responses().grid);
        QCOMPARE(nodal.size(), s.points.size());
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            QCOMPARE(s.points[i].hz, curves.designed[i].mhz * 1e6);
            QCOMPARE(s.points[i].s21, nodal[i].s21);
            QCOMPARE(s.points[i].s11, nodal[i].s11);
            QCOMPARE(s.points[i].s21, curves.designed[i].s21);
            QCOMPARE(s.points[i].s11, curves.designed[i].s11);
            // The circuit is reciprocal, so s12 equals s21 at every point.
            QCOMPARE(s.points[i].s12, s.points[i].s21);
        }
    }

    void legendMarksTheCircuitsThePartsCannotMakeAndFollowsTheOptions()
    {
        // Gaussian 10/1.2/50 with E12 capacitors: the three-resonator
        // ladder and the coupled three-resonator section cannot be built,
        // the rest can, with trimmers.
        pressBandPass("Command7", "10", "1.2", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        // The same press with the window's current options, the default series at this point.
        std::vector<lcf::CircuitParts> lists = partsOfPress("gaussian", {10, 1.2, 50});
        QCOMPARE(namesByVerdict(lists), (QStringList{"2段ラダー", "3段ラダー 製作困難", "5段ラダー",
                                                     "容量結合2共振器", "容量結合3共振器 製作困難"}));
        QCOMPARE(designedCurves(), namesByVerdict(lists));
        // The reasons under the plot, a line for each, and over the legend entry.
        QStringList lines;
        for (const lcf::CircuitParts& list : lists)
            if (list.verdict == lcf::Verdict::Impractical)
                lines << qs(list.circuit->drawing) + ": " + qs(lcf::verdictText(list));
        // One line per impractical circuit, in circuit order, joined by newlines.
        QCOMPARE(response->impracticalText(), lines.join(u'\n'));
        QVERIFY(lines.first().startsWith("3段ラダー: 製作困難: "));
        QCustomPlot* plot = response->plot();
        // The centre of the legend item of a given graph.
        const auto entryOf = [plot](int graph) { return plot->legend->itemWithPlottable(plot->graph(graph))->rect().center(); };
        // Graph 9 carries the three-resonator ladder's legend item, graph 0 the two-resonator
        // ladder's.
        QCOMPARE(hoveredToolTip(plot, entryOf(9)), qs(lcf::verdictText(lists[1])));  // the three-resonator ladder
        QCOMPARE(hoveredToolTip(plot, entryOf(0)), QString());                          // buildable
        // The coupled-designer offer stays hidden while any circuit can be built.
        QVERIFY(!response->designerOfferLine()->isVisibleTo(response));  // one circuit can be built

        // E24 capacitors make the three-resonator ladder: its marks go,
        // and so do the main window's, which chooses the parts as this
        // window does.
        auto tipOf = [this](const char* name) {
            // Sends the ToolTip help event a hover would send, then reads the tooltip the box has
            // set.
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), box(name)->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box(name), &help);
            return box(name)->toolTip();
        };
        QVERIFY2(tipOf("Text22").contains("\n製作困難: "), qPrintable(tipOf("Text22")));  // the three-resonator ladder's coil
        response->findChild<QComboBox*>("series")->setCurrentIndex(2);
        // The lists are recomputed with the E24 series now chosen.
        lists = partsOfPress("gaussian", {10, 1.2, 50});
        QCOMPARE(namesByVerdict(lists),
                 (QStringList{"2段ラダー", "3段ラダー", "5段ラダー", "容量結合2共振器", "容量結合3共振器 製作困難"}));
        QCOMPARE(designedCurves(), namesByVerdict(lists));
        QVERIFY(response->impracticalText().startsWith("容量結合3共振器: 製作困難: "));
        QVERIFY(!response->impracticalText().contains("3段ラダー"));
        QCOMPARE(hoveredToolTip(plot, entryOf(9)), QString());
        // The main window's tooltip follows the series chosen in the response window.
        QVERIFY2(!tipOf("Text22").contains("製作困難"), qPrintable(tipOf("Text22")));
    }

    void whereNoCircuitCanBeBuiltTheCoupledDesignerIsOffered()
    {
        // At 145/10/75 no circuit of the press can be built.
        pressBandPass("Command2", "145", "10", "75");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        const std::vector<lcf::CircuitParts> lists = partsOfPress("butterworth", {145, 10, 75});
        QCOMPARE(designedCurves(), (QStringList{"2段ラダー 製作困難", "3段ラダー 製作困難", "5段ラダー 製作困難",
                                                "容量結合2共振器 製作困難", "容量結合3共振器 製作困難"}));
        QCOMPARE(designedCurves(), namesByVerdict(lists));
        QLabel* line = response->designerOfferLine();
        QPushButton* open = response->designerOfferButton();
        // isVisibleTo judges visibility relative to the response window, whether or not it is on
        // screen.
        QVERIFY(line->isVisibleTo(response) && open->isVisibleTo(response));
        QCOMPARE(line->text(), QStringLiteral("この設計の回路はどれも製作困難です。結合共振器BPF設計で同じ帯域を設計できます。"));
        QCOMPARE(open->text(), QStringLiteral("結合共振器BPF設計を開く"));
        // The main window opens its coupled designer with the press's band.
        QVERIFY(open->isEnabled());
        QCOMPARE(window->coupledDesigner(), nullptr);
        // The default handler opens the main window's coupled designer with the press's band.
        open->click();
        lcf::CoupledDesignerWindow* designer = window->coupledDesigner();
        QVERIFY(designer && designer->isVisible());
        QCOMPARE(designer->request().f0Mhz, 145.0);
        QCOMPARE(designer->request().bwMhz, 10.0);
        QCOMPARE(designer->request().sourceOhm, 75.0);

        std::vector<std::array<double, 3>> opened;
        // Replacing the handler sends later clicks to the lambda, which records each band.
        response->setOpenDesignerHandler([&opened](double f0, double bw, double r) { opened.push_back({f0, bw, r}); });
        QVERIFY(open->isEnabled());
        open->click();
        // Exactly one call, carrying the press's three values.
        QCOMPARE(opened, (std::vector<std::array<double, 3>>{{145, 10, 75}}));

        // Another press, as impractical: the band of that press.
        pressBandPass("Command2", "50", "0.5", "50");
        QVERIFY(line->isVisibleTo(response));
        open->click();
        // The offer carries the band of the latest press, not the first one.
        QCOMPARE(opened.back(), (std::array<double, 3>{50, 0.5, 50}));
        // A press with a circuit to build: no offer.
        pressBandPass("Command2", "10", "1", "50");
        // A buildable press hides both the line and the button.
        QVERIFY(!line->isVisibleTo(response) && !open->isVisibleTo(response));
        QVERIFY(response->impracticalText().isEmpty());
    }

    void aCircuitLeftWithoutCurveSaysWhy()
    {
        // Butterworth 1/0.5/50: the tap of the three-resonator section would
        // lie beyond its coil, so its split is left empty and not simulated.
        pressBandPass("Command2", "1", "0.5", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        // The reason is given per circuit, prefixed with its drawing name.
        QCOMPARE(response->missingText(),
                 QStringLiteral("容量結合3共振器: 曲線なし（タップがコイルの外になるため空欄）"));
        pressBandPass("Command2", "10", "1", "50");
        QVERIFY(response->missingText().isEmpty());

        // 145/10/75: the tank coil of the two-resonator ladder needs less than one turn.
        pressBandPass("Command2", "145", "10", "75");
        // A missing parts curve is reported only once parts curves have been asked for.
        QVERIFY(response->missingText().isEmpty());  // no parts curves asked for
        response->setPartsShown(true);
        QVERIFY2(response->missingText().contains("2段ラダー: 部品値の曲線なし（タンクのコイル: 1回未満）"),
                 qPrintable(response->missingText()));
        // For each circuit, its parts curve is empty exactly when the text names its drawing with
        // "部品値".
        for (const lcf::CircuitCurves& c : response->responses().curves)
            QCOMPARE(c.parts.empty(), response->missingText().contains(lcf::qs(c.circuit->drawing) + ": 部品値"));
    }
};

}  // namespace

// The class is defined in this .cpp with Q_OBJECT, so its moc output must be included after it.
QTEST_MAIN(ResponseTest)
#include "response_test.moc"
