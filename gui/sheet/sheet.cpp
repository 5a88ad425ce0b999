#include "sheet/sheet.h"

#include "artwork/fonts.h"
#include "artwork/qstring_view.h"
#include "design/box_descriptions.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "network/measure.h"
#include "network/netlist.h"
#include "schematic/schematic.h"
#include "tuning/tuning.h"
#include "tuning/wording.h"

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
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <numeric>
#include <span>

namespace lcf::sheet {
namespace {

// The page's fonts, IPA P Gothic as the window's captions, sized in points
// of the page's coordinates.
QFont pageFont(int points, bool bold = false)
{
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
    return height + 4;
}

// Text wrapped into a width; returns the height used.
double drawWrapped(QPainter& p, const QRectF& at, const QString& text, int flags = Qt::AlignLeft)
{
    const QRectF bounds = p.boundingRect(QRectF(at.left(), at.top(), at.width(), 10000), flags | Qt::TextWordWrap, text);
    p.drawText(QRectF(at.left(), at.top(), at.width(), bounds.height()), flags | Qt::TextWordWrap, text);
    return bounds.height();
}

// The page's title: "製作シート  バターワース型ＢＰＦ  2段ラダー".
QString titleOf(const Sheet& sheet)
{
    return QStringLiteral("製作シート  ") + sheet.calculation + QStringLiteral("  ") + qs(sheet.circuit.name);
}

// The title in bold across the top of at, whole: at the largest size from
// `points` down to 11 at which it fits on one line, wrapped at 11 beyond
// that. Returns the height used.
double drawTitle(QPainter& p, const QRectF& at, const QString& title, int points)
{
    constexpr int kSmallest = 11;
    p.setPen(kInk);
    for (int size = points; size > kSmallest; --size) {
        p.setFont(pageFont(size, true));
        if (p.boundingRect(QRectF(), Qt::AlignLeft, title).width() <= at.width()) {
            const double height = QFontMetricsF(p.font()).height();
            p.drawText(QRectF(at.left(), at.top(), at.width(), height), Qt::AlignLeft | Qt::AlignVCenter, title);
            return height;
        }
    }
    p.setFont(pageFont(kSmallest, true));
    return drawWrapped(p, at, title);
}

// Items left to right across at, a gap of two spaces' width between them,
// as many to a line as fit: none is split across lines unless it is wider
// than the whole line. Returns the height used.
double drawItems(QPainter& p, const QRectF& at, const std::vector<QString>& items)
{
    const QFontMetricsF metrics(p.font());
    const double gap = metrics.horizontalAdvance(QStringLiteral("    "));
    const double lineHeight = metrics.height();
    double x = at.left(), y = at.top();
    for (const QString& item : items) {
        const double width = p.boundingRect(QRectF(), Qt::AlignLeft, item).width();
        if (x > at.left() && x + width > at.right()) {
            x = at.left();
            y += lineHeight;
        }
        if (width > at.width()) {
            y += drawWrapped(p, QRectF(at.left(), y, at.width(), 0), item);
            continue;
        }
        p.drawText(QRectF(x, y, width + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, item);
        x += width + gap;
    }
    return x > at.left() ? y + lineHeight - at.top() : y - at.top();
}

// 1, 2 or 5 times a power of ten, giving about `count` steps over range.
double niceStep(double range, int count)
{
    const double raw = range / count;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * decade)
            return m * decade;
    return 10 * decade;
}

QString tickText(double value, double step)
{
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return QString::number(value, 'f', decimals);
}

// The tolerances of a band in words: "許容差 コンデンサ ±5 %、コイル ±2 %（1000 回、シード 1）".
QString toleranceText(const ToleranceBand& band)
{
    const auto percent = [](double fraction) { return QString::number(fraction * 100, 'g', 6); };
    return QStringLiteral("許容差 コンデンサ ±%1 %、コイル ±%2 %（部品ごとに一様な乱数で %3 回、シード %4）: "
                          "S21 の 10〜90 % を塗り、最小・最大を細線で示す")
        .arg(percent(band.tolerances.capacitor), percent(band.tolerances.coil))
        .arg(band.samples)
        .arg(band.seed);
}

// The loss in words: "f0 10 MHz での損失: 設計値 1.23 dB、部品値 1.31 dB（コイルQ 100・コンデンサQ ∞）",
// 編集値 in place of 設計値 for a designer's edited circuit.
QString lossText(const StatedLoss& loss, const Losses& losses, ValuesKind values)
{
    const auto db = [](double v) { return QString::number(v, 'f', 2) + QStringLiteral(" dB"); };
    QString text = loss.atMhz ? QStringLiteral("f0 %1 MHz での損失: ").arg(QString::number(*loss.atMhz, 'g', 6))
                              : QStringLiteral("通過帯域の最小損失: ");
    text += qs(valuesJapanese(values)) + u' ' + db(loss.designedDb);
    if (loss.builtDb)
        text += QStringLiteral("、") + qs(valuesJapanese(ValuesKind::Parts)) + u' ' + db(*loss.builtDb);
    return text + QStringLiteral("（") + qs(qualityJapanese(losses)) + QStringLiteral("）");
}

// The response: S21 and S11 of the circuit's values, S21 as built, over the sheet's
// sweep, in dB, with the parts' Q, and the spread of S21 over the
// tolerances where there is one; its frame, grid, ticks and legend, and
// under it the loss and the tolerances. Returns the height used.
double drawResponse(QPainter& p, const QRectF& at, const Sheet& sheet)
{
    p.setFont(pageFont(7));
    const QFontMetricsF metrics(p.font());
    const double tickHeight = metrics.height();
    const bool spread = sheet.tolerance && !sheet.spread.empty();
    // The ticks, the axis' caption, the loss, the tolerances.
    const double below = (3 + (sheet.loss ? 1 : 0) + (spread ? 1 : 0)) * tickHeight + 6;
    const QRectF plot(at.left() + 30, at.top() + tickHeight + 2, at.width() - 36, at.height() - below);

    double lowest = 0;
    for (const ResponsePoint& r : sheet.designed)
        lowest = std::min(lowest, decibels(r.s21));
    const double bottom = std::clamp(std::floor(lowest / 10) * 10, -80.0, -10.0);
    const double top = 0;
    const double from = sheet.grid.from, to = sheet.grid.to;
    const auto x = [&](double mhz) { return plot.left() + (mhz - from) / (to - from) * plot.width(); };
    const auto y = [&](double db) { return plot.top() + (top - db) / (top - bottom) * plot.height(); };

    // Grid and ticks.
    p.setPen(QPen(kGrid, 0.4));
    const double xStep = niceStep(to - from, 8);
    std::vector<double> xTicks;
    for (double t = std::ceil(from / xStep) * xStep; t <= to + xStep * 1e-9; t += xStep)
        xTicks.push_back(t);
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
    double line = plot.bottom() + 2 + 2 * tickHeight;
    if (sheet.loss) {
        p.drawText(QRectF(plot.left(), line, plot.width(), tickHeight), Qt::AlignLeft,
                   lossText(*sheet.loss, sheet.losses, sheet.values));
        line += tickHeight;
    }
    if (spread)
        p.drawText(QRectF(plot.left(), line, plot.width(), tickHeight), Qt::AlignLeft, toleranceText(*sheet.tolerance));

    // The curves, clipped to the frame.
    const auto curve = [&](const std::vector<ResponsePoint>& points, auto level, const QPen& pen) {
        if (points.empty())
            return;
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i) {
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
    p.save();
    p.setClipRect(plot);
    if (spread) {
        // Through the spread at one level, left to right (or back).
        const auto through = [&](QPainterPath& path, double tolerance::Spread::*level, bool back) {
            const std::size_t n = sheet.spread.size();
            for (std::size_t k = 0; k < n; ++k) {
                const tolerance::Spread& s = sheet.spread[back ? n - 1 - k : k];
                const QPointF point(x(s.mhz), y(std::max(s.*level, bottom - 20)));
                k == 0 && path.elementCount() == 0 ? path.moveTo(point) : path.lineTo(point);
            }
        };
        QPainterPath band;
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
    const QString values = qs(valuesJapanese(sheet.values)), parts = qs(valuesJapanese(ValuesKind::Parts));
    std::vector<Entry> entries{{QStringLiteral("S21 ") + values, QPen(kDesignedS21, 1.0)},
                               {QStringLiteral("S11 ") + values, QPen(kDesignedS11, 0.8, Qt::DashLine)}};
    if (!sheet.built.empty())
        entries.push_back({QStringLiteral("S21 ") + parts, QPen(kBuiltS21, 1.0, Qt::DotLine)});
    else
        entries.push_back({parts + QStringLiteral(": 作れない部品があるため曲線なし"), QPen(Qt::NoPen)});
    if (spread) {
        entries.push_back({QStringLiteral("S21 ばらつき 10〜90 %"), QPen(Qt::NoPen), true});
        entries.push_back({QStringLiteral("S21 ばらつき 最小・最大"), QPen(kSpreadEdge, 0.4)});
    }
    double legendWidth = 0;
    for (const Entry& e : entries)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(e.text));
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
    return at.height();
}

// The size of a table's text, points: the smallest a builder reads at the
// bench. A table that does not fit wraps its cells; it is never set smaller.
constexpr int kTablePoints = 8;

// A cell as the table sets it: a heading broken at its spaces.
QString cellText(const std::vector<QStringList>& rows, std::size_t r, std::size_t c)
{
    const QString cell = c < static_cast<std::size_t>(rows[r].size()) ? rows[r][static_cast<qsizetype>(c)] : QString();
    return r == 0 ? QString(cell).replace(u' ', u'\n') : cell;
}

// The widest piece of text that no line break may split, by the rules of
// line breaking Qt lays text out with (between words, and between most
// Japanese characters), as the painter measures it.
double widestPiece(QPainter& p, const QString& text)
{
    double widest = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = breaks.toNextBoundary();
        if (to < 0)
            to = text.size();
        const QString piece = text.mid(from, to - from).trimmed();
        if (!piece.isEmpty())
            widest = std::max(widest, p.boundingRect(QRectF(), Qt::AlignLeft, piece).width());
        from = to;
    }
    return widest;
}

// The columns of a table set at kTablePoints across a width, narrowed in
// steps only as far as the width needs, each step in proportion across the
// columns: every column as wide as its widest cell; then the headings
// broken where a line may break (one row grows, not every row); then the
// columns that may wrap their cells down to kRoomy (or their widest piece
// that no line break may split); then those down to their widest pieces.
// step is the step that made the table fit (0: none was needed), fits
// false when none did.
struct TableColumns {
    std::vector<double> widths;
    int step = 0;
    bool fits = true;
};

constexpr double kCellPad = 2;
constexpr double kRoomy = 6 * kTablePoints;        // six characters of Japanese
constexpr double kHeadingLine = 4 * kTablePoints;  // four

TableColumns tableColumns(QPainter& p, double width, const std::vector<QStringList>& rows, const std::vector<bool>& wraps)
{
    const std::size_t columns = rows.empty() ? 0 : static_cast<std::size_t>(rows.front().size());
    std::array<std::vector<double>, 4> steps;
    for (std::vector<double>& step : steps)
        step.assign(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        const bool wrapping = c < wraps.size() && wraps[c];
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Measured by the painter: on its device, as it will lay the text out.
            p.setFont(pageFont(kTablePoints, r == 0));
            const QString text = cellText(rows, r, c);
            constexpr double kPads = 2 * kCellPad + 0.5;
            const double natural = p.boundingRect(QRectF(), Qt::AlignLeft, text).width();
            const double whole = natural + kPads;
            // A heading keeps four characters to a line: "トリマー / 設定 / pF".
            const double piece = std::max(widestPiece(p, text), r == 0 ? std::min(natural, kHeadingLine) : 0.0) + kPads;
            const double roomy = wrapping && r > 0 ? std::max(std::min(whole, kRoomy), piece) : whole;
            steps[0][c] = std::max(steps[0][c], whole);
            steps[1][c] = std::max(steps[1][c], r == 0 ? piece : whole);
            steps[2][c] = std::max(steps[2][c], r == 0 ? piece : roomy);
            steps[3][c] = std::max(steps[3][c], r == 0 || wrapping ? piece : whole);
        }
    }
    const auto total = [](const std::vector<double>& w) { return std::accumulate(w.begin(), w.end(), 0.0); };
    TableColumns t{steps[0]};
    while (total(t.widths) > width + 1e-6 && t.step + 1 < static_cast<int>(steps.size())) {
        const std::vector<double>& to = steps[static_cast<std::size_t>(++t.step)];
        if (total(to) > width) {
            t.widths = to;
            continue;
        }
        // Each column the same share of the way to the step, so that the
        // columns fill the width exactly.
        const std::vector<double> from = t.widths;
        const double k = (total(from) - width) / (total(from) - total(to));
        for (std::size_t c = 0; c < columns; ++c)
            t.widths[c] = from[c] + k * (to[c] - from[c]);
    }
    t.fits = total(t.widths) <= width + 1e-6;
    return t;
}

// A table in rect at kTablePoints, the first row its headings, its
// columns as tableColumns lays them out, the cells wrapped within them.
// Returns the height used.
double drawTable(QPainter& p, const QRectF& rect, const std::vector<QStringList>& rows, const std::vector<bool>& wraps)
{
    if (rows.empty())
        return 0;
    const std::vector<double> widths = tableColumns(p, rect.width(), rows, wraps).widths;
    double top = rect.top();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        p.setFont(pageFont(kTablePoints, r == 0));
        double height = 0;
        for (std::size_t c = 0; c < widths.size(); ++c)
            height = std::max(height, p.boundingRect(QRectF(0, 0, widths[c] - 2 * kCellPad, 10000),
                                                     Qt::AlignLeft | Qt::TextWordWrap, cellText(rows, r, c)).height());
        height += 2 * kCellPad;
        if (r == 0)
            p.fillRect(QRectF(rect.left(), top, rect.width(), height), QColor(0xee, 0xee, 0xee));
        double left = rect.left();
        p.setPen(kInk);
        for (std::size_t c = 0; c < widths.size(); ++c) {
            p.drawText(QRectF(left + kCellPad, top + kCellPad, widths[c] - 2 * kCellPad, height - 2 * kCellPad),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cellText(rows, r, c));
            left += widths[c];
        }
        top += height;
        p.setPen(QPen(kGrid, 0.4));
        p.drawLine(QPointF(rect.left(), top), QPointF(rect.right(), top));
    }
    return top - rect.top();
}

