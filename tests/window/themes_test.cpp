// The window in the desktop's themes, light and dark: rendered without a
// display with every calculator's results in their boxes, every caption,
// unit, value and wire must stand out from what it is drawn on by at least
// 4.5 to 1, and the drawings keep a light paper for their black symbols.

#include "tests/window/rendered_artwork.h"
#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "artwork/artwork_table.h"
#include "main_window/colours.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <optional>

namespace {

using lcf::contrastRatio;
using lcf::kReadableContrast;
using lcf::qs;
using lcf::testing::at;

// A dark palette as dark desktop themes make it: light text on dark grey.
QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(250, 250, 250));
    return dark;
}

// One whose selected text is dark on a light selection: the window's
// colour (14) would be near black, under black symbols.
QPalette darkPaletteWithDarkSelectedText()
{
    QPalette dark = darkPalette();
    dark.setColor(QPalette::Highlight, QColor(255, 210, 80));
    dark.setColor(QPalette::HighlightedText, QColor(20, 20, 20));
    return dark;
}

const QString kDarkStyleSheet = QStringLiteral(
    "QWidget { background-color: #202124; color: #e8eaed; selection-background-color: #8ab4f8;"
    " selection-color: #ffffff; }"
    "QLineEdit { background-color: #303134; border: 1px solid #5f6368; }"
    "QPushButton { background-color: #3c4043; border: 1px solid #5f6368; padding: 0px; }");

// The colour most of the area shows, and the one farthest from it.
struct Ink {
    QColor background;
    QColor ink;
    double contrast = 1;
};

Ink measure(const QImage& shot, const QList<QPoint>& points)
{
    QHash<QRgb, int> counts;
    for (const QPoint& p : points)
        ++counts[shot.pixel(p)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    Ink result{QColor(background), QColor(background), 1};
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const double c = contrastRatio(QColor(it.key()), result.background);
        if (c > result.contrast) {
            result.contrast = c;
            result.ink = QColor(it.key());
        }
    }
    return result;
}

QList<QPoint> pointsIn(const QRect& r)
{
    QList<QPoint> points;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            points.append({x, y});
    return points;
}

QString describe(const QString& what, const Ink& ink)
{
    return QStringLiteral("%1: %2 on %3, %4:1")
        .arg(what, ink.ink.name(), ink.background.name())
        .arg(ink.contrast, 0, 'f', 2);
}

class ThemesTest : public lcf::testing::WindowTest {
    Q_OBJECT

    QPalette desktopPalette;

    // Every calculator pressed with its worked example: values in every
    // box that shows one.
    void fillEveryBox()
    {
        for (const lcf::Calculator& calculator : lcf::calculators()) {
            type(lcf::testing::workedInputs(calculator));
            button(calculator.button)->click();
        }
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u' ')));
    }

private slots:
    void initTestCase()
    {
        lcf::setUpApplication();
        desktopPalette = QApplication::palette();
    }

    void cleanup()
    {
        window.reset();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(desktopPalette);
    }

    void contrastRatioOfKnownPairs()
    {
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        // The greys either side of 4.5:1 on white.
        QVERIFY(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= kReadableContrast);
        QVERIFY(contrastRatio(QColor(0x78, 0x78, 0x78), Qt::white) < kReadableContrast);
    }

    // A light desktop's colours are the drawings' colours, unchanged.
    void lightDesktopColoursAreKept()
    {
        const QPalette desktop = QApplication::palette();
        const QPalette paper = lcf::paperPalette(desktop);
        for (auto colour : {lcf::SystemColour::HighlightedText, lcf::SystemColour::ButtonText,
                            lcf::SystemColour::WindowText, lcf::SystemColour::ButtonFace,
                            lcf::SystemColour::ButtonHighlight})
            QCOMPARE(lcf::systemColour(colour, paper), lcf::systemColour(colour, desktop));
    }

    void everythingReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<bool>("whileOpen");  // the theme changes after the window has opened

        QTest::newRow("light desktop") << QApplication::palette() << QString() << false;
        QTest::newRow("dark palette") << darkPalette() << QString() << false;
        QTest::newRow("dark palette, dark selected text")
            << darkPaletteWithDarkSelectedText() << QString() << false;
        QTest::newRow("dark style sheet") << QApplication::palette() << kDarkStyleSheet << false;
        QTest::newRow("dark palette chosen while the window is open")
            << darkPalette() << QString() << true;
    }

    void everythingReads()
    {
        QFETCH(QPalette, palette);
        QFETCH(QString, styleSheet);
        QFETCH(bool, whileOpen);
        auto applyTheme = [&] {
            QApplication::setPalette(palette);
            qApp->setStyleSheet(styleSheet);
        };
        if (!whileOpen)
            applyTheme();
        QVERIFY(openWindow());
        if (whileOpen)
            applyTheme();
        fillEveryBox();
        QCoreApplication::processEvents();
        const QImage shot = lcf::testing::render(*window);
        const lcf::testing::Covers covers(*window);

        // The paper: what most of the client area shows. Black symbols on it.
        const Ink whole = measure(shot, pointsIn(shot.rect()));
        const QColor paper = whole.background;
        QVERIFY2(contrastRatio(Qt::black, paper) >= kReadableContrast, qPrintable(paper.name()));

        // Every caption and unit on its label's background.
        int measured = 0;
        for (const auto& label : lcf::artwork::kLabels) {
            QList<QPoint> visible;
            for (const QPoint& p : pointsIn(lcf::testing::labelRect(label)))
                if (!covers.inFrontOf(label.stack, p))
                    visible.append(p);
            const Ink ink = measure(shot, visible);
            if (ink.contrast == 1)
                continue;  // no stroke of its caption shows
            ++measured;
            QVERIFY2(ink.contrast >= kReadableContrast, qPrintable(describe(qs(label.name), ink)));
        }
        QVERIFY2(measured >= 90, qPrintable(QString::number(measured)));

        // Every value and typed text in its box, every button's caption.
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            QVERIFY2(!edit->text().isEmpty(), qPrintable(edit->objectName()));
            const Ink ink = measure(shot, pointsIn(edit->geometry().adjusted(3, 3, -3, -3)));
            QVERIFY2(ink.contrast >= kReadableContrast, qPrintable(describe(edit->objectName(), ink)));
        }
        for (const QPushButton* b : window->findChildren<QPushButton*>()) {
            const Ink ink = measure(shot, pointsIn(b->geometry().adjusted(3, 3, -3, -3)));
            QVERIFY2(ink.contrast >= kReadableContrast, qPrintable(describe(b->objectName(), ink)));
        }

        // Every wire and frame line, where nothing lies in front of it (one
        // frame edge hides under its hint whole).
        int linesSeen = 0;
        for (const auto& line : lcf::artwork::kLines) {
            const QRect run = lcf::testing::lineBounds(line).adjusted(1, 1, -1, -1);
            int seen = 0;
            for (const QPoint& p : pointsIn(run)) {
                if (covers.inFrontOf(line.stack, p))
                    continue;
                ++seen;
                const double c = contrastRatio(QColor(shot.pixel(p)), paper);
                QVERIFY2(c >= kReadableContrast, qPrintable(qs(line.name) + at(p) + QString::number(c)));
            }
            linesSeen += seen > 0;
        }
        QVERIFY2(linesSeen >= 37, qPrintable(QString::number(linesSeen)));
    }
};

}  // namespace

QTEST_MAIN(ThemesTest)
#include "themes_test.moc"
