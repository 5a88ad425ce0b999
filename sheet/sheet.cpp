/*
 * Lays out and paints a build sheet for one filter circuit, to a PDF file or through a print
 * preview. calculatorSheet and designedSheet fill a Sheet with the inputs, the circuit, its parts,
 * the designed response and the tuning rows. They also add the built response, but only when every
 * part can be made. paintSheet then draws the title, inputs, verdict, schematic, response plot,
 * parts table and tuning steps from the top down. Each helper returns the height it used, so the
 * next section starts below it. The tuning steps move to a second page when they do not fit, and
 * withSpread computes the tolerance spread once before painting.
 */
#include "sheet/sheet.h"

#include "artwork/fonts.h"
#include "artwork/qstring_view.h"
#include "design/box_descriptions.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "network/netlist.h"
#include "schematic/schematic.h"
#include "tuning/tuning.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

namespace lcf::sheet {
namespace {

// The page's fonts, IPA P Gothic as the window's captions, sized in points
// of the page's coordinates.
QFont pageFont(int points, bool bold = false)
{
    // Only the caption font's family and weight are kept. The size is set in pixels because the
    // painter is scaled so one unit is one point, so a pixel size of 10 reads as 10 points on
    // paper.
    QFont font = captionFont(kCaptionPoints, bold);
    font.setPixelSize(points);
    return font;
}

const QColor kInk = Qt::black;
const QColor kGrid(0xc8, 0xc8, 0xc8);
const QColor kDesignedS21(0x1f, 0x4e, 0xb4);
const QColor kDesignedS11(0xc0, 0x39, 0x2b);
const QColor kBuiltS21(0x1e, 0x8c, 0x3c);
const QColor kSpreadBand(0xc6, 0xd6, 0xf2);   // S21 from the 10th to the 90th percentile
const QColor kSpreadEdge(0x6f, 0x8f, 0xcf);   // its lowest and highest
constexpr double kGap = 8;  // between sections, points

// A section's heading; returns the height used.
double drawHeading(QPainter& p, const QRectF& at, const QString& text)
{
    p.setFont(pageFont(10, true));
    p.setPen(kInk);
    const double height = QFontMetricsF(p.font()).height();
    p.drawText(QRectF(at.left(), at.top(), at.width(), height), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(QPen(kInk, 0.5));
    p.drawLine(QPointF(at.left(), at.top() + height + 1), QPointF(at.right(), at.top() + height + 1));
    // The rule lies 1 point below the text, and 4 points are added so the next section clears it.
    return height + 4;
}

// Text wrapped into a width; returns the height used.
double drawWrapped(QPainter& p, const QRectF& at, const QString& text, int flags = Qt::AlignLeft)
{
    // The text is first measured in a box 10000 tall, so the measurement is never cut short, then
    // drawn in a box exactly that height.
    const QRectF bounds = p.boundingRect(QRectF(at.left(), at.top(), at.width(), 10000), flags | Qt::TextWordWrap, text);
    p.drawText(QRectF(at.left(), at.top(), at.width(), bounds.height()), flags | Qt::TextWordWrap, text);
    return bounds.height();
}

// 1, 2 or 5 times a power of ten, giving about `count` steps over range.
double niceStep(double range, int count)
{
    // Example: a range of 37 in 8 steps gives a raw step of 4.625 in the decade 1. Steps of 1 and
    // 2 are too small, so the step is 5. The fallback of 10 × decade covers raw values between 5
    // and 10 times the decade.
    const double raw = range / count;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * decade)
            return m * decade;
    return 10 * decade;
}

QString tickText(double value, double step)
{
    // The decimals follow the step: 0.5 gives floor(log10 0.5) = -1 and one decimal, while 5 or 20
    // give none. The 1e-9 keeps a power of ten such as 0.1 from getting an extra decimal when its
    // logarithm comes out a little under the whole number.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return QString::number(value, 'f', decimals);
}

// The tolerances of a band in words: "許容差 コンデンサ ±5 %、コイル ±2 %（1000 回、シード 1）".
QString toleranceText(const ToleranceBand& band)
{
    // Tolerances are held as fractions and shown as percent with up to six significant digits, so
    // 0.05 shows as 5.
    const auto percent = [](double fraction) { return QString::number(fraction * 100, 'g', 6); };
    return QStringLiteral("許容差 コンデンサ ±%1 %、コイル ±%2 %（部品ごとに一様な乱数で %3 回、シード %4）: "
                          "S21 の 10〜90 % を塗り、最小・最大を細線で示す")
        .arg(percent(band.tolerances.capacitor), percent(band.tolerances.coil))
        .arg(band.samples)
        .arg(band.seed);
}

// The response: S21 and S11 as designed, S21 as built, over the sheet's
// sweep, in dB, and the spread of S21 over the tolerances where there is
// one; its frame, grid, ticks and legend. Returns the height used.
double drawResponse(QPainter& p, const QRectF& at, const Sheet& sheet)
{
    p.setFont(pageFont(7));
    const QFontMetricsF metrics(p.font());
    const double tickHeight = metrics.height();
    // The spread is drawn only when a band was asked for and withSpread has already filled it.
    const bool spread = sheet.tolerance && !sheet.spread.empty();
    // The 30 points at the left hold the dB labels, which are drawn in a 27-point column. Below
    // the plot are rows for the tick labels and the axis caption, plus one for the tolerance line
    // when a spread is drawn.
    const double below = (spread ? 4 : 3) * tickHeight + 6;  // the ticks, the axis' caption, the tolerances
    const QRectF plot(at.left() + 30, at.top() + tickHeight + 2, at.width() - 36, at.height() - below);

    double lowest = 0;
    for (const ResponsePoint& r : sheet.designed)
        lowest = std::min(lowest, decibels(r.s21));
    // The floor is the designed S21's lowest level rounded down to a multiple of 10 dB and held
    // between -80 and -10. A lowest of -43.2 dB gives -50, and an empty response gives -10.
    const double bottom = std::clamp(std::floor(lowest / 10) * 10, -80.0, -10.0);
    const double top = 0;
    const double from = sheet.grid.from, to = sheet.grid.to;
    const auto x = [&](double mhz) { return plot.left() + (mhz - from) / (to - from) * plot.width(); };
    const auto y = [&](double db) { return plot.top() + (top - db) / (top - bottom) * plot.height(); };

    // Grid and ticks.
    p.setPen(QPen(kGrid, 0.4));
    const double xStep = niceStep(to - from, 8);
    std::vector<double> xTicks;
    // The ticks start at the first multiple of the step at or after the sweep's start. The small
    // allowance lets a tick that lands on the end survive rounding in the repeated additions.
    for (double t = std::ceil(from / xStep) * xStep; t <= to + xStep * 1e-9; t += xStep)
        xTicks.push_back(t);
    // The step is 5 dB when the nice step would be under 10, and 10 dB otherwise. A range of 20
    // gives a raw step of 3.33 and a nice step of 5, so 5 dB; a range of 40 gives a nice step of
    // 10, so 10 dB.
    const double yStep = niceStep(top - bottom, 6) < 10 ? 5 : 10;
    std::vector<double> yTicks;
    for (double t = top; t >= bottom - 1e-9; t -= yStep)
        yTicks.push_back(t);
    for (const double t : xTicks)
        p.drawLine(QPointF(x(t), plot.top()), QPointF(x(t), plot.bottom()));
    for (const double t : yTicks)
        p.drawLine(QPointF(plot.left(), y(t)), QPointF(plot.right(), y(t)));
    p.setPen(kInk);
    for (const double t : xTicks)
        p.drawText(QRectF(x(t) - 30, plot.bottom() + 2, 60, tickHeight), Qt::AlignHCenter | Qt::AlignTop, tickText(t, xStep));
    for (const double t : yTicks)
        p.drawText(QRectF(at.left(), y(t) - tickHeight / 2, 27, tickHeight), Qt::AlignRight | Qt::AlignVCenter,
                   tickText(t, yStep));
    p.drawText(QRectF(plot.left(), plot.bottom() + 2 + tickHeight, plot.width(), tickHeight), Qt::AlignHCenter,
               QStringLiteral("周波数 (MHz)"));
    p.drawText(QRectF(at.left(), at.top(), 27, tickHeight), Qt::AlignRight, QStringLiteral("dB"));
    if (spread)
        p.drawText(QRectF(plot.left(), plot.bottom() + 2 + 2 * tickHeight, plot.width(), tickHeight), Qt::AlignLeft,
                   toleranceText(*sheet.tolerance));

    // The curves, clipped to the frame.
    const auto curve = [&](const std::vector<ResponsePoint>& points, auto level, const QPen& pen) {
        if (points.empty())
            return;
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Levels far below the frame, minus infinity among them, are held 20 dB under the
            // bottom so the path stays finite; the clip then hides them.
            const QPointF point(x(points[i].mhz), y(std::max(level(points[i]), bottom - 20)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    // The clip is saved and restored around the curves so the frame and legend drawn afterwards
    // are not clipped.
    p.save();
    p.setClipRect(plot);
    if (spread) {
        // Through the spread at one level, left to right (or back).
        const auto through = [&](QPainterPath& path, double tolerance::Spread::*level, bool back) {
            const std::size_t n = sheet.spread.size();
            for (std::size_t k = 0; k < n; ++k) {
                const tolerance::Spread& s = sheet.spread[back ? n - 1 - k : k];
                const QPointF point(x(s.mhz), y(std::max(s.*level, bottom - 20)));
                // A point starts the path only when it is the first one and the path is empty, so
                // a second pass over the same path continues it with lines.
                k == 0 && path.elementCount() == 0 ? path.moveTo(point) : path.lineTo(point);
            }
        };
        QPainterPath band;
        // The band runs along the 90th percentile from left to right and back along the 10th, so
        // closing the subpath joins both ends into one filled shape.
        through(band, &tolerance::Spread::p90Db, false);
        through(band, &tolerance::Spread::p10Db, true);
        band.closeSubpath();
        p.fillPath(band, kSpreadBand);
        for (const auto edge : {&tolerance::Spread::minDb, &tolerance::Spread::maxDb}) {
            QPainterPath line;
            through(line, edge, false);
            p.strokePath(line, QPen(kSpreadEdge, 0.4));
        }
    }
    // S11 is drawn first and the designed S21 last, so the designed S21 lies on top where the
    // curves overlap.
    curve(sheet.designed, [](const ResponsePoint& r) { return decibels(r.s11); }, QPen(kDesignedS11, 0.8, Qt::DashLine));
    curve(sheet.built, [](const ResponsePoint& r) { return decibels(r.s21); }, QPen(kBuiltS21, 1.0, Qt::DotLine));
    curve(sheet.designed, [](const ResponsePoint& r) { return decibels(r.s21); }, QPen(kDesignedS21, 1.0));
    p.restore();
    p.setPen(QPen(kInk, 0.6));
    p.drawRect(plot);

    // The legend, in the frame's lower right corner.
    struct Entry {
        QString text;
        QPen pen;
        bool shaded = false;  // a band, drawn as a shaded swatch
    };
    std::vector<Entry> entries{{QStringLiteral("S21 設計値"), QPen(kDesignedS21, 1.0)},
                               {QStringLiteral("S11 設計値"), QPen(kDesignedS11, 0.8, Qt::DashLine)}};
    // Without a built curve, the legend still gets an entry, drawn with an invisible pen, saying
    // no built curve is drawn.
    if (!sheet.built.empty())
        entries.push_back({QStringLiteral("S21 部品値"), QPen(kBuiltS21, 1.0, Qt::DotLine)});
    else
        entries.push_back({QStringLiteral("部品値: 作れない部品があるため曲線なし"), QPen(Qt::NoPen)});
    if (spread) {
        entries.push_back({QStringLiteral("S21 ばらつき 10〜90 %"), QPen(Qt::NoPen), true});
        entries.push_back({QStringLiteral("S21 ばらつき 最小・最大"), QPen(kSpreadEdge, 0.4)});
    }
    double legendWidth = 0;
    for (const Entry& e : entries)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(e.text));
    // The legend sits inside the plot's lower right corner, 4 points in from the right edge and 2
    // above the bottom, with one tick height per entry.
    const QRectF legend(plot.right() - legendWidth - 30, plot.bottom() - entries.size() * tickHeight - 6,
                        legendWidth + 26, entries.size() * tickHeight + 4);
    p.fillRect(legend, Qt::white);
    p.setPen(QPen(kGrid, 0.4));
    p.drawRect(legend);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double row = legend.top() + 2 + i * tickHeight;
        if (entries[i].shaded)
            p.fillRect(QRectF(legend.left() + 3, row + 1, 16, tickHeight - 2), kSpreadBand);
        p.setPen(entries[i].pen);
        p.drawLine(QPointF(legend.left() + 3, row + tickHeight / 2), QPointF(legend.left() + 19, row + tickHeight / 2));
        p.setPen(kInk);
        p.drawText(QRectF(legend.left() + 22, row, legendWidth + 2, tickHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   entries[i].text);
    }
    // The full given height is reported, whatever the plot itself used.
    return at.height();
}

// A table in rect: the first row its headings (a space in a heading
// breaks it), each column as wide as its widest cell, the columns that may
// wrap narrowed to fit the width; the font shrinks to 5 points before
// anything wraps beyond that, from 8. Returns the height used.
double drawTable(QPainter& p, const QRectF& rect, const std::vector<QStringList>& rows, const std::vector<bool>& wraps)
{
    if (rows.empty())
        return 0;
    // The heading row fixes the number of columns. A shorter row is drawn with empty cells, and
    // cells past that count are not drawn.
    const std::size_t columns = static_cast<std::size_t>(rows.front().size());
    constexpr double kPad = 2;
    std::vector<double> widths(columns);
    QFont font;
    // Each size from 8 down to 5 is measured in full, and the loop stops at the first that fits or
    // at 5, leaving font and widths at that size. The heading row is measured bold, with its
    // spaces as line breaks, just as it is drawn.
    for (int size = 8; size >= 5; --size) {
        font = pageFont(size);
        // Measured by the painter: on its device, as it will lay the text out.
        double total = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            widths[c] = 0;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                p.setFont(pageFont(size, r == 0));
                const QString cell = c < static_cast<std::size_t>(rows[r].size()) ? rows[r][static_cast<qsizetype>(c)] : QString();
                const QString text = r == 0 ? QString(cell).replace(u' ', u'\n') : cell;
                widths[c] = std::max(widths[c], p.boundingRect(QRectF(), Qt::AlignLeft, text).width() + 2 * kPad + 0.5);
            }
            total += widths[c];
        }
        if (total <= rect.width() || size == 5)
            break;
    }
    // Narrow the columns that wrap, in proportion, down to a quarter of their width.
    double total = 0, wrappable = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        total += widths[c];
        if (c < wraps.size() && wraps[c])
            wrappable += widths[c];
    }
    if (total > rect.width() && wrappable > 0) {
        // Example: columns totalling 600 on a width of 500, with 200 in wrapping columns, give
        // keep 0.5. Those columns shrink to 100 and the table to 500. An excess of 300 would ask
        // for -0.5, so keep stops at 0.25 and the table stays wider than rect.
        const double keep = std::max(0.25, 1 - (total - rect.width()) / wrappable);
        for (std::size_t c = 0; c < columns; ++c)
            if (c < wraps.size() && wraps[c])
                widths[c] *= keep;
    }
    p.setFont(font);
    double top = rect.top();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        p.setFont(pageFont(font.pixelSize(), r == 0));
        const auto cellText = [&](std::size_t c) {
            const QString cell = c < static_cast<std::size_t>(rows[r].size()) ? rows[r][static_cast<qsizetype>(c)] : QString();
            return r == 0 ? QString(cell).replace(u' ', u'\n') : cell;
        };
        double height = 0;
        for (std::size_t c = 0; c < columns; ++c)
            height = std::max(height, p.boundingRect(QRectF(0, 0, widths[c] - 2 * kPad, 10000),
                                                     Qt::AlignLeft | Qt::TextWordWrap, cellText(c)).height());
        height += 2 * kPad;
        if (r == 0)
            p.fillRect(QRectF(rect.left(), top, rect.width(), height), QColor(0xee, 0xee, 0xee));
        double left = rect.left();
        p.setPen(kInk);
        for (std::size_t c = 0; c < columns; ++c) {
            p.drawText(QRectF(left + kPad, top + kPad, widths[c] - 2 * kPad, height - 2 * kPad),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cellText(c));
            left += widths[c];
        }
        top += height;
        p.setPen(QPen(kGrid, 0.4));
        p.drawLine(QPointF(rect.left(), top), QPointF(rect.right(), top));
    }
    // The height used is the sum of the rows, which can exceed rect's height, since nothing here
    // stops at its bottom.
    return top - rect.top();
}

