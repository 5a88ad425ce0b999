// The response window and the ways in: the shortcut, the menus of the
// drawings and of the result boxes; the curves follow each press and each
// edited box. And result boxes that never mislead: a value too wide for its
// box shrinks or is elided but is never shown cut off, every result has a
// tooltip, and values left from an earlier calculation are muted.

#include "tests/window/window_fixture.h"
#include "window/application.h"
#include "window/response_window.h"
#include "window/result_box.h"

#include "design/drawn_circuits.h"
#include "numtext/parse_number.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using lcf::qs;

// Where the parts of each drawing stand: a result box of it.
const QMap<QString, QString> kDrawingBoxes{
    {"2段ラダー", "Text17"}, {"3段ラダー", "Text22"},       {"5段ラダー", "Text38"}, {"容量結合2共振器", "Text42"},
    {"容量結合3共振器", "Text50"}, {"誘導m型", "Text7"}, {"帯域阻止", "Text57"}};

QStringList actionTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* a : menu.actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

QAction* actionNamed(const QMenu& menu, const QString& name)
{
    for (QAction* a : menu.actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

class ResponseTest : public lcf::testing::WindowTest {
    Q_OBJECT

    void pressBandPass(const char* button, const QString& f0, const QString& bw, const QString& r)
    {
        type({"Text13=" + f0, "Text14=" + bw, "Text15=" + r});
        this->button(button)->click();
        QVERIFY(warnings.isEmpty());
    }

    // The response window, loaded from its module by the main window.
    lcf::ResponseWindow* responseWindow() const
    {
        return dynamic_cast<lcf::ResponseWindow*>(window->responseView());
    }

    // The response window's designed S21 curves, as their legend names them.
    QStringList designedCurves() const
    {
        QStringList names;
        const QCustomPlot* plot = responseWindow()->plot();
        for (int i = 0; i < plot->graphCount(); ++i)
            if (plot->graph(i)->visible() && plot->legend->hasItemWithPlottable(plot->graph(i)))
                names << plot->graph(i)->name();
        return names;
    }

private slots:
    void initTestCase() { lcf::setUpApplication(); }
    void init() { QVERIFY(openActiveWindow()); }
    void cleanup() { window.reset(); }

    void shortcutOpensTheResponseOfTheLastPressWithOneCurvePerCircuit()
    {
        pressBandPass("Command2", "10", "1", "50");
        QVERIFY(!responseWindow());  // nothing made before it is asked for
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(responseWindow());
        QVERIFY(responseWindow()->isVisible());
        QCOMPARE(responseWindow()->windowTitle(), QStringLiteral("周波数特性"));
        QCOMPARE(designedCurves(), (QStringList{"2段ラダー", "3段ラダー", "5段ラダー", "容量結合2共振器", "容量結合3共振器"}));
    }

    void responseFollowsTheNextPressAndAnEditedBox()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        pressBandPass("Command1", "7", "0.3", "50");
        QCOMPARE(designedCurves(), (QStringList{"2段ラダー", "5段ラダー", "容量結合2共振器"}));
        // One circuit for another, as many as before: the legend follows.
        type({"Text1=10", "Text2=1", "Text3=2", "Text4=50", "Text63=1", "Text65=10", "Text64=50"});
        button("Command5")->click();
        QCOMPARE(designedCurves(), QStringList{"誘導m型"});
        button("Command8")->click();
        QCOMPARE(designedCurves(), QStringList{"帯域阻止"});
        pressBandPass("Command1", "7", "0.3", "50");
        const lcf::ResponseSet& set = responseWindow()->responses();
        QVERIFY(set.grid.from < 7 && set.grid.to > 7);

        // Doubling the shown series coil of the two-resonator ladder moves
        // its shown curve, not its designed one.
        const auto ladder2 = [&] { return responseWindow()->responses().curves[0]; };
        const std::vector<lcf::ResponsePoint> designedBefore = ladder2().designed;
        const std::vector<lcf::ResponsePoint> shownBefore = ladder2().shown;
        QLineEdit* coil = box("Text17");
        const double doubled = 2 * lcf::parseNumber(coil->text().toStdString());
        coil->selectAll();
        QTest::keyClicks(coil, QString::number(doubled));
        const std::size_t middle = shownBefore.size() / 2;
        QCOMPARE(ladder2().designed[middle].s21, designedBefore[middle].s21);
        QVERIFY(std::abs(ladder2().shown[middle].s21 - shownBefore[middle].s21) > 0.1);
    }

    void everyDrawingAndResultBoxOffersTheResponseTheNetlistAndThePartsList()
    {
        const QStringList entries{"周波数特性を表示", "SPICE ネットリストをコピー", "部品表をコピー"};
        for (auto it = kDrawingBoxes.begin(); it != kDrawingBoxes.end(); ++it) {
            // A point beside the box, on the drawing.
            const QRect r = box(it.value().toStdString())->geometry();
            const QPoint beside = r.center() + QPoint(0, r.height());
            QCOMPARE(qs(window->drawingAt(beside)), it.key());
            QCOMPARE(actionTexts(*window->drawingMenu(window->drawingAt(beside))), entries);
        }
        for (const lcf::controls::BoxRow& row : lcf::controls::kBoxes) {
            if (row.role != lcf::controls::Role::Result)
                continue;
            const auto menu = window->boxMenu(row.name);
            const QStringList texts = actionTexts(*menu);
            QVERIFY2(texts.size() > entries.size(), row.name.data());  // the box's own editing entries first
            QCOMPARE(texts.mid(texts.size() - entries.size()), entries);
        }
        // The shortcut is shown beside its entry.
        const auto menu = window->drawingMenu("2段ラダー");
        QCOMPARE(menu->actions().front()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }

    void menusCopyTheDrawnCircuitOfTheLastPress()
    {
        auto menu = window->drawingMenu("5段ラダー");
        QVERIFY(!actionNamed(*menu, "copySpice")->isEnabled());  // nothing calculated yet

        pressBandPass("Command4", "10", "1", "50");
        menu = window->drawingMenu("5段ラダー");
        menu->findChild<QAction*>("copySpiceDesigned")->trigger();  // as designed
        const QString deck = QGuiApplication::clipboard()->text();
        QVERIFY(deck.startsWith("* lcfilter bessel ladder5"));
        QVERIFY(deck.contains("* Text38 5段ラダー 中央タンクのコイル") || deck.contains("* Text38 中央タンクのコイル"));
        QVERIFY(deck.contains("\n.end"));

        menu->findChild<QAction*>("copyPartsDesigned")->trigger();
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);  // five arms of two parts each
        // component, exact value, unit, box, then the part chosen for it.
        const QStringList middleCoil = lines.filter(QRegularExpression("\tText38\t")).join("").split(u'\t');
        QCOMPARE(middleCoil.mid(0, 4), (QStringList{"中央タンクのコイル", "99.27", "nH", "Text38"}));
        QVERIFY2(middleCoil[4].startsWith("T-"), qPrintable(middleCoil[4]));  // a toroid at 10 MHz
        QVERIFY(middleCoil[7].toInt() > 0);  // turns

        // The coupled three-resonator section of a design without one.
        pressBandPass("Command3", "10", "1", "50");
        QVERIFY(!actionNamed(*window->drawingMenu("容量結合3共振器"), "copyParts")->isEnabled());
    }

    void aValueTooWideForItsBoxShrinksOrIsElidedButKeepsItsWholeText()
    {
        // 225191.1 pF, in a box made for four digits.
        pressBandPass("Command2", "1.85", "0.02", "50");
        for (const char* name : {"Text19", "Text33", "Text43"}) {
            auto* result = qobject_cast<lcf::ResultBox*>(box(name));
            QVERIFY(result);
            const QString text = result->text();
            QVERIFY2(text.size() >= 7, qPrintable(text));
            const int room = result->contentsRect().width();
            QVERIFY2(result->elided() || result->fontMetrics().horizontalAdvance(text) <= room, name);
            QVERIFY(result->font().pointSizeF() >= lcf::ResultBox::kSmallestPoints);
            QVERIFY(result->font().pointSizeF() < QApplication::font().pointSizeF() || result->elided());
        }
        // A short value keeps the ordinary font.
        pressBandPass("Command2", "10", "1", "50");
        QCOMPARE(box("Text17")->font().pointSizeF(), box("Text13")->font().pointSizeF());
    }

    void resultsSayWhatTheyAreAndValuesLeftFromAnEarlierCalculationAreMuted()
    {
        pressBandPass("Command2", "10", "1", "50");
        const QString tip = box("Text38")->toolTip();
        QVERIFY2(tip.contains("5段ラダー 中央タンクのコイル"), qPrintable(tip));
        QVERIFY2(tip.contains("39.91 nH"), qPrintable(tip));  // the box shows ".0399"
        QVERIFY2(tip.contains("バターワース"), qPrintable(tip));

        pressBandPass("Command1", "10", "1", "50");
        auto* edge = qobject_cast<lcf::ResultBox*>(box("Text20"));  // Butterworth's, not constant-K's
        auto* coil = qobject_cast<lcf::ResultBox*>(box("Text17"));
        QVERIFY(edge->muted());
        QVERIFY(!coil->muted());
        QVERIFY2(edge->toolTip().contains("前の計算（バターワース型ＢＰＦ）"), qPrintable(edge->toolTip()));
        QVERIFY2(coil->toolTip().contains("定Ｋ"), qPrintable(coil->toolTip()));

        pressBandPass("Command2", "10", "1", "50");
        QVERIFY(!edge->muted());
    }

    void partsCurvesAndTheirListFollowTheChosenSeries()
    {
        pressBandPass("Command2", "10", "1", "50");
        window->showResponse();
        lcf::ResponseWindow* response = responseWindow();
        for (const lcf::CircuitCurves& c : response->responses().curves)
            QVERIFY(c.parts.empty());  // not asked for
        response->setPartsShown(true);
        for (const lcf::CircuitCurves& c : response->responses().curves) {
            QVERIFY2(!c.parts.empty(), c.circuit->id.data());
            QCOMPARE(c.parts.size(), c.designed.size());
        }
        QTableWidget* table = response->partsTable();
        QCOMPARE(table->rowCount(), 41 - 6);  // every box of the five circuits but the six band edges
        const auto partOf = [&](const QString& box) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 2)->text() == box)
                    return table->item(row, 5)->text();
            return QString();
        };
        QCOMPARE(partOf("Text49"), QStringLiteral("2200 pF"));  // 2356.3 pF in E12
        response->findChild<QComboBox*>("series")->setCurrentIndex(2);
        QCOMPARE(partOf("Text49"), QStringLiteral("2400 pF"));  // and in E24
    }

    void responseExportsAsPngSvgAndCsv()
    {
        type({"Text63=1", "Text65=10", "Text64=50"});
        button("Command8")->click();
        window->showResponse();
        QTemporaryDir dir;
        lcf::ResponseWindow* response = responseWindow();
        QVERIFY(response->savePng(dir.filePath("r.png")));
        QVERIFY(response->saveSvg(dir.filePath("r.svg")));
        QVERIFY(response->saveCsv(dir.filePath("r.csv")));
        QVERIFY(QImage(dir.filePath("r.png")).width() > 100);
        QFile svg(dir.filePath("r.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
        QFile csv(dir.filePath("r.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.front(), QStringLiteral("values,circuit,MHz,S21_dB,S11_dB,delay_ns"));
        QCOMPARE(rows.size(), 1 + 2 * static_cast<int>(response->responses().grid.points));
        QVERIFY(rows[1].startsWith("designed,band-stop,"));
    }
};

}  // namespace

QTEST_MAIN(ResponseTest)
#include "response_test.moc"
