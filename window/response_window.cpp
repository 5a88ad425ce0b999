/*
 * Shows the frequency response of a design in two stacked QCustomPlot panels: S21 with optional
 * group delay on top, return loss below. A second tab lists the chosen parts, and the plot or data
 * can be saved as PNG, SVG or CSV. setDesign stores the design and the box values, then recompute
 * picks the parts if wanted and builds the response set into set_ and partsLists_. It then fills
 * the table and calls redraw, which creates or updates the graphs and the frequency markers. Each
 * option control calls recompute again. Graphs are addressed through graphIndex, so redraw must
 * create them in circuit, value set, quantity order.
 */
#include "window/response_window.h"

#include "network/tables.h"
#include "window/qstring_view.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTabWidget>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lcf {
namespace {

// Number of frequency points requested from responseSet on every recompute.
constexpr int kPoints = 1001;

// One colour per circuit, told apart in print and by most colour-blind eyes.
constexpr std::array<QRgb, 6> kCircuitColours{0x1f77b4, 0xd62728, 0x2ca02c, 0x9467bd, 0xff7f0e, 0x17becf};

// The values a curve is drawn with, and its graphs in a circuit's block.
enum Values { Designed, Shown, Parts };
// The enumerator order matters: kQuantity in redraw lists its converters in this same order, and
// graphIndex uses the values as offsets.
enum Quantity { S21, Loss, Delay };
// These counts must equal the enumerator counts of Values and Quantity, or graphIndex and the
// loops in redraw would address the wrong graphs.
constexpr int ValueSets = 3;
constexpr int Quantities = 3;
constexpr int kGraphsPerCircuit = ValueSets * Quantities;
// Flat index of a graph in the plot. Each circuit owns a block of nine graphs, laid out by value
// set and then quantity. Example: circuit 1, Shown, Delay gives 1*9 + 1*3 + 2 = 14. This matches
// the nested creation loops in redraw.
constexpr int graphIndex(std::size_t circuit, Values v, Quantity q)
{
    return static_cast<int>(circuit) * kGraphsPerCircuit + static_cast<int>(v) * Quantities + static_cast<int>(q);
}

// The colour cycles with circuit % 6, so a seventh circuit reuses the first colour. The line style
// tells the value sets apart: solid for designed, dashed for shown, dotted for parts, as the
// heading set in setDesign explains.
QPen curvePen(std::size_t circuit, Values values)
{
    // Hairlines: a wider pen is stroked as a polygon, several times slower.
    QPen pen(QColor::fromRgb(kCircuitColours[circuit % kCircuitColours.size()]));
    pen.setWidth(1);
    pen.setStyle(values == Designed ? Qt::SolidLine : values == Shown ? Qt::DashLine : Qt::DotLine);
    return pen;
}

// Any value other than Designed or Shown selects the parts curve.
const std::vector<ResponsePoint>& pointsOf(const CircuitCurves& c, Values v)
{
    return v == Designed ? c.designed : v == Shown ? c.shown : c.parts;
}

// Copies frequency as key and the converted quantity as value. setData is told the keys are
// already sorted, so the points must arrive in ascending frequency.
void setCurve(QCPGraph* graph, const std::vector<ResponsePoint>& points, double (*value)(const ResponsePoint&))
{
    QVector<double> keys, values;
    keys.reserve(static_cast<qsizetype>(points.size()));
    values.reserve(static_cast<qsizetype>(points.size()));
    for (const ResponsePoint& p : points) {
        keys.push_back(p.mhz);
        values.push_back(value(p));
    }
    graph->setData(keys, values, true);
}

// Return loss negates the dB value of s11, so a well-matched port plots as a positive number.
// Delay is scaled by 1e9 for the nanosecond axis.
double s21Db(const ResponsePoint& p) { return decibels(p.s21); }
double returnLossDb(const ResponsePoint& p) { return -decibels(p.s11); }
double delayNs(const ResponsePoint& p) { return p.delay * 1e9; }

// Whole-number quality factors up to 100000, in steps of 10. The value 0 displays the special text
// instead of a number, and losses() reads 0 as infinite Q.
QDoubleSpinBox* qualityBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, 100000);
    box->setDecimals(0);
    box->setSingleStep(10);
    box->setSpecialValueText(QStringLiteral("∞"));  // 0: lossless
    box->setValue(0);
    return box;
}

}  // namespace