// The parts list: every column of the copied list but the drawing and the
// verdict, which the page shows once.
std::vector<QStringList> partsTable(const CircuitParts& parts)
{
    std::vector<QStringList> rows;
    QStringList headings;
    const std::span<const std::string_view> names = partsRowHeadings();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i != 0 && i != 2)
            headings << qs(names[i]);
    rows.push_back(headings);
    for (const Part& part : parts.parts) {
        const PartsRow r = partsRow(parts, part);
        QStringList row;
        for (const std::string* cell : {&r.component, &r.exact, &r.unit, &r.part, &r.value, &r.errorPercent, &r.turns,
                                        &r.tap, &r.wireMm, &r.lengthMm, &r.setting, &r.range, &r.notes, &r.box})
            row << qs(*cell);
        rows.push_back(row);
    }
    return rows;
}

// The columns of partsTable that may wrap: the part chosen and the notes.
const std::vector<bool> kPartsWrap{false, false, false, true, false, false, false,
                                   false, false, false, false, false, true, false};

// The steps of tuning as the bench reads them: each part by the name the
// drawing gives it (and its box, named by boxOf, where it has one), what to
// do in words, and the targets. None for a circuit with nothing to tune.
std::vector<QStringList> tuningRows(const model::Circuit& circuit, double f0Mhz,
                                    const std::function<QString(const std::string&)>& boxOf)
{
    const tuning::Plan plan = tuning::plan(circuit, f0Mhz);
    // A plan with no method gives no rows, and drawTuningSteps then draws nothing, not even a
    // heading.
    if (plan.method == tuning::Method::None)
        return {};
    std::vector<QStringList> rows{{QStringLiteral("手順"), QStringLiteral("部品"), QStringLiteral("作業"),
                                   QStringLiteral("目標 (MHz)"), QStringLiteral("S11 群遅延 (ns)")}};
    const bool coupled = plan.method == tuning::Method::Coupled;
    for (const tuning::Step& s : plan.steps) {
        QString part = qs(s.part);
        // The box is added in parentheses only when both names are known and differ, so a part
        // whose drawn name is its box shows once.
        if (const QString box = boxOf(s.part); !part.isEmpty() && !box.isEmpty() && box != part)
            part += QStringLiteral(" (") + box + u')';
        QString action;
        // Resonance steps differ by method: coupled tuning grounds the other resonators' tops
        // while one is set, otherwise each is resonated alone.
        switch (s.check) {
        case tuning::Check::Resonance:
            action = coupled ? QStringLiteral("共振器%1: 他の共振器の頭を接地して、この周波数に共振させる").arg(s.resonator)
                             : QStringLiteral("共振器%1: 単独でこの周波数に共振させる").arg(s.resonator);
            break;
        case tuning::Check::S11Delay:
            // An S11 delay step names resonator 1 alone, or the range from 1 to its own resonator.
            action = (s.resonator == 1 ? QStringLiteral("共振器1 を調整し")
                                       : QStringLiteral("共振器1〜%1 を調整し").arg(s.resonator))
                + QStringLiteral("、以降の頭を接地して、f0 の S11 群遅延を合わせる");
            break;
        case tuning::Check::LastAtF0:
            action = QStringLiteral("共振器%1: すべて接続して f0 の S21・S11 に合わせる").arg(s.resonator);
            break;
        case tuning::Check::Expect:
            // The last step shows the plan's S21 with two decimals and S11 with one.
            action = QStringLiteral("完成: この周波数で S21 %1 dB、S11 %2 dB")
                         .arg(decibels(plan.s21), 0, 'f', 2)
                         .arg(decibels(plan.s11), 0, 'f', 1);
            break;
        }
        // Row 0 is the heading, so rows.size() numbers the steps from 1.
        rows.push_back({QString::number(rows.size()), part, action, QString::number(s.targetMhz, 'f', 4),
                        s.delayNs ? QString::number(*s.delayNs, 'f', 1) : QString()});
    }
    return rows;
}

}  // namespace

