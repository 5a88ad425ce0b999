/*
 * Drives the main calculator window as a user would: it types into the numbered input boxes,
 * presses the command buttons and reads back every box's text. The fixture's warnings list records
 * what each press reports. kWrittenBoxes gives the result boxes each button may write; it is
 * checked against the calculator catalogue and then used to prove that a press touches no other
 * box. init opens a fresh active window before each test and cleanup drops it. The last test
 * builds its own MainWindow to watch the real warning boxes open one after another.
 */
#include "tests/support/worked_examples.h"
#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "main_window/control_table.h"
#include "main_window/main_window.h"
#include "designer_windows/coupled_window.h"
#include "designer_windows/ladder_window.h"
#include "artwork/qstring_view.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using lcf::MainWindow;
using lcf::qs;
using lcf::testing::kBandPassWarnings;

// Includes both ends: range(16, 19) gives 16, 17, 18, 19. If from is greater than to, the list is
// empty.
QList<int> range(int from, int to)
{
    QList<int> n;
    for (int i = from; i <= to; ++i)
        n << i;
    return n;
}

// The result boxes each button writes, by number.
const QMap<QString, QList<int>> kWrittenBoxes{
    {"Command1", range(16, 19) + range(30, 39) + range(42, 46)},
    {"Command2", range(16, 56)},
    {"Command3", range(16, 19) + range(22, 27) + range(30, 39) + range(42, 46)},
    {"Command4", range(16, 19) + range(22, 27) + range(30, 39) + range(42, 54)},
    {"Command7", range(16, 27) + range(30, 39) + range(42, 54)},
    {"Command5", range(5, 12)},
    {"Command8", range(57, 62)},
};

// For example, boxName(17) gives "Text17", the object name the fixture's box() looks up.
QString boxName(int n) { return QStringLiteral("Text%1").arg(n); }

class MainWindowTest : public lcf::testing::WindowTest {
    Q_OBJECT

    void typeBandPass(const QString& f0, const QString& bw, const QString& r)
    {
        // Fills only the three band-pass inputs (f0, BW, R) and leaves every other box as it is.
        // The tests press a button separately.
        box("Text13")->setText(f0);
        box("Text14")->setText(bw);
        box("Text15")->setText(r);
    }

private slots:
    void initTestCase() { lcf::setUpApplication(); }

    void init() { QVERIFY(openActiveWindow()); }

    void cleanup() { window.reset(); }

