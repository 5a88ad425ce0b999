// Result boxes that tell a builder what they hold: a text rounded beyond
// recognition is marked, a box left empty on purpose says why, values from
// a press whose inputs were refused are marked as not matching them, and
// the copies give the values as designed or as the boxes show them now.
// And a window that reads whole whatever the desktop: captions in the
// caption font at any default font and dpi, input boxes that ask an input
// method for half-width digits, the program's own icon.

#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "artwork/artwork_table.h"
#include "artwork/captions.h"
#include "main_window/result_box.h"
#include "artwork/twips.h"

#include "calculators/catalogue.h"
#include "parts/parts_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>
#include <QtTest>

namespace {

using lcf::qs;

// The value of the part a deck names after a box's comment ("* Text17 ..."), in SI units.
double deckValue(const QString& deck, const QString& box)
{
    const QStringList lines = deck.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith("* " + box + u' '))
            return lines[i + 1].split(u' ').last().toDouble();
    return -1;
}

QAction* actionNamed(const QMenu& menu, const QString& name)
{
    for (QAction* a : menu.actions()) {
        if (a->objectName() == name)
            return a;
        if (a->menu())
            if (QAction* inner = actionNamed(*a->menu(), name))
                return inner;
    }
    return nullptr;
}

class ResultBoxesTest : public lcf::testing::WindowTest {
    Q_OBJECT

    void pressBandPass(const char* button, const QString& f0, const QString& bw, const QString& r)
    {
        type({"Text13=" + f0, "Text14=" + bw, "Text15=" + r});
        this->button(button)->click();
    }

    lcf::ResultBox* result(const char* name) const { return qobject_cast<lcf::ResultBox*>(box(name)); }

    QStringList roundedBoxes() const
    {
        QStringList names;
        for (const lcf::controls::BoxRow& row : lcf::controls::kBoxes)
            if (row.role == lcf::controls::Role::Result && result(row.name.data())->rounded())
                names << qs(row.name);
        return names;
    }

    // What a menu entry puts on the clipboard.
    QString copied(std::string_view drawing, const QString& entry)
    {
        QGuiApplication::clipboard()->clear();
        const auto menu = window->drawingMenu(drawing);
        QAction* action = actionNamed(*menu, entry);
        if (!action)
            return QStringLiteral("(no entry %1)").arg(entry);
        action->trigger();
        return QGuiApplication::clipboard()->text();
    }

private slots:
    void initTestCase() { lcf::setUpApplication(); }
    void init() { QVERIFY(openActiveWindow()); }
    void cleanup() { window.reset(); }

    // Butterworth 10/1/50: ".06" shows 56.30 nH (6.6 % off) and the tap
    // split ".01" 10.77 nH (7.7 %), while ".08" of 79.62 nH (0.5 %), ".09" of
    // 89.23 nH (0.9 %), ".0399", ".129" and every capacitor read within 1 %.
    void textsRoundedBeyondRecognitionAreMarked()
    {
        pressBandPass("Command2", "10", "1", "50");
        QCOMPARE(roundedBoxes(), (QStringList{"Text18", "Text52", "Text54"}));
        QCOMPARE(box("Text18")->text(), QStringLiteral(".06"));
        QVERIFY2(box("Text18")->toolTip().contains("56.30 nH"), qPrintable(box("Text18")->toolTip()));
        QVERIFY(box("Text18")->toolTip().contains("表示は丸めた値"));
        QVERIFY(!box("Text38")->toolTip().contains("表示は丸めた値"));  // ".0399" of 39.91 nH

        // The mark is seen: the box's top right corner is painted in.
        auto* coil = result("Text18");
        const QImage marked = coil->grab().toImage();
        const QPoint corner(coil->width() - 4, 3);
        QCOMPARE(marked.pixelColor(corner), coil->palette().color(QPalette::Text));
        QVERIFY(result("Text17")->grab().toImage().pixelColor(corner) != coil->palette().color(QPalette::Text));

        // A text the user typed is the user's, not a rounding.
        coil->setFocus();
        coil->selectAll();
        QTest::keyClicks(coil, "0.05");
        QVERIFY(!coil->rounded());
        QVERIFY(!coil->toolTip().contains("表示は丸めた値"));
    }