Sheet calculatorSheet(const Calculator& calculator, const BoxValue& inputValue, const Design& design,
                      const Circuit& circuit, const PartsOptions& options)
{
    Sheet sheet;
    sheet.calculation = qs(calculator.title);
    for (const std::string_view box : calculator.inputBoxes) {
        const BoxDescription* d = findBoxDescription(box);
        // A box with no description shows its box name and no unit. Values use up to ten
        // significant digits.
        sheet.inputs.push_back({d ? qs(d->component) : qs(box), QString::number(inputValue(box), 'g', 10),
                                d ? qs(shownUnit(d->unit)) : QString()});
    }
    sheet.date = QDate::currentDate();
    sheet.version = QStringLiteral(LCF_VERSION);
    const BoxValue exact = exactValues(design.writes);
    // The designed network uses the exact values from design.writes. The built one, made only when
    // every part can be made, swaps in the parts' values through partValues over this one list.
    const Network designed = resolveNetwork(circuit, design.impedance, exact);
    sheet.circuit = model::fromNetwork(designed);
    sheet.parts = partsOf(circuit, exact, Working{design.centre, design.impedance, design.span}, options);
    sheet.grid = defaultGrid(design, kSheetPoints);
    sheet.designed = respond(designed, sheet.grid);
    if (sheet.parts.buildable())
        sheet.built = respond(resolveNetwork(circuit, design.impedance, partValues(std::span(&sheet.parts, 1))), sheet.grid);
    const std::vector<Element> elements = netlist(designed);
    // Tuning parts are named as in the netlist. The lookup returns the box of the first element
    // with that name, or an empty string, which drops the parentheses in tuningRows.
    sheet.tuningSteps = tuningRows(sheet.circuit, design.centre, [&](const std::string& id) {
        for (const Element& e : elements)
            if (e.name == id)
                return qs(e.box);
        return QString();
    });
    return sheet;
}