    void windowStartsEmptyWithTheFocusInTheFirstBox()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        // The fixed size of the laid-out window; a change to the form's geometry shows up here.
        QCOMPARE(window->size(), QSize(1272, 766));
        QCOMPARE(QApplication::focusWidget(), box("Text1"));
        for (const QString& text : allTexts())
            QVERIFY(text.isEmpty());
    }

    void emptyWindowShowsTheThreeWarningsAndWritesNothing()
    {
        // With every box empty the press must report exactly the band-pass warnings, in order, and
        // leave all texts empty.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(warnings, kBandPassWarnings);
        for (const QString& text : allTexts())
            QVERIFY(text.isEmpty());
    }

    void successfulPressWritesExactlyItsBoxes()
    {
        typeBandPass("10", "1", "50");
        // The snapshot is taken after typing, so the three inputs count as unchanged.
        const auto before = allTexts();
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QVERIFY(warnings.isEmpty());
        const QMap<QString, QString> expected{
            {"Text17", "7.96"}, {"Text19", "3184.7"}, {"Text16", "31.8"}, {"Text18", ".08"},
            {"Text30", "15.92"}, {"Text31", "15.92"}, {"Text32", "3184.7"}, {"Text33", "6369.4"},
            {"Text34", "3184.7"}, {"Text35", "16."}, {"Text36", "16."}, {"Text38", ".0399"},
            {"Text37", ".08"}, {"Text39", ".08"}, {"Text42", "318.5"}, {"Text43", "2866.2"},
            {"Text44", "2866.2"}, {"Text45", ".08"}, {"Text46", ".08"}};
        const auto after = allTexts();
        // Any box missing from expected must keep its earlier text, so a write to one extra box
        // fails the comparison.
        for (auto it = after.begin(); it != after.end(); ++it)
            QCOMPARE(it.value(), expected.value(it.key(), before.value(it.key())));
    }

    void failedCheckAfterASuccessKeepsTheResults()
    {
        typeBandPass("10", "1", "50");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        const auto results = allTexts();
        // An R of 1 fails the check. The earlier results must survive, and the only difference is
        // the retyped Text15.
        box("Text15")->setText("1");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(warnings, kBandPassWarnings);
        auto expected = results;
        expected["Text15"] = "1";
        QCOMPARE(allTexts(), expected);
    }

    void notComputableInputShowsOneWarningAndKeepsTheResults()
    {
        typeBandPass("10", "1", "50");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // A BW of 0 is refused as not computable with a single warning, not with the three check
        // warnings.
        box("Text14")->setText("0");
        const auto before = allTexts();
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(warnings, QStringList{QStringLiteral("この値では計算できません。再入力")});
        QCOMPARE(allTexts(), before);
    }

    void textTypedIntoAResultBoxStaysUntilItsCalculatorWritesIt()
    {
        QTest::keyClicks(box("Text20"), "my note");
        QTest::keyClicks(box("Text17"), "typed");
        typeBandPass("10", "1", "50");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(box("Text20")->text(), QStringLiteral("my note"));
        QCOMPARE(box("Text17")->text(), QStringLiteral("7.96"));
    }

    void tabVisitsTheControlsInKeyboardOrder()
    {
        QWidget* expectedFirst = box("Text1");
        QCOMPARE(QApplication::focusWidget(), expectedFirst);
        // i runs from 1 to the list's size, so the last Tab is compared with entry 0. This proves
        // the cycle wraps back to the start.
        for (std::size_t i = 1; i <= lcf::controls::kTabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const std::string_view name = lcf::controls::kTabOrder[i % lcf::controls::kTabOrder.size()];
            QCOMPARE(QApplication::focusWidget()->objectName(), qs(name));
        }
    }

    void enterAndEscapePressNoButton()
    {
        typeBandPass("10", "1", "50");
        // Keys go both to a box and to the button itself. Neither Return, Enter nor Escape may
        // click Command1 or close the window.
        for (const char* focus : {"Text15", "Command1"}) {
            window->findChild<QWidget*>(focus)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QVERIFY(box("Text17")->text().isEmpty());
        QVERIFY(warnings.isEmpty());
        QVERIFY(window->isVisible());
    }

    void everyCalculatorHasAWorkedExampleAndItsBoxes()
    {
        QVERIFY(lcf::testing::workedExamplesMatchTheCatalogue());
        // Equal counts, together with the contains check below, mean each calculator has exactly
        // one entry and the map has no extra ones.
        QCOMPARE(kWrittenBoxes.size(), qsizetype(lcf::calculators().size()));
        for (const lcf::Calculator& calculator : lcf::calculators())
            QVERIFY2(kWrittenBoxes.contains(qs(calculator.button)), calculator.button.data());
    }

    // Every box filled, the block's inputs valid: the button writes exactly
    // the boxes of its calculator and leaves every other text as it was.
    void eachButtonWritesOnlyItsOwnBoxes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs");  // "Box=text"
        QTest::addColumn<QList<int>>("written");

        for (const lcf::Calculator& calculator : lcf::calculators())
            QTest::newRow(calculator.name.data()) << qs(calculator.button) << lcf::testing::workedInputs(calculator)
                                                  << kWrittenBoxes.value(qs(calculator.button));
    }

    void eachButtonWritesOnlyItsOwnBoxes()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, inputs);
        QFETCH(QList<int>, written);
        QVERIFY(!inputs.isEmpty());
        QVERIFY(!written.isEmpty());
        // Each of the 65 boxes starts as "keep n". A written box must change and no longer start
        // with 'k', which shows it was overwritten rather than appended to or left.
        for (int n = 1; n <= 65; ++n)
            box(boxName(n).toStdString())->setText(QStringLiteral("keep %1").arg(n));
        type(inputs);
        const auto before = allTexts();
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u' ')));
        const auto after = allTexts();
        for (int n = 1; n <= 65; ++n) {
            const QString name = boxName(n);
            if (written.contains(n))
                QVERIFY2(after[name] != before[name] && !after[name].startsWith(u'k'), qPrintable(name));
            else
                QVERIFY2(after[name] == before[name], qPrintable(name));
        }
    }

    void resultsOfDifferentCalculatorsStandSideBySide()
    {
        typeBandPass("10", "1", "50");
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        const auto butterworth = allTexts();
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        int kept = 0;
        // Command2 writes 16 to 56, which is 41 boxes. Command3 writes 4 + 6 + 10 + 5 = 25 boxes,
        // all inside that range. That leaves 16 of Butterworth's boxes that Chebyshev must not
        // touch.
        for (int n : kWrittenBoxes["Command2"]) {
            if (kWrittenBoxes["Command3"].contains(n))
                continue;
            ++kept;
            QCOMPARE(box(boxName(n).toStdString())->text(), butterworth[boxName(n)]);
        }
        QCOMPARE(kept, 16);
        QCOMPARE(box("Text52")->text(), QStringLiteral(".01"));  // the Butterworth tap split
        QCOMPARE(box("Text17")->text(), QStringLiteral("11.15"));  // the Chebyshev series coil
    }

    void pressingTwiceWritesTheSameTextsAgain()
    {
        typeBandPass("10", "1", "50");
        // The second press must produce the same texts, so a press depends only on the inputs and
        // not on earlier results.
        QTest::mouseClick(button("Command7"), Qt::LeftButton);
        const auto first = allTexts();
        QTest::mouseClick(button("Command7"), Qt::LeftButton);
        QCOMPARE(allTexts(), first);
        QCOMPARE(box("Text49")->text(), QStringLiteral("6,564"));
    }

    void exitButtonClosesTheWindow()
    {
        typeBandPass("10", "1", "50");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QTest::mouseClick(button("Command6"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(warnings.isEmpty());
        QVERIFY2(questions.isEmpty(), qPrintable(questions.join(u',')));  // nothing asked
    }

    // The response is spelt as Command3 spells it wherever the program
    // names it: the calculation's title, both designers' choices.
    void chebyshevIsSpeltAsItsButtonSpellsIt()
    {
        // The button's accessible name stands for its caption. The calculator title and both
        // designers' response lists must use the same spelling.
        const QString caption = button("Command3")->accessibleName();
        QCOMPARE(caption, QStringLiteral("チェビチェフ"));
        QVERIFY(qs(lcf::findCalculator("chebyshev")->title).startsWith(caption));
        typeBandPass("10", "1", "50");
        window->showCoupledDesigner();
        window->showLadderDesigner();
        for (QWidget* designer : {static_cast<QWidget*>(window->coupledDesigner()), static_cast<QWidget*>(window->ladderDesigner())}) {
            auto* responses = designer->findChild<QComboBox*>(QStringLiteral("response"));
            QVERIFY(responses);
            QStringList choices;
            for (int i = 0; i < responses->count(); ++i)
                choices << responses->itemText(i);
            // The spelling must appear as a choice, and no choice may use the other spelling
            // containing シェフ.
            QVERIFY2(choices.contains(caption) && !choices.join(u' ').contains(QStringLiteral("シェフ")),
                     qPrintable(choices.join(u' ')));
        }
    }

    void ownButtonFontIsAJapaneseFace()
    {
        const QFontInfo info(button("Command8")->font());
        QVERIFY2(info.family().contains(QStringLiteral("IPA")), qPrintable(info.family()));
        QCOMPARE(button("Command8")->font().pointSizeF(), 8.25);
    }

    void realWarningBoxesOpenOneAfterAnother()
    {
        // A real MainWindow is built instead of the fixture's, so its warnings open as modal
        // message boxes.
        MainWindow real;  // with its message boxes
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        QStringList seen;
        // Closes each box as it opens, after noting what it shows.
        QTimer closer;
        // Every 20 ms, any active modal must be a warning titled lcfilter with a single OK button.
        // Return closes it so the next one can open.
        connect(&closer, &QTimer::timeout, &real, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->windowTitle(), QStringLiteral("lcfilter"));
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            seen.append(box->text());
            QTest::keyClick(box, Qt::Key_Return);
        });
        closer.start(20);
        // After 10 s, any modal still open is closed, so a box that the closer cannot handle ends
        // the test instead of blocking it.
        QTimer watchdog;  // never hang waiting for a person
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, &real, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog.start(10000);
        // The click returns only after every box it opened is closed. The texts seen must be the
        // band-pass warnings in their order.
        QTest::mouseClick(real.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(seen, kBandPassWarnings);
    }
};

}  // namespace

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
