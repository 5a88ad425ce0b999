// The four component-symbol pictures: natural size, two opaque colours only,
// and leads and capacitor plates on the exact pixels the schematics rely on
// (wires drawn by the window meet the leads there, and overlapping pictures
// hide each other's strokes with their white margins).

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
    return QImage(QStringLiteral(LCF_ASSETS_DIR "/") + file);
}

QString describe(const QRect& r)
{
    return QStringLiteral("columns %1-%2, rows %3-%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

// Leads (and, for the capacitors, plates) of each picture, rows and columns from 0.
const QList<QRect> kVerticalCapacitorInk{
    QRect(QPoint(15, 0), QPoint(16, 30)),   // upper lead
    QRect(QPoint(6, 31), QPoint(25, 34)),   // upper plate
    QRect(QPoint(5, 39), QPoint(25, 42)),   // lower plate
    QRect(QPoint(26, 40), QPoint(26, 41)),  // nub on the right end of the lower plate
    QRect(QPoint(15, 44), QPoint(16, 73)),  // lower lead
};
const QList<QRect> kHorizontalCapacitorInk{
    QRect(QPoint(0, 17), QPoint(38, 18)),   // left lead
    QRect(QPoint(37, 5), QPoint(40, 29)),   // left plate
    QRect(QPoint(45, 5), QPoint(48, 29)),   // right plate
    QRect(QPoint(47, 17), QPoint(87, 18)),  // right lead
};
const QList<QRect> kVerticalCoilLeads{
    QRect(QPoint(18, 0), QPoint(19, 1)),    // top of the upper lead, one column to the left
    QRect(QPoint(19, 2), QPoint(20, 26)),   // upper lead
    QRect(QPoint(19, 61), QPoint(19, 63)),  // top of the lower lead, one pixel wide
    QRect(QPoint(19, 64), QPoint(20, 88)),  // lower lead
};
const QList<QRect> kHorizontalCoilLeads{
    QRect(QPoint(2, 19), QPoint(18, 20)),   // left lead
    QRect(QPoint(66, 21), QPoint(84, 22)),  // right lead, two rows lower
};
const QRect kVerticalCoilBody(QPoint(6, 27), QPoint(37, 59));
const QRect kHorizontalCoilBody(QPoint(19, 5), QPoint(65, 30));

bool insideAny(const QList<QRect>& rects, const QPoint& p)
{
    for (const QRect& r : rects)
        if (r.contains(p))
            return true;
    return false;
}

void addPictureRows()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("vertical capacitor") << QStringLiteral("vertical_capacitor.xpm");
    QTest::newRow("vertical coil") << QStringLiteral("vertical_coil.xpm");
    QTest::newRow("horizontal capacitor") << QStringLiteral("horizontal_capacitor.xpm");
    QTest::newRow("horizontal coil") << QStringLiteral("horizontal_coil.xpm");
}

} // namespace

class SymbolsTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureHasItsNaturalSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("vertical capacitor") << QStringLiteral("vertical_capacitor.xpm") << QSize(33, 74);
        QTest::newRow("vertical coil") << QStringLiteral("vertical_coil.xpm") << QSize(40, 89);
        QTest::newRow("horizontal capacitor") << QStringLiteral("horizontal_capacitor.xpm") << QSize(88, 35);
        QTest::newRow("horizontal coil") << QStringLiteral("horizontal_coil.xpm") << QSize(90, 38);
    }
    void everyPictureHasItsNaturalSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage image = loadSymbol(file);
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("cannot read ") + file));
        QCOMPARE(image.size(), size);
    }

    void everyPixelIsOpaqueBlackOrWhite_data() { addPictureRows(); }
    void everyPixelIsOpaqueBlackOrWhite()
    {
        QFETCH(QString, file);
        const QImage image = loadSymbol(file);
        QVERIFY(!image.isNull());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                QVERIFY2(c == kBlack || c == kWhite,
                         qPrintable(QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(c, 8, 16, QLatin1Char('0'))));
            }
    }

    // Leads and plates are exact: the pixels are black, and the pixels right
    // beside them are white, so a lead is exactly as wide as stated.
    void leadsAndPlatesLieOnTheirExactPixels_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");

        const QString vcap = QStringLiteral("vertical_capacitor.xpm");
        QTest::newRow("vertical capacitor: upper lead") << vcap << QRect(QPoint(15, 0), QPoint(16, 30)) << kBlack;
        QTest::newRow("vertical capacitor: left of the upper lead") << vcap << QRect(QPoint(14, 0), QPoint(14, 30)) << kWhite;
        QTest::newRow("vertical capacitor: right of the upper lead") << vcap << QRect(QPoint(17, 0), QPoint(17, 30)) << kWhite;
        QTest::newRow("vertical capacitor: upper plate") << vcap << QRect(QPoint(6, 31), QPoint(25, 34)) << kBlack;
        QTest::newRow("vertical capacitor: left of the upper plate") << vcap << QRect(QPoint(5, 31), QPoint(5, 34)) << kWhite;
        QTest::newRow("vertical capacitor: right of the upper plate") << vcap << QRect(QPoint(26, 31), QPoint(26, 34)) << kWhite;
        QTest::newRow("vertical capacitor: gap between the plates") << vcap << QRect(QPoint(0, 35), QPoint(32, 38)) << kWhite;
        QTest::newRow("vertical capacitor: lower plate") << vcap << QRect(QPoint(5, 39), QPoint(25, 42)) << kBlack;
        QTest::newRow("vertical capacitor: nub of the lower plate") << vcap << QRect(QPoint(26, 40), QPoint(26, 41)) << kBlack;
        QTest::newRow("vertical capacitor: above the nub") << vcap << QRect(QPoint(26, 39), QPoint(26, 39)) << kWhite;
        QTest::newRow("vertical capacitor: below the nub") << vcap << QRect(QPoint(26, 42), QPoint(26, 42)) << kWhite;
        QTest::newRow("vertical capacitor: left of the lower plate") << vcap << QRect(QPoint(4, 39), QPoint(4, 42)) << kWhite;
        QTest::newRow("vertical capacitor: right of the nub") << vcap << QRect(QPoint(27, 39), QPoint(27, 42)) << kWhite;
        QTest::newRow("vertical capacitor: row between plate and lower lead") << vcap << QRect(QPoint(0, 43), QPoint(32, 43)) << kWhite;
        QTest::newRow("vertical capacitor: lower lead") << vcap << QRect(QPoint(15, 44), QPoint(16, 73)) << kBlack;
        QTest::newRow("vertical capacitor: left of the lower lead") << vcap << QRect(QPoint(14, 44), QPoint(14, 73)) << kWhite;
        QTest::newRow("vertical capacitor: right of the lower lead") << vcap << QRect(QPoint(17, 44), QPoint(17, 73)) << kWhite;

        const QString vcoil = QStringLiteral("vertical_coil.xpm");
        QTest::newRow("vertical coil: top of the upper lead") << vcoil << QRect(QPoint(18, 0), QPoint(19, 1)) << kBlack;
        QTest::newRow("vertical coil: left of the top of the upper lead") << vcoil << QRect(QPoint(17, 0), QPoint(17, 1)) << kWhite;
        QTest::newRow("vertical coil: right of the top of the upper lead") << vcoil << QRect(QPoint(20, 0), QPoint(20, 1)) << kWhite;
        QTest::newRow("vertical coil: upper lead") << vcoil << QRect(QPoint(19, 2), QPoint(20, 26)) << kBlack;
        QTest::newRow("vertical coil: left of the upper lead") << vcoil << QRect(QPoint(18, 2), QPoint(18, 26)) << kWhite;
        QTest::newRow("vertical coil: right of the upper lead") << vcoil << QRect(QPoint(21, 2), QPoint(21, 26)) << kWhite;
        QTest::newRow("vertical coil: top of the lower lead") << vcoil << QRect(QPoint(19, 61), QPoint(19, 63)) << kBlack;
        QTest::newRow("vertical coil: left of the top of the lower lead") << vcoil << QRect(QPoint(18, 61), QPoint(18, 63)) << kWhite;
        QTest::newRow("vertical coil: right of the top of the lower lead") << vcoil << QRect(QPoint(20, 61), QPoint(20, 63)) << kWhite;
        QTest::newRow("vertical coil: lower lead") << vcoil << QRect(QPoint(19, 64), QPoint(20, 88)) << kBlack;
        QTest::newRow("vertical coil: left of the lower lead") << vcoil << QRect(QPoint(18, 64), QPoint(18, 88)) << kWhite;
        QTest::newRow("vertical coil: right of the lower lead") << vcoil << QRect(QPoint(21, 64), QPoint(21, 88)) << kWhite;
        QTest::newRow("vertical coil: row between coil and lower lead") << vcoil << QRect(QPoint(0, 60), QPoint(39, 60)) << kWhite;
        // The winding picks up the wire where the leads end.
        QTest::newRow("vertical coil: winding continues the upper lead") << vcoil << QRect(QPoint(19, 27), QPoint(20, 27)) << kBlack;
        QTest::newRow("vertical coil: winding ends over the lower lead") << vcoil << QRect(QPoint(19, 59), QPoint(19, 59)) << kBlack;

        const QString hcap = QStringLiteral("horizontal_capacitor.xpm");
        QTest::newRow("horizontal capacitor: left lead") << hcap << QRect(QPoint(0, 17), QPoint(38, 18)) << kBlack;
        QTest::newRow("horizontal capacitor: above the left lead") << hcap << QRect(QPoint(0, 16), QPoint(36, 16)) << kWhite;
        QTest::newRow("horizontal capacitor: below the left lead") << hcap << QRect(QPoint(0, 19), QPoint(36, 19)) << kWhite;
        QTest::newRow("horizontal capacitor: left plate") << hcap << QRect(QPoint(37, 5), QPoint(40, 29)) << kBlack;
        QTest::newRow("horizontal capacitor: gap between the plates") << hcap << QRect(QPoint(41, 0), QPoint(44, 34)) << kWhite;
        QTest::newRow("horizontal capacitor: right plate") << hcap << QRect(QPoint(45, 5), QPoint(48, 29)) << kBlack;
        QTest::newRow("horizontal capacitor: above the plates") << hcap << QRect(QPoint(37, 4), QPoint(48, 4)) << kWhite;
        QTest::newRow("horizontal capacitor: below the plates") << hcap << QRect(QPoint(37, 30), QPoint(48, 30)) << kWhite;
        QTest::newRow("horizontal capacitor: right lead") << hcap << QRect(QPoint(47, 17), QPoint(87, 18)) << kBlack;
        QTest::newRow("horizontal capacitor: above the right lead") << hcap << QRect(QPoint(49, 16), QPoint(87, 16)) << kWhite;
        QTest::newRow("horizontal capacitor: below the right lead") << hcap << QRect(QPoint(49, 19), QPoint(87, 19)) << kWhite;

        const QString hcoil = QStringLiteral("horizontal_coil.xpm");
        QTest::newRow("horizontal coil: left lead") << hcoil << QRect(QPoint(2, 19), QPoint(18, 20)) << kBlack;
        QTest::newRow("horizontal coil: above the left lead") << hcoil << QRect(QPoint(2, 18), QPoint(18, 18)) << kWhite;
        QTest::newRow("horizontal coil: below the left lead") << hcoil << QRect(QPoint(2, 21), QPoint(18, 21)) << kWhite;
        QTest::newRow("horizontal coil: left of the left lead") << hcoil << QRect(QPoint(0, 0), QPoint(1, 37)) << kWhite;
        QTest::newRow("horizontal coil: right lead") << hcoil << QRect(QPoint(66, 21), QPoint(84, 22)) << kBlack;
        QTest::newRow("horizontal coil: above the right lead") << hcoil << QRect(QPoint(66, 20), QPoint(84, 20)) << kWhite;
        QTest::newRow("horizontal coil: below the right lead") << hcoil << QRect(QPoint(66, 23), QPoint(84, 23)) << kWhite;
        QTest::newRow("horizontal coil: right of the right lead") << hcoil << QRect(QPoint(85, 0), QPoint(89, 37)) << kWhite;
        QTest::newRow("horizontal coil: winding continues the left lead") << hcoil << QRect(QPoint(19, 19), QPoint(19, 20)) << kBlack;
        QTest::newRow("horizontal coil: winding runs into the right lead") << hcoil << QRect(QPoint(65, 21), QPoint(65, 22)) << kBlack;
    }
    void leadsAndPlatesLieOnTheirExactPixels()
    {
        QFETCH(QString, file);
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        const QImage image = loadSymbol(file);
        QVERIFY(!image.isNull());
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
    void nothingIsDrawnOutsideLeadsPlatesAndWinding_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QRect>>("inked");
        QTest::newRow("vertical capacitor") << QStringLiteral("vertical_capacitor.xpm") << kVerticalCapacitorInk;
        QTest::newRow("vertical coil") << QStringLiteral("vertical_coil.xpm")
                                       << (QList<QRect>(kVerticalCoilLeads) << kVerticalCoilBody);
        QTest::newRow("horizontal capacitor") << QStringLiteral("horizontal_capacitor.xpm") << kHorizontalCapacitorInk;
        QTest::newRow("horizontal coil") << QStringLiteral("horizontal_coil.xpm")
                                         << (QList<QRect>(kHorizontalCoilLeads) << kHorizontalCoilBody);
    }
    void nothingIsDrawnOutsideLeadsPlatesAndWinding()
    {
        QFETCH(QString, file);
        QFETCH(QList<QRect>, inked);
        const QImage image = loadSymbol(file);
        QVERIFY(!image.isNull());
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
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QRect>>("leads");
        QTest::addColumn<QRect>("outline");
        QTest::newRow("vertical coil") << QStringLiteral("vertical_coil.xpm") << kVerticalCoilLeads << kVerticalCoilBody;
        QTest::newRow("horizontal coil") << QStringLiteral("horizontal_coil.xpm") << kHorizontalCoilLeads << kHorizontalCoilBody;
    }
    void windingFillsItsOutline()
    {
        QFETCH(QString, file);
        QFETCH(QList<QRect>, leads);
        QFETCH(QRect, outline);
        const QImage image = loadSymbol(file);
        QVERIFY(!image.isNull());
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kBlack && !insideAny(leads, QPoint(x, y)))
                    inked |= QRect(x, y, 1, 1);
        QCOMPARE(inked, outline);
    }
};

QTEST_GUILESS_MAIN(SymbolsTest)
#include "symbols_test.moc"