Sheet designedSheet(const QString& calculation, std::vector<InputLine> inputs, const model::Circuit& circuit,
                    const Working& working, const FrequencyGrid& grid, const PartsOptions& options)
{
    Sheet sheet;
    sheet.calculation = calculation;
    sheet.inputs = std::move(inputs);
    sheet.date = QDate::currentDate();
    sheet.version = QStringLiteral(LCF_VERSION);
    sheet.circuit = circuit;
    sheet.parts = partsOf(circuit, working, options);
    sheet.grid = grid;
    sheet.designed = model::respond(circuit, grid);
    if (sheet.parts.buildable())
        sheet.built = model::respond(builtCircuit(circuit, sheet.parts), grid);
    // No box names are known here, so the tuning rows show each part by its drawn name only.
    sheet.tuningSteps = tuningRows(circuit, working.mhz, [](const std::string&) { return QString(); });
    return sheet;
}

double drawTuningSteps(QPainter& painter, const QRectF& rect, const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return 0;
    double used = drawHeading(painter, rect, QStringLiteral("調整手順"));
    // Every column of the tuning table may wrap.
    const std::vector<bool> wraps(static_cast<std::size_t>(rows.front().size()), true);
    used += drawTable(painter, rect.adjusted(0, used, 0, 0), rows, wraps);
    return used;
}

