// What a screen reader finds in the window: walking its accessibility
// interfaces, every text box and button has a name of its own that says
// what it is.

#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "main_window/box_descriptions.h"
#include "main_window/control_table.h"

#include <QAccessible>
#include <QtTest>

namespace {

using lcf::qs;

// Every interface below root, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& all)
{
    // A null child is skipped together with everything below it, so none of that subtree reaches
    // the list.
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i)) {
            all.append(child);
            collect(child, all);
        }
}

// Each test slot gets a fresh window: init opens it and cleanup resets it, so every walk of the
// accessibility tree sees only the current test's window.
class AccessibilityTest : public lcf::testing::WindowTest {
    Q_OBJECT

    // The name a screen reader reads for each text box and button, by object name.
    QMap<QString, QString> spokenNames()
    {
        QList<QAccessibleInterface*> all;
        collect(QAccessible::queryAccessibleInterface(window.get()), all);
        QMap<QString, QString> names;
        // Only editable-text and push-button roles are kept, keyed by object name; QMap::insert
        // replaces an earlier entry with the same key, so two interfaces sharing an object name
        // leave one entry.
        for (QAccessibleInterface* iface : all)
            if (iface->role() == QAccessible::EditableText || iface->role() == QAccessible::PushButton)
                names.insert(iface->object()->objectName(), iface->text(QAccessible::Name));
        return names;
    }

private slots:
    // Runs once before any slot, so the application setup is in place before the first window is
    // opened.
    void initTestCase() { lcf::setUpApplication(); }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { window.reset(); }

    void everyBoxAndButtonHasANameOfItsOwn()
    {
        const QMap<QString, QString> names = spokenNames();
        // The expected set is every box and button row name from the control tables; sorting both
        // lists makes the comparison independent of the order the tree walk found them in.
        QStringList expected;
        for (const auto& row : lcf::controls::kBoxes)
            expected << qs(row.name);
        for (const auto& row : lcf::controls::kButtons)
            expected << qs(row.name);
        expected.sort();
        QStringList found = names.keys();
        found.sort();
        // Matches in both directions: a control missing from the tree fails, and so does an extra
        // editable box or button the tables don't list.
        QCOMPARE(found, expected);

        // Remembers which control first used each spoken name, so a second control with the same
        // name fails and the message shows both object names.
        QMap<QString, QString> owner;  // name -> control
        for (auto it = names.begin(); it != names.end(); ++it) {
            const QString& name = it.value();
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(it.key()));
            // A spoken name must be non-blank and on one line.
            QVERIFY2(!name.contains(u'\n'), qPrintable(it.key()));
            QVERIFY2(!owner.contains(name), qPrintable(name + QStringLiteral(": ") + owner[name] + u' ' + it.key()));
            owner.insert(name, it.key());
        }
    }

    void namesSayWhatTheControlIs_data()
    {
        // Each row pairs an object name with the exact name a screen reader must read for it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");

        QTest::newRow("band-pass input") << "Text13" << "中心周波数 (MHz)";
        QTest::newRow("band-pass impedance") << "Text15" << "インピーダンス (Ω)";
        QTest::newRow("notch input, named for its block") << "Text1" << "誘導m型 中心周波数 (MHz)";
        QTest::newRow("band-reject input") << "Text64" << "帯域阻止 インピーダンス (Ω)";
        QTest::newRow("two-resonator series capacitor") << "Text16" << "2段ラダー 直列コンデンサ (pF)";
        QTest::newRow("five-resonator middle coil") << "Text38" << "5段ラダー 中央タンクのコイル (μH)";
        QTest::newRow("three-resonator band edge") << "Text29" << "3段ラダー −3dB帯域の上端 (MHz)";
        QTest::newRow("coupled pair") << "Text42" << "容量結合2共振器 結合コンデンサ (pF)";
        QTest::newRow("tap of the tapped coil") << "Text55" << "容量結合3共振器 入力側共振器のコイル タップ下 (μH)";
        QTest::newRow("band-reject shunt capacitor") << "Text62" << "帯域阻止 出力側並列コンデンサ (pF)";
        QTest::newRow("notch frequency") << "Text11" << "誘導m型 下側ノッチ周波数 (MHz)";
        QTest::newRow("exit button: its caption on one line") << "Command6" << "計算ソフト全部を終わらせる";
        QTest::newRow("calculation button") << "Command2" << "バターワース";
    }

    void namesSayWhatTheControlIs()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // value() yields an empty string for a control that was not found, so a missing control
        // fails as a mismatch, not a crash.
        QCOMPARE(spokenNames().value(control), name);
    }

    // The same words without the unit, for a tooltip.
    void descriptionIsTheNameWithoutItsUnit()
    {
        for (const auto& description : lcf::kBoxDescriptions) {
            const QString name = lcf::controls::accessibleName(description);
            // The accessible name must be the description followed by " (", so only the bracketed
            // unit is added for the spoken name.
            QVERIFY2(name.startsWith(lcf::controls::describe(description) + QStringLiteral(" (")), qPrintable(name));
        }
        // One entry is also pinned to literal text, so a describe that went wrong the same way in
        // both calls would still be caught.
        QCOMPARE(lcf::controls::describe(lcf::kBoxDescriptions[37]), QStringLiteral("5段ラダー 中央タンクのコイル"));
    }

    // The results of the two trap calculators are named for their drawing:
    // the table's drawing names agree with the boxes each button writes.
    void trapResultsAreNamedForTheirDrawing_data()
    {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("drawing");
        QTest::newRow("notch") << "notch" << "誘導m型 ";
        QTest::newRow("band-reject") << "band-stop" << "帯域阻止 ";
    }

    void trapResultsAreNamedForTheirDrawing()
    {
        QFETCH(QString, calculator);
        QFETCH(QString, drawing);
        const lcf::Calculator* pressed = lcf::findCalculator(calculator.toStdString());
        // An unknown calculator name gives null, which fails here before the pointer is used.
        QVERIFY2(pressed, qPrintable(calculator));
        type(lcf::testing::workedInputs(*pressed));
        // Texts are snapshotted before and after the click; a box counts as written when its text
        // differs, and before.value gives an empty string for a key absent beforehand.
        const auto before = allTexts();
        button(pressed->button)->click();
        QVERIFY(warnings.isEmpty());
        const auto after = allTexts();
        const auto names = spokenNames();
        int written = 0;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (it.value() != before.value(it.key())) {
                ++written;
                QVERIFY2(names[it.key()].startsWith(drawing), qPrintable(it.key() + u' ' + names[it.key()]));
            }
        // A button that wrote no box fails, so the prefix check cannot pass on nothing.
        QVERIFY(written > 0);
    }
};

}  // namespace

// QTEST_MAIN supplies main for the slots; the moc include is needed because this Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