// The parts list: every column of the copied list but the drawing and the
// verdict, which the page shows once. With marked, the notes column holds
// a mark ("※1") where a part has notes, and the notes follow the table
// (partsNotes).
constexpr qsizetype kNotesColumn = 12;

std::vector<QStringList> partsTable(const CircuitParts& parts, bool marked = false)
{
    std::vector<QStringList> rows;
    QStringList headings;
    const std::span<const std::string_view> names = partsRowHeadings();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i != 0 && i != 2)
            headings << qs(names[i]);
    rows.push_back(headings);
    int marks = 0;
    for (const Part& part : parts.parts) {
        const PartsRow r = partsRow(parts, part);
        QStringList row;
        for (const std::string* cell : {&r.component, &r.exact, &r.unit, &r.part, &r.value, &r.errorPercent, &r.turns,
                                        &r.tap, &r.wireMm, &r.lengthMm, &r.setting, &r.range, &r.notes, &r.box})
            row << qs(*cell);
        if (marked && !r.notes.empty())
            row[kNotesColumn] = QStringLiteral("※%1").arg(++marks);
        rows.push_back(row);
    }
    return rows;
}

// The table without the columns that no part fills (no tap, no trimmer,
// no notes), their flags in wraps dropped alike.
void dropEmptyColumns(std::vector<QStringList>& rows, std::vector<bool>& wraps)
{
    for (qsizetype c = rows.front().size() - 1; c >= 0; --c) {
        if (std::any_of(rows.begin() + 1, rows.end(), [c](const QStringList& row) { return !row[c].isEmpty(); }))
            continue;
        for (QStringList& row : rows)
            row.removeAt(c);
        wraps.erase(wraps.begin() + c);
    }
}