bool paintSheet(QPainter& p, const QRectF& page, const Sheet& sheet)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    double top = page.top();

    // The title, the date and the version.
    p.setPen(kInk);
    p.setFont(pageFont(8));
    // The date and version are measured first, so the title can be cut with an ellipsis to leave
    // their width plus 12 points free at the right.
    const QString dated = sheet.date.toString(Qt::ISODate) + QStringLiteral("  lcfilter ") + sheet.version;
    const double datedWidth = QFontMetricsF(p.font()).horizontalAdvance(dated) + 12;
    p.setFont(pageFont(16, true));
    const double titleHeight = QFontMetricsF(p.font()).height();
    const QString title = QStringLiteral("製作シート  ") + sheet.calculation + QStringLiteral("  ") + qs(sheet.circuit.name);
    p.drawText(QRectF(page.left(), top, page.width() - datedWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(title, Qt::ElideRight, page.width() - datedWidth));
    p.setFont(pageFont(8));
    p.drawText(QRectF(page.left(), top, page.width(), titleHeight), Qt::AlignRight | Qt::AlignVCenter, dated);
    top += titleHeight + 2;

    // The inputs, and the circuit as scripts name it.
    p.setFont(pageFont(9));
    QStringList inputs;
    for (const InputLine& in : sheet.inputs)
        inputs << in.words + u' ' + in.value + u' ' + in.unit;
    inputs << QStringLiteral("回路 ") + qs(sheet.circuit.id);
    top += drawWrapped(p, QRectF(page.left(), top, page.width(), 0), inputs.join(QStringLiteral("    "))) + 2;

    // The verdict and why.
    p.setFont(pageFont(9, true));
    if (sheet.parts.verdict == Verdict::Impractical)
        p.setPen(QColor(0xb0, 0x00, 0x00));
    top += drawWrapped(p, QRectF(page.left(), top, page.width(), 0),
                       QStringLiteral("判定: ") + qs(verdictText(sheet.parts))) + kGap;
    p.setPen(kInk);

    // The circuit, each value beside its part, at most at its size on screen.
    top += drawHeading(p, QRectF(page.left(), top, page.width(), 0), QStringLiteral("回路図"));
    const QSizeF drawn = schematic::schematicSize(sheet.circuit) * 0.75;  // 96 dpi pixels to points
    // The scale never enlarges, and it holds the width to the page and the height to 190 points. A
    // drawing 400 × 380 points on a 500-point page gets min(1, 1.25, 0.5) = 0.5.
    const double scale = std::min({1.0, page.width() / drawn.width(), 190 / drawn.height()});
    const QRectF schematicRect(page.left(), top, page.width(), drawn.height() * scale);
    schematic::drawSchematic(p, sheet.circuit, schematicRect);
    top += schematicRect.height() + kGap;

    // The response.
    top += drawHeading(p, QRectF(page.left(), top, page.width(), 0),
                       QStringLiteral("周波数特性 (無損失, %1 – %2 MHz)")
                           .arg(QString::number(sheet.grid.from, 'g', 6), QString::number(sheet.grid.to, 'g', 6)));
    // The response takes a fixed 220 points.
    top += drawResponse(p, QRectF(page.left(), top, page.width(), 220), sheet) + kGap;

    // The parts.
    top += drawHeading(p, QRectF(page.left(), top, page.width(), 0), QStringLiteral("部品表"));
    // The parts table is given the rest of the page but can draw past it, in which case top then
    // lies below the page's bottom.
    top += drawTable(p, QRectF(page.left(), top, page.width(), page.bottom() - top), partsTable(sheet.parts), kPartsWrap)
         + kGap;

    // The tuning steps below, where they fit: measured by drawing them on
    // a picture first (the fonts are sized in the page's points, so a
    // picture lays them out as the page does).
    double needed = 0;
    // The steps are drawn into a QPicture with a throwaway painter only to learn their height;
    // nothing from it reaches the page.
    if (!sheet.tuningSteps.empty()) {
        QPicture picture;
        QPainter measure(&picture);
        needed = drawTuningSteps(measure, QRectF(page.left(), 0, page.width(), page.height()), sheet.tuningSteps);
    }
    // False means the steps were not drawn, and the caller puts them on a page of their own. With
    // no steps, needed is 0, so the result depends only on where the parts table ended.
    const bool fits = top + needed <= page.bottom();
    if (fits)
        drawTuningSteps(p, QRectF(page.left(), top, page.width(), page.bottom() - top), sheet.tuningSteps);
    p.restore();
    return fits;
}

