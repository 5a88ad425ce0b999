#include "tests/window/recorded_warnings.h"
#include "window/control_table.h"
#include "window/fonts.h"
#include "window/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using lcf::MainWindow;

const QStringList kBandPassWarnings{QStringLiteral("０．１ＭＨｚ以上再入力"),
                                    QStringLiteral("中心周波数より小さい値を再入力"),
                                    QStringLiteral("１Ω以上再入力")};

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QStringList warnings;
    std::unique_ptr<MainWindow> window;

    QLineEdit* box(const char* name) { return window->box(name); }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Every box's text, by name.
    QMap<QString, QString> allTexts()
    {
        QMap<QString, QString> texts;
        for (const auto& row : lcf::controls::kBoxes) {
            const QString name = QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()));
            texts[name] = window->box(row.name)->text();
        }
        return texts;
    }

    void typeBandPass(const QString& f0, const QString& bw, const QString& r)
    {
        box("Text13")->setText(f0);
        box("Text14")->setText(bw);
        box("Text15")->setText(r);
    }

private slots:
    void initTestCase() { lcf::setUpJapaneseFonts(); }

    void init()
    {
        warnings.clear();
        window = std::make_unique<MainWindow>(std::make_unique<RecordedWarnings>(&warnings));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void windowStartsEmptyWithTheFocusInTheFirstBox()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window->size(), QSize(1272, 766));
        QCOMPARE(QApplication::focusWidget(), box("Text1"));
        for (const QString& text : allTexts())
            QVERIFY(text.isEmpty());
    }

    void emptyWindowShowsTheThreeWarningsAndWritesNothing()
    {
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(warnings, kBandPassWarnings);
        for (const QString& text : allTexts())
            QVERIFY(text.isEmpty());
    }

    void successfulPressWritesExactlyItsBoxes()
    {
        typeBandPass("10", "1", "50");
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
        for (auto it = after.begin(); it != after.end(); ++it)
            QCOMPARE(it.value(), expected.value(it.key(), before.value(it.key())));
    }

    void failedCheckAfterASuccessKeepsTheResults()
    {
        typeBandPass("10", "1", "50");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        const auto results = allTexts();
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
        for (std::size_t i = 1; i <= lcf::controls::kTabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const std::string_view name = lcf::controls::kTabOrder[i % lcf::controls::kTabOrder.size()];
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        }
    }

    void enterAndEscapePressNoButton()
    {
        typeBandPass("10", "1", "50");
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

    // Every box filled, the block's inputs valid: the button writes exactly
    // the boxes of its calculator and leaves every other text as it was.
    void eachButtonWritesOnlyItsOwnBoxes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs");  // "Box=text"
        QTest::addColumn<QList<int>>("written");

        auto range = [](int from, int to) {
            QList<int> n;
            for (int i = from; i <= to; ++i)
                n << i;
            return n;
        };
        const QStringList bandPass{"Text13=10", "Text14=1", "Text15=50"};
        QTest::newRow("constant-K") << "Command1" << bandPass << range(16, 19) + range(30, 39) + range(42, 46);
        QTest::newRow("Butterworth") << "Command2" << bandPass << range(16, 56);
        QTest::newRow("Chebyshev") << "Command3" << bandPass
                                   << range(16, 19) + range(22, 27) + range(30, 39) + range(42, 46);
        QTest::newRow("Bessel") << "Command4" << bandPass
                                << range(16, 19) + range(22, 27) + range(30, 39) + range(42, 54);
        QTest::newRow("Gaussian") << "Command7" << bandPass << range(16, 27) + range(30, 39) + range(42, 54);
        QTest::newRow("notch") << "Command5" << QStringList{"Text1=10", "Text2=1", "Text3=2", "Text4=50"}
                               << range(5, 12);
        QTest::newRow("band-stop") << "Command8" << QStringList{"Text63=1", "Text65=10", "Text64=50"}
                                   << range(57, 62);
    }

    void eachButtonWritesOnlyItsOwnBoxes()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, inputs);
        QFETCH(QList<int>, written);
        for (int n = 1; n <= 65; ++n)
            box(qPrintable(QStringLiteral("Text%1").arg(n)))->setText(QStringLiteral("keep %1").arg(n));
        for (const QString& input : inputs)
            window->box(input.section(u'=', 0, 0).toStdString())->setText(input.section(u'=', 1));
        const auto before = allTexts();
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u' ')));
        const auto after = allTexts();
        for (int n = 1; n <= 65; ++n) {
            const QString name = QStringLiteral("Text%1").arg(n);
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
        for (int n : {20, 21, 28, 29, 40, 41, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56}) {
            const QString name = QStringLiteral("Text%1").arg(n);
            QCOMPARE(box(qPrintable(name))->text(), butterworth[name]);
        }
        QCOMPARE(box("Text52")->text(), QStringLiteral(".01"));  // the Butterworth tap split
        QCOMPARE(box("Text17")->text(), QStringLiteral("11.15"));  // the Chebyshev series coil
    }

    void pressingTwiceWritesTheSameTextsAgain()
    {
        typeBandPass("10", "1", "50");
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
    }

    void ownButtonFontIsAJapaneseFace()
    {
        const QFontInfo info(button("Command8")->font());
        QVERIFY2(info.family().contains(QStringLiteral("IPA")), qPrintable(info.family()));
        QCOMPARE(button("Command8")->font().pointSizeF(), 8.25);
    }

    void realWarningBoxesOpenOneAfterAnother()
    {
        MainWindow real;  // with its message boxes
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        QStringList seen;
        // Closes each box as it opens, after noting what it shows.
        QTimer closer;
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
        QTimer watchdog;  // never hang waiting for a person
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, &real, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog.start(10000);
        QTest::mouseClick(real.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(seen, kBandPassWarnings);
    }
};

}  // namespace

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
