// The designers' windows in design files and on the build sheet: every
// input, value typed in 値 and shown value comes back in a fresh main
// window; a file that cannot be opened changes nothing; the sheet written
// from a window lists the values the window shows, as lcfilter --sheet
// does for the same inputs.

#include "designer_windows/coupled_window.h"
#include "designer_windows/ladder_window.h"

#include "design/readable_value.h"
#include "network/values_words.h"
#include "tests/designer_windows/named_widgets.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace lcf;

namespace {

// What a user sees of a designer: each input's value and whether it
// applies, every cell of 値 (an edit in bold) and of the parts list, the
// facts, the verdict and a refusal.
QStringList looks(const DesignerWindow& w)
{
    QStringList seen;
    for (QWidget* input : w.findChildren<QWidget*>()) {
        QString value;
        if (auto* box = qobject_cast<QDoubleSpinBox*>(input))
            value = box->text();
        else if (auto* spin = qobject_cast<QSpinBox*>(input))
            value = spin->text();
        else if (auto* list = qobject_cast<QComboBox*>(input))
            value = list->currentText();
        else if (auto* check = qobject_cast<QCheckBox*>(input))
            value = check->isChecked() ? QStringLiteral("✓") : QStringLiteral("-");
        else
            continue;
        seen << input->objectName() + u'=' + value + (input->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    for (const char* name : {"values", "partsTable"}) {
        const auto* table = testing::child<QTableWidget>(const_cast<DesignerWindow*>(&w), name);
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    seen << QStringLiteral("%1[%2,%3]=").arg(name).arg(r).arg(c) + item->text()
                                + (item->font().bold() ? QStringLiteral(" (bold)") : QString());
    }
    for (const char* name : {"facts", "verdict", "refusal", "valuesNote"})
        seen << testing::child<QLabel>(const_cast<DesignerWindow*>(&w), name)->text();
    return seen;
}

// "name=value": a number box, a whole number, a choice by its place, a
// tick (0/1), the wound coil's core by name ("" for μH).
void set(DesignerWindow& w, const QString& setting)
{
    const QString name = setting.section(u'=', 0, 0), value = setting.section(u'=', 1);
    if (auto* box = w.findChild<QDoubleSpinBox*>(name))
        box->setValue(value.toDouble());
    else if (auto* spin = w.findChild<QSpinBox*>(name))
        spin->setValue(value.toInt());
    else if (auto* core = w.findChild<QComboBox*>(name); core && name == QLatin1String("coilCore"))
        core->setCurrentIndex(value.isEmpty() ? 0 : core->findData(value));
    else if (auto* list = w.findChild<QComboBox*>(name))
        list->setCurrentIndex(value.toInt());
    else if (auto* check = w.findChild<QCheckBox*>(name))
        check->setChecked(value == QLatin1String("1"));
    else
        QFAIL(qPrintable(QStringLiteral("no input ") + name));
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return p.waitForFinished(60000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

}  // namespace

class DesignerFilesTest : public testing::WindowTest {
    Q_OBJECT

    QTemporaryDir settingsDir;
    QTemporaryDir files;

    QString file(const QString& name) const { return files.filePath(name); }

    DesignerWindow* designer(MainWindow& w, const QString& which)
    {
        if (which == QLatin1String("coupled")) {
            w.showCoupledDesigner();
            return w.coupledDesigner();
        }
        w.showLadderDesigner();
        return w.ladderDesigner();
    }

    // The settings made, designed, and the edits ("row=text") typed into 値.
    void setUp(DesignerWindow& w, const QStringList& settings, const QStringList& edits)
    {
        for (const QString& s : settings)
            set(w, s);
        w.design();
        auto* values = testing::child<QTableWidget>(&w, "values");
        for (const QString& e : edits) {
            const int row = e.section(u'=', 0, 0).toInt();
            QVERIFY2(row < values->rowCount(), qPrintable(e));
            values->item(row, 3)->setText(e.section(u'=', 1));
        }
        QCOMPARE(w.editedParts().size(), edits.size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid() && files.isValid());
        testing::keepSettingsIn(settingsDir.path());
    }
    void init()
    {
        QSettings().clear();
        QVERIFY(openWindow());
        // The band the designers open with.
        type({QStringLiteral("Text13=7.1"), QStringLiteral("Text14=0.3"), QStringLiteral("Text15=50")});
    }
    void cleanup() { window.reset(); }

    // Each input of a designer's list is a box of its window of that
    // name, kind and range: the file's checks are the window's.
    void theListIsTheWindowsInputs()
    {
        for (const DesignerInputs& d : designerInputs()) {
            DesignerWindow* w = designer(*window, QString::fromUtf8(d.designer.data(), qsizetype(d.designer.size())));
            for (const DesignerInput& in : d.inputs) {
                const QString name = QString::fromUtf8(in.name.data(), qsizetype(in.name.size()));
                const QString what = QString::fromUtf8(d.designer.data()) + u' ' + name;
                switch (in.kind) {
                case InputKind::Number: {
                    auto* box = w->findChild<QDoubleSpinBox*>(name);
                    QVERIFY2(box && box->minimum() == in.from && box->maximum() == in.to && box->decimals() == in.decimals,
                             qPrintable(what));
                    break;
                }
                case InputKind::Whole: {
                    auto* box = w->findChild<QSpinBox*>(name);
                    QVERIFY2(box && box->minimum() <= in.from && box->maximum() == in.to, qPrintable(what));
                    break;
                }
                case InputKind::Choice: {
                    auto* box = w->findChild<QComboBox*>(name);
                    QVERIFY2(box && box->count() == int(in.to) + 1, qPrintable(what));
                    break;
                }
                case InputKind::Check: QVERIFY2(w->findChild<QCheckBox*>(name), qPrintable(what)); break;
                case InputKind::Coil: QVERIFY2(w->findChild<QComboBox*>(name), qPrintable(what)); break;
                }
            }
        }
    }

    void aDesignerComesBackInAFreshWindow_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("edits");
        QTest::newRow("coupled butterworth as it opens") << "coupled" << QStringList{} << QStringList{};
        QTest::newRow("coupled chebyshev, divider ends, coil in μH, two edits")
            << "coupled"
            << QStringList{"response=1", "rippleDb=0.5", "order=5", "endCoupling=1", "defaultCoil=0", "coilUh=2.2"}
            << QStringList{"0=150", "2=0.33 "};
        QTest::newRow("coupled bessel, tapped, wound on a core, lossy")
            << "coupled"
            << QStringList{"centreMhz=10", "bandwidthMhz=0.5", "response=2", "endCoupling=2", "coilCore=T-50-6",
                           "coilTurns=18", "coilQ=200"}
            << QStringList{"1=99.5"};
        QTest::newRow("coupled gaussian, wound in air, two resonators")
            << "coupled" << QStringList{"response=3", "order=2", "coilCore=air", "coilTurns=12"} << QStringList{};
        QTest::newRow("ladder low-pass butterworth") << "ladder" << QStringList{"kind=0", "response=0", "cutoffMhz=30"}
                                                     << QStringList{};
        QTest::newRow("ladder high-pass even chebyshev, its own load, series first")
            << "ladder" << QStringList{"kind=1", "response=1", "order=4", "rippleDb=0.5", "cutoffMhz=3.5", "firstElement=1"}
            << QStringList{"1=470"};
        QTest::newRow("ladder band-pass elliptic")
            << "ladder"
            << QStringList{"kind=2", "response=3", "order=5", "stopDb=50", "centreMhz=14.1", "bandwidthMhz=1"}
            << QStringList{"0=12", "3=1.5"};
        QTest::newRow("ladder band-stop bessel, unequal ends")
            << "ladder" << QStringList{"kind=3", "response=2", "order=3", "centreMhz=7", "bandwidthMhz=0.5", "loadOhm=75"}
            << QStringList{"2=47"};
    }
    // Saved and opened in a fresh main window, the designer is as it was,
    // and the other designer, open there before, is closed: the file did
    // not hold it.
    void aDesignerComesBackInAFreshWindow()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, edits);
        DesignerWindow* w = designer(*window, which);
        setUp(*w, settings, edits);
        QVERIFY(window->unsavedChanges());
        QVERIFY(window->saveDesign(file("d.lcf")));
        QVERIFY(!window->unsavedChanges());

        QStringList record;
        auto fresh = std::make_unique<MainWindow>(std::make_unique<RecordedWarnings>(&record));
        fresh->show();
        for (const char* input : {"Text13", "Text14", "Text15"})
            fresh->box(input)->setText(window->box(input)->text());
        designer(*fresh, which == QLatin1String("coupled") ? QStringLiteral("ladder") : QStringLiteral("coupled"));
        QVERIFY(fresh->openDesign(file("d.lcf")));
        QVERIFY2(record.isEmpty(), qPrintable(record.join(u'\n')));
        DesignerWindow* back = which == QLatin1String("coupled") ? static_cast<DesignerWindow*>(fresh->coupledDesigner())
                                                                 : fresh->ladderDesigner();
        QVERIFY(back && back->isVisible());
        QVERIFY(!(which == QLatin1String("coupled") ? static_cast<DesignerWindow*>(fresh->ladderDesigner())
                                                    : fresh->coupledDesigner()));
        QCOMPARE(looks(*back), looks(*w));
        QCOMPARE(back->editedParts(), w->editedParts());
        QCOMPARE(back->shownCircuit()->parts.size(), w->shownCircuit()->parts.size());
        for (std::size_t i = 0; i < w->shownCircuit()->parts.size(); ++i)
            QCOMPARE(back->shownCircuit()->parts[i].value, w->shownCircuit()->parts[i].value);
        QCOMPARE(fresh->designFile(), window->designFile());
        QVERIFY(!fresh->unsavedChanges());

        // A designer's input changed, or a value typed in 値, is a change to save.
        set(*back, which == QLatin1String("coupled") ? QStringLiteral("bandwidthMhz=0.25") : QStringLiteral("sourceOhm=60"));
        back->design();
        QVERIFY(fresh->unsavedChanges());
        QVERIFY(fresh->openDesign(file("d.lcf")));
        QVERIFY(!fresh->unsavedChanges());
        testing::child<QTableWidget>(back, "values")->item(0, 3)->setText(QStringLiteral("1234"));
        QVERIFY(fresh->unsavedChanges());
    }

    // A file whose designer is damaged is refused whole: the main window
    // and the designer stay as they were, and one warning names the line.
    void aDamagedDesignerChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("an order beyond the box") << QByteArray(R"({"format": "lcfilter-design", "version": 1,
"inputs": {"Text13": "7"}, "pressed": ["bessel"],
"designers": {"coupled": {"inputs": {"centreMhz": 3,
"order": 9}}}})") << "4 行目: coupled の order は 2 以上 8 以下です";
        QTest::newRow("an input the designer has not")
            << QByteArray(R"({"format": "lcfilter-design", "version": 1, "pressed": ["bessel"],
"designers": {"ladder": {"inputs": {"kind": 0}}, "coupled": {"inputs": {
"kind": 1}}}})") << "3 行目: coupled の kind は設計の入力ではありません";
        QTest::newRow("an unknown designer")
            << QByteArray(R"({"format": "lcfilter-design", "version": 1, "designers": {"coupled": {},
"notch": {}}})") << "2 行目: designers の notch は設計の名前ではありません";
    }
    void aDamagedDesignerChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        DesignerWindow* w = designer(*window, QStringLiteral("coupled"));
        setUp(*w, {"order=4", "response=1"}, {"0=120"});
        const QStringList before = looks(*w);
        const auto file = window->designFile();
        const QString path = this->file(QStringLiteral("bad.lcf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        QVERIFY(!window->openDesign(path));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains(says), qPrintable(warnings.front()));
        QCOMPARE(window->coupledDesigner(), w);
        QCOMPARE(looks(*w), before);
        QCOMPARE(window->designFile(), file);
    }

    // The sheet from the window lists every value the window shows (to 4
    // significant digits, with its unit), and they are the values
    // lcfilter --sheet writes for the same inputs; an edit in 値 is the
    // sheet's value and named among the inputs.
    void theSheetFromAWindowIsTheSheetOfItsInputs_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("command");
        // Inputs the window's sheet lists, each whole on one line, its label once.
        QTest::addColumn<QStringList>("inputs");
        QTest::newRow("coupled, default coil")
            << "coupled" << QStringList{"centreMhz=10", "bandwidthMhz=1", "order=3"}
            << QStringList{"coupled", "--f0", "10", "--bw", "1", "--r", "50", "--order", "3"}
            << QStringList{"中心周波数 10.0000 MHz", "標準のコイル はい"};
        QTest::newRow("coupled chebyshev, tapped, wound, coils of Q 120")
            << "coupled"
            << QStringList{"centreMhz=7", "bandwidthMhz=0.3", "order=4", "response=1", "rippleDb=0.2", "endCoupling=2",
                           "coilCore=T-50-2", "coilTurns=20", "coilQ=120"}
            << QStringList{"coupled", "--f0", "7", "--bw", "0.3", "--r", "50", "--order", "4", "--response", "chebyshev",
                           "--ripple", "0.2", "--end", "tap", "--coil-core", "T-50-2", "--coil-turns", "20", "--coil-q", "120"}
            << QStringList{"巻いて指定 T-50-2 20 回", "コイルQ 120"};
        QTest::newRow("ladder elliptic low-pass")
            << "ladder" << QStringList{"kind=0", "response=3", "order=5", "rippleDb=0.1", "stopDb=50", "cutoffMhz=30"}
            << QStringList{"ladder", "--kind", "lowpass", "--response", "elliptic", "--order", "5", "--ripple", "0.1",
                           "--stop-db", "50", "--fc", "30", "--r", "50"}
            << QStringList{};
    }
    void theSheetFromAWindowIsTheSheetOfItsInputs()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, command);
        QFETCH(QStringList, inputs);
        DesignerWindow* w = designer(*window, which);
        setUp(*w, settings, {});
        QVERIFY(w->shownCircuit());
        const QString fromWindow = file(QStringLiteral("window.pdf")), fromCommand = file(QStringLiteral("command.pdf"));
        QVERIFY(w->saveSheet(fromWindow));
        QProcess lcfilter;
        lcfilter.start(QStringLiteral(LCF_LCFILTER), QStringList{"--sheet", fromCommand} + command);
        QVERIFY(lcfilter.waitForFinished(60000));
        QCOMPARE(lcfilter.exitCode(), 0);
        const QString windowText = pdfText(fromWindow), commandText = pdfText(fromCommand);
        QVERIFY(!windowText.isEmpty() && !commandText.isEmpty());
        for (const model::Part& p : w->shownCircuit()->parts) {
            const schematic::ShownUnit unit = schematic::shownUnit(p);
            const QString value = QString::fromStdString(fourSignificant(p.value * unit.scale)) + u' ' + unit.name;
            QVERIFY2(windowText.contains(value), qPrintable(QString::fromStdString(p.id) + u' ' + value));
            QVERIFY2(commandText.contains(value), qPrintable(QString::fromStdString(p.id) + u' ' + value));
        }
        const QString head = windowText.section(QStringLiteral("判定:"), 0, 0);  // the title and the inputs
        for (const QString& input : inputs) {
            QVERIFY2(head.contains(input), qPrintable(input + u'\n' + head));
            QVERIFY2(head.count(input.section(u' ', 0, 0)) == 1, qPrintable(input + u'\n' + head));
        }
        // The plot with the coils' Q the window designs for, as the command
        // line's: the same loss stated (none without a Q).
        const auto lossLine = [](const QString& text) {
            for (const QString& line : text.split(u'\n'))
                if (line.contains(QStringLiteral("での損失")) || line.contains(QStringLiteral("最小損失")))
                    return line.simplified();
            return QString();
        };
        QCOMPARE(lossLine(windowText), lossLine(commandText));
        QCOMPARE(lossLine(windowText).isEmpty(), !command.contains(QStringLiteral("--coil-q")));
        // The plot's heading and legend in the words of 周波数特性 and the
        // exported files: the values and the Q the curves are drawn with.
        Losses losses;
        if (const qsizetype q = command.indexOf(QStringLiteral("--coil-q")); q >= 0)
            losses.coilQ = command.at(q + 1).toDouble();
        const QString quality = QString::fromStdString(qualityJapanese(losses));
        const auto said = [&](const QString& text, ValuesKind values) {
            const QString word = QString::fromStdString(std::string(valuesJapanese(values)));
            QVERIFY2(text.contains(QStringLiteral("周波数特性 (") + word + QStringLiteral(", ") + quality + u','), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("S21 ") + word) && text.contains(QStringLiteral("S11 ") + word),
                     qPrintable(text));
            QVERIFY2(lossLine(text).isEmpty() || lossLine(text).contains(u' ' + word + u' '), qPrintable(lossLine(text)));
        };
        said(windowText, ValuesKind::Exact);

        // A value typed in 値 is the sheet's, and the sheet says it was changed.
        testing::child<QTableWidget>(w, "values")->item(0, 3)->setText(QStringLiteral("12.34"));
        const model::Part& edited = w->shownCircuit()->parts.front();
        QVERIFY(w->saveSheet(fromWindow));
        const QString editedText = pdfText(fromWindow);
        QVERIFY2(editedText.contains(QStringLiteral("12.34 ") + schematic::shownUnit(edited).name), qPrintable(editedText));
        QVERIFY(editedText.contains(QStringLiteral("変更した値")));
        said(editedText, ValuesKind::Edited);
        QVERIFY2(!editedText.contains(QStringLiteral("S21 設計値")), qPrintable(editedText));
    }

    // Both designers offer the sheet, Ctrl+P prints it; none while refused.
    void theSheetsButtonsAndKey()
    {
        for (const QString which : {"coupled", "ladder"}) {
            DesignerWindow* w = designer(*window, which);
            auto* print = testing::child<QPushButton>(w, "printSheet");
            auto* save = testing::child<QPushButton>(w, "saveSheet");
            QVERIFY(print && save && print->isEnabled() && save->isEnabled());
            bool ctrlP = false;
            for (QAction* a : w->actions())
                ctrlP = ctrlP || a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P);
            QVERIFY(ctrlP);
        }
        DesignerWindow* w = designer(*window, QStringLiteral("coupled"));
        setUp(*w, {"coilCore=", "defaultCoil=0", "coilUh=100"}, {});
        QVERIFY(!w->shownCircuit());  // this coil cannot make the filter
        QVERIFY(!testing::child<QPushButton>(w, "printSheet")->isEnabled());
        QVERIFY(!w->saveSheet(file(QStringLiteral("none.pdf"))));
        QVERIFY(!QFile::exists(file(QStringLiteral("none.pdf"))));
    }
};

QTEST_MAIN(DesignerFilesTest)
#include "designer_files_test.moc"