    // Bessel 10/0.3/50 with the parts the window chooses by default: the
    // three-resonator ladder cannot be built, the two-resonator one can.
    void aBoxOfACircuitThatCannotBeBuiltSaysWhyWhenItsTooltipIsAskedFor()
    {
        pressBandPass("Command4", "10", "0.3", "50");
        const lcf::Design design = std::get<lcf::Design>(lcf::findCalculator("bessel")->run(std::array{10.0, 0.3, 50.0}));
        const auto verdictOf = [&design](std::string_view id) {
            for (const lcf::Circuit* c : design.circuits)
                if (c->id == id)
                    return lcf::partsOf(lcf::model::fromDesign(design, *c, lcf::exactValues(design.writes)),
                                        lcf::designWorking(design), lcf::PartsOptions{});
            qFatal("no circuit %s", id.data());
        };
        QCOMPARE(verdictOf("ladder3").verdict, lcf::Verdict::Impractical);
        QCOMPARE(verdictOf("ladder2").verdict, lcf::Verdict::Trimmer);
        const auto tipOf = [this](const char* name) {
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), box(name)->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box(name), &help);
            return box(name)->toolTip();
        };
        for (const char* name : {"Text22", "Text23", "Text25"}) {  // its series coil, a tank capacitor, its coupling capacitor
            const QString tip = tipOf(name);
            QVERIFY2(tip.endsWith("\n" + qs(lcf::verdictText(verdictOf("ladder3")))), qPrintable(tip));
            QVERIFY2(tip.contains("\n製作困難: "), qPrintable(tip));
            QVERIFY(tip.contains("計算: ベッセル型ＢＰＦ"));  // after what the box was already telling
        }
        for (const char* name : {"Text16", "Text17", "Text18", "Text19"})
            QVERIFY2(!tipOf(name).contains("製作困難"), name);
        // A press whose three-resonator ladder can be built (with trimmers).
        pressBandPass("Command2", "10", "1", "50");
        QVERIFY2(!tipOf("Text22").contains("製作困難"), qPrintable(tipOf("Text22")));
    }

    void aBoxLeftEmptyOnPurposeSaysWhy()
    {
        pressBandPass("Command2", "1", "0.5", "50");  // the tap would lie beyond the coil
        for (const char* name : {"Text52", "Text54", "Text55", "Text56"}) {
            QVERIFY(box(name)->text().isEmpty());
            QVERIFY2(box(name)->toolTip().contains("タップがコイルの外になるため空欄"), name);
            QVERIFY(!result(name)->rounded());
        }
        QVERIFY(!box("Text53")->toolTip().contains("空欄"));
    }

    // Refused inputs, by the check or as not computable, leave the boxes of
    // the last design beside inputs they do not match: they are muted until
    // the calculator's next press succeeds.
    void aRefusedPressMarksItsCalculatorsBoxesAsNotMatchingTheInputs_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("check") << "Text15" << "0.5";
        QTest::newRow("not computable") << "Text14" << "0";
    }

    void aRefusedPressMarksItsCalculatorsBoxesAsNotMatchingTheInputs()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        const auto stale = [this](const char* name) {
            return result(name)->muted() && this->box(name)->toolTip().contains("いまの入力と合っていません");
        };
        pressBandPass("Command2", "10", "1", "50");
        pressBandPass("Command1", "10", "1", "50");  // writes Text17, not Butterworth's edge Text20
        QVERIFY(!result("Text17")->muted());
        const auto before = allTexts();
        type({box + u'=' + text});
        button("Command1")->click();
        QVERIFY(!warnings.isEmpty());
        QCOMPARE(this->box("Text17")->text(), before["Text17"]);
        QVERIFY2(stale("Text17"), qPrintable(this->box("Text17")->toolTip()));
        // Butterworth's edge was muted before and still only names its calculation.
        QVERIFY(result("Text20")->muted());
        QVERIFY(!stale("Text20"));

        // Another calculator's success leaves them so.
        type(lcf::testing::workedInputs(*lcf::findCalculator("band-stop")));
        button("Command8")->click();
        QVERIFY(stale("Text17"));

        pressBandPass("Command1", "10", "1", "50");
        QVERIFY(!result("Text17")->muted());
        QVERIFY(!stale("Text17"));
    }

    void copiesGiveTheDesignedOrTheShownValues()
    {
        pressBandPass("Command1", "10", "1", "50");
        QLineEdit* coil = box("Text17");  // 7.96 uH
        coil->setFocus();
        coil->selectAll();
        QTest::keyClicks(coil, "12.5");

        const QString designedDeck = copied("2段ラダー", "copySpiceDesigned");
        const QString shownDeck = copied("2段ラダー", "copySpiceShown");
        QVERIFY2(shownDeck.contains("表示値"), qPrintable(shownDeck));  // in its title
        QVERIFY2(shownDeck.contains("\n* values: shown (as the boxes show them), "), qPrintable(shownDeck));
        QVERIFY2(designedDeck.contains("\n* values: exact (as designed), "), qPrintable(designedDeck));
        QCOMPARE(deckValue(shownDeck, "Text17"), 12.5e-6);
        QVERIFY(std::abs(deckValue(designedDeck, "Text17") - 7.9618e-6) < 1e-10);

        // A row of the copied list ends in its box; its designed value is the fourth cell.
        const auto coilRow = [](const QString& table) {
            for (const QString& line : table.split(u'\n'))
                if (line.endsWith("\tText17"))
                    return line.split(u'\t');
            return QStringList();
        };
        QCOMPARE(coilRow(copied("2段ラダー", "copyPartsShown")).value(3), QStringLiteral("12.50"));
        QCOMPARE(coilRow(copied("2段ラダー", "copyPartsDesigned")).value(3), QStringLiteral("7.962"));
    }

    // The Gaussian section shows its input resonator's capacitor grouped:
    // "6,564" is 6564 pF in the copy of the shown values, not 6 pF.
    void aGroupedTextIsReadWhole()
    {
        pressBandPass("Command7", "10", "1", "50");
        QCOMPARE(box("Text49")->text(), QStringLiteral("6,564"));
        QVERIFY(!result("Text49")->rounded());
        const QString deck = copied("容量結合3共振器", "copySpiceShown");
        QCOMPARE(deckValue(deck, "Text49"), 6564e-12);
    }

    void inputBoxesAskForHalfWidthDigitsWithoutRefusingAnything()
    {
        const Qt::InputMethodHints refusing = Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly
            | Qt::ImhUppercaseOnly | Qt::ImhLowercaseOnly | Qt::ImhEmailCharactersOnly | Qt::ImhUrlCharactersOnly
            | Qt::ImhLatinOnly;
        for (const lcf::controls::BoxRow& row : lcf::controls::kBoxes) {
            const Qt::InputMethodHints hints = box(row.name)->inputMethodHints();
            if (row.role == lcf::controls::Role::Input)
                QVERIFY2(hints.testFlag(Qt::ImhPreferNumbers), row.name.data());
            QVERIFY2(!(hints & refusing), row.name.data());
        }
        // What is typed is what the box holds, and reads as before.
        QTest::keyClicks(box("Text13"), "10MHz");
        QCOMPARE(box("Text13")->text(), QStringLiteral("10MHz"));
    }

    // A box whose text goes on after the number is marked as a rounded
    // result is, while it does, and its tooltip says what was read, what
    // was not and the box's unit; the press reads it as before, no box asks.
    void anInputBoxThatHoldsMoreThanANumberSaysWhatWasRead()
    {
        QLineEdit* f0 = box("Text13");
        const QPoint corner(f0->width() - 4, 3);
        const QColor ink = f0->palette().color(QPalette::Text);
        const auto marked = [&] { return f0->grab().toImage().pixelColor(corner) == ink; };
        QTest::keyClicks(f0, "7100");
        QVERIFY(!marked());
        QVERIFY(f0->toolTip().isEmpty());
        QTest::keyClicks(f0, "k");
        QVERIFY(marked());
        QTest::keyClicks(f0, "Hz");
        QCOMPARE(f0->toolTip(), QStringLiteral("中心周波数\n7100 として読みました。kHz は読みません（単位は MHz）"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f0, Qt::Key_Backspace);
        QVERIFY(!marked());
        QVERIFY(f0->toolTip().isEmpty());

        // Each input box names its own unit.
        const std::pair<const char*, QString> units[] = {
            {"Text1", "MHz"}, {"Text2", "MHz"}, {"Text3", "MHz"}, {"Text4", "Ω"}, {"Text13", "MHz"},
            {"Text14", "MHz"}, {"Text15", "Ω"}, {"Text63", "MHz"}, {"Text64", "Ω"}, {"Text65", "MHz"},
        };
        for (const auto& [name, unit] : units) {
            box(name)->setText(QStringLiteral("7,1"));
            QVERIFY2(box(name)->toolTip().endsWith(QStringLiteral("\n7 として読みました。,1 は読みません（単位は ") + unit + u'）'),
                     qPrintable(box(name)->toolTip()));
            box(name)->setText(QStringLiteral(" 7 "));
            QVERIFY2(box(name)->toolTip().isEmpty(), name);
        }

        // Results as of the number alone.
        pressBandPass("Command2", "7100", "100", "50");
        const auto results = allTexts();
        pressBandPass("Command2", "7100kHz", "1e2 MHz", "50Ω");
        for (const lcf::controls::BoxRow& row : lcf::controls::kBoxes)
            if (row.role == lcf::controls::Role::Result)
                QCOMPARE(box(row.name)->text(), results.value(qs(row.name)));
        QVERIFY(warnings.isEmpty());
    }

    void windowShowsTheProgramsIconUnderItsOwnTitle()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        const QIcon icon = window->windowIcon();
        QVERIFY(!icon.isNull());
        const QImage picture = icon.pixmap(QSize(48, 48)).toImage();
        QVERIFY(!picture.isNull());
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY(inked > 48 * 48 / 4);
    }

    // Another desktop font, a wide one, or another dpi (QT_FONT_DPI=120,
    // here an image of 120 dpi) must not cut a caption: no caption's ink
    // reaches the last column or row of its rectangle, where a clipped
    // stroke would end, and every button's caption lines fit the button.
    void captionsReadWholeWhateverTheDesktopsFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("dpi");
        QTest::newRow("the program's font") << "" << 0 << 96;
        QTest::newRow("DejaVu Sans 10") << "DejaVu Sans" << 10 << 96;
        QTest::newRow("DejaVu Sans 10 at 120 dpi") << "DejaVu Sans" << 10 << 120;
        QTest::newRow("12 points at 144 dpi") << "DejaVu Serif" << 12 << 144;
    }

    void captionsReadWholeWhateverTheDesktopsFont()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(int, dpi);
        const QFont programs = QApplication::font();
        if (!family.isEmpty()) {
            window.reset();
            QApplication::setFont(QFont(family, points));
            QVERIFY(openWindow());
        }
        for (const lcf::artwork::LabelRow& row : lcf::artwork::kLabels) {
            const QSize size(lcf::px(row.width), lcf::px(row.height));
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.setDotsPerMeterX(qRound(dpi / 0.0254));
            image.setDotsPerMeterY(qRound(dpi / 0.0254));
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setPen(Qt::black);
            lcf::drawCaption(p, row, QRect(QPoint(0, 0), size));
            p.end();
            for (int x = 0; x < size.width(); ++x)
                QVERIFY2(qAlpha(image.pixel(x, size.height() - 1)) == 0, qPrintable(qs(row.name) + " bottom"));
            for (int y = 0; y < size.height(); ++y)
                QVERIFY2(qAlpha(image.pixel(size.width() - 1, y)) == 0, qPrintable(qs(row.name) + " right"));
        }
        for (const lcf::controls::ButtonRow& row : lcf::controls::kButtons) {
            QPushButton* b = button(row.name);
            QVERIFY2(QFontInfo(b->font()).family().contains("IPA"), row.name.data());
            const QFontMetrics metrics(b->font());
            const QStringList lines = b->text().split(u'\n');
            QVERIFY(lines.size() * metrics.lineSpacing() <= b->height());
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= b->width() - 8, qPrintable(line));
            QCOMPARE(lines.join(QString()), qs(row.caption));
        }
        QApplication::setFont(programs);
    }
};

}  // namespace

QTEST_MAIN(ResultBoxesTest)
#include "result_boxes_test.moc"
