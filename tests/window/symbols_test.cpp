// The four component-symbol pictures: natural size, two opaque colours only,
// and leads and capacitor plates on the exact pixels the schematics rely on
// (wires drawn by the window meet the leads there, and overlapping pictures
// hide each other's strokes with their white margins).

#include "tests/window/symbol_shapes.h"
#include "main_window/schematic.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTest>

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

QImage loadSymbol(const QString& file)
{
    // LCF_ASSETS_DIR is joined to the file name by string-literal concatenation, so each picture
    // is read from the asset directory on disk rather than from the compiled-in copy that
    // windowShowsThePictureOfTheFile compares against.
    return QImage(QStringLiteral(LCF_ASSETS_DIR "/") + file);
}

QString describe(const QRect& r)
{
    // QRect's right() and bottom() are inclusive, so the one-pixel-wide strip QRect(QPoint(14, 0),
    // QPoint(14, 30)) reads "columns 14-14, rows 0-30" and covers 31 pixels.
    return QStringLiteral("columns %1-%2, rows %3-%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

// Linear scan over the rectangles. An empty list returns false, so every pixel counts as outside
// them.
bool insideAny(const QList<QRect>& rects, const QPoint& p)
{
    for (const QRect& r : rects)
        if (r.contains(p))
            return true;
    return false;
}

// One row for each picture; the test reads its shape from kSymbolShapes.
void addPictureRows()
{
    // Each row carries only the picture's index into kSymbolShapes, so the rows follow that
    // table's order and count and need no change when a picture is added there.
    QTest::addColumn<int>("shape");
    for (std::size_t i = 0; i < lcf::testing::kSymbolShapes.size(); ++i)
        QTest::newRow(lcf::testing::kSymbolShapes[i].title) << int(i);
}

const lcf::testing::SymbolShape& fetchShape()
{
    // QFETCH reads the current data row, so this helper works only inside a test function whose
    // _data function added an int column named "shape".
    QFETCH(int, shape);
    return lcf::testing::kSymbolShapes.at(std::size_t(shape));
}

} // namespace

class SymbolsTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureHasItsNaturalSize_data() { addPictureRows(); }
    // The size is compared against the shape table, which also holds every pixel rectangle used
    // below; a picture of another size would move those rectangles.
    void everyPictureHasItsNaturalSize()
    {
        const auto& shape = fetchShape();
        const QImage image = loadSymbol(QString::fromLatin1(shape.file));
        // A missing or unreadable file gives a null image. The file name is the failure message,
        // so the test stops there rather than comparing an empty size.
        QVERIFY2(!image.isNull(), shape.file);
        QCOMPARE(image.size(), shape.size);
    }

    // The window's own copy, compiled in, is the file's picture.
    void windowShowsThePictureOfTheFile_data() { addPictureRows(); }
    void windowShowsThePictureOfTheFile()
    {
        const auto& shape = fetchShape();
        // QImage equality also takes the pixel format into account. The file is therefore
        // converted to RGB32 before it is compared with lcf::symbolImage.
        const QImage file = loadSymbol(QString::fromLatin1(shape.file)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!file.isNull());
        QCOMPARE(lcf::symbolImage(shape.symbol), file);
    }

    void everyPixelIsOpaqueBlackOrWhite_data() { addPictureRows(); }
    void everyPixelIsOpaqueBlackOrWhite()
    {
        const QImage image = loadSymbol(QString::fromLatin1(fetchShape().file));
        QVERIFY(!image.isNull());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // pixel() returns ARGB, and both constants carry alpha 0xFF. A partly transparent
                // black or white pixel fails, and the message prints all eight hex digits, alpha
                // included.
                const QRgb c = image.pixel(x, y);
                QVERIFY2(c == kBlack || c == kWhite,
                         qPrintable(QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(c, 8, 16, QLatin1Char('0'))));
            }
    }

    // Leads and plates are exact: the pixels are black, and the pixels right
    // beside them are white, so a lead is exactly as wide as stated.
    void leadsAndPlatesLieOnTheirExactPixels_data()
    {
        // Unlike addPictureRows, each row here also names the area to check and the colour every
        // pixel in it must have.
        QTest::addColumn<int>("shape");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");

        // Every lead and plate rectangle of every picture becomes its own black row. The row title
        // gives the picture and the area, so a failure names the exact strip.
        const auto& shapes = lcf::testing::kSymbolShapes;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (const QRect& area : shapes[i].leads + shapes[i].plates)
                QTest::addRow("%s: %s", shapes[i].title, qPrintable(describe(area))) << int(i) << area << kBlack;

        // The pixels beside them, and where the winding takes over from a lead.
        auto index = [&shapes](lcf::artwork::Symbol symbol) {
            // Finds a picture's row index by its symbol, so the hand-written rows below do not
            // depend on the table's order.
            for (std::size_t i = 0; i < shapes.size(); ++i)
                if (shapes[i].symbol == symbol)
                    return int(i);
            return -1;
        };
        using enum lcf::artwork::Symbol;
        const int vcap = index(VerticalCapacitor), vcoil = index(VerticalCoil);
        const int hcap = index(HorizontalCapacitor), hcoil = index(HorizontalCoil);

        // White strips one column either side of a black lead pin its width. For example, white at
        // columns 14 and 17 over rows 0-30 leaves at most columns 15-16 for the upper lead.
        QTest::newRow("vertical capacitor: left of the upper lead") << vcap << QRect(QPoint(14, 0), QPoint(14, 30)) << kWhite;
        QTest::newRow("vertical capacitor: right of the upper lead") << vcap << QRect(QPoint(17, 0), QPoint(17, 30)) << kWhite;
        QTest::newRow("vertical capacitor: left of the upper plate") << vcap << QRect(QPoint(5, 31), QPoint(5, 34)) << kWhite;
        QTest::newRow("vertical capacitor: right of the upper plate") << vcap << QRect(QPoint(26, 31), QPoint(26, 34)) << kWhite;
        // A full-width white band across rows 35-38 keeps the two plates from touching anywhere in
        // the picture.
        QTest::newRow("vertical capacitor: gap between the plates") << vcap << QRect(QPoint(0, 35), QPoint(32, 38)) << kWhite;
        QTest::newRow("vertical capacitor: above the nub") << vcap << QRect(QPoint(26, 39), QPoint(26, 39)) << kWhite;
        QTest::newRow("vertical capacitor: below the nub") << vcap << QRect(QPoint(26, 42), QPoint(26, 42)) << kWhite;
        QTest::newRow("vertical capacitor: left of the lower plate") << vcap << QRect(QPoint(4, 39), QPoint(4, 42)) << kWhite;
        QTest::newRow("vertical capacitor: right of the nub") << vcap << QRect(QPoint(27, 39), QPoint(27, 42)) << kWhite;
        QTest::newRow("vertical capacitor: row between plate and lower lead") << vcap << QRect(QPoint(0, 43), QPoint(32, 43)) << kWhite;
        QTest::newRow("vertical capacitor: left of the lower lead") << vcap << QRect(QPoint(14, 44), QPoint(14, 73)) << kWhite;
        QTest::newRow("vertical capacitor: right of the lower lead") << vcap << QRect(QPoint(17, 44), QPoint(17, 73)) << kWhite;

        // Here the white bounds sit at columns 17 and 20 for rows 0-1. Over rows 2-26 they sit at
        // 18 and 21, so the lead is held to different columns at its top end than along the rest
        // of its run.
        QTest::newRow("vertical coil: left of the top of the upper lead") << vcoil << QRect(QPoint(17, 0), QPoint(17, 1)) << kWhite;
        QTest::newRow("vertical coil: right of the top of the upper lead") << vcoil << QRect(QPoint(20, 0), QPoint(20, 1)) << kWhite;
        QTest::newRow("vertical coil: left of the upper lead") << vcoil << QRect(QPoint(18, 2), QPoint(18, 26)) << kWhite;
        QTest::newRow("vertical coil: right of the upper lead") << vcoil << QRect(QPoint(21, 2), QPoint(21, 26)) << kWhite;
        QTest::newRow("vertical coil: left of the top of the lower lead") << vcoil << QRect(QPoint(18, 61), QPoint(18, 63)) << kWhite;
        QTest::newRow("vertical coil: right of the top of the lower lead") << vcoil << QRect(QPoint(20, 61), QPoint(20, 63)) << kWhite;
        QTest::newRow("vertical coil: left of the lower lead") << vcoil << QRect(QPoint(18, 64), QPoint(18, 88)) << kWhite;
        QTest::newRow("vertical coil: right of the lower lead") << vcoil << QRect(QPoint(21, 64), QPoint(21, 88)) << kWhite;
        // Row 60 is white across the full width, columns 0-39. Together with the black pixel at
        // (19, 59), this puts the end of the winding one row above the lower lead's white-bounded
        // run.
        QTest::newRow("vertical coil: row between coil and lower lead") << vcoil << QRect(QPoint(0, 60), QPoint(39, 60)) << kWhite;
        // The winding picks up the wire where the leads end.
        QTest::newRow("vertical coil: winding continues the upper lead") << vcoil << QRect(QPoint(19, 27), QPoint(20, 27)) << kBlack;
        QTest::newRow("vertical coil: winding ends over the lower lead") << vcoil << QRect(QPoint(19, 59), QPoint(19, 59)) << kBlack;

        // Rows 16 and 19 are white over columns 0-36, which leaves the left lead at most rows
        // 17-18 along that run.
        QTest::newRow("horizontal capacitor: above the left lead") << hcap << QRect(QPoint(0, 16), QPoint(36, 16)) << kWhite;
        QTest::newRow("horizontal capacitor: below the left lead") << hcap << QRect(QPoint(0, 19), QPoint(36, 19)) << kWhite;
        QTest::newRow("horizontal capacitor: gap between the plates") << hcap << QRect(QPoint(41, 0), QPoint(44, 34)) << kWhite;
        QTest::newRow("horizontal capacitor: above the plates") << hcap << QRect(QPoint(37, 4), QPoint(48, 4)) << kWhite;
        QTest::newRow("horizontal capacitor: below the plates") << hcap << QRect(QPoint(37, 30), QPoint(48, 30)) << kWhite;
        QTest::newRow("horizontal capacitor: above the right lead") << hcap << QRect(QPoint(49, 16), QPoint(87, 16)) << kWhite;
        QTest::newRow("horizontal capacitor: below the right lead") << hcap << QRect(QPoint(49, 19), QPoint(87, 19)) << kWhite;

        QTest::newRow("horizontal coil: above the left lead") << hcoil << QRect(QPoint(2, 18), QPoint(18, 18)) << kWhite;
        QTest::newRow("horizontal coil: below the left lead") << hcoil << QRect(QPoint(2, 21), QPoint(18, 21)) << kWhite;
        QTest::newRow("horizontal coil: left of the left lead") << hcoil << QRect(QPoint(0, 0), QPoint(1, 37)) << kWhite;
        QTest::newRow("horizontal coil: above the right lead") << hcoil << QRect(QPoint(66, 20), QPoint(84, 20)) << kWhite;
        QTest::newRow("horizontal coil: below the right lead") << hcoil << QRect(QPoint(66, 23), QPoint(84, 23)) << kWhite;
        QTest::newRow("horizontal coil: right of the right lead") << hcoil << QRect(QPoint(85, 0), QPoint(89, 37)) << kWhite;
        // These black rows join the leads to the winding. White rows 18 and 21 over columns 2-18,
        // with black at column 19 rows 19-20, mean the winding picks up on the lead's own rows.
        QTest::newRow("horizontal coil: winding continues the left lead") << hcoil << QRect(QPoint(19, 19), QPoint(19, 20)) << kBlack;
        QTest::newRow("horizontal coil: winding runs into the right lead") << hcoil << QRect(QPoint(65, 21), QPoint(65, 22)) << kBlack;
    }
    void leadsAndPlatesLieOnTheirExactPixels()
    {
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        const QImage image = loadSymbol(QString::fromLatin1(fetchShape().file));
        QVERIFY(!image.isNull());
        // QRect::contains(QRect) is true only when the whole area lies inside the picture. A
        // mistyped rectangle therefore fails with its description before pixel() is read out of
        // range.
        QVERIFY2(image.rect().contains(area), qPrintable(describe(area)));
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                QVERIFY2(image.pixel(x, y) == colour,
                         qPrintable(QStringLiteral("pixel (%1, %2) in %3 should be %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(describe(area), colour == kBlack ? QStringLiteral("black") : QStringLiteral("white"))));
    }

    // Outside the leads, the plates and the coil's outline a picture is white,
    // so its margin covers whatever lies behind it in the window.
    void nothingIsDrawnOutsideLeadsPlatesAndWinding_data() { addPictureRows(); }
    void nothingIsDrawnOutsideLeadsPlatesAndWinding()
    {
        const auto& shape = fetchShape();
        // Whatever inkedAreas returns for this shape is the only place ink may appear. Every other
        // pixel must be white, so stray strokes anywhere in the margin fail.
        const QList<QRect> inked = lcf::testing::inkedAreas(shape);
        const QImage image = loadSymbol(QString::fromLatin1(shape.file));
        QVERIFY(!image.isNull());
        // This checks every pixel, not a sample, so a single stray pixel fails the test. The
        // message gives its coordinates.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!insideAny(inked, QPoint(x, y)))
                    QVERIFY2(image.pixel(x, y) == kWhite,
                             qPrintable(QStringLiteral("stray ink at (%1, %2)").arg(x).arg(y)));
    }

    // The winding spans its whole outline, from the upper lead to the lower
    // one and across the full width of the coil.
    void windingFillsItsOutline_data()
    {
        // Only pictures whose shape has a non-null winding get a row, so the pictures without one
        // are not run here.
        QTest::addColumn<int>("shape");
        for (std::size_t i = 0; i < lcf::testing::kSymbolShapes.size(); ++i)
            if (!lcf::testing::kSymbolShapes[i].winding.isNull())
                QTest::newRow(lcf::testing::kSymbolShapes[i].title) << int(i);
    }
    void windingFillsItsOutline()
    {
        const auto& shape = fetchShape();
        const QList<QRect>& leads = shape.leads;
        const QRect& outline = shape.winding;
        const QImage image = loadSymbol(QString::fromLatin1(shape.file));
        QVERIFY(!image.isNull());
        // A default QRect is null, and uniting it with a rectangle gives that rectangle. The first
        // black pixel found therefore starts the bounding box.
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kBlack && !insideAny(leads, QPoint(x, y)))
                    inked |= QRect(x, y, 1, 1);
        // The test requires exact equality, not containment, so the ink must reach all four edges
        // of the stated outline and never go past them.
        QCOMPARE(inked, outline);
    }
};

// QTEST_GUILESS_MAIN runs without a GUI application. Loading, converting and reading QImage pixels
// need none.
QTEST_GUILESS_MAIN(SymbolsTest)
#include "symbols_test.moc"