// The Qt::Window flag makes this a top-level window even when it has a parent.
ResponseWindow::ResponseWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ResponseWindow"));
    setWindowTitle(QStringLiteral("周波数特性"));
    resize(900, 640);
    createControls();
}

ResponseWindow::~ResponseWindow() = default;

void ResponseWindow::createControls()
{
    heading_ = new QLabel(this);
    pointer_ = new QLabel(this);
    pointer_->setObjectName(QStringLiteral("pointer"));

    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("plot"));
    plot_->setMinimumSize(480, 360);
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot_->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    // The plot's default axis rect becomes the upper panel, and a new rect is added at row 1.
    // Stretch factors 2:1 give the upper panel twice the height.
    transmission_ = plot_->axisRect();
    transmission_->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("S21 (dB)"));
    transmission_->axis(QCPAxis::atRight)->setLabel(QStringLiteral("群遅延 (ns)"));
    reflection_ = new QCPAxisRect(plot_);
    plot_->plotLayout()->addElement(1, 0, reflection_);
    reflection_->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("リターンロス (dB)"));
    reflection_->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("周波数 (MHz)"));
    plot_->plotLayout()->setRowStretchFactor(0, 2);
    plot_->plotLayout()->setRowStretchFactor(1, 1);
    // One frequency range for both panels.
    connect(transmission_->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
            reflection_->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));
    connect(reflection_->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
            transmission_->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));
    // setInteractions enables dragging and zooming for the whole plot; these lines let each panel
    // drag and zoom along both axes.
    for (QCPAxisRect* rect : {transmission_, reflection_}) {
        rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
        rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    }
    plot_->legend->setVisible(true);
    plot_->legend->setFont(font());
    // The legend lives in inset 0 of the upper panel and is moved to its bottom-right corner, on a
    // mostly opaque white backing.
    transmission_->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
    plot_->legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    // Every mouse move over the plot updates the coordinate readout below the controls.
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) { showPointer(e->pos()); });

    delay_ = new QCheckBox(QStringLiteral("群遅延"), this);
    coilQ_ = qualityBox(this);
    coilQ_->setObjectName(QStringLiteral("coilQ"));
    capacitorQ_ = qualityBox(this);
    capacitorQ_->setObjectName(QStringLiteral("capacitorQ"));
    auto* whole = new QPushButton(QStringLiteral("全体表示"), this);
    auto* png = new QPushButton(QStringLiteral("PNG保存…"), this);
    auto* svg = new QPushButton(QStringLiteral("SVG保存…"), this);
    auto* csv = new QPushButton(QStringLiteral("CSV保存…"), this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("コイルQ"), this));
    controls->addWidget(coilQ_);
    controls->addWidget(new QLabel(QStringLiteral("コンデンサQ"), this));
    controls->addWidget(capacitorQ_);
    controls->addWidget(delay_);
    controls->addStretch();
    controls->addWidget(whole);
    controls->addWidget(png);
    controls->addWidget(svg);
    controls->addWidget(csv);
    // A read-only table with one column per heading from partsRowHeadings; fillPartsTable writes
    // its rows.
    partsTable_ = new QTableWidget(this);
    partsTable_->setObjectName(QStringLiteral("partsTable"));
    partsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headings;
    for (const std::string_view h : partsRowHeadings())
        headings << qs(h);
    partsTable_->setColumnCount(static_cast<int>(headings.size()));
    partsTable_->setHorizontalHeaderLabels(headings);
    partsTable_->verticalHeader()->setVisible(false);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(plot_, QStringLiteral("特性"));
    tabs_->addTab(partsTable_, QStringLiteral("部品表"));
    // Parts are computed lazily. recompute leaves partsLists_ empty while neither the parts curves
    // nor this tab are showing, so opening the tab with an empty list triggers a fresh recompute.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (tabs_->currentWidget() == partsTable_ && partsLists_.empty())
            recompute();
    });

    // The tabs get stretch 1, so they take any spare height and the control rows keep their
    // natural size.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(controls);
    layout->addWidget(createPartsControls());
    layout->addWidget(pointer_);

    // Each option change calls recompute with its default argument.
    connect(coilQ_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
    connect(capacitorQ_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
    connect(delay_, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(whole, &QPushButton::clicked, this, &ResponseWindow::showWholeSweep);
    // Each save button hands askAndSave a file filter, a suffix and the matching writer.
    connect(png, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("PNG (*.png)"), QStringLiteral("png"), [this](const QString& p) { return savePng(p); });
    });
    connect(svg, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"), [this](const QString& p) { return saveSvg(p); });
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"), [this](const QString& p) { return saveCsv(p); });
    });
}