void paintTuningPage(QPainter& p, const QRectF& page, const Sheet& sheet)
{
    p.save();
    p.setPen(kInk);
    p.setFont(pageFont(12, true));
    const QString title = QStringLiteral("製作シート  ") + sheet.calculation + QStringLiteral("  ") + qs(sheet.circuit.name)
        + QStringLiteral("  （続き）");
    const double height = QFontMetricsF(p.font()).height();
    p.drawText(QRectF(page.left(), page.top(), page.width(), height), Qt::AlignLeft | Qt::AlignVCenter, title);
    drawTuningSteps(p, QRectF(page.left(), page.top() + height + kGap, page.width(), page.height() - height - kGap),
                    sheet.tuningSteps);
    p.restore();
}

std::optional<ToleranceBand> toleranceShownIn(const ResponseView* view)
{
    if (!view || !view->toleranceShown())
        return std::nullopt;
    const ResponseOptions o = view->options();
    // The view holds percentages and the band holds fractions, so 5 becomes 0.05.
    return ToleranceBand{{o.capacitorTolerance / 100, o.coilTolerance / 100}, static_cast<int>(o.samples),
                         static_cast<std::uint64_t>(o.seed)};
}

Sheet withSpread(Sheet sheet)
{
    // The spread is computed only when a band is asked for and none is held yet. Seeding from the
    // band's seed makes the same band give the same spread each time.
    if (sheet.tolerance && sheet.spread.empty()) {
        std::mt19937_64 generator(sheet.tolerance->seed);
        sheet.spread = tolerance::monteCarlo(sheet.circuit, sheet.grid, sheet.tolerance->tolerances,
                                             sheet.tolerance->samples, generator);
    }
    return sheet;
}