// The notes of the parts that have them, marked as partsTable(parts, true)
// marks their rows: "※1 Text60 直列コンデンサ: トリマーで誤差を補えない（巻線間隔で調整）".
QStringList partsNotes(const CircuitParts& parts)
{
    QStringList lines;
    for (const Part& part : parts.parts) {
        const PartsRow r = partsRow(parts, part);
        if (!r.notes.empty())
            lines << QStringLiteral("※%1 ").arg(lines.size() + 1) + qs(r.box) + u' ' + qs(r.component)
                    + QStringLiteral(": ") + qs(r.notes);
    }
    return lines;
}

// The columns of partsTable that may wrap: the component, the part chosen
// and the notes.
const std::vector<bool> kPartsWrap{true,  false, false, true,  false, false, false,
                                   false, false, false, false, false, true,  false};

// The parts list in rect at kTablePoints, the columns no part fills left
// out, its notes in their column or under the table, each by its mark,
// whichever takes less of the page. Returns the height used.
double drawParts(QPainter& p, const QRectF& rect, const CircuitParts& parts)
{
    const auto draw = [&](QPainter& on, bool marked) {
        std::vector<QStringList> rows = partsTable(parts, marked);
        std::vector<bool> wraps = kPartsWrap;
        dropEmptyColumns(rows, wraps);
        double used = drawTable(on, rect, rows, wraps);
        if (!marked)
            return used;
        used += 2;
        on.setFont(pageFont(kTablePoints));
        on.setPen(kInk);
        for (const QString& line : partsNotes(parts))
            used += drawWrapped(on, QRectF(rect.left(), rect.top() + used, rect.width(), 0), line);
        return used;
    };
    // Each way measured by drawing it on a picture first (the fonts are
    // sized in the page's points, so a picture lays them out as the page does).
    std::array<double, 2> heights{};
    for (const bool marked : {false, true}) {
        QPicture picture;
        QPainter measure(&picture);
        heights[marked] = draw(measure, marked);
    }
    return draw(p, heights[1] < heights[0]);
}

