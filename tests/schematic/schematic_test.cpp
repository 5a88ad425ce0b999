// The schematic drawer: every part of every kind of circuit placed with
// its value, nothing over anything else, the parts standing or lying as
// the circuit's structure says, and the drawing the same at any scale.

#include "schematic/schematic.h"

#include "designers/coupled/coupled.h"
#include "model/from_network.h"
#include "network/network.h"
#include "tests/support/design_of.h"
#include "tests/support/worked_examples.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <map>

using namespace lcf;
using lcf::schematic::Layout;

// Tests the schematic drawer in two stages: `layOut` turns a `model::Circuit` into placed symbols,
// labels and wires, and `drawSchematic` paints that circuit into a rectangle of a `QPainter`.
// Circuits come from the coupled designer at fixed settings and from every worked example, taken
// through `designNetworks` and `fromNetwork`. The layout checks cover three things: each part's
// label and where it sits, that nothing overlaps or leaves the page, and which way each part lies.
// The drawing checks render into white `QImage`s and compare the bounds of the ink across scales
// and rectangle shapes. Registering the metatype lets a `Circuit` travel as a `QTest` data column.
Q_DECLARE_METATYPE(lcf::model::Circuit)

namespace {

// Designs a 7.1 MHz, 0.3 MHz wide coupled filter with the default coil for the request's own
// source and load resistances. A refused design stops the whole run with `qFatal`, because a data
// function has no way to fail a single row.
model::Circuit coupledCircuit(coupled::EndCoupling end, int order, coupled::Response response = coupled::Response::Butterworth)
{
    coupled::Request request;
    request.f0Mhz = 7.1;
    request.bwMhz = 0.3;
    request.order = order;
    request.response = response;
    request.end = end;
    // `sourceOhm` and `loadOhm` are read here without being set, so they carry the request's
    // default values.
    request.coilUh = coupled::defaultCoil(request.f0Mhz, request.sourceOhm, request.loadOhm).uh;
    const coupled::Result r = coupled::design(request);
    if (!std::holds_alternative<coupled::Design>(r))
        qFatal("the coupled design was refused");
    return std::get<coupled::Design>(r).circuit;
}

// A symbol counts as standing only if its ends share x and differ in y; a zero-length symbol is
// neither standing nor lying.
bool vertical(const schematic::SymbolItem& s) { return s.from.x() == s.to.x() && s.from.y() != s.to.y(); }

// Returns the first symbol carrying that part name, or null. The pointer lives only as long as the
// layout it points into.
const schematic::SymbolItem* symbolOf(const Layout& l, const std::string& part)
{
    for (const auto& s : l.symbols)
        if (s.part == part)
            return &s;
    return nullptr;
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image)
{
    // A default `QRect` is null, and `|=` with a null rect gives the other operand, so a page
    // without ink returns a null rect. Grey below 160 counts antialiased edges as ink.
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        // Reading each row as `QRgb` needs a 32-bit format; every image here is `Format_RGB32`.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 160)
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

}  // namespace

class SchematicTest : public QObject {
    Q_OBJECT

private slots:
    void valuesReadWithFourDigitsInTheirUnit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        // Values are in farads or henries, and the unit column picks the display unit. Four
        // significant figures are kept, so 0.05630e-6 H in uH reads "0.05630 μH", and 2356 pF
        // needs no decimal point.
        QTest::newRow("pF") << int(model::PartKind::Capacitor) << 12.34e-12 << "pF" << "12.34 pF";
        QTest::newRow("uH") << int(model::PartKind::Coil) << 1e-6 << "uH" << "1.000 μH";
        QTest::newRow("small coil") << int(model::PartKind::Coil) << 0.05630e-6 << "uH" << "0.05630 μH";
        QTest::newRow("nH") << int(model::PartKind::Coil) << 56.3e-9 << "nH" << "56.30 nH";
        QTest::newRow("large capacitor") << int(model::PartKind::Capacitor) << 2356e-12 << "pF" << "2356 pF";
    }
    void valuesReadWithFourDigitsInTheirUnit()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        model::Part p;
        // The kind travels as an `int` because the enum is not registered as a metatype.
        p.kind = model::PartKind(kind);
        p.value = value;
        p.unit = unit.toStdString();
        QCOMPARE(schematic::valueText(p), text);
    }

    void everyPartStandsBesideItsValueAndNothingOverlaps_data()
    {
        QTest::addColumn<model::Circuit>("circuit");
        using coupled::EndCoupling;
        QTest::newRow("coupled, series capacitors") << coupledCircuit(EndCoupling::SeriesCapacitor, 3);
        QTest::newRow("coupled, dividers") << coupledCircuit(EndCoupling::Divider, 4);
        QTest::newRow("coupled, taps") << coupledCircuit(EndCoupling::Tap, 5, coupled::Response::Chebyshev);
        QTest::newRow("coupled, two") << coupledCircuit(EndCoupling::Tap, 2);
        // Every circuit of every calculator: ladders, coupled sections, the
        // tapped section, the notch and band-stop sections.
        for (const auto& [calc, texts] : testing::kWorkedExamples) {
            const Design d = testing_support::designOf(std::string(calc).c_str(), texts);
            // Adds one row for each network of each worked design, named by calculator and circuit
            // id so that row names stay distinct.
            for (const Network& net : designNetworks(d, ValueSource::Exact)) {
                const model::Circuit c = model::fromNetwork(net);
                QTest::newRow((std::string(calc) + " " + c.id).c_str()) << c;
            }
        }
    }
    void everyPartStandsBesideItsValueAndNothingOverlaps()
    {
        QFETCH(model::Circuit, circuit);
        const Layout l = schematic::layOut(circuit);
        // On failure the message names the first part that could not be placed.
        QVERIFY2(l.unplaced.empty(), l.unplaced.empty() ? "" : l.unplaced.front().c_str());
        const QRectF page(QPointF(0, 0), l.size);
        for (const model::Part& p : circuit.parts) {
            int labels = 0;
            for (const auto& label : l.labels)
                if (label.part == p.id) {
                    ++labels;
                    QCOMPARE(label.lines.value(0), QString::fromStdString(p.id));
                    QCOMPARE(label.lines.value(1), schematic::valueText(p));
                    // Beside its symbol: within a label's height or width of it.
                    const auto* s = symbolOf(l, p.id);
                    QVERIFY(s);
                    // The symbol's box is grown by 60 on every side, and the label must touch that
                    // grown box.
                    const QRectF near = QRectF(s->from, s->to).normalized().adjusted(-60, -60, 60, 60);
                    QVERIFY2(near.intersects(label.rect), p.id.c_str());
                }
            // Every part must have exactly one label, whose first line is its id and whose second
            // line is its value text.
            QCOMPARE(labels, 1);
        }
        for (std::size_t i = 0; i < l.labels.size(); ++i) {
            QVERIFY(page.contains(l.labels[i].rect));
            // Starting `j` at `i + 1` checks each pair of labels once.
            for (std::size_t j = i + 1; j < l.labels.size(); ++j)
                QVERIFY2(!l.labels[i].rect.intersects(l.labels[j].rect),
                         qPrintable(l.labels[i].lines.join(' ') + " over " + l.labels[j].lines.join(' ')));
            // No label over a symbol.
            for (const auto& s : l.symbols)
                if (s.symbol != schematic::Symbol::Ground)
                    QVERIFY2(!l.labels[i].rect.intersects(QRectF(s.from, s.to).normalized().adjusted(-15, -15, 15, 15)),
                             qPrintable(l.labels[i].lines.join(' ') + " over " + QString::fromStdString(s.part)));
        }
        for (const auto& w : l.wires)
            QVERIFY(page.contains(w.from) && page.contains(w.to));
        for (const auto& s : l.symbols)
            QVERIFY(page.contains(s.from) && page.contains(s.to));
    }

    // Resonators stand from their tops to ground; couplings between the
    // tops lie along the top wire; a divider's upper capacitor lies in the
    // line, its lower one stands; a tapped coil is fed at its side.
    void coupledResonatorsStandAndTheirCouplingsLie()
    {
        using coupled::EndCoupling;
        for (const EndCoupling end : {EndCoupling::SeriesCapacitor, EndCoupling::Divider, EndCoupling::Tap}) {
            const model::Circuit c = coupledCircuit(end, 4);
            const Layout l = schematic::layOut(c);
            for (const model::Part& p : c.parts) {
                const auto* s = symbolOf(l, p.id);
                QVERIFY(s);
                // A part stands if it is a resonator or its second node is "0", ground; this is
                // how a divider's lower capacitor comes to stand.
                const bool stands = p.position.role == model::Role::Resonator || p.b == "0";
                QVERIFY2(vertical(*s) == stands, p.id.c_str());
            }
            // Resonators left to right in order, each top on one wire.
            double x = -1;
            // Expects the four resonator coils to be named L1 to L4, and dereferences each symbol
            // without a null check.
            for (int k = 1; k <= 4; ++k) {
                const auto* s = symbolOf(l, "L" + std::to_string(k));
                QVERIFY(s->from.x() > x);
                QCOMPARE(s->from.y(), symbolOf(l, "L1")->from.y());
                x = s->from.x();
            }
        }
    }

    void drawingAtThreeTimesTheSizeIsTheSameDrawingScaled()
    {
        const model::Circuit c = coupledCircuit(coupled::EndCoupling::Tap, 3);
        const QSizeF size = schematic::schematicSize(c);
        QRect bounds[2];
        for (int scale : {1, 3}) {
            // `bounds[scale == 3]` puts the scale-1 bounds at index 0 and the scale-3 bounds at
            // index 1.
            QImage image((size * scale).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            schematic::drawSchematic(p, c, QRectF(QPointF(0, 0), size * scale));
            p.end();
            bounds[scale == 3] = inkBounds(image);
        }
        QVERIFY(!bounds[0].isEmpty());
        // Expected bounds are the scale-1 bounds tripled. The 4 px position and 6 px size
        // tolerances allow for pen width and rounding: a left edge of 10 expects 30 and accepts 26
        // to 34.
        const QRect expected(bounds[0].topLeft() * 3, bounds[0].size() * 3);
        QVERIFY2(std::abs(bounds[1].left() - expected.left()) <= 4 && std::abs(bounds[1].top() - expected.top()) <= 4
                     && std::abs(bounds[1].width() - expected.width()) <= 6
                     && std::abs(bounds[1].height() - expected.height()) <= 6,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                                .arg(bounds[1].left()).arg(bounds[1].top()).arg(bounds[1].width()).arg(bounds[1].height())
                                .arg(expected.left()).arg(expected.top()).arg(expected.width()).arg(expected.height())));
        // The ink stays within the size the drawer asked for.
        QVERIFY(QRect(QPoint(0, 0), size.toSize()).contains(bounds[0]));
    }

    // Into a rectangle of another shape: scaled to fit, centred.
    void drawingFitsAnyRectangleCentred()
    {
        const model::Circuit c = coupledCircuit(coupled::EndCoupling::Divider, 3);
        const QSizeF size = schematic::schematicSize(c);
        // The image is 200 px wider than the natural size and the same height, so the fit keeps
        // scale 1. Centring should then leave 100 px clear on each side.
        QImage image(QSize(int(size.width()) + 200, int(size.height())), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        schematic::drawSchematic(p, c, QRectF(image.rect()));
        p.end();
        const QRect ink = inkBounds(image);
        QVERIFY(ink.left() >= 100 && ink.right() <= image.width() - 100);
    }
};

// `QTEST_MAIN` supplies `main`. The `.moc` include is needed because the `Q_OBJECT` class is
// declared inside this source file.
QTEST_MAIN(SchematicTest)
#include "schematic_test.moc"
