// The drawn schematics as they come out on the screen: the window is rendered
// without a display and its pixels are checked against the artwork tables.
//
// The test desktop gives every system colour the drawings use a value of its
// own (lines, label text, the three label backgrounds), so that a wire, a
// caption and a picture stroke can be told apart by colour alone, whatever
// the font.

#include "tests/window/rendered_artwork.h"
#include "tests/window/symbol_shapes.h"
#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "artwork/artwork_table.h"
#include "artwork/captions.h"
#include "main_window/colours.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace lcf::artwork;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;


using lcf::px;
using lcf::qs;
using lcf::symbolImage;
using lcf::testing::at;
using lcf::testing::imageRect;
using lcf::testing::labelRect;
using lcf::testing::row;

QString colourName(QRgb c) { return QColor(c).name(); }

class SchematicTest : public lcf::testing::WindowTest {
    Q_OBJECT

    QImage shot;
    QRgb lineColour = 0;  // system colour 8
    QColor captionColour;  // system colour 18

    QColor colour(lcf::SystemColour c) const { return lcf::systemColour(c, window->palette()); }

    std::optional<lcf::testing::Covers> covers;

    QImage render() const { return lcf::testing::render(*window); }

    QRgb pixel(const QPoint& p) const { return shot.pixel(p); }