// The steps of tuning as the bench reads them: each part by the name the
// drawing gives it (and its box, named by boxOf, where it has one), what to
// do in words, and the targets, for the parts' Q the page draws with (the
// finished filter's S21 is the loss stated under the plot). None for a
// circuit with nothing to tune.
std::vector<QStringList> tuningRows(const model::Circuit& circuit, double f0Mhz, const Losses& losses,
                                    const std::function<QString(const std::string&)>& boxOf)
{
    const tuning::Plan plan = tuning::plan(circuit, f0Mhz, losses);
    if (plan.method == tuning::Method::None)
        return {};
    std::vector<QStringList> rows{{QStringLiteral("手順"), QStringLiteral("部品"), QStringLiteral("作業"),
                                   QStringLiteral("目標 (MHz)"), QStringLiteral("S11 群遅延 (ns)")}};
    const bool coupled = plan.method == tuning::Method::Coupled;
    for (const tuning::Step& s : plan.steps) {
        QString part = qs(s.part);
        if (const QString box = boxOf(s.part); !part.isEmpty() && !box.isEmpty() && box != part)
            part += QStringLiteral(" (") + box + u')';
        QString action;
        switch (s.check) {
        case tuning::Check::Resonance:
            action = coupled ? QStringLiteral("共振器%1: 他の共振器の頭を接地して、この周波数に共振させる").arg(s.resonator)
                             : QStringLiteral("共振器%1: 単独でこの周波数に共振させる").arg(s.resonator);
            break;
        case tuning::Check::S11Delay:
            action = (s.resonator == 1 ? QStringLiteral("共振器1 を調整し")
                                       : QStringLiteral("共振器1〜%1 を調整し").arg(s.resonator))
                + QStringLiteral("、以降の頭を接地して、f0 の S11 群遅延を合わせる");
            if (s.lossless)
                action += qs(tuning::losslessDelayJapanese());
            break;
        case tuning::Check::LastAtF0:
            action = QStringLiteral("共振器%1: すべて接続して f0 の S21・S11 に合わせる").arg(s.resonator);
            break;
        case tuning::Check::Expect:
            action = QStringLiteral("完成: この周波数で S21 %1 dB、S11 %2 dB")
                         .arg(decibels(plan.s21), 0, 'f', 2)
                         .arg(decibels(plan.s11), 0, 'f', 1);
            if (losses.coilLoss() != 0 || losses.capacitorLoss() != 0)
                action += QStringLiteral("（") + qs(qualityJapanese(losses)) + QStringLiteral("）");
            break;
        }
        rows.push_back({QString::number(rows.size()), part, action, QString::number(s.targetMhz, 'f', 4),
                        s.delayNs ? QString::number(*s.delayNs, 'f', 1) : QString()});
    }
    return rows;
}

}  // namespace

