// Design files in the window: a design saved and opened in a fresh window
// comes back box for box, edit for edit, option for option; a file that
// cannot be opened changes nothing and says why once; the recent files;
// the question before work is lost; the title naming the file.

#include "tests/window/window_fixture.h"
#include "design_file/kept_options.h"
#include "designer_windows/coupled_window.h"
#include "designer_windows/ladder_window.h"
#include "main_window/application.h"
#include "main_window/result_box.h"
#include "response_window/response_window.h"

#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

using lcf::design_file::DesignFile;

// What a user sees of a result box: its text, whether it is muted or
// marked rounded, and its tooltip (the value, the calculation, stale or not).
QStringList resultLooks(const lcf::MainWindow& w)
{
    // One entry per row of lcf::controls::kBoxes, in that table's order, so two windows' lists
    // compare equal only when every box matches its counterpart position for position.
    QStringList looks;
    for (const auto& row : lcf::controls::kBoxes) {
        QLineEdit* edit = w.box(row.name);
        QString look = edit->text();
        // qobject_cast gives null for a plain line edit, so only result boxes get the muted and
        // rounded flags and the tooltip appended after the text; an input box contributes its text
        // alone.
        if (auto* result = qobject_cast<lcf::ResultBox*>(edit))
            look += QStringLiteral("|%1|%2|").arg(result->muted()).arg(result->rounded()) + result->toolTip();
        looks << look;
    }
    return looks;
}

// Touchstone two-port text: MHz frequencies, S-parameters as magnitude and angle, 50 ohm
// reference, and two frequency points (9 and 10 MHz) of four pairs each, which is why the measured
// graph later holds two points.
const QByteArray kMeasured = "# MHz S MA R 50\n9 0.5 30 0.8 -10 0.8 -10 0.5 30\n10 0.1 0 0.99 0 0.99 0 0.1 0\n";

// True only when the file opens for writing and every byte is written; a short write counts as
// failure just like a failed open.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each test starts from cleared settings and a window from openWindow(); window, warnings,
// questions and answers come from the fixture and are read and set here as the window's record of
// what it showed and the replies it will get.
class DesignFilesTest : public lcf::testing::WindowTest {
    Q_OBJECT

    QTemporaryDir settingsDir;
    // Holds every design and measured file the tests write; file() resolves a bare name, or a
    // sub-path such as elsewhere/r4.lcf, inside it, and the directory goes when the test object is
    // destroyed.
    QTemporaryDir files;

    QString file(const QString& name) const { return files.filePath(name); }

    // showResponse() comes first so the view exists; the dynamic_cast gives null when it is not a
    // ResponseWindow, and callers check that before using it.
    lcf::ResponseWindow* response(lcf::MainWindow& w) const
    {
        w.showResponse();
        return dynamic_cast<lcf::ResponseWindow*>(w.responseView());
    }

