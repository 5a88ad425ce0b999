// Big and hostile text in the input boxes: a million characters, control
// characters, characters of every Unicode plane, a number of a thousand
// digits. Whatever a box holds, a press answers at once and shows either
// the warnings or the results that the leading-number rule gives.

#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "main_window/control_table.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>

namespace {

using lcf::testing::kBandPassWarnings;
using lcf::testing::kNotComputable;

// "At once": far below this, on any machine the tests run on, sanitizers included.
constexpr qint64 kAtOnceMs = 1000;

constexpr int kMillion = 1'000'000;

// One character of each of the 17 Unicode planes, a noncharacter, a byte
// order mark and a lone surrogate.
QString everyPlane()
{
    QString s;
    s += QChar(0x3042);  // plane 0: hiragana A
    for (char32_t plane = 1; plane <= 16; ++plane)
        s += QString::fromUcs4(std::array<char32_t, 1>{(plane << 16) | 0x0100}.data(), 1);
    s += QChar(0xFFFF);
    s += QChar(0xFEFF);
    s += QChar(0xD800);
    return s;
}

QString controlCharacters()
{
    QString s;
    for (char16_t c = 1; c < 0x20; ++c)
        if (c != u'\t' && c != u'\n')  // these two are blanks: removed before reading
            s += QChar(c);
    s += QChar(0x7F);
    s += QChar(0x85);  // next line
    s += QChar(0x2028);  // line separator
    return s;
}

class HostileInputTest : public lcf::testing::WindowTest {
    Q_OBJECT

    // Presses the button and returns how long the press took. The window
    // has shown what the boxes hold before: laying out a million characters
    // for the screen is the line edit's work, done when the text arrives,
    // whatever button is pressed after.
    qint64 press(std::string_view name)
    {
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        button(name)->click();
        QCoreApplication::processEvents();
        return timer.elapsed();
    }

private slots:
    void initTestCase() { lcf::setUpApplication(); }

    void init() { QVERIFY(openWindow()); }

    void cleanup() { window.reset(); }

    // The constant-K press on the three band-pass boxes; either the warnings
    // or Text17 as shown for the numbers the texts lead with.
    void bandPassPress_data()
    {
        QTest::addColumn<QString>("f0");
        QTest::addColumn<QString>("bw");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QStringList>("expectedWarnings");
        QTest::addColumn<QString>("expectedText17");

        const QString one = QStringLiteral("1"), fifty = QStringLiteral("50"), ten = QStringLiteral("10");
        const QString million9 = QString(kMillion, u'9');
        const QString thousandDigits = QStringLiteral("1") + QString(999, u'0');

        QTest::newRow("a million letters after the number") << ten + QString(kMillion, u'x') << one << fifty
                                                            << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("a million blanks around the number")
            << QString(kMillion / 2, u' ') + QStringLiteral("1\t0") + QString(kMillion / 2, u'\t') << one << fifty
            << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("a million nines: too large, the check fails") << ten << million9 << fifty
                                                                   << kBandPassWarnings << QString();
        QTest::newRow("a million nines as f0: infinite, not computable") << million9 << one << fifty
                                                                       << kNotComputable << QString();
        QTest::newRow("a million letters: reads as 0") << QString(kMillion, u'x') << one << fifty
                                                       << kBandPassWarnings << QString();
        QTest::newRow("a thousand-digit f0 beyond a double") << thousandDigits << one << fifty << kNotComputable
                                                             << QString();
        QTest::newRow("a thousand-digit fraction that rounds to 1")
            << ten << QStringLiteral("0.") + QString(1000, u'9') << fifty << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("a thousand-digit number with an exponent bringing it back")
            << thousandDigits + QStringLiteral("E-998") << one << fifty << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("control characters before the number") << controlCharacters() + ten << one << fifty
                                                              << kBandPassWarnings << QString();
        QTest::newRow("control characters after the number") << ten + controlCharacters() << one << fifty
                                                             << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("a NUL inside the number ends it") << QStringLiteral("10") + QChar(0) + QStringLiteral("5")
                                                         << one << fifty << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("every Unicode plane before the number") << everyPlane() + ten << one << fifty
                                                               << kBandPassWarnings << QString();
        QTest::newRow("every Unicode plane after the number") << ten + everyPlane() << one << fifty
                                                              << QStringList{} << QStringLiteral("7.96");
        QTest::newRow("full-width digits read as 0") << QStringLiteral("１０") << one << fifty << kBandPassWarnings
                                                     << QString();
    }

    void bandPassPress()
    {
        QFETCH(QString, f0);
        QFETCH(QString, bw);
        QFETCH(QString, r);
        QFETCH(QStringList, expectedWarnings);
        QFETCH(QString, expectedText17);

        box("Text13")->setText(f0);
        box("Text14")->setText(bw);
        box("Text15")->setText(r);
        const qint64 ms = press("Command1");
        QVERIFY2(ms < kAtOnceMs, qPrintable(QStringLiteral("the press took %1 ms").arg(ms)));
        QCOMPARE(warnings, expectedWarnings);
        QCOMPARE(box("Text17")->text(), expectedText17);
        // The press reads its boxes and leaves them as they were.
        QCOMPARE(box("Text13")->text(), f0);
    }

    // Every input box of every block holds a million characters of each
    // kind; every calculation button answers at once with its warnings.
    void everyButtonAnswersAtOnceWhateverEveryBoxHolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << QString(kMillion, u'7');
        QTest::newRow("letters") << QString(kMillion, u'x');
        QTest::newRow("control characters") << controlCharacters().repeated(kMillion / 32);
        QTest::newRow("every plane") << everyPlane().repeated(kMillion / 36);
    }

    void everyButtonAnswersAtOnceWhateverEveryBoxHolds()
    {
        QFETCH(QString, text);
        // Hidden: painting ten boxes of a million characters takes the line
        // edits seconds, and it is the presses that are timed here.
        window->hide();
        for (const auto& row : lcf::controls::kBoxes)
            if (row.role == lcf::controls::Role::Input)
                box(row.name)->setText(text);
        for (const lcf::Calculator& calculator : lcf::calculators()) {
            const char* name = calculator.button.data();
            warnings.clear();
            const qint64 ms = press(name);
            QVERIFY2(ms < kAtOnceMs, qPrintable(QStringLiteral("%1 took %2 ms").arg(QLatin1String(name)).arg(ms)));
            // Equal inputs fail every check (BW = f0, or zero, or
            // infinite), except the band-reject, whose infinite values
            // cannot be computed.
            QVERIFY2(!warnings.isEmpty(), name);
        }
        for (const auto& row : lcf::controls::kBoxes)
            if (row.role == lcf::controls::Role::Result)
                QVERIFY2(window->box(row.name)->text().isEmpty(), row.name.data());
    }
};

}  // namespace

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