namespace {

// The loss the page states with lossy parts: at f0 (atF0 answers S21
// there, for the designed circuit and the built), or the least over the
// sweep; none for lossless parts.
std::optional<StatedLoss> statedLoss(const Sheet& sheet, std::optional<double> f0Mhz,
                                     const std::function<std::complex<double>(bool built)>& atF0)
{
    if (sheet.losses.coilLoss() == 0 && sheet.losses.capacitorLoss() == 0)
        return std::nullopt;
    StatedLoss loss;
    loss.atMhz = f0Mhz;
    if (f0Mhz) {
        loss.designedDb = -decibels(atF0(false));
        if (!sheet.built.empty())
            loss.builtDb = -decibels(atF0(true));
    } else {
        loss.designedDb = -peakOf(sheet.designed).db;
        if (!sheet.built.empty())
            loss.builtDb = -peakOf(sheet.built).db;
    }
    return loss;
}

}  // namespace

Sheet calculatorSheet(const Calculator& calculator, const BoxValue& inputValue, const Design& design,
                      const Circuit& circuit, const PartsOptions& options, const Losses& losses)
{
    Sheet sheet;
    sheet.calculation = qs(calculator.title);
    for (const std::string_view box : calculator.inputBoxes) {
        const BoxDescription* d = findBoxDescription(box);
        sheet.inputs.push_back({d ? qs(d->component) : qs(box), QString::number(inputValue(box), 'g', 10),
                                d ? qs(shownUnit(d->unit)) : QString()});
    }
    sheet.date = QDate::currentDate();
    sheet.version = QStringLiteral(LCF_VERSION);
    const BoxValue exact = exactValues(design.writes);
    const Network designed = resolveNetwork(circuit, design.impedance, exact);
    sheet.circuit = model::fromDesign(design, circuit, exact);
    sheet.parts = partsOf(sheet.circuit, designWorking(design), options);
    sheet.parts.circuit = &circuit;
    sheet.grid = defaultGrid(design, kSheetPoints);
    sheet.losses = losses;
    sheet.designed = respond(designed, sheet.grid, losses);
    std::optional<Network> built;
    if (sheet.parts.buildable()) {
        built = resolveNetwork(circuit, design.impedance, partValues(std::span(&sheet.parts, 1)));
        sheet.built = respond(*built, sheet.grid, losses);
    }
    // A band-stop's centre is where it stops: its loss is the least over the sweep.
    const bool stops = sheet.circuit.shape == model::BandShape::BandStop;
    sheet.loss = statedLoss(sheet, stops ? std::nullopt : std::optional(design.centre), [&](bool asBuilt) {
        return respondAt(asBuilt ? *built : designed, design.centre, losses).s21;
    });
    sheet.tuningSteps = tuningRows(sheet.circuit, design.centre, losses, [&](const std::string& id) {
        const model::Part* p = sheet.circuit.find(id);
        return p ? qs(p->box) : QString();
    });
    return sheet;
}