    // The user's own touches: a result box typed over, the coil Q and the
    // capacitors' series changed under the plot.
    void touch(const QString& editBox)
    {
        // Selecting all before the key clicks makes "123" replace the box's text instead of
        // appending to it, so the box reads exactly "123" afterwards.
        QLineEdit* edit = box(editBox.toStdString());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("123"));
        lcf::ResponseWindow* r = response(*window);
        QVERIFY(r);
        // The coil Q of 150 and the E24 series are the values later expected back in a fresh
        // window that only read the file.
        r->findChild<QDoubleSpinBox*>(QStringLiteral("coilQ"))->setValue(150);
        auto* series = r->findChild<QComboBox*>(QStringLiteral("series"));
        series->setCurrentIndex(series->findText(QStringLiteral("E24")));
    }

    // A second window, as a later session opens it.
    std::unique_ptr<lcf::MainWindow> freshWindow(QStringList* record)
    {
        // The warnings and the file questions are both handed the same record list, so a single
        // isEmpty() check afterwards covers any warning and any question alike.
        auto w = std::make_unique<lcf::MainWindow>(std::make_unique<RecordedWarnings>(record));
        w->setFileQuestions(std::make_unique<RecordedQuestions>(record));
        // Shown like a real session's window, so the close tests can read isVisible() on it.
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid() && files.isValid());
        // Settings are redirected before the application is set up, so whatever setup reads or
        // writes lands in the temporary directory; the check below confirms the settings file
        // really lives there.
        lcf::testing::keepSettingsIn(settingsDir.path());
        lcf::setUpApplication();
        QVERIFY(QSettings().fileName().startsWith(settingsDir.path()));
    }
    void init()
    {
        // Cleared per test so recent designs and kept options from one test cannot show up in the
        // next.
        QSettings().clear();
        QVERIFY(openWindow());
    }
    void cleanup() { window.reset(); }

    void aDesignComesBackInAFreshWindow_data()
    {
        QTest::addColumn<QStringList>("calculators");
        // The name is converted with its explicit size, so the row data does not rely on a
        // terminating NUL.
        for (const lcf::Calculator& c : lcf::calculators())
            QTest::newRow(c.name.data()) << QStringList{QString::fromUtf8(c.name.data(), qsizetype(c.name.size()))};
        // Calculators sharing boxes: the last press's values, the first's muted where not overwritten.
        QTest::newRow("one after another") << QStringList{"notch", "butterworth", "chebyshev", "band-stop", "constant-k"};
    }
    void aDesignComesBackInAFreshWindow()
    {
        QFETCH(QStringList, calculators);
        // Several names press several calculators in turn with their worked inputs, leaving boxes
        // filled by different presses for the save to capture.
        for (const QString& name : calculators) {
            const lcf::Calculator* c = lcf::findCalculator(name.toStdString());
            type(lcf::testing::workedInputs(*c));
            QTest::mouseClick(button(c->button), Qt::LeftButton);
        }
        // The first result box the last press filled, typed over.
        QString edited;
        // Picks the first non-empty result box in kBoxes order; once edited is set the isEmpty()
        // condition stops later rows from replacing it.
        for (const auto& row : lcf::controls::kBoxes)
            if (row.role == lcf::controls::Role::Result && !box(row.name)->text().isEmpty() && edited.isEmpty())
                edited = lcf::qs(row.name);
        touch(edited);
        QVERIFY(window->unsavedChanges());
        QVERIFY(window->saveDesign(file("a.lcf")));
        // Saving clears the unsaved state that the typed-over box and the changed options set.
        QVERIFY(!window->unsavedChanges());
        QVERIFY(warnings.isEmpty());

        // A later session: the options kept on this machine are forgotten,
        // so those shown come from the file alone.
        QSettings().clear();
        QStringList record;
        auto fresh = freshWindow(&record);
        QVERIFY(fresh->openDesign(file("a.lcf")));
        QVERIFY2(record.isEmpty(), qPrintable(record.join(u'\n')));
        // Compares text, muted and rounded flags and tooltips of every box, not just the values.
        QCOMPARE(resultLooks(*fresh), resultLooks(*window));
        QCOMPARE(fresh->box(edited.toStdString())->text(), QStringLiteral("123"));
        QCOMPARE(fresh->designFile(), window->designFile());
        // The file's edits hold exactly the one typed-over box; every other result is recalculated
        // from the inputs rather than stored.
        QCOMPARE(fresh->designFile().edits, (std::map<std::string, std::string>{{edited.toStdString(), "123"}}));
        QVERIFY(!fresh->unsavedChanges());
        lcf::ResponseWindow* r = response(*fresh);
        QVERIFY(r);
        QCOMPARE(r->findChild<QDoubleSpinBox*>(QStringLiteral("coilQ"))->value(), 150.0);
        QCOMPARE(r->findChild<QComboBox*>(QStringLiteral("series"))->currentText(), QStringLiteral("E24"));
    }

    // The measured file travels inside the design file: its own file may
    // be gone. Into an open 周波数特性, the file's options and measured
    // file go at once.
    void theMeasuredFileTravelsInside()
    {
        QVERIFY(writeFile(file("m.s2p"), kMeasured));
        lcf::ResponseWindow* r = response(*window);
        QVERIFY(r && r->openMeasured(file("m.s2p")));
        r->findChild<QDoubleSpinBox*>(QStringLiteral("capacitorQ"))->setValue(300);
        QVERIFY(window->saveDesign(file("m.lcf")));
        // The measured file is deleted before reopening, so the curve can only come from the text
        // stored inside m.lcf.
        QVERIFY(QFile::remove(file("m.s2p")));
        QSettings().clear();
        QStringList record;
        auto fresh = freshWindow(&record);
        // The response window is opened before the design, which shows options and the measured
        // file going into a window that is already open.
        lcf::ResponseWindow* back = response(*fresh);
        // After the settings are cleared the capacitor Q is back at 0, which the file's rules
        // below describe as lossless (∞).
        QCOMPARE(back->findChild<QDoubleSpinBox*>(QStringLiteral("capacitorQ"))->value(), 0.0);
        QVERIFY(fresh->openDesign(file("m.lcf")));
        QVERIFY2(record.isEmpty(), qPrintable(record.join(u'\n')));
        QCOMPARE(back->findChild<QDoubleSpinBox*>(QStringLiteral("capacitorQ"))->value(), 300.0);
        QCOMPARE(back->options(), r->options());
        // The stored measurement keeps the file's bare name and its full text, byte for byte.
        QCOMPARE(back->measured(), (lcf::design_file::Measured{"m.s2p", kMeasured.toStdString()}));
        // Two data points, one for each frequency line of kMeasured.
        QCOMPARE(back->measuredGraph(true)->dataCount(), 2);
        QCOMPARE(back->measuredGraph(true)->data()->at(1)->value, r->measuredGraph(true)->data()->at(1)->value);
    }

    void aFileThatCannotBeOpenedChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // A valid design on one line; the rows below break it in one way each.
        const QByteArray good = R"({"format": "lcfilter-design", "version": 1, "inputs": {"Text13": "7"}, "pressed": ["bessel"]})";
        QTest::newRow("truncated") << good.left(good.size() / 2) << "1 行目: JSON として読めません";
        QTest::newRow("a text as a number")
            << QByteArray(R"({"format": "lcfilter-design", "version": 1,
"inputs": {"Text13": 7}})") << "2 行目: Text13 が文字列ではありません";
        QTest::newRow("a negative Q")
            << QByteArray(R"({"format": "lcfilter-design", "version": 1, "inputs": {"Text13": "7"},
"response": {"coilQ": -5}})") << "2 行目: coilQ は 0（∞）から 100000 までです";
        // Version 2 is above the highest version this program reads, 1.
        QTest::newRow("a newer version")
            << QByteArray(R"({"format": "lcfilter-design", "version": 2, "inputs": {"Text13": "7"}})")
            << "新しい版（2）のファイルです。このプログラムが読めるのは版 1 までです";
        // Empty bytes mean no file is written at all, so the open fails on the file itself.
        QTest::newRow("not there") << QByteArray() << "を開けません（";
    }
    void aFileThatCannotBeOpenedChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        type(lcf::testing::workedInputs(*lcf::findCalculator("butterworth")));
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        touch(QStringLiteral("Text16"));
        QVERIFY(window->saveDesign(file("kept.lcf")));
        // Left unsaved on purpose: the failed open must neither discard it nor clear the unsaved
        // state.
        box("Text14")->setText(QStringLiteral("0.5"));  // a change not yet saved
        const QStringList looks = resultLooks(*window);
        const auto texts = allTexts();
        const DesignFile before = window->designFile();
        const QStringList recent = lcf::MainWindow::recentDesigns();
        const lcf::ResponseOptions options = lcf::keptResponseOptions();

        const QString path = file(QStringLiteral("bad.lcf"));
        // Rows share the files directory, so any earlier row's bad.lcf is removed; for the empty
        // row the path must not exist.
        QFile::remove(path);
        if (!bytes.isEmpty())
            QVERIFY(writeFile(path, bytes));
        QVERIFY(!window->openDesign(path));
        QCOMPARE(warnings.size(), 1);
        // Exactly one warning, starting with the file's bare name and holding the row's particular
        // reason.
        QVERIFY2(warnings.front().startsWith(QStringLiteral("bad.lcf を開けません")) && warnings.front().contains(says),
                 qPrintable(warnings.front()));
        QCOMPARE(resultLooks(*window), looks);
        QCOMPARE(allTexts(), texts);
        QCOMPARE(window->designFile(), before);
        // The design path still names kept.lcf, and the recent list below gains no entry for the
        // file that failed.
        QCOMPARE(window->designPath(), QFileInfo(file("kept.lcf")).absoluteFilePath());
        QCOMPARE(lcf::MainWindow::recentDesigns(), recent);
        QCOMPARE(lcf::keptResponseOptions(), options);
        QVERIFY(window->unsavedChanges());
    }

    // Newest first, each once, at most eight; the ファイル menu lists them.
    void recentFilesNewestFirstAtMostEight()
    {
        // Ten saves leave r9 newest; with eight kept, r1 and r0 have already fallen off.
        for (int i = 0; i < 10; ++i)
            QVERIFY(window->saveDesign(file(QStringLiteral("r%1.lcf").arg(i))));
        QVERIFY(window->openDesign(file("r4.lcf")));
        // Opening r4 lifts it to the top without duplicating it: r4, then r9 to r5, then r3 and
        // r2.
        QStringList expected{"r4", "r9", "r8", "r7", "r6", "r5", "r3", "r2"};
        for (QString& name : expected)
            name = QFileInfo(file(name + ".lcf")).absoluteFilePath();
        QCOMPARE(lcf::MainWindow::recentDesigns(), expected);

        auto menu = window->drawingMenu("2段ラダー");
        // The file menu is found by its object name inside the drawing menu, and the recent
        // submenu inside it.
        QMenu* fileMenu = menu->findChild<QAction*>(QStringLiteral("fileMenu"))->menu();
        QVERIFY(fileMenu);
        QMenu* recent = fileMenu->findChild<QAction*>(QStringLiteral("recentDesigns"))->menu();
        QCOMPARE(recent->actions().size(), 8);
        // The tooltip is the full absolute path with native separators.
        QCOMPARE(recent->actions().front()->toolTip(), QDir::toNativeSeparators(expected.front()));
        // Chosen, a recent file opens (and goes to the top).
        recent->actions().at(2)->trigger();
        QCOMPARE(window->designPath(), expected.at(2));
        QCOMPARE(lcf::MainWindow::recentDesigns().front(), expected.at(2));

        // Two files of one name are told apart by their folders, shown after the name.
        QVERIFY(QDir(files.path()).mkdir(QStringLiteral("elsewhere")));
        // Saving elsewhere/r4.lcf puts it first and pushes the list to elsewhere/r4, r8, r4, r9,
        // r7, r6, r5, r3, so index 2 is the other r4.
        QVERIFY(window->saveDesign(file("elsewhere/r4.lcf")));
        // The menu is fetched again so it reflects the list after the new save.
        menu = window->drawingMenu("2段ラダー");
        fileMenu = menu->findChild<QAction*>(QStringLiteral("fileMenu"))->menu();
        recent = fileMenu->findChild<QAction*>(QStringLiteral("recentDesigns"))->menu();
        QVERIFY(recent->toolTipsVisible());
        const QString folder = QDir::toNativeSeparators(QFileInfo(files.path()).absoluteFilePath());
        const QString elsewhere = QDir::toNativeSeparators(QFileInfo(file("elsewhere")).absoluteFilePath());
        const QList<QAction*> entries = recent->actions();
        // Entries are numbered from 1 with an ampersand for a keyboard mnemonic, followed by the
        // name and then its folder.
        QCOMPARE(entries.at(0)->text(), QStringLiteral("&1 r4.lcf — ") + elsewhere);
        QCOMPARE(entries.at(0)->toolTip(), QDir::toNativeSeparators(QFileInfo(file("elsewhere/r4.lcf")).absoluteFilePath()));
        QCOMPARE(entries.at(2)->text(), QStringLiteral("&3 r4.lcf — ") + folder);
    }

    void shortcutsAndTheFileMenu()
    {
        const std::pair<const char*, QKeySequence> actions[] = {
            {"openDesign", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"saveDesign", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"saveDesignAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        };
        auto menu = window->boxMenu("Text17");
        QMenu* fileMenu = menu->findChild<QAction*>(QStringLiteral("fileMenu"))->menu();
        for (const auto& [name, keys] : actions) {
            auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
            // The action is looked up on the window by object name; it must carry the shortcut and
            // be the very object listed in the file menu.
            QVERIFY2(action && action->shortcut() == keys, name);
            QVERIFY2(fileMenu->actions().contains(action), name);
        }
        // Ctrl+S of a new design asks where; Ctrl+O asks what to open.
        type({"Text13=10", "Text14=1", "Text15=50"});
        // The queued path answers the save location question that a design with no file yet
        // raises.
        answers->paths = {file("keys.lcf")};
        window->findChild<QAction*>("saveDesign")->trigger();
        QCOMPARE(window->designPath(), QFileInfo(file("keys.lcf")).absoluteFilePath());
        box("Text13")->setText(QStringLiteral("20"));
        answers->answers = {lcf::FileQuestions::Answer::Discard};
        answers->paths = {file("keys.lcf")};
        window->findChild<QAction*>("openDesign")->trigger();
        // Opening while Text13 differs from the saved 10 asks once; answered Discard, the file
        // loads and Text13 reads 10 again.
        QCOMPARE(questions.size(), 1);  // the change to Text13 was about to be left
        QCOMPARE(box("Text13")->text(), QStringLiteral("10"));
    }

    void aDroppedDesignFileOpens()
    {
        QVERIFY(writeFile(file("dropped.lcf"),
                          R"({"format": "lcfilter-design", "version": 1, "inputs": {"Text13": "7", "Text14": "0.5", "Text15": "75"}, "pressed": ["gaussian"]})"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file("dropped.lcf"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        // The drop is only sent after the enter event is accepted, as a real drag would require.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        QCOMPARE(box("Text13")->text(), QStringLiteral("7"));
        // The file's pressed list reruns the Gaussian calculation, so its result box is filled
        // without a click.
        QVERIFY(!box("Text49")->text().isEmpty());  // pressed: a Gaussian value
        QVERIFY(warnings.isEmpty());
    }

    // 計算ソフト全部を終わらせる ends at once unless something would be lost
    // that typing a few numbers again does not bring back: then the user
    // is asked about the design, by its file's name or as 無題. Asked and
    // answered キャンセル, the window stays.
    void endingAsksOnlyWhenWorkWouldBeLost()
    {
        QVERIFY(writeFile(file("m.s2p"), kMeasured));
        const auto pressBandPass = [this] {
            type({"Text13=10", "Text14=1", "Text15=50"});
            QTest::mouseClick(button("Command2"), Qt::LeftButton);
        };
        const auto typeOver = [this](const char* name) {
            box(name)->selectAll();
            QTest::keyClicks(box(name), QStringLiteral("123"));
        };
        struct Situation {
            const char* name;
            std::function<void()> arrange;
            // Empty means the exit button closes the window without a question; otherwise the
            // single expected question names the design.
            QString asked;  // empty: ends without a question
        };
        const Situation situations[] = {
            {"three numbers and a press", pressBandPass, {}},
            {"a result box typed over, a failed press",
             [&] {
                 pressBandPass();
                 typeOver("Text17");
                 box("Text1")->setText(QStringLiteral("abc"));
                 QTest::mouseClick(button("Command5"), Qt::LeftButton);
             },
             {}},
            {"a file opened, unchanged",
             [&] {
                 pressBandPass();
                 QVERIFY(window->saveDesign(file("kept.lcf")));
                 // A new window is opened so the file is opened in one without any earlier edits.
                 QVERIFY(openWindow());
                 QVERIFY(window->openDesign(file("kept.lcf")));
             },
             {}},
            {"a file opened, then an input changed",
             [&] {
                 // Relies on kept.lcf saved by the situation before it, so the array order
                 // matters.
                 QVERIFY(window->openDesign(file("kept.lcf")));
                 box("Text14")->setText(QStringLiteral("2"));
             },
             "kept.lcf"},
            {"a file opened, then 周波数特性's coil Q changed",
             [&] {
                 QVERIFY(window->openDesign(file("kept.lcf")));
                 const QString title = window->windowHandle()->title();
                 response(*window)->findChild<QDoubleSpinBox*>(QStringLiteral("coilQ"))->setValue(77);
                 // QTRY_COMPARE keeps processing events until the title shows the mark, since it
                 // may change only after the spin box signal is handled.
                 QTRY_COMPARE(window->windowHandle()->title(), QStringLiteral("kept.lcf* – Form1"));
                 QCOMPARE(title, QStringLiteral("kept.lcf – Form1"));
             },
             "kept.lcf"},
            {"周波数特性's option changed without a file",
             [&] {
                 pressBandPass();
                 // Without a design file, a changed response option alone does not make the exit
                 // ask.
                 response(*window)->findChild<QDoubleSpinBox*>(QStringLiteral("coilQ"))->setValue(88);
             },
             {}},
            {"a file saved, then a result box typed over",
             [&] {
                 pressBandPass();
                 QVERIFY(window->saveDesign(file("saved.lcf")));
                 typeOver("Text17");
             },
             "saved.lcf"},
            {"a designer's design",
             [&] {
                 type({"Text13=10", "Text14=1", "Text15=50"});
                 window->showCoupledDesigner();
                 QVERIFY(window->coupledDesigner()->designedCircuit());
             },
             "無題"},
            {"a designer's design after a press",
             [&] {
                 pressBandPass();
                 window->showLadderDesigner();
             },
             "無題"},
            {"a value typed in a saved designer's 値",
             [&] {
                 pressBandPass();
                 window->showCoupledDesigner();
                 QVERIFY(window->saveDesign(file("designer.lcf")));
                 auto* values = window->coupledDesigner()->findChild<QTableWidget*>(QStringLiteral("values"));
                 QVERIFY(values && values->rowCount() > 0);
                 // Column 3 of the designer's values table is typed over, which the designer
                 // counts as one edited part.
                 values->item(0, 3)->setText(QStringLiteral("12.5"));
                 QCOMPARE(window->coupledDesigner()->editedParts().size(), 1);
             },
             "designer.lcf"},
            {"a measured file", [&] { QVERIFY(response(*window)->openMeasured(file("m.s2p"))); }, "無題"},
            {"a measured file in a file opened, unchanged",
             [&] {
                 QVERIFY(response(*window)->openMeasured(file("m.s2p")));
                 QVERIFY(window->saveDesign(file("measured.lcf")));
                 QVERIFY(openWindow());
                 QVERIFY(window->openDesign(file("measured.lcf")));
             },
             {}},
        };
        for (const Situation& situation : situations) {
            QVERIFY(openWindow());
            situation.arrange();
            warnings.clear();
            questions.clear();
            // Every question is answered Cancel, so an asked situation leaves the window visible
            // and the visibility check below tells asked from not asked.
            answers->answers = {lcf::FileQuestions::Answer::Cancel};
            QTest::mouseClick(button(lcf::controls::kExitButton), Qt::LeftButton);
            const QStringList expected = situation.asked.isEmpty() ? QStringList{} : QStringList{situation.asked};
            QVERIFY2(questions == expected, qPrintable(QStringLiteral("%1: asked %2").arg(situation.name, questions.join(u','))));
            QVERIFY2(window->isVisible() == !expected.isEmpty(), situation.name);
            QVERIFY2(warnings.isEmpty(), situation.name);
        }
    }

    // The answer to the question decides, by the close box or the exit
    // button alike.
    void theAnswerBeforeEndingDecides()
    {
        box("Text1")->setText(QStringLiteral("10"));
        // Opening a designer makes work that three typed numbers would not bring back, so ending
        // asks about it.
        window->showLadderDesigner();

        // 保存, asked where: saved, then closed.
        answers->answers = {lcf::FileQuestions::Answer::Save};
        answers->paths = {file("closing.lcf")};
        // The close box and the exit button lead to the same question, here answered Save with the
        // queued path.
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(questions, QStringList{"無題"});
        QStringList record;
        auto fresh = freshWindow(&record);
        QVERIFY(fresh->openDesign(file("closing.lcf")));
        QCOMPARE(fresh->box("Text1")->text(), QStringLiteral("10"));
        QVERIFY(fresh->ladderDesigner());

        // 保存 declined at the path: nothing closes.
        QVERIFY(openWindow());
        window->showCoupledDesigner();
        // No path is queued this time, so the Save answer gets nowhere to write and the window
        // stays open.
        answers->answers = {lcf::FileQuestions::Answer::Save};
        QTest::mouseClick(button(lcf::controls::kExitButton), Qt::LeftButton);
        QVERIFY(window->isVisible());

        // 保存しない: closed, nothing written. Typed back as saved: no question.
        answers->answers = {lcf::FileQuestions::Answer::Discard};
        window->close();
        QVERIFY(!window->isVisible());
        // questions was not cleared since the first close, so it now holds both questions.
        QCOMPARE(questions, (QStringList{"無題", "無題"}));
        QVERIFY(fresh->isVisible());
        fresh->box("Text1")->setText(QStringLiteral("11"));
        fresh->box("Text1")->setText(QStringLiteral("10"));
        // The box typed back to its saved value makes the design equal to the file again, so no
        // unsaved change remains.
        QVERIFY(!fresh->unsavedChanges());
        fresh->close();
        QVERIFY(!fresh->isVisible());
        // The fresh window closed without any question or warning being recorded.
        QVERIFY(record.isEmpty());
    }

    // "Form1" while no file is open, whatever is typed; with one, the
    // file's name, marked while the design differs from it.
    void theTitleNamesTheDesignsFile()
    {
        const auto shown = [this] { return window->windowHandle()->title(); };
        QCOMPARE(shown(), QStringLiteral("Form1"));
        type({"Text13=10", "Text14=1", "Text15=50"});
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        // Pending events are processed so any deferred title update has happened before checking
        // that the title stays Form1 without a file.
        QCoreApplication::processEvents();
        QCOMPARE(shown(), QStringLiteral("Form1"));

        QVERIFY(window->saveDesign(file("my40m.lcf")));
        QCOMPARE(shown(), QStringLiteral("my40m.lcf – Form1"));
        box("Text14")->setText(QStringLiteral("2"));
        // The mark appears only after the change is handled, so the comparison is retried until it
        // shows.
        QTRY_COMPARE(shown(), QStringLiteral("my40m.lcf* – Form1"));
        box("Text14")->setText(QStringLiteral("1"));  // back as saved
        QTRY_COMPARE(shown(), QStringLiteral("my40m.lcf – Form1"));
        // A refused press changes no box, yet its results no longer stand;
        // pressed again with the inputs as saved, they do.
        box("Text13")->clear();
        // Pressing with Text13 empty is refused; the boxes keep their values, yet the design is
        // marked changed once Text13 reads 10 again.
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        box("Text13")->setText(QStringLiteral("10"));
        QTRY_COMPARE(shown(), QStringLiteral("my40m.lcf* – Form1"));
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QTRY_COMPARE(shown(), QStringLiteral("my40m.lcf – Form1"));
        // The refused press warned, so the warnings are cleared before the final check that
        // nothing else warned.
        warnings.clear();

        // Saved under another name, and a name that holds the mark's placeholder.
        QVERIFY(window->saveDesign(file("a[*]b.lcf")));
        QCOMPARE(shown(), QStringLiteral("a[*]b.lcf – Form1"));
        box("Text15")->setText(QStringLiteral("75"));
        QTRY_COMPARE(shown(), QStringLiteral("a[*]b.lcf* – Form1"));
        QVERIFY(window->openDesign(file("my40m.lcf")));
        // Opening my40m.lcf again gives its unmarked title even though a.lcf had unsaved changes.
        QCOMPARE(shown(), QStringLiteral("my40m.lcf – Form1"));
        QVERIFY(warnings.isEmpty());
    }
};

}  // namespace

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DesignFilesTest)
#include "design_files_test.moc"