// Builds the row of part-selection controls. The series combo defaults to index 1. The core combo
// has index 0 for automatic choice, 1 for air core, then every core of coreTable in table order.
// partsOptions depends on this layout.
QWidget* ResponseWindow::createPartsControls()
{
    auto* row = new QWidget(this);
    parts_ = new QCheckBox(QStringLiteral("部品値（点線）"), row);
    parts_->setObjectName(QStringLiteral("showParts"));
    series_ = new QComboBox(row);
    series_->setObjectName(QStringLiteral("series"));
    series_->addItems({QStringLiteral("E6"), QStringLiteral("E12"), QStringLiteral("E24")});
    series_->setCurrentIndex(1);
    trimmers_ = new QCheckBox(QStringLiteral("トリマー併用"), row);
    core_ = new QComboBox(row);
    core_->setObjectName(QStringLiteral("core"));
    core_->addItem(QStringLiteral("コア自動選択"));
    core_->addItem(QStringLiteral("空芯"));
    for (const ToroidCore& c : coreTable().cores)
        core_->addItem(qs(c.name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parts_);
    layout->addWidget(new QLabel(QStringLiteral("コンデンサ"), row));
    layout->addWidget(series_);
    layout->addWidget(trimmers_);
    layout->addWidget(new QLabel(QStringLiteral("コイル"), row));
    layout->addWidget(core_);
    layout->addStretch();
    connect(parts_, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(series_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    connect(trimmers_, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(core_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    return row;
}

PartsOptions ResponseWindow::partsOptions() const
{
    PartsOptions options;
    // The clamp maps an index of -1, which means no selection, to 0 (E6). It also keeps the array
    // access in range.
    options.series = std::array{ESeries::E6, ESeries::E12, ESeries::E24}[std::clamp(series_->currentIndex(), 0, 2)];
    options.trimmers = trimmers_->isChecked();
    // Index 0 leaves options.coils as PartsOptions default-constructs it. Indices above 1 look up
    // the core by the name shown in the combo.
    if (core_->currentIndex() == 1) {
        options.coils.kind = CoilChoice::Kind::AirCore;
    } else if (core_->currentIndex() > 1) {
        options.coils.kind = CoilChoice::Kind::Toroid;
        options.coils.toroid = findCore(core_->currentText().toStdString());
    }
    return options;
}

void ResponseWindow::setPartsShown(bool shown) { parts_->setChecked(shown); }

// A box value of 0 becomes infinite Q, meaning lossless. Example: a coil Q of 150 and a capacitor
// box at 0 give coilQ 150 and capacitorQ infinity.
Losses ResponseWindow::losses() const
{
    constexpr double lossless = std::numeric_limits<double>::infinity();
    return {.coilQ = coilQ_->value() > 0 ? coilQ_->value() : lossless,
            .capacitorQ = capacitorQ_->value() > 0 ? capacitorQ_->value() : lossless};
}

// recompute(false) skips a replot because showWholeSweep resets the ranges and replots right
// after.
void ResponseWindow::setDesign(const Design& design, BoxValue shown, const QString& calculation)
{
    design_ = design;
    shown_ = std::move(shown);
    heading_->setText(calculation + QStringLiteral("　　実線: 設計値　破線: 表示値（ボックスの値）　点線: 部品値"));
    recompute(false);
    showWholeSweep();
}

// Does nothing until setDesign has supplied a design.
void ResponseWindow::recompute(bool replot)
{
    if (!design_)
        return;
    // The parts are chosen when their curves or their list are shown.
    const bool partsWanted = parts_->isChecked() || tabs_->currentWidget() == partsTable_;
    // When parts are not wanted the list is cleared, which is the cue the tab-change handler looks
    // for.
    partsLists_ = partsWanted ? partsLists(*design_, partsOptions()) : std::vector<CircuitParts>{};
    if (parts_->isChecked()) {
        // Only circuits whose parts list is buildable are passed on, together with the part
        // values, so responseSet can draw their parts curves. Without the checkbox no parts
        // argument is given at all.
        PartsValues parts{partValues(partsLists_), {}};
        for (const CircuitParts& list : partsLists_)
            if (list.buildable())
                parts.buildable.push_back(list.circuit);
        set_ = responseSet(*design_, shown_, losses(), kPoints, delay_->isChecked(), &parts);
    } else {
        set_ = responseSet(*design_, shown_, losses(), kPoints, delay_->isChecked());
    }
    // Always called, so the table empties whenever the parts list is cleared.
    fillPartsTable();
    redraw(replot);
}

// One table row per part across all circuits. setRowCount replaces the previous rows. Each row's
// cells are taken from partsRow in a fixed field order and placed by column position. The table
// takes ownership of each item.
void ResponseWindow::fillPartsTable()
{
    int rows = 0;
    for (const CircuitParts& list : partsLists_)
        rows += static_cast<int>(list.parts.size());
    partsTable_->setRowCount(rows);
    int row = 0;
    for (const CircuitParts& list : partsLists_) {
        for (const Part& p : list.parts) {
            const PartsRow r = partsRow(list, p);
            QStringList cells;
            for (const std::string* cell : {&r.drawing, &r.component, &r.verdict, &r.exact, &r.unit, &r.part, &r.value,
                                            &r.errorPercent, &r.turns, &r.tap, &r.wireMm, &r.lengthMm, &r.setting,
                                            &r.range, &r.notes, &r.box})
                cells << qs(*cell);
            for (int column = 0; column < cells.size(); ++column)
                partsTable_->setItem(row, column, new QTableWidgetItem(cells[column]));
            ++row;
        }
    }
    partsTable_->resizeColumnsToContents();
}

// Passes set_ to updateShown with the current losses and delay choice. partsLists_ and the table
// stay as they are.
void ResponseWindow::refreshShown()
{
    if (!design_)
        return;
    updateShown(set_, *design_, shown_, losses(), delay_->isChecked());
    redraw();
}

// Graphs are rebuilt only when the list of circuit pointers differs from the last one drawn.
// Otherwise the existing graphs just get new data. Return loss goes to the lower panel, and delay
// goes to the right axis of the upper panel.
void ResponseWindow::redraw(bool replot)
{
    // The graphs are made anew when the circuits change: the legend names them.
    std::vector<const Circuit*> circuits;
    for (const CircuitCurves& c : set_.curves)
        circuits.push_back(c.circuit);
    if (circuits != drawnCircuits_) {
        drawnCircuits_ = std::move(circuits);
        plot_->clearGraphs();
        for (std::size_t c = 0; c < set_.curves.size(); ++c) {
            const QString name = qs(set_.curves[c].circuit->drawing);
            for (int v = 0; v < ValueSets; ++v) {
                for (int q = 0; q < Quantities; ++q) {
                    QCPAxisRect* rect = q == Loss ? reflection_ : transmission_;
                    QCPAxis* valueAxis = rect->axis(q == Delay ? QCPAxis::atRight : QCPAxis::atLeft);
                    QCPGraph* graph = plot_->addGraph(rect->axis(QCPAxis::atBottom), valueAxis);
                    graph->setPen(curvePen(c, static_cast<Values>(v)));
                    graph->setName(name);
                    // One legend entry a circuit; the heading tells the line styles apart.
                    if (v != Designed || q != S21)
                        graph->removeFromLegend();
                }
            }
        }
    }
    // Converters in Quantity order, indexed by q below.
    constexpr std::array<double (*)(const ResponsePoint&), Quantities> kQuantity{s21Db, returnLossDb, delayNs};
    for (std::size_t c = 0; c < set_.curves.size(); ++c) {
        for (int v = 0; v < ValueSets; ++v) {
            const std::vector<ResponsePoint>& points = pointsOf(set_.curves[c], static_cast<Values>(v));
            for (int q = 0; q < Quantities; ++q) {
                QCPGraph* graph = plot_->graph(graphIndex(c, static_cast<Values>(v), static_cast<Quantity>(q)));
                // A graph is hidden when its value set has no points, such as parts curves that
                // were not computed, or when it is a delay graph with delay unticked. Its data is
                // cleared so no stale points remain.
                const bool visible = !points.empty() && (q != Delay || delay_->isChecked());
                graph->setVisible(visible);
                if (visible)
                    setCurve(graph, points, kQuantity[q]);
                else
                    graph->data()->clear();
            }
        }
    }
    // The delay axis range comes from the first circuit's designed delay. It starts at 0, or lower
    // if the delay goes negative, and ends 10% above the maximum. Example: 2 to 50 ns gives 0 to
    // 55 ns.
    transmission_->axis(QCPAxis::atRight)->setVisible(delay_->isChecked());
    if (delay_->isChecked() && !set_.curves.empty()) {
        bool found = false;
        const QCPRange range = plot_->graph(graphIndex(0, Designed, Delay))->getValueRange(found);
        if (found)
            transmission_->axis(QCPAxis::atRight)->setRange(std::min(0.0, range.lower), range.upper * 1.1);
    }
    drawMarkers();
    if (replot)
        plot_->replot();
}

// Removes every item, then draws two lines for each marker and one label. Each line is an
// unbounded line through two points at the same frequency, so it is vertical, and one is clipped
// to each panel. The label goes in the upper panel. The marker labelled f0 is drawn dash-dotted in
// dark grey.
void ResponseWindow::drawMarkers()
{
    plot_->clearItems();
    // A label close to the one before it goes to the other end of its line.
    std::vector<double> labelled;
    for (const FrequencyMarker& m : set_.markers) {
        const bool centre = m.label == "f0";
        QPen pen(centre ? QColor(Qt::darkGray) : QColor(0x80, 0x80, 0x80));
        pen.setStyle(centre ? Qt::DashDotLine : Qt::DotLine);
        for (QCPAxisRect* rect : {transmission_, reflection_}) {
            auto* line = new QCPItemStraightLine(plot_);
            line->setClipAxisRect(rect);
            for (QCPItemPosition* p : {line->point1, line->point2})
                p->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
            line->point1->setCoords(m.mhz, 0);
            line->point2->setCoords(m.mhz, 1);
            line->setPen(pen);
        }
        auto* label = new QCPItemText(plot_);
        label->setClipAxisRect(transmission_);
        label->position->setAxes(transmission_->axis(QCPAxis::atBottom), transmission_->axis(QCPAxis::atLeft));
        // The label's vertical position is a fraction of the upper panel's height, with 0 at the
        // top, so it stays put when the dB axis is dragged.
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setAxisRect(transmission_);
        // Labels count as crowded within 3% of the sweep width of any earlier label. Example: a
        // 10–20 MHz sweep gives 0.3 MHz. A crowded label sits at the bottom of the panel instead
        // of the top.
        const double near = 0.03 * (set_.grid.to - set_.grid.from);
        const bool crowded = std::any_of(labelled.begin(), labelled.end(),
                                         [&](double f) { return std::fabs(f - m.mhz) < near; });
        labelled.push_back(m.mhz);
        label->position->setCoords(m.mhz, crowded ? 0.98 : 0.02);
        label->setPositionAlignment(crowded ? Qt::AlignBottom | Qt::AlignHCenter : Qt::AlignTop | Qt::AlignHCenter);
        label->setText(qs(m.text));
        label->setColor(QColor(0x40, 0x40, 0x40));
        label->setBrush(QBrush(QColor(255, 255, 255, 200)));
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        label->setFont(small);
    }
}

// Does nothing before there are curves. Otherwise it sets the frequency axis to the whole sweep
// grid, which also moves the lower panel through the range connection.
void ResponseWindow::showWholeSweep()
{
    if (set_.curves.empty())
        return;
    transmission_->axis(QCPAxis::atBottom)->setRange(set_.grid.from, set_.grid.to);
    // S21 from a little above 0 dB down to the deepest point shown, at most 100 dB.
    double deepest = 0, highestLoss = 0;
    // Scans the visible S21 and return-loss graphs and skips the delay graphs. deepest starts at 0
    // and highestLoss at 0, so the ranges always include 0 dB.
    for (int g = 0; g < plot_->graphCount(); ++g) {
        QCPGraph* graph = plot_->graph(g);
        bool found = false;
        const QCPRange range = graph->getValueRange(found);
        if (!found || !graph->visible() || graph->valueAxis() == transmission_->axis(QCPAxis::atRight))
            continue;
        if (graph->valueAxis()->axisRect() == transmission_)
            deepest = std::min(deepest, range.lower);
        else
            highestLoss = std::max(highestLoss, range.upper);
    }
    // Example: a deepest S21 of -120 dB is limited to -100, giving -103 to 3 dB. A highest return
    // loss of 25 dB gives 0 to 28 dB, and 80 dB is limited to give 0 to 63 dB.
    transmission_->axis(QCPAxis::atLeft)->setRange(std::max(deepest, -100.0) - 3, 3);
    reflection_->axis(QCPAxis::atLeft)->setRange(0, std::min(highestLoss, 60.0) + 3);
    plot_->replot();
}

// Reads the first panel that contains the mouse position. The y value always comes from the left
// axis, so in the upper panel it reads S21 dB even when delay is shown. Outside both panels the
// text is cleared.
void ResponseWindow::showPointer(const QPoint& position)
{
    for (QCPAxisRect* rect : {transmission_, reflection_}) {
        if (!rect->rect().contains(position))
            continue;
        const double mhz = rect->axis(QCPAxis::atBottom)->pixelToCoord(position.x());
        const double db = rect->axis(QCPAxis::atLeft)->pixelToCoord(position.y());
        pointer_->setText(QStringLiteral("%1 MHz, %2 dB").arg(mhz, 0, 'f', 4).arg(db, 0, 'f', 2));
        return;
    }
    pointer_->clear();
}

QString ResponseWindow::pointerText() const { return pointer_->text(); }

// The header starts with an extra values column. Each circuit then contributes designed, shown and
// parts rows under its id. Returns true only if the file opens and every byte is written. With no
// curves the file holds only the header.
bool ResponseWindow::saveCsv(const QString& path) const
{
    std::string out = responseCsvHeader("values,");
    for (const CircuitCurves& c : set_.curves) {
        appendResponseCsv(out, "designed,", c.circuit->id, c.designed);
        appendResponseCsv(out, "shown,", c.circuit->id, c.shown);
        appendResponseCsv(out, "parts,", c.circuit->id, c.parts);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
}

// Renders at the widget's current size.
bool ResponseWindow::savePng(const QString& path) { return plot_->savePng(path, plot_->width(), plot_->height()); }

// The SVG size and view box equal the widget size. Success requires the painter to end cleanly and
// the file to exist afterwards.
bool ResponseWindow::saveSvg(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(plot_->size());
    svg.setViewBox(QRect(QPoint(0, 0), plot_->size()));
    svg.setTitle(windowTitle());
    QCPPainter painter;
    if (!painter.begin(&svg))
        return false;
    plot_->toPainter(&painter, plot_->width(), plot_->height());
    return painter.end() && QFile::exists(path);
}

// A cancelled dialog returns an empty path and nothing is saved. The suffix is appended when
// missing, and the check is case-sensitive: "plot" becomes "plot.png", and "plot.PNG" becomes
// "plot.PNG.png". A failure is reported in the pointer label, where the next mouse move over a
// panel replaces it.
void ResponseWindow::askAndSave(const QString& filter, const QString& suffix,
                                const std::function<bool(const QString&)>& save)
{
    QString path = QFileDialog::getSaveFileName(this, windowTitle(), QStringLiteral("response.") + suffix, filter);
    if (path.isEmpty())
        return;
    if (!path.endsWith(u'.' + suffix))
        path += u'.' + suffix;
    if (!save(path))
        pointer_->setText(QStringLiteral("保存できませんでした: ") + path);
}

}  // namespace lcf

// The module's entry point (see response_view.h).
extern "C" Q_DECL_EXPORT lcf::ResponseView* lcfCreateResponseView(QWidget* parent)
{
    // C linkage keeps the exported name unmangled so the window can be created by that name. The
    // window is returned as a ResponseView and, when a parent is given, is deleted with that
    // parent.
    return new lcf::ResponseWindow(parent);
}