Sheet designedSheet(const QString& calculation, std::vector<InputLine> inputs, const model::Circuit& circuit,
                    const Working& working, const FrequencyGrid& grid, const PartsOptions& options,
                    const Losses& losses, const std::vector<Reason>& cautions)
{
    Sheet sheet;
    sheet.calculation = calculation;
    sheet.inputs = std::move(inputs);
    sheet.date = QDate::currentDate();
    sheet.version = QStringLiteral(LCF_VERSION);
    sheet.circuit = circuit;
    sheet.parts = partsOf(circuit, working, options);
    sheet.parts.reasons.insert(sheet.parts.reasons.end(), cautions.begin(), cautions.end());
    sheet.grid = grid;
    sheet.losses = losses;
    sheet.designed = model::respond(circuit, grid, losses);
    const model::Circuit built = builtCircuit(circuit, sheet.parts);
    if (sheet.parts.buildable())
        sheet.built = model::respond(built, grid, losses);
    const bool band = working.band == BandShape::BandPass;
    sheet.loss = statedLoss(sheet, band ? std::optional(working.mhz) : std::nullopt, [&](bool asBuilt) {
        return model::Analysis(asBuilt ? built : circuit, losses).at(working.mhz, false).s21;
    });
    sheet.tuningSteps = tuningRows(circuit, working.mhz, losses, [](const std::string&) { return QString(); });
    return sheet;
}