    bool coveredInFrontOf(int stack, const QPoint& p) const { return covers->inFrontOf(stack, p); }

private slots:
    void initTestCase()
    {
        lcf::setUpApplication();
        QPalette pal = QApplication::palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 170));
        pal.setColor(QPalette::ButtonText, QColor(170, 0, 0));
        pal.setColor(QPalette::HighlightedText, QColor(255, 255, 215));
        pal.setColor(QPalette::Light, QColor(215, 255, 215));
        pal.setColor(QPalette::Button, QColor(200, 200, 200));
        QApplication::setPalette(pal);
    }

    void init()
    {
        QVERIFY(openWindow());
        shot = render();
        QCOMPARE(shot.devicePixelRatio(), 1.0);  // one window pixel to one image pixel

        using lcf::SystemColour;
        lineColour = colour(SystemColour::WindowText).rgb();
        captionColour = colour(SystemColour::ButtonText);
        const QList<QRgb> used{kBlack, kWhite, lineColour, captionColour.rgb(),
                               colour(SystemColour::HighlightedText).rgb(), colour(SystemColour::ButtonHighlight).rgb(),
                               colour(SystemColour::ButtonFace).rgb()};
        QCOMPARE(QSet<QRgb>(used.begin(), used.end()).size(), used.size());

        covers.emplace(*window);
    }

    void cleanup() { window.reset(); }

    void theBackgroundPictureFillsTheTopLeftCorner()
    {
        const QImage& capacitor = symbolImage(Symbol::VerticalCapacitor);
        QCOMPARE(shot.copy(QRect(QPoint(0, 0), capacitor.size())), capacitor);
        // Its leads, columns 15 and 16, above and below the plates.
        for (int y : {0, 15, 30, 44, 60, 73}) {
            QCOMPARE(pixel({15, y}), kBlack);
            QCOMPARE(pixel({16, y}), kBlack);
            QCOMPARE(pixel({14, y}), kWhite);
            QCOMPARE(pixel({17, y}), kWhite);
        }
        // And nothing else lies in that corner.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 60; ++x)
                if (x >= capacitor.width() || y >= capacitor.height())
                    QVERIFY2(pixel({x, y}) == colour(lcf::SystemColour::HighlightedText).rgb(), qPrintable(at({x, y})));
    }

    // Every picture, in front of what lies behind it and behind what lies in
    // front: where nothing in front covers it, it shows its symbol pixel for
    // pixel, white margins included.
    void everyPictureShowsItsSymbolWhereNothingCoversIt()
    {
        for (const ImageRow& r : kImages) {
            const QImage& image = symbolImage(r.symbol);
            const QPoint origin(px(r.x), px(r.y));
            int shown = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QPoint p = origin + QPoint(x, y);
                    if (coveredInFrontOf(r.stack, p))
                        continue;
                    ++shown;
                    QVERIFY2(pixel(p) == image.pixel(x, y),
                             qPrintable(qs(r.name) + QStringLiteral(" at ") + at(p) + QStringLiteral(": ") +
                                        colourName(pixel(p))));
                }
            QVERIFY2(shown > image.width() * image.height() / 3, qPrintable(qs(r.name)));
        }
    }

    // One picture of each symbol, its leads black where the design puts them.
    void symbolLeadsInTheWindow_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QList<QRect>>("leads");  // picture pixels, rows and columns from 0

        const QMap<Symbol, QString> pictures{{Symbol::VerticalCapacitor, "Image55"},
                                             {Symbol::VerticalCoil, "Image15"},
                                             {Symbol::HorizontalCapacitor, "Image49"},
                                             {Symbol::HorizontalCoil, "Image8"}};
        for (const lcf::testing::SymbolShape& shape : lcf::testing::kSymbolShapes) {
            QVERIFY(pictures.contains(shape.symbol));
            QCOMPARE(row(kImages, pictures[shape.symbol]).symbol, shape.symbol);
            QTest::newRow(shape.title) << pictures[shape.symbol] << shape.leads;
        }
    }

    void symbolLeadsInTheWindow()
    {
        QFETCH(QString, image);
        QFETCH(QList<QRect>, leads);
        const ImageRow& r = row(kImages, image);
        const QPoint origin(px(r.x), px(r.y));
        for (const QRect& lead : leads)
            for (int y = lead.top(); y <= lead.bottom(); ++y)
                for (int x = lead.left(); x <= lead.right(); ++x)
                    QVERIFY2(pixel(origin + QPoint(x, y)) == kBlack,
                             qPrintable(QStringLiteral("picture pixel ") + at({x, y})));
    }

    void linePixels_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("along");  // twips along the line, where nothing else is drawn across it

        // 2-pixel wires, across and down
        QTest::newRow("Line13 two-resonator tank tops") << "Line13" << 11460;
        QTest::newRow("Line11 coupled pair, left tops") << "Line11" << 9315;
        QTest::newRow("Line9 tapped filter input") << "Line9" << 13215;
        QTest::newRow("Line38 band-reject input") << "Line38" << 4545;
        QTest::newRow("Line37 band-reject left join") << "Line37" << 6885;
        QTest::newRow("Line22 five-resonator drop") << "Line22" << 5340;
        QTest::newRow("Line24 tapped filter drop") << "Line24" << 8415;
        // 1-pixel frame edges
        QTest::newRow("Line21 notch frame top") << "Line21" << 2055;
        QTest::newRow("Line28 band-pass frame top") << "Line28" << 12015;
        QTest::newRow("Line32 button frame top") << "Line32" << 11475;
        QTest::newRow("Line20 notch frame right") << "Line20" << 3180;
        QTest::newRow("Line2 band-reject frame left") << "Line2" << 7380;
    }

    // A 1-pixel line covers the pixel row (or column) of its coordinate; a
    // 2-pixel line that one and the one before. Nothing either side.
    void linePixels()
    {
        QFETCH(QString, line);
        QFETCH(int, along);
        const LineRow& r = row(kLines, line);
        const bool horizontal = r.y1 == r.y2;
        const int cross = horizontal ? px(r.y1) : px(r.x1);
        auto point = [&](int across) { return horizontal ? QPoint(px(along), across) : QPoint(across, px(along)); };
        for (int c = cross - r.penWidth + 1; c <= cross; ++c)
            QVERIFY2(pixel(point(c)) == lineColour, qPrintable(at(point(c)) + colourName(pixel(point(c)))));
        for (int c : {cross - r.penWidth, cross + 1})
            QVERIFY2(pixel(point(c)) != lineColour, qPrintable(at(point(c))));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("end");  // twips: the x (or y, for an upright line) of one of its ends

        QTest::newRow("Line27 left") << "Line27" << 5400;
        QTest::newRow("Line27 right") << "Line27" << 5760;
        QTest::newRow("Line11 left") << "Line11" << 9000;
        QTest::newRow("Line11 right") << "Line11" << 9600;
        QTest::newRow("Line14 right, its first point") << "Line14" << 13800;
        QTest::newRow("Line9 right") << "Line9" << 13560;
        QTest::newRow("Line22 top") << "Line22" << 5160;
        QTest::newRow("Line26 bottom") << "Line26" << 5520;
        QTest::newRow("Line34 button frame gap") << "Line34" << 9600;
    }

    // Both end points are drawn, and nothing beyond them.
    void lineEnds()
    {
        QFETCH(QString, line);
        QFETCH(int, end);
        const LineRow& r = row(kLines, line);
        const bool horizontal = r.y1 == r.y2;
        const int cross = horizontal ? px(r.y1) : px(r.x1);
        const int other = horizontal ? (r.x1 == end ? r.x2 : r.x1) : (r.y1 == end ? r.y2 : r.y1);
        QVERIFY(horizontal ? (r.x1 == end || r.x2 == end) : (r.y1 == end || r.y2 == end));
        const int outwards = end > other ? 1 : -1;
        auto point = [&](int along, int across) { return horizontal ? QPoint(along, across) : QPoint(across, along); };
        for (int c = cross - r.penWidth + 1; c <= cross; ++c) {
            const QPoint last = point(px(end), c), beyond = point(px(end) + outwards, c);
            QVERIFY2(pixel(last) == lineColour, qPrintable(at(last)));
            QVERIFY2(pixel(beyond) != lineColour, qPrintable(at(beyond)));
        }
    }

    void labelsBreakFrameEdges_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("edge");

        QTest::newRow("notch title") << "Label10" << "Line21";
        QTest::newRow("band-pass title") << "Label31" << "Line28";
        QTest::newRow("band-reject title") << "Label94" << "Line4";
        QTest::newRow("button frame title") << "Label50" << "Line32";
        QTest::newRow("notch hint") << "Label11" << "Line19";
        QTest::newRow("band-pass hint") << "Label32" << "Line30";
        QTest::newRow("band-reject hint") << "Label95" << "Line3";
        QTest::newRow("notch second caption") << "Label22" << "Line20";
    }

    // Frame titles and hints lie in front of their frame's edge: under the
    // label the edge is gone (caption or label background, never the line),
    // and right beside the label it is drawn.
    void labelsBreakFrameEdges()
    {
        QFETCH(QString, label);
        QFETCH(QString, edge);
        const QRect box = labelRect(row(kLabels, label));
        const LineRow& r = row(kLines, edge);
        QCOMPARE(r.penWidth, 1);
        const QRect run = QRect(QPoint(px(std::min(r.x1, r.x2)), px(std::min(r.y1, r.y2))),
                                QPoint(px(std::max(r.x1, r.x2)), px(std::max(r.y1, r.y2))));
        const QRect hidden = run & box;
        QVERIFY(!hidden.isEmpty());
        for (int y = hidden.top(); y <= hidden.bottom(); ++y)
            for (int x = hidden.left(); x <= hidden.right(); ++x)
                QVERIFY2(pixel({x, y}) != lineColour, qPrintable(at({x, y})));
        const bool horizontal = r.y1 == r.y2;
        const QList<QPoint> beside = horizontal
            ? QList<QPoint>{{box.left() - 1, run.top()}, {box.right() + 1, run.top()}}
            : QList<QPoint>{{run.left(), box.top() - 1}, {run.left(), box.bottom() + 1}};
        for (const QPoint& p : beside)
            if (run.contains(p))
                QVERIFY2(pixel(p) == lineColour, qPrintable(at(p)));
    }

    void textBoxesHidePictureStrokes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("image");

        QTest::newRow("coupled pair, right capacitor") << "Text44" << "Image40";
        QTest::newRow("tapped filter, middle capacitor") << "Text50" << "Image46";
    }

    // The style draws a text box with rounded corners: what lies behind shows
    // through the outermost pixels of each corner.
    static bool inRoundedCorner(const QRect& box, const QPoint& p)
    {
        const bool atSide = p.x() <= box.left() + 1 || p.x() >= box.right() - 1;
        const bool atEnd = p.y() <= box.top() + 1 || p.y() >= box.bottom() - 1;
        return atSide && atEnd;
    }

    void textBoxesHidePictureStrokes()
    {
        QFETCH(QString, box);
        QFETCH(QString, image);
        const ImageRow& r = row(kImages, image);
        const QImage& picture = symbolImage(r.symbol);
        const QPoint origin(px(r.x), px(r.y));
        const QRect geometry = window->box(box.toStdString())->geometry();
        int hidden = 0, shownBeside = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint p = origin + QPoint(x, y);
                if (picture.pixel(x, y) != kBlack)
                    continue;
                if (geometry.contains(p)) {
                    if (inRoundedCorner(geometry, p))
                        continue;
                    ++hidden;
                    QVERIFY2(pixel(p) != kBlack, qPrintable(at(p)));
                } else if (geometry.adjusted(-1, -1, 1, 1).contains(p) && !coveredInFrontOf(r.stack, p)) {
                    ++shownBeside;
                    QVERIFY2(pixel(p) == kBlack, qPrintable(at(p)));
                }
            }
        QVERIFY(hidden > 0);
        QVERIFY(shownBeside > 0);
    }

    void labelBackgrounds_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("backgroundColour");  // an lcf::SystemColour

        constexpr int buttonFace = int(lcf::SystemColour::ButtonFace);
        constexpr int window = int(lcf::SystemColour::HighlightedText);
        constexpr int highlight = int(lcf::SystemColour::ButtonHighlight);
        for (const char* name : {"Label51", "Label81", "Label82", "Label83", "Label84"})
            QTest::newRow(name) << name << buttonFace;
        QTest::newRow("Label15 window colour") << "Label15" << window;
        QTest::newRow("Label37 window colour") << "Label37" << window;
        QTest::newRow("Label23 button highlight") << "Label23" << highlight;
        QTest::newRow("Label90 button highlight") << "Label90" << highlight;
    }

    // The label's rectangle is filled with its background and shows nothing
    // but its caption on it: where nothing in front covers it, every pixel is
    // the background, the caption colour or a blend of the two, and the
    // background is most of it.
    void labelBackgrounds()
    {
        QFETCH(QString, label);
        QFETCH(int, backgroundColour);
        const QColor background = colour(lcf::SystemColour(backgroundColour));
        const LabelRow& r = row(kLabels, label);
        const QRect box = labelRect(r);
        const int from[3] = {background.red(), background.green(), background.blue()};
        const int to[3] = {captionColour.red(), captionColour.green(), captionColour.blue()};
        int widest = 0;  // the channel that tells most about how far a pixel is blended
        for (int i = 1; i < 3; ++i)
            if (std::abs(to[i] - from[i]) > std::abs(to[widest] - from[widest]))
                widest = i;
        int visible = 0, plain = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                if (coveredInFrontOf(r.stack, {x, y}))
                    continue;
                ++visible;
                const QColor c(pixel({x, y}));
                if (c == background) {
                    ++plain;
                    continue;
                }
                const int got[3] = {c.red(), c.green(), c.blue()};
                const double t = double(got[widest] - from[widest]) / (to[widest] - from[widest]);
                bool blend = t >= 0.0 && t <= 1.0;
                for (int i = 0; i < 3; ++i)
                    blend = blend && std::abs(got[i] - (from[i] + t * (to[i] - from[i]))) <= 3;
                QVERIFY2(blend, qPrintable(at({x, y}) + c.name()));
            }
        QVERIFY(visible > box.width() * box.height() / 2);
        QVERIFY2(plain * 2 > visible, qPrintable(QString::number(plain)));
    }

    // Every caption shows as the font draws it: on this 96-dpi screen from
    // the captions baked at build time, on a screen of twice the resolution
    // drawn from the font there and then.
    void captionsShowAsTheFontDrawsThem_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("96 dpi, baked") << 1.0;
        QTest::newRow("twice the resolution, drawn") << 2.0;
    }

    void captionsShowAsTheFontDrawsThem()
    {
        QFETCH(qreal, ratio);
        QWidget* client = window->clientArea();
        QImage shown(client->size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        client->render(&shown);
        int compared = 0;
        for (const LabelRow& r : kLabels) {
            const QRect rect = labelRect(r);
            QImage drawn(rect.size() * ratio, QImage::Format_RGB32);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(colour(r.back));
            QPainter p(&drawn);
            p.setPen(captionColour);
            lcf::drawCaption(p, r, QRect(QPoint(0, 0), rect.size()));
            p.end();
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QPoint device = rect.topLeft() * ratio + QPoint(x, y);
                    const QPoint logical(qFloor(device.x() / ratio), qFloor(device.y() / ratio));
                    if (coveredInFrontOf(r.stack, logical))
                        continue;
                    ++compared;
                    QVERIFY2(shown.pixel(device) == drawn.pixel(x, y),
                             qPrintable(qs(r.name) + QStringLiteral(" at device pixel ") + at(device)));
                }
        }
        QVERIFY(compared > 50000 * ratio * ratio);
    }

    void artworkTakesNoFocusAndNoClick()
    {
        auto* schematic = window->findChild<QWidget*>(QStringLiteral("Schematic"));
        QVERIFY(schematic);
        QCOMPARE(schematic->focusPolicy(), Qt::NoFocus);
        QVERIFY(schematic->testAttribute(Qt::WA_TransparentForMouseEvents));

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        const QImage before = render();
        // A caption, a picture and a wire, clicked where the window system would deliver the click.
        const QList<QPoint> places{labelRect(row(kLabels, "Label51")).center(),
                                   imageRect(row(kImages, "Image1")).center(), QPoint(764, 160)};
        for (const QPoint& p : places) {
            // Under the click: the client area itself, which takes no focus, and no control.
            QCOMPARE(window->childAt(p), window->clientArea());
            QCOMPARE(window->clientArea()->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, p);
        }
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(warnings.isEmpty());
        QCOMPARE(render(), before);
    }

    // Calculating, a failed check and typing into a box leave every pixel of
    // the artwork as it was: only the text boxes and buttons repaint.
    void artworkNeverChanges()
    {
        window->box("Text13")->setText("10");
        window->box("Text14")->setText("1");
        window->box("Text15")->setText("50");
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!window->box("Text17")->text().isEmpty());
        window->box("Text15")->setText("0");
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!warnings.isEmpty());
        QTest::keyClicks(window->box("Text20"), "note");

        const QImage after = render();
        const QList<QRect> controls = lcf::testing::controlRects(*window);
        int compared = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QPoint p(x, y);
                if (std::any_of(controls.begin(), controls.end(), [&](const QRect& r) { return r.contains(p); }))
                    continue;
                ++compared;
                QVERIFY2(after.pixel(p) == shot.pixel(p), qPrintable(at(p)));
            }
        QVERIFY(compared > shot.width() * shot.height() / 2);
    }
};

}  // namespace

QTEST_MAIN(SchematicTest)
#include "schematic_test.moc"