void paintSheet(QPagedPaintDevice& device, const Sheet& given)
{
    const Sheet sheet = withSpread(given);
    QPainter painter(&device);
    // The painter is scaled so one unit is one point, 1/72 inch. At 1200 dpi the scale is about
    // 16.7, and the page rect is the device's size divided back into points.
    const double scale = device.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);
    // When everything fits the sheet is one page; otherwise a second page holds the tuning steps
    // under a shorter title.
    if (paintSheet(painter, page, sheet))
        return;
    device.newPage();
    paintTuningPage(painter, page, sheet);
}

namespace {

void setUpPage(QPagedPaintDevice& device)
{
    // A4 portrait, with 15 mm margins left and right and 12 mm at top and bottom.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                                     QPageLayout::Millimeter));
}

QString documentTitle(const Sheet& sheet)
{
    return QStringLiteral("製作シート ") + sheet.calculation + u' ' + qs(sheet.circuit.name);
}

}  // namespace

bool writePdf(const QString& path, const Sheet& sheet, QString& error)
{
    {
        // The file is opened for writing in a scope of its own, which truncates it and closes it
        // again. A path that cannot be written therefore returns the file's error string before
        // any painting.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            error = file.errorString();
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setTitle(documentTitle(sheet));
    writer.setCreator(QStringLiteral("lcfilter ") + sheet.version);
    setUpPage(writer);
    paintSheet(writer, sheet);
    return true;
}

void printSheet(QWidget* parent, const Sheet& given)
{
    const Sheet sheet = withSpread(given);  // once, not at every page the preview paints
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentTitle(sheet));
    setUpPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("製作シートを印刷"));
    // The lambda refers to the local sheet, which lives until exec() returns and the dialog with
    // its connection is destroyed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter* to) { paintSheet(*to, sheet); });
    preview.exec();
}

}  // namespace lcf::sheet