double drawTuningSteps(QPainter& painter, const QRectF& rect, const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return 0;
    double used = drawHeading(painter, rect, QStringLiteral("調整手順"));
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
    const QString dated = sheet.date.toString(Qt::ISODate) + QStringLiteral("  lcfilter ") + sheet.version;
    const double datedWidth = QFontMetricsF(p.font()).horizontalAdvance(dated) + 12;
    const double titleHeight = drawTitle(p, QRectF(page.left(), top, page.width() - datedWidth, 0), titleOf(sheet), 16);
    p.setFont(pageFont(8));
    p.setPen(kInk);
    p.drawText(QRectF(page.left(), top, page.width(), QFontMetricsF(pageFont(16, true)).height()),
               Qt::AlignRight | Qt::AlignVCenter, dated);
    top += titleHeight + 2;

    // The inputs, and the circuit as scripts name it.
    p.setFont(pageFont(9));
    std::vector<QString> inputs;
    for (const InputLine& in : sheet.inputs)
        inputs.push_back((in.words + u' ' + in.value + u' ' + in.unit).trimmed());
    inputs.push_back(QStringLiteral("回路 ") + qs(sheet.circuit.id));
    top += drawItems(p, QRectF(page.left(), top, page.width(), 0), inputs) + 2;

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
    const double scale = std::min({1.0, page.width() / drawn.width(), 190 / drawn.height()});
    const QRectF schematicRect(page.left(), top, page.width(), drawn.height() * scale);
    schematic::drawSchematic(p, sheet.circuit, schematicRect);
    top += schematicRect.height() + kGap;

    // The response, the parts and the tuning steps below them where they
    // fit; the plot gives up some of its height (to kLeastPlot) where that
    // keeps the steps on the page. Each way is measured by drawing it on a
    // picture first (the fonts are sized in the page's points, so a
    // picture lays them out as the page does).
    constexpr double kPlot = 220, kLeastPlot = 140;
    const auto rest = [&](QPainter& on, double plotHeight, bool steps) {
        double at = top;
        at += drawHeading(on, QRectF(page.left(), at, page.width(), 0),
                          QStringLiteral("周波数特性 (%1, %2, %3 – %4 MHz)")
                              .arg(qs(valuesJapanese(sheet.values)), qs(qualityJapanese(sheet.losses)),
                                   QString::number(sheet.grid.from, 'g', 6), QString::number(sheet.grid.to, 'g', 6)));
        at += drawResponse(on, QRectF(page.left(), at, page.width(), plotHeight), sheet) + kGap;
        at += drawHeading(on, QRectF(page.left(), at, page.width(), 0), QStringLiteral("部品表"));
        at += drawParts(on, QRectF(page.left(), at, page.width(), page.bottom() - at), sheet.parts) + kGap;
        if (steps)
            at += drawTuningSteps(on, QRectF(page.left(), at, page.width(), page.bottom() - at), sheet.tuningSteps);
        return at;
    };
    const auto bottom = [&](double plotHeight) {
        QPicture picture;
        QPainter measure(&picture);
        return rest(measure, plotHeight, true);
    };
    double plotHeight = kPlot;
    bool fits = sheet.tuningSteps.empty() || bottom(kPlot) <= page.bottom();
    if (!fits && !sheet.tuningSteps.empty() && bottom(kLeastPlot) <= page.bottom()) {
        plotHeight = std::max(kLeastPlot, kPlot - (bottom(kPlot) - page.bottom()));
        fits = true;
    }
    rest(p, plotHeight, fits);
    p.restore();
    return fits;
}

void paintTuningPage(QPainter& p, const QRectF& page, const Sheet& sheet)
{
    p.save();
    p.setPen(kInk);
    const double height = drawTitle(p, page, titleOf(sheet) + QStringLiteral("  （続き）"), 12);
    drawTuningSteps(p, QRectF(page.left(), page.top() + height + kGap, page.width(), page.height() - height - kGap),
                    sheet.tuningSteps);
    p.restore();
}

Losses lossesShownIn(const ResponseView* view)
{
    if (!view)
        return {};
    // A Q of 0 is the window's ∞, lossless.
    const ResponseOptions o = view->options();
    Losses losses;
    if (o.coilQ > 0)
        losses.coilQ = o.coilQ;
    if (o.capacitorQ > 0)
        losses.capacitorQ = o.capacitorQ;
    return losses;
}

std::optional<ToleranceBand> toleranceShownIn(const ResponseView* view)
{
    if (!view || !view->toleranceShown())
        return std::nullopt;
    const ResponseOptions o = view->options();
    return ToleranceBand{{o.capacitorTolerance / 100, o.coilTolerance / 100}, static_cast<int>(o.samples),
                         static_cast<std::uint64_t>(o.seed)};
}

Sheet withSpread(Sheet sheet)
{
    if (sheet.tolerance && sheet.spread.empty()) {
        std::mt19937_64 generator(sheet.tolerance->seed);
        sheet.spread = tolerance::monteCarloRun(sheet.circuit, sheet.grid, sheet.tolerance->tolerances,
                                                sheet.tolerance->samples, generator, {}, sheet.losses)
                           ->spread;
    }
    return sheet;
}

void paintSheet(QPagedPaintDevice& device, const Sheet& given)
{
    const Sheet sheet = withSpread(given);
    QPainter painter(&device);
    const double scale = device.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);
    if (paintSheet(painter, page, sheet))
        return;
    device.newPage();
    paintTuningPage(painter, page, sheet);
}

namespace {

void setUpPage(QPagedPaintDevice& device)
{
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
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter* to) { paintSheet(*to, sheet); });
    preview.exec();
}

}  // namespace lcf::sheet
