/*
 * Shows the frequency response of a calculator's design or of a designer's circuits. S21, return
 * loss and an optional group delay are drawn on stacked QCustomPlot panels, with tabs for the
 * parts table, tolerance, fit, tuning and critical parts. setDesign and setCircuits each bump
 * serial_, mark the parts for choosing again and call recompute. recompute chooses parts lists,
 * hands candidates to the fit tab, computes the ResponseSet, updates the message lines, redraws
 * and feeds the tolerance tab. Graphs are found by index, nine per circuit, with the measured
 * file's two graphs after them. For that reason redraw rebuilds graphs only when the circuit list
 * changes, and drawMeasured always re-adds the measured graphs last.
 */
#include "response_window/response_window.h"
#include "response_window/fit_tab.h"

#include "calculators/catalogue.h"
#include "design/box_descriptions.h"
#include "network/measure.h"
#include "network/tables.h"
#include "network/values_words.h"
#include "touchstone/s_parameters.h"
#include "touchstone/touchstone.h"
#include "artwork/qstring_view.h"
#include "design_file/kept_options.h"
#include "response_window/tolerance_tab.h"
#include "model/from_network.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTabWidget>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QFileDialog>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace lcf {
namespace {

// The number of sweep points for a design's curves and for a designer circuit's Touchstone export.
constexpr int kPoints = 1001;
// The points of 公差's sweep: lcfilter-cli --tolerance's, so that its figures are the window's.
constexpr int kTolerancePoints = 401;

// One colour per circuit, told apart in print and by most colour-blind eyes.
constexpr std::array<QRgb, 6> kCircuitColours{0x1f77b4, 0xd62728, 0x2ca02c, 0x9467bd, 0xff7f0e, 0x17becf};

// The values a curve is drawn with, and its graphs in a circuit's block.
enum Values { Designed, Shown, Parts };
enum Quantity { S21, Loss, Delay };
constexpr int ValueSets = 3;
constexpr int Quantities = 3;
constexpr int kGraphsPerCircuit = ValueSets * Quantities;
// Graphs lie in blocks of nine per circuit, ordered by values and then quantity. For circuit 2,
// Shown, Loss the index is 2·9 + 1·3 + 1 = 22. A legend click divides by nine to find the circuit
// again.
constexpr int graphIndex(std::size_t circuit, Values v, Quantity q)
{
    return static_cast<int>(circuit) * kGraphsPerCircuit + static_cast<int>(v) * Quantities + static_cast<int>(q);
}

// A hidden entry stays in the legend, greyed, to be clicked again.
void greyWhenHidden(QCPAbstractLegendItem* entry, bool hidden)
{
    entry->setTextColor(hidden ? QColor(Qt::gray) : QColor(Qt::black));
}

QPen curvePen(std::size_t circuit, Values values)
{
    // Hairlines: a wider pen is stroked as a polygon, several times slower.
    QPen pen(QColor::fromRgb(kCircuitColours[circuit % kCircuitColours.size()]));
    // Each circuit's colour cycles through the six: circuit 7 takes 7 % 6 = 1, the second colour.
    // The line style tells designed, shown and parts values apart.
    pen.setWidth(1);
    pen.setStyle(values == Designed ? Qt::SolidLine : values == Shown ? Qt::DashLine : Qt::DotLine);
    return pen;
}

const std::vector<ResponsePoint>& pointsOf(const CircuitCurves& c, Values v)
{
    return v == Designed ? c.designed : v == Shown ? c.shown : c.parts;
}

void setCurve(QCPGraph* graph, const std::vector<ResponsePoint>& points, double (*value)(const ResponsePoint&))
{
    QVector<double> keys, values;
    keys.reserve(static_cast<qsizetype>(points.size()));
    values.reserve(static_cast<qsizetype>(points.size()));
    for (const ResponsePoint& p : points) {
        keys.push_back(p.mhz);
        values.push_back(value(p));
    }
    // The last argument tells QCustomPlot the keys are already in ascending order, so it does not
    // sort them.
    graph->setData(keys, values, true);
}

// A measured curve: black, thicker than the designed ones, a marker every
// few points so that it reads as measured even in grey print.
void styleMeasured(QCPGraph* graph, std::size_t points)
{
    QPen pen(Qt::black);
    pen.setWidthF(2);
    graph->setPen(pen);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black), QBrush(Qt::white), 5));
    // One marker every points/25 points: 1001 points give a skip of 39, so every 40th point is
    // marked. Below 50 points the skip is 0 and every point is marked.
    graph->setScatterSkip(std::max(0, static_cast<int>(points / 25) - 1));
}

// The largest file offered as measured values: far beyond any instrument's
// sweep, small enough to read at once.
constexpr qint64 kLargestMeasuredFile = 64 << 20;

double s21Db(const ResponsePoint& p) { return decibels(p.s21); }
// Negated so return loss is positive: an S11 of -20 dB plots as 20.
double returnLossDb(const ResponsePoint& p) { return -decibels(p.s11); }
// Group delay is converted from seconds to nanoseconds.
double delayNs(const ResponsePoint& p) { return p.delay * 1e9; }

QDoubleSpinBox* qualityBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    // 0 shows as ∞. losses() reads 0 as an infinite Q.
    box->setRange(0, 100000);
    box->setDecimals(0);
    box->setSingleStep(10);
    box->setSpecialValueText(QStringLiteral("∞"));  // 0: lossless
    box->setValue(0);
    return box;
}

// The reading of a band by what the circuit is made for.
model::BandShape shapeOf(BandShape kind)
{
    // Only BandPass breaks out of the switch. It, and any value not listed, ends as a band-pass.
    switch (kind) {
    case BandShape::BandStop: return model::BandShape::BandStop;
    case BandShape::LowPass: return model::BandShape::LowPass;
    case BandShape::HighPass: return model::BandShape::HighPass;
    case BandShape::BandPass: break;
    }
    return model::BandShape::BandPass;
}

// Where the window keeps its options and its place between sessions.
const QString kGeometryKey = QStringLiteral("response/geometry");

// "バターワース型ＢＰＦ  中心周波数 10 MHz  通過帯域 1 MHz  インピーダンス 50 Ω":
// the calculation and the inputs it read, in its reading order.
QString captionOf(const QString& calculation, const BoxValue& value)
{
    // Every calculator whose title matches adds each of its input boxes that has a description,
    // with 10 significant digits and the unit. An unknown title leaves the calculation's name
    // alone.
    QStringList words{calculation};
    const std::string title = calculation.toStdString();
    for (const Calculator& calc : calculators()) {
        if (calc.title != title)
            continue;
        for (std::string_view box : calc.inputBoxes)
            if (const BoxDescription* d = findBoxDescription(box))
                words << qs(d->component) + u' ' + QString::number(value(box), 'g', 10) + u' ' + qs(shownUnit(d->unit));
    }
    return words.join(QStringLiteral("  "));
}

// The centre frequency, bandwidth and impedance a calculation read, where
// it reads all three (a band-pass).
std::optional<ResponseWindow::PressedBand> pressedBand(const QString& calculation, const BoxValue& value)
{
    // Input boxes are matched by their words. The first matching calculator whose three values are
    // all positive gives the band; otherwise there is none.
    const std::string title = calculation.toStdString();
    for (const Calculator& calc : calculators()) {
        if (calc.title != title)
            continue;
        double f0 = 0, bw = 0, r = 0;
        for (std::string_view box : calc.inputBoxes) {
            const std::string_view words = inputWords(box);
            double* to = words == "centre frequency" ? &f0 : words == "bandwidth" ? &bw : words == "impedance" ? &r : nullptr;
            if (to)
                *to = value(box);
        }
        if (f0 > 0 && bw > 0 && r > 0)
            return ResponseWindow::PressedBand{f0, bw, r};
    }
    return std::nullopt;
}

// The circuits a user sees drawn but finds no curve of, a line each, and
// why: a drawing whose boxes the design leaves empty on purpose (a value it
// cannot make, such as a tap beyond its coil).
QStringList missingCircuits(const Design& design)
{
    QStringList lines;
    std::vector<std::string_view> drawings;  // in the order of their first empty box
    // Collects, in order, the drawings that have a write with an empty mask pattern but no circuit
    // in the design. Each drawing is listed once.
    for (const FieldWrite& w : design.writes) {
        const BoxDescription* d = findBoxDescription(w.box);
        if (!d || !w.mask.pattern.empty() || std::find(drawings.begin(), drawings.end(), d->drawing) != drawings.end())
            continue;
        const bool drawn = std::any_of(design.circuits.begin(), design.circuits.end(),
                                       [&](const Circuit* c) { return c->drawing == d->drawing; });
        if (!drawn)
            drawings.push_back(d->drawing);
    }
    for (std::string_view drawing : drawings) {
        // The empty boxes, and of them those whose value came out zero or below.
        QStringList empty, unmakeable;
        QString reason;  // the design's own word on why, where it gives one
        // The wording for a value at or below zero depends on whether every such box is a µH box.
        bool coils = true;
        for (const FieldWrite& w : design.writes) {
            const BoxDescription* d = findBoxDescription(w.box);
            if (!d || d->drawing != drawing || !w.mask.pattern.empty())
                continue;
            empty << qs(d->component);
            if (reason.isEmpty() && !w.blankReason.empty())
                reason = qs(w.blankReason);
            if (w.value <= 0) {
                unmakeable << qs(d->component);
                coils = coils && d->unit == Unit::Microhenry;
            }
        }
        // The design's own reason, taken from the first write that gives one, replaces the list of
        // boxes.
        if (!reason.isEmpty()) {
            lines << QStringLiteral("%1: 曲線なし（%2）").arg(qs(drawing), reason);
            continue;
        }
        lines << (unmakeable.isEmpty()
                      ? QStringLiteral("%1: 曲線なし（空欄: %2）").arg(qs(drawing), empty.join(u'、'))
                      : QStringLiteral("%1: 曲線なし（%2の値が0以下になり%3ため空欄）")
                            .arg(qs(drawing), unmakeable.join(u'・'),
                                 coils ? QStringLiteral("巻けない") : QStringLiteral("作れない")));
    }
    return lines;
}

// The circuits without a parts curve, a line each: one of their parts
// cannot be bought or wound.
QStringList unmadeCircuits(std::span<const CircuitParts> parts)
{
    QStringList lines;
    for (const CircuitParts& list : parts) {
        // Lists only circuits whose parts cannot all be made, naming each part that cannot be made
        // with its notes.
        if (list.buildable())
            continue;
        QStringList why;
        for (const Part& p : list.parts)
            if (!p.buildable())
                why << qs(p.component) + QStringLiteral(": ") + qs(noteWordsJapanese(p.notes));
        lines << QStringLiteral("%1: 部品値の曲線なし（%2）").arg(qs(list.circuit->drawing), why.join(u'、'));
    }
    return lines;
}

// One label for each kind of marked frequency: f0, or the frequencies the
// boxes of one component give ("−3dB帯域の下端"), each with the drawings
// that give it. The label stands at the frequency nearest f0's far side:
// side -1 ends at its lowest line, +1 starts at its highest, 0 is centred.
struct MarkerLabel {
    double mhz;
    int side;
    QString text;
};

std::vector<MarkerLabel> markerLabels(const std::vector<FrequencyMarker>& markers)
{
    std::vector<MarkerLabel> labels;
    if (markers.empty())
        return labels;
    // The first marker is taken as f0. Every other marker with boxes is grouped by the component
    // of its first box, in order of first appearance.
    const double f0 = markers.front().mhz;
    labels.push_back({f0, 0, QStringLiteral("f0")});
    std::vector<std::string_view> components;
    for (const FrequencyMarker& m : markers)
        if (!m.boxes.empty()) {
            const std::string_view component = findBoxDescription(m.boxes.front())->component;
            if (std::find(components.begin(), components.end(), component) == components.end())
                components.push_back(component);
        }
    for (std::string_view component : components) {
        std::vector<const FrequencyMarker*> group;
        for (const FrequencyMarker& m : markers)
            if (!m.boxes.empty() && findBoxDescription(m.boxes.front())->component == component)
                group.push_back(&m);
        // The label's side follows the group's lowest frequency. With f0 = 10, markers at 9.5 and
        // 9.6 give a label at 9.5 with side -1, while markers at 10.4 and 10.5 give one at 10.5
        // with side +1.
        std::sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->mhz < b->mhz; });
        const bool below = group.front()->mhz < f0;
        QStringList lines{qs(component)};
        for (const FrequencyMarker* m : group) {
            QStringList drawings;
            for (std::string_view box : m->boxes)
                drawings << qs(findBoxDescription(box)->drawing);
            lines << qs(m->text) + QStringLiteral(" MHz  ") + drawings.join(u'・');
        }
        labels.push_back({below ? group.front()->mhz : group.back()->mhz, below ? -1 : 1, lines.join(u'\n')});
    }
    return labels;
}

// The width between a band's two −3 dB points, and where they lie; or
// that an edge lies outside the sweep.
QString widthText(const model::BandReading& r)
{
    // Edges 9.5 and 10.5 read "1 MHz (9.5–10.5)". A missing edge gives the out-of-sweep text
    // instead.
    return r.lower && r.upper ? QStringLiteral("%1 MHz (%2–%3)")
                                    .arg(*r.upper - *r.lower, 0, 'g', 4)
                                    .arg(*r.lower, 0, 'g', 5)
                                    .arg(*r.upper, 0, 'g', 5)
                              : QStringLiteral("掃引範囲外");
}


}  // namespace

ResponseWindow::ResponseWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ResponseWindow"));
    setWindowTitle(QStringLiteral("周波数特性"));
    setAcceptDrops(true);
    // Every warning goes through warn_, a modal message box titled like the window.
    warn_ = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    createControls();
    // Options are restored before the geometry. restoreOptions connects the saving of options only
    // after setting them, so restoring writes nothing back.
    restoreOptions();
    // With no saved geometry, or one that does not read, the window is sized to the screen.
    if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray()))
        sizeToScreen();
}

ResponseWindow::~ResponseWindow()
{
    // A hidden window already kept its geometry in hideEvent.
    if (isVisible())
        keepGeometry();
    // Out of the plot's layout, the delay panel is ours.
    if (delayRect_ && !delayRect_->layout())
        delete delayRect_;
}

void ResponseWindow::sizeToScreen()
{
    // 900 x 640 where there is room; on a smaller screen (or a larger scale)
    // nine tenths of what the screen has, so the controls stay on it.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // On a 1024×600 available area, nine tenths is about 922×540, bounded by 900×640 to 900×540,
    // and then widened to at least the minimum size hint.
    const QSize size = QSize(900, 640).boundedTo(available.size() * 0.9).expandedTo(minimumSizeHint());
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    setGeometry(frame);
}

void ResponseWindow::createPlot()
{
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("plot"));
    plot_->setMinimumSize(360, 240);
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot_->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    // The calculation and its inputs above the panels, so that a saved
    // picture says what it shows.
    // Beneath it, what the curves hold: the values each line style is
    // drawn with and the parts' Q.
    plot_->plotLayout()->insertRow(0);
    auto* top = new QCPLayoutGrid;
    plot_->plotLayout()->addElement(0, 0, top);
    title_ = new QCPTextElement(plot_, QString(), font());
    top->addElement(0, 0, title_);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    legendLine_ = new QCPTextElement(plot_, QString(), small);
    legendLine_->setObjectName(QStringLiteral("valuesLegend"));
    top->addElement(1, 0, legendLine_);
    top->setRowSpacing(0);
    transmission_ = plot_->axisRect();
    transmission_->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("S21 (dB)"));
    reflection_ = new QCPAxisRect(plot_);
    plot_->plotLayout()->addElement(2, 0, reflection_);
    reflection_->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("リターンロス (dB)"));
    // The group delay has a panel of its own, on a tinted ground, below the
    // return loss: never read as S21.
    delayRect_ = new QCPAxisRect(plot_);
    delayRect_->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("群遅延 (ns)"));
    delayRect_->setBackground(QBrush(QColor(0xfb, 0xf6, 0xe8)));
    // take removes the panel without deleting it. Hidden, it is not drawn in its last place.
    plot_->plotLayout()->take(delayRect_);  // shown on request (placeDelayPanel)
    delayRect_->setVisible(false);
    // The three panels' frequency axes line up: one margin group, one range.
    auto* margins = new QCPMarginGroup(plot_);
    for (QCPAxisRect* rect : {transmission_, reflection_, delayRect_}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
        rect->setRangeZoom(Qt::Horizontal);
        // A change on one frequency axis is copied to the others. The inequality test stops the
        // copies from triggering each other without end.
        connect(rect->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
                [this](const QCPRange& range) {
                    for (QCPAxisRect* other : {transmission_, reflection_, delayRect_})
                        if (other->axis(QCPAxis::atBottom)->range() != range)
                            other->axis(QCPAxis::atBottom)->setRange(range);
                });
    }
    // The caption row gets almost no stretch so it keeps its minimum height. S21 gets twice the
    // return loss panel's height.
    plot_->plotLayout()->setRowStretchFactor(0, 0.001);
    plot_->plotLayout()->setRowStretchFactor(1, 2);
    plot_->plotLayout()->setRowStretchFactor(2, 1);
    reflection_->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("周波数 (MHz)"));
    delayRect_->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("周波数 (MHz)"));
    // The wheel zooms the frequency; with Ctrl, the level.
    connect(plot_, &QCustomPlot::mouseWheel, this, [this](QWheelEvent* e) {
        // Each wheel event sets every panel's zoom direction from the Ctrl key.
        const Qt::Orientations zoom = e->modifiers() & Qt::ControlModifier ? Qt::Vertical : Qt::Horizontal;
        for (QCPAxisRect* rect : {transmission_, reflection_, delayRect_})
            rect->setRangeZoom(zoom);
    });
    plot_->legend->setVisible(true);
    plot_->legend->setFont(font());
    transmission_->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
    plot_->legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    // A click on an entry hides or shows every curve it stands for: a
    // circuit's (hidden by its id, through every redraw), or the curves
    // drawn together under one entry, the measured file's or the estimated filter's.
    connect(plot_, &QCustomPlot::legendClick, this, [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
        auto* entry = qobject_cast<QCPPlottableLegendItem*>(item);
        if (!entry)
            return;
        // A click on the measured or estimated entry toggles the whole group, based on whether the
        // clicked curve is visible.
        if (const std::vector<QCPAbstractPlottable*> together = drawnTogether(entry->plottable()); !together.empty()) {
            const bool shown = !entry->plottable()->visible();
            for (QCPAbstractPlottable* curve : together)
                curve->setVisible(shown);
            greyWhenHidden(entry, !shown);
            plot_->replot();
            return;
        }
        // Otherwise the clicked graph's index divided by nine gives its circuit: graph 20 belongs
        // to circuit 2. Hiding is by id, so it survives redraws.
        for (int g = 0; g < plot_->graphCount(); ++g) {
            if (plot_->graph(g) != entry->plottable())
                continue;
            const std::string_view id = set_.curves[static_cast<std::size_t>(g / kGraphsPerCircuit)].circuit->id;
            setCircuitHidden(id, !circuitHidden(id));
            return;
        }
    });
    // Without mouse tracking, mouseMove would only fire while a button is pressed.
    plot_->setMouseTracking(true);
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) {
        showPointer(e->pos());
        showLegendTip(e->pos());
    });
}

void ResponseWindow::createControls()
{
    pointer_ = new QLabel(this);
    pointer_->setObjectName(QStringLiteral("pointer"));
    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("readout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    missing_ = new QLabel(this);
    missing_->setObjectName(QStringLiteral("missing"));
    missing_->setWordWrap(true);
    missing_->setStyleSheet(QStringLiteral("color: #a0522d"));
    impractical_ = new QLabel(this);
    impractical_->setObjectName(QStringLiteral("impractical"));
    impractical_->setWordWrap(true);
    impractical_->setStyleSheet(QStringLiteral("color: #b22222"));
    offerLine_ = new QLabel(this);
    offerLine_->setObjectName(QStringLiteral("designerOffer"));
    offerLine_->setWordWrap(true);
    offerButton_ = new QPushButton(QStringLiteral("結合共振器BPF設計を開く"), this);
    offerButton_->setObjectName(QStringLiteral("openCoupledDesigner"));
    // setOpenDesignerHandler enables it when it is given a handler.
    offerButton_->setEnabled(false);  // until the main window gives the designer
    createPlot();

    delay_ = new QCheckBox(QStringLiteral("群遅延"), this);
    delay_->setObjectName(QStringLiteral("delay"));
    coilQ_ = qualityBox(this);
    coilQ_->setObjectName(QStringLiteral("coilQ"));
    capacitorQ_ = qualityBox(this);
    capacitorQ_->setObjectName(QStringLiteral("capacitorQ"));
    logFrequency_ = new QCheckBox(QStringLiteral("対数周波数"), this);
    logFrequency_->setObjectName(QStringLiteral("logFrequency"));
    auto* whole = new QPushButton(QStringLiteral("全体表示"), this);
    auto* png = new QPushButton(QStringLiteral("PNG保存…"), this);
    auto* svg = new QPushButton(QStringLiteral("SVG保存…"), this);
    auto* csv = new QPushButton(QStringLiteral("CSV保存…"), this);
    auto* s2p = new QPushButton(QStringLiteral("S2P保存…"), this);
    s2p->setObjectName(QStringLiteral("saveTouchstone"));
    auto* measured = new QPushButton(QStringLiteral("測定値を開く…"), this);
    measured->setObjectName(QStringLiteral("openMeasured"));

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
    controls->addWidget(s2p);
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
    tolerance_ = new ToleranceTab(this);
    tabs_->addTab(tolerance_, QStringLiteral("公差"));
    // The fit tab draws on the same plot and panels, so its estimated curves share the frequency
    // axes and legend.
    fit_ = new FitTab(plot_, transmission_, reflection_, this);
    tabs_->addTab(fit_, QStringLiteral("推定"));
    auto* fit = new QPushButton(QStringLiteral("推定"), this);
    fit->setObjectName(QStringLiteral("fitMeasured"));
    // The button shows the fit tab and starts a fit. start does nothing when there is nothing to
    // fit.
    connect(fit, &QPushButton::clicked, this, [this] {
        tabs_->setCurrentWidget(fit_);
        fit_->start();
    });
    tuningTab_ = new TuningTab(this);
    tabs_->addTab(tuningTab_, QStringLiteral("調整"));
    criticalTab_ = new CriticalPartsTab(this);
    tabs_->addTab(criticalTab_, QStringLiteral("重要な部品"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(controls);
    QWidget* partsRow = createPartsControls();
    // These widgets are added after the parts row's stretch, so they sit at its right end.
    partsRow->layout()->addWidget(logFrequency_);  // after the parts options' stretch
    partsRow->layout()->addWidget(measured);
    partsRow->layout()->addWidget(fit);
    layout->addWidget(partsRow);
    auto* readings = new QHBoxLayout;
    readings->addWidget(readout_);
    readings->addWidget(missing_, 1);
    layout->addLayout(readings);
    layout->addWidget(impractical_);
    auto* offer = new QHBoxLayout;
    offer->addWidget(offerLine_, 1);
    offer->addWidget(offerButton_);
    layout->addLayout(offer);
    offerLine_->hide();
    offerButton_->hide();
    layout->addWidget(pointer_);

    connect(coilQ_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
    connect(capacitorQ_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
    connect(delay_, &QCheckBox::toggled, this, [this] { recompute(); });
    // A designer's circuits are swept by this window, so they are swept again evenly on the new
    // scale. A design's curves keep their grid and are only replotted.
    connect(logFrequency_, &QCheckBox::toggled, this, [this] {
        applyFrequencyScale();
        if (circuits_)
            recompute();  // swept anew, evenly on the new axis
        else
            plot_->replot();
    });
    connect(whole, &QPushButton::clicked, this, &ResponseWindow::showWholeSweep);
    connect(png, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("PNG (*.png)"), QStringLiteral("png"), [this](const QString& p) { return savePng(p); });
    });
    connect(svg, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"), [this](const QString& p) { return saveSvg(p); });
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"), [this](const QString& p) { return saveCsv(p); });
    });
    connect(s2p, &QPushButton::clicked, this, &ResponseWindow::chooseAndSaveTouchstone);
    // Does nothing without a handler, or when the calculation gave no band.
    connect(offerButton_, &QPushButton::clicked, this, [this] {
        if (!openDesigner_)
            return;
        if (band_)
            openDesigner_(band_->f0, band_->bw, band_->r);
    });
    connect(measured, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("測定値を開く"), QString(),
                                                          QStringLiteral("Touchstone (*.s2p *.s1p *.S2P *.S1P);;* (*)"));
        if (!path.isEmpty())
            openMeasured(path);
    });
}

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
    trimmers_->setObjectName(QStringLiteral("trimmers"));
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
    // Any change of the parts options makes recompute choose the parts again, and then tells the
    // handler so other lists follow.
    const auto rechoose = [this] {
        partsChosen_ = false;
        recompute();
        if (partsOptionsChanged_)
            partsOptionsChanged_(partsOptions());
    };
    connect(series_, &QComboBox::currentIndexChanged, this, rechoose);
    connect(trimmers_, &QCheckBox::toggled, this, rechoose);
    connect(core_, &QComboBox::currentIndexChanged, this, rechoose);
    return row;
}

PartsOptions ResponseWindow::partsOptions() const
{
    PartsOptions options;
    // An index of -1 is clamped to 0, which is E6.
    options.series = std::array{ESeries::E6, ESeries::E12, ESeries::E24}[std::clamp(series_->currentIndex(), 0, 2)];
    options.trimmers = trimmers_->isChecked();
    // Index 0, automatic, leaves the default coil choice. Index 1 is air core. Later entries are
    // toroids looked up by their shown name.
    if (core_->currentIndex() == 1) {
        options.coils.kind = CoilChoice::Kind::AirCore;
    } else if (core_->currentIndex() > 1) {
        options.coils.kind = CoilChoice::Kind::Toroid;
        options.coils.toroid = findCore(core_->currentText().toStdString());
    }
    return options;
}

void ResponseWindow::setPartsShown(bool shown) { parts_->setChecked(shown); }

Losses ResponseWindow::losses() const
{
    // A Q of 0 means lossless and becomes an infinite Q.
    constexpr double lossless = std::numeric_limits<double>::infinity();
    return {.coilQ = coilQ_->value() > 0 ? coilQ_->value() : lossless,
            .capacitorQ = capacitorQ_->value() > 0 ? capacitorQ_->value() : lossless};
}

void ResponseWindow::setDesign(const Design& design, BoxValue shown, const QString& calculation)
{
    // forgetCircuits drops any designer's circuits first. The new serial makes the fit tab treat
    // this as new input. recompute does not replot because showWholeSweep does.
    design_ = design;
    shown_ = std::move(shown);
    forgetCircuits();
    ++serial_;
    title_->setText(captionOf(calculation, shown_));
    band_ = pressedBand(calculation, shown_);
    partsChosen_ = false;
    recompute(false);
    showWholeSweep();
    handTuningCircuits();
}

void ResponseWindow::handTuningCircuits()
{
    std::vector<TunableCircuit> circuits;
    // A design gives its own tunable circuits. A designer's circuits also need their workings,
    // parts lists and sweep.
    if (design_)
        circuits = tunableCircuits(*design_);
    else if (circuits_)
        circuits = tunableCircuits(*circuits_, workings_, partsLists_, sweep_.from, sweep_.to);
    tuningTab_->setCircuits(circuits);
    criticalTab_->setCircuits(std::move(circuits));
}

QString ResponseWindow::caption() const { return title_->text(); }

ResponseSet ResponseWindow::computeSet(bool withDelay) const
{
    if (circuits_) {
        // The parts curve of each circuit whose parts can all be made.
        std::vector<std::optional<model::Circuit>> built(circuits_->circuits.size());
        if (parts_->isChecked())
            for (std::size_t i = 0; i < built.size(); ++i)
                if (partsLists_[i].buildable())
                    built[i] = builtCircuit(circuits_->circuits[i], partsLists_[i]);
        model::Sweep sweep = sweep_;
        // A designer's sweep is spaced evenly on the frequency scale shown.
        sweep.logarithmic = logFrequency_->isChecked();
        return model::responseSet(*circuits_, sweep, losses(), withDelay, built);
    }
    if (!parts_->isChecked())
        return responseSet(*design_, shown_, losses(), kPoints, withDelay);
    // For a design, the parts curves cover only the circuits whose parts can all be made.
    PartsValues parts{partValues(partsLists_), {}};
    for (const CircuitParts& list : partsLists_)
        if (list.buildable())
            parts.buildable.push_back(list.circuit);
    return responseSet(*design_, shown_, losses(), kPoints, withDelay, &parts);
}

void ResponseWindow::recompute(bool replot)
{
    // Before any design or circuits there is nothing to compute.
    if (!design_ && !circuits_)
        return;
    // The parts are chosen for each design and each change of the options:
    // their verdicts name the circuits that cannot be built.
    if (!partsChosen_) {
        partsLists_ = circuits_ ? circuitsParts() : partsLists(*design_, partsOptions());
        partsChosen_ = true;
        fillPartsTable();
    }
    // Handed on every recompute. The fit tab ignores an unchanged serial, so a fit survives option
    // changes.
    fit_->setCandidates(circuits_ ? fitCandidates(*circuits_) : fitCandidates(*design_), serial_);
    // Null when parts are not shown, so the fit tab advises on every capacitor.
    fit_->setParts(parts_->isChecked() ? &partsLists_ : nullptr);
    // set_ must be computed before redraw reads it, and before handToleranceTab looks up colours
    // in it.
    set_ = computeSet(delay_->isChecked());
    tuningTab_->setLosses(losses());
    showMissing();
    showVerdicts();
    redraw(replot);
    handToleranceTab();
}

// 公差 varies the circuits as the curves show them: as designed, or as
// built where 部品値 is on (those whose parts cannot all be made left out),
// over the sweep with lcfilter-cli's 401 points, in the legend's colours.
void ResponseWindow::handToleranceTab()
{
    ToleranceTab::Circuits t;
    t.losses = losses();
    // A circuit's colour is taken from its position among the drawn curves, so the tolerance tab
    // matches the legend.
    auto add = [&](model::Circuit circuit, const Circuit* drawn) {
        const auto at = std::find_if(set_.curves.begin(), set_.curves.end(),
                                     [drawn](const CircuitCurves& c) { return c.circuit == drawn; });
        const auto index = static_cast<std::size_t>(at - set_.curves.begin());
        t.circuits.push_back(std::move(circuit));
        t.names.push_back(qs(drawn->drawing));
        t.colours.push_back(curvePen(index, Designed).color());
    };
    const bool built = parts_->isChecked();
    auto leaveOut = [&](const Circuit* drawn) {
        t.leftOut << qs(drawn->drawing) + QStringLiteral(": 作れない部品があるため公差の計算から除外");
    };
    // A designer's circuits are varied over their own sweep. Where parts are shown, only buildable
    // circuits are varied as built.
    if (circuits_) {
        t.grid = {sweep_.from, sweep_.to, kTolerancePoints};
        for (std::size_t i = 0; i < circuits_->circuits.size(); ++i) {
            const Circuit* drawn = &circuits_->named[i];
            if (!built)
                add(circuits_->circuits[i], drawn);
            else if (partsLists_[i].buildable())
                add(builtCircuit(circuits_->circuits[i], partsLists_[i]), drawn);
            else
                leaveOut(drawn);
        }
        // The band comes from the first circuit's designed curve, and only when it reads as a
        // band-pass with both edges inside the sweep.
        if (!set_.curves.empty() && !set_.curves.front().designed.empty()) {
            const model::BandReading band = model::readBand(circuits_->circuits.front(), set_.curves.front().designed,
                                                            losses(), shapeOf(workings_.front().band));
            if (band.shape == model::BandShape::BandPass && band.lower && band.upper)
                t.band = {*band.lower, *band.upper};
        }
    } else if (design_) {
        t.grid = defaultGrid(*design_, kTolerancePoints);
        // Every circuit is listed from the exact-value networks. Where parts are shown, a circuit
        // missing from the built networks is left out.
        const std::vector<Network> nets = built ? partsNetworks(*design_, partsOptions())
                                                : designNetworks(*design_, ValueSource::Exact);
        for (const Network& net : designNetworks(*design_, ValueSource::Exact)) {
            const auto same = std::find_if(nets.begin(), nets.end(),
                                           [&](const Network& n) { return n.circuit == net.circuit; });
            if (same == nets.end())
                leaveOut(net.circuit);
            else
                add(model::fromNetwork(*same), same->circuit);
        }
        // The band is f0 ± bw/2: f0 of 10 MHz and bw of 1 MHz give 9.5 to 10.5 MHz.
        if (band_)
            t.band = {band_->f0 - band_->bw / 2, band_->f0 + band_->bw / 2};
    }
    tolerance_->setCircuits(std::move(t));
}

void ResponseWindow::fillPartsTable()
{
    // Rows for every part of every list, counted before filling.
    int rows = 0;
    for (const CircuitParts& list : partsLists_)
        rows += static_cast<int>(list.parts.size());
    partsTable_->setRowCount(rows);
    int row = 0;
    for (const CircuitParts& list : partsLists_) {
        for (const Part& p : list.parts) {
            const PartsRow r = partsRow(list, p);
            int column = 0;
            for (const std::string* cell : r.cells())
                partsTable_->setItem(row, column++, new QTableWidgetItem(qs(*cell)));
            ++row;
        }
    }
    partsTable_->resizeColumnsToContents();
}

void ResponseWindow::refreshShown()
{
    if (!design_)
        return;
    // Only a design has shown values. Only the shown curves are recomputed, and the graphs are
    // kept.
    updateShown(set_, *design_, shown_, losses(), delay_->isChecked());
    redraw();
}

void ResponseWindow::redraw(bool replot)
{
    // The graphs are made anew when the circuits change: the legend names them.
    std::vector<const Circuit*> circuits;
    for (const CircuitCurves& c : set_.curves)
        circuits.push_back(c.circuit);
    if (circuits != drawnCircuits_) {
        drawnCircuits_ = std::move(circuits);
        // clearGraphs also removes the measured graphs, so their pointers are nulled and
        // drawMeasured adds them again after the circuits' graphs. The fit tab's curves are not
        // graphs and stay.
        plot_->clearGraphs();
        measuredS21_ = measuredLoss_ = nullptr;
        for (std::size_t c = 0; c < set_.curves.size(); ++c) {
            for (int v = 0; v < ValueSets; ++v) {
                for (int q = 0; q < Quantities; ++q) {
                    // The loops run in the same order as graphIndex: values, then quantity.
                    QCPAxisRect* rect = q == S21 ? transmission_ : q == Loss ? reflection_ : delayRect_;
                    QCPGraph* graph = plot_->addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
                    graph->setPen(curvePen(c, static_cast<Values>(v)));
                    // One legend entry a circuit; the heading tells the line styles apart.
                    if (v != Designed || q != S21)
                        graph->removeFromLegend();
                }
            }
        }
        drawMeasured();
    }
    constexpr std::array<double (*)(const ResponsePoint&), Quantities> kQuantity{s21Db, returnLossDb, delayNs};
    for (std::size_t c = 0; c < set_.curves.size(); ++c) {
        const bool hidden = circuitHidden(set_.curves[c].circuit->id);
        for (int v = 0; v < ValueSets; ++v) {
            const std::vector<ResponsePoint>& points = pointsOf(set_.curves[c], static_cast<Values>(v));
            for (int q = 0; q < Quantities; ++q) {
                QCPGraph* graph = plot_->graph(graphIndex(c, static_cast<Values>(v), static_cast<Quantity>(q)));
                // Empty point lists are cleared and hidden. These are a designer's shown curves,
                // or parts curves when parts are off. Delay graphs are drawn only while delay is
                // checked.
                const bool drawn = !points.empty() && (q != Delay || delay_->isChecked());
                graph->setVisible(drawn && !hidden);
                if (drawn)
                    setCurve(graph, points, kQuantity[q]);
                else
                    graph->data()->clear();
            }
        }
        // A circuit that cannot be built says so where it is named.
        const CircuitParts* parts = partsOfCircuit(set_.curves[c].circuit);
        // All nine graphs of a circuit carry its name, with the impractical verdict appended where
        // it applies.
        const QString name = qs(set_.curves[c].circuit->drawing)
                             + (parts && parts->verdict == Verdict::Impractical
                                    ? u' ' + qs(verdictJapanese(Verdict::Impractical))
                                    : QString());
        for (int g = 0; g < kGraphsPerCircuit; ++g)
            plot_->graph(static_cast<int>(c) * kGraphsPerCircuit + g)->setName(name);
        if (QCPAbstractLegendItem* entry = plot_->legend->itemWithPlottable(plot_->graph(graphIndex(c, Designed, S21))))
            greyWhenHidden(entry, hidden);
    }
    legendLine_->setText(valuesLegend());
    // The delay panel is placed before its axis is ranged and the markers are drawn, because
    // drawMarkers skips hidden panels.
    placeDelayPanel();
    rangeDelayAxis();
    drawMarkers();
    showReadout();
    if (replot)
        plot_->replot();
}

void ResponseWindow::drawMeasured()
{
    // Always the last graphs: a circuit's graphs are found by their index.
    for (QCPGraph* g : {measuredS21_, measuredLoss_})
        if (g)
            plot_->removeGraph(g);
    measuredS21_ = measuredLoss_ = nullptr;
    if (!measured_)
        return;
    const QString name = QStringLiteral("測定値: ") + measured_->name;
    measuredS21_ = plot_->addGraph(transmission_->axis(QCPAxis::atBottom), transmission_->axis(QCPAxis::atLeft));
    measuredLoss_ = plot_->addGraph(reflection_->axis(QCPAxis::atBottom), reflection_->axis(QCPAxis::atLeft));
    for (QCPGraph* g : {measuredS21_, measuredLoss_}) {
        g->setName(name);
        styleMeasured(g, measured_->points.size());
    }
    setCurve(measuredLoss_, measured_->points, returnLossDb);
    // A one-port keeps a hidden S21 graph, so there are always exactly two measured graphs.
    if (measured_->twoPort) {
        setCurve(measuredS21_, measured_->points, s21Db);
        measuredLoss_->removeFromLegend();
    } else {
        measuredS21_->setVisible(false);  // a one-port has no S21
        measuredS21_->removeFromLegend();
    }
}

bool ResponseWindow::openMeasured(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // The size is checked after opening. A file that cannot be opened or is too large gives a
    // warning and changes nothing.
    if (!file.open(QIODevice::ReadOnly)) {
        warn_(QStringLiteral("%1 を開けません（%2）").arg(name, file.errorString()));
        return false;
    }
    if (file.size() > kLargestMeasuredFile) {
        warn_(QStringLiteral("%1 は測定値のファイルとして大きすぎます").arg(name));
        return false;
    }
    return readMeasured(name, file.readAll().toStdString());
}

// The file's name gives a version 1 file its ports.
bool ResponseWindow::readMeasured(const QString& name, std::string text)
{
    // Only version 1 files need the file name for their ports. A read error leaves any measurement
    // already drawn in place.
    const touchstone::ReadResult result = touchstone::read(text, touchstone::portsOfFileName(name.toStdString()));
    if (const auto* error = std::get_if<touchstone::ReadError>(&result)) {
        // The line number is added only when the error gives one.
        const QString where = error->line > 0 ? QStringLiteral("%1 行目: ").arg(error->line) : QString();
        warn_(QStringLiteral("%1 を Touchstone ファイルとして読めません（%2%3）").arg(name, where, qs(error->message)));
        return false;
    }
    const touchstone::SParameters& s = std::get<touchstone::SParameters>(result);
    Measured m{name, std::move(text), s.ports == 2, {}};
    m.points.reserve(s.points.size());
    for (const touchstone::SPoint& p : s.points)
        m.points.push_back({p.hz / 1e6, p.s21, p.s11, 0});
    measured_ = std::move(m);
    // The fit tab gets the full parameters, including the reference resistances chooseNearest
    // uses.
    fit_->setMeasured(s);
    drawMeasured();
    plot_->replot();
    // The tuning tab gets only frequency and S11.
    std::vector<double> mhz;
    std::vector<std::complex<double>> s11;
    for (const ResponsePoint& p : measured_->points) {
        mhz.push_back(p.mhz);
        s11.push_back(p.s11);
    }
    tuningTab_->setMeasured(mhz, s11);
    return true;
}

std::optional<design_file::Measured> ResponseWindow::measured() const
{
    if (!measured_)
        return std::nullopt;
    return design_file::Measured{measured_->name.toStdString(), measured_->text};
}

bool ResponseWindow::setMeasured(const std::optional<design_file::Measured>& measured)
{
    // A text that does not read returns false and leaves the drawn file as it was.
    if (measured)
        return readMeasured(QString::fromStdString(measured->name), measured->text);
    measured_.reset();
    fit_->setMeasured(std::nullopt);
    drawMeasured();
    plot_->replot();
    tuningTab_->setMeasured({}, {});
    return true;
}

void ResponseWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a single local file is accepted, the same test dropEvent makes.
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void ResponseWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    openMeasured(urls.front().toLocalFile());
}

bool ResponseWindow::saveTouchstone(const QString& path, std::string_view circuitId) const
{
    if (circuits_)
        return saveCircuitTouchstone(path, circuitId);
    if (!design_)
        return false;
    for (const Circuit* c : design_->circuits) {
        if (c->id != circuitId)
            continue;
        // The exact values are swept over the design's grid with the current Q.
        const std::string text = touchstone::write(
            touchstone::sParameters(model::fromDesign(*design_, *c, exactValues(design_->writes)), set_.grid, losses()),
            {"lcfilter " + std::string(circuitId) + ": S-parameters, both ports " + csvNumber(design_->impedance) + " ohm",
             valuesLine(ValuesKind::Exact, losses())});
        QFile file(path);
        // True only when the file opens and every byte is written.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    }
    return false;
}

void ResponseWindow::chooseAndSaveTouchstone()
{
    if (circuits_ && !circuits_->named.empty()) {
        // As below: the only circuit, or the one chosen by its name.
        const lcf::Circuit* chosen = &circuits_->named.front();
        if (circuits_->named.size() > 1) {
            QStringList names;
            for (const lcf::Circuit& c : circuits_->named)
                names << qs(c.drawing);
            bool ok = false;
            const QString name = QInputDialog::getItem(this, windowTitle(), QStringLiteral("回路"), names, 0, false, &ok);
            if (!ok)
                return;
            // The index of the name picked is used. If drawings share a name, the first one is
            // taken; -1 is clamped to 0.
            chosen = &circuits_->named[static_cast<std::size_t>(std::max<qsizetype>(names.indexOf(name), 0))];
        }
        const std::string_view id = chosen->id;
        askAndSave(QStringLiteral("Touchstone (*.s2p)"), QStringLiteral("s2p"),
                   [this, id](const QString& p) { return saveTouchstone(p, id); });
        return;
    }
    if (!design_ || design_->circuits.empty())
        return;
    // The circuit: the design's only one, or the one chosen by its drawing's name.
    const Circuit* chosen = design_->circuits.front();
    if (design_->circuits.size() > 1) {
        QStringList names;
        for (const Circuit* c : design_->circuits)
            names << qs(c->drawing);
        bool ok = false;
        const QString name = QInputDialog::getItem(this, windowTitle(), QStringLiteral("回路"), names, 0, false, &ok);
        if (!ok)
            return;
        chosen = design_->circuits[static_cast<std::size_t>(std::max<qsizetype>(names.indexOf(name), 0))];
    }
    const std::string_view id = chosen->id;
    askAndSave(QStringLiteral("Touchstone (*.s2p)"), QStringLiteral("s2p"),
               [this, id](const QString& p) { return saveTouchstone(p, id); });
}

void ResponseWindow::placeDelayPanel()
{
    QCPLayoutGrid* layout = plot_->plotLayout();
    // The panel counts as placed when it has a layout.
    const bool placed = delayRect_->layout() != nullptr;
    if (delay_->isChecked() && !placed) {
        layout->addElement(3, 0, delayRect_);
        layout->setRowStretchFactor(3, 1);
    } else if (!delay_->isChecked() && placed) {
        layout->take(delayRect_);
        // simplify removes the empty row that take leaves behind.
        layout->simplify();
    }
    // Out of the layout it would still be drawn where it last stood.
    delayRect_->setVisible(delay_->isChecked());
    // The frequency axis is named once, under the lowest panel.
    reflection_->axis(QCPAxis::atBottom)->setLabel(delay_->isChecked() ? QString() : QStringLiteral("周波数 (MHz)"));
}

void ResponseWindow::rangeDelayAxis()
{
    // From zero to a tenth above the highest delay of every curve shown.
    bool any = false;
    // The range starts at 0 unless a delay is negative. The top is 10 % above the highest delay:
    // 50 ns gives 0 to 55.
    QCPRange all(0, 0);
    for (int g = 0; g < plot_->graphCount(); ++g) {
        QCPGraph* graph = plot_->graph(g);
        if (!graph->visible() || graph->valueAxis()->axisRect() != delayRect_)
            continue;
        bool found = false;
        const QCPRange range = graph->getValueRange(found);
        if (!found)
            continue;
        all.expand(range);
        any = true;
    }
    // With no visible delay curve, the axis keeps its range.
    if (any)
        delayRect_->axis(QCPAxis::atLeft)->setRange(std::min(0.0, all.lower), all.upper * 1.1);
}

void ResponseWindow::setCircuitHidden(std::string_view id, bool hidden)
{
    // An id not among the drawn circuits is ignored. The stored id is the curve's own, not the
    // argument's.
    const auto known = std::find_if(set_.curves.begin(), set_.curves.end(),
                                    [&](const CircuitCurves& c) { return c.circuit->id == id; });
    if (known == set_.curves.end())
        return;
    if (hidden)
        hidden_.insert(known->circuit->id);
    else
        hidden_.erase(known->circuit->id);
    redraw();
}

std::vector<QCPAbstractPlottable*> ResponseWindow::drawnTogether(const QCPAbstractPlottable* named) const
{
    // The measured group always has the return loss, and S21 only for a two-port.
    std::vector<QCPAbstractPlottable*> measured{measuredLoss_};
    if (measured_ && measured_->twoPort)
        measured.push_back(measuredS21_);  // a one-port's S21 is never drawn
    std::vector<QCPAbstractPlottable*> estimated{fit_->estimatedCurve(true), fit_->estimatedCurve(false)};
    for (std::vector<QCPAbstractPlottable*>* group : {&measured, &estimated}) {
        std::erase(*group, nullptr);  // nothing measured, or no fit drawn (a one-port's has no S21)
        if (std::find(group->begin(), group->end(), named) != group->end())
            return std::move(*group);
    }
    return {};
}

void ResponseWindow::setDelayShown(bool shown) { delay_->setChecked(shown); }

void ResponseWindow::drawMarkers()
{
    // Every item is removed, labels included, so markers are rebuilt from the current set each
    // time.
    plot_->clearItems();
    for (const FrequencyMarker& m : set_.markers) {
        // A marker with no boxes is f0.
        const bool centre = m.boxes.empty();
        QPen pen(centre ? QColor(Qt::darkGray) : QColor(0x80, 0x80, 0x80));
        pen.setStyle(centre ? Qt::DashDotLine : Qt::DotLine);
        for (QCPAxisRect* rect : {transmission_, reflection_, delayRect_}) {
            if (!rect->visible())
                continue;
            auto* line = new QCPItemStraightLine(plot_);
            line->setClipAxisRect(rect);
            for (QCPItemPosition* p : {line->point1, line->point2})
                p->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
            // Two points at the same frequency make a vertical line across the whole panel.
            line->point1->setCoords(m.mhz, 0);
            line->point2->setCoords(m.mhz, 1);
            line->setPen(pen);
        }
    }
    // One label for each kind of frequency (f0, the lower band edge, ...),
    // naming it and giving each circuit's value: the label of a frequency
    // below f0 ends at its lowest line, one above starts at its highest.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (const MarkerLabel& group : markerLabels(set_.markers)) {
        auto* label = new QCPItemText(plot_);
        label->setClipAxisRect(transmission_);
        label->position->setAxes(transmission_->axis(QCPAxis::atBottom), transmission_->axis(QCPAxis::atLeft));
        // The label's height is a ratio of the panel: 0.02 places it just below the top edge.
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setAxisRect(transmission_);
        label->position->setCoords(group.mhz, 0.02);
        const Qt::Alignment side = group.side < 0 ? Qt::AlignRight : group.side > 0 ? Qt::AlignLeft : Qt::AlignHCenter;
        label->setPositionAlignment(Qt::AlignTop | side);
        label->setTextAlignment(group.side < 0 ? Qt::AlignRight : Qt::AlignLeft);
        label->setPadding(QMargins(3, 1, 3, 1));
        label->setText(group.text);
        label->setColor(QColor(0x40, 0x40, 0x40));
        label->setBrush(QBrush(QColor(255, 255, 255, 220)));
        label->setFont(small);
    }
}

void ResponseWindow::showReadout()
{
    // The designed values' loss at f0 and the width of the band 3 dB below
    // the curve's highest point: the pass band's, or the band-stop
    // section's stop band.
    if (circuits_) {
        showCircuitsReadout();
        return;
    }
    QStringList lines;
    if (design_) {
        // The loss at the design's centre comes from the resolved network with the current Q. The
        // width comes from the designed curve.
        const BoxValue exact = exactValues(design_->writes);
        for (const CircuitCurves& c : set_.curves) {
            if (circuitHidden(c.circuit->id))
                continue;
            // A band-stop by what it is made for, never by its loss: a lossy
            // band-pass may lie more than 3 dB down at f0.
            const model::Circuit circuit = model::fromDesign(*design_, *c.circuit, exact);
            const bool stops = circuit.shape == model::BandShape::BandStop;
            const Network net = resolveNetwork(*c.circuit, design_->impedance, exact);
            const double lossDb = -decibels(respondAt(net, design_->centre, losses()).s21);
            const model::BandReading band = model::readBand(circuit, c.designed, losses(), circuit.shape);
            QString line = QStringLiteral("%1　f0での損失 %2 dB　").arg(qs(c.circuit->drawing)).arg(lossDb, 0, 'f', 2);
            line += stops ? QStringLiteral("−3dB阻止幅 ") : QStringLiteral("−3dB幅 ");
            lines << line + widthText(band);
        }
    }
    readout_->setText(lines.isEmpty() ? QString() : readoutHeading() + u'\n' + lines.join(u'\n'));
}

QString ResponseWindow::readoutText() const { return readout_->text(); }

ValuesKind ResponseWindow::solidValues() const
{
    // If any circuit's values were edited, the solid lines are labelled as edited values.
    return std::find(circuitValues_.begin(), circuitValues_.end(), ValuesKind::Edited) != circuitValues_.end()
               ? ValuesKind::Edited
               : ValuesKind::Exact;
}

QString ResponseWindow::valuesLegend() const
{
    if (!design_ && !circuits_)
        return {};
    // Only a design has shown values, so only then is the dashed style named.
    QStringList words{QStringLiteral("実線: ") + qs(valuesJapanese(solidValues()))};
    if (design_)
        words << QStringLiteral("破線: ") + qs(valuesJapanese(ValuesKind::Shown));
    words << QStringLiteral("点線: ") + qs(valuesJapanese(ValuesKind::Parts)) << qs(qualityJapanese(losses()));
    return words.join(u'　');
}

QString ResponseWindow::readoutHeading() const
{
    return qs(valuesJapanese(solidValues())) + u'　' + qs(qualityJapanese(losses()));
}

void ResponseWindow::showMissing()
{
    // Parts-related lines are added only while parts curves are shown.
    QStringList lines = design_ ? missingCircuits(*design_) : QStringList();
    if (parts_->isChecked())
        lines << unmadeCircuits(partsLists_);
    missing_->setText(lines.join(u'\n'));
}

QString ResponseWindow::missingText() const { return missing_->text(); }

const CircuitParts* ResponseWindow::partsOfCircuit(const Circuit* circuit) const
{
    const auto found = std::find_if(partsLists_.begin(), partsLists_.end(),
                                    [circuit](const CircuitParts& list) { return list.circuit == circuit; });
    return found == partsLists_.end() ? nullptr : &*found;
}

void ResponseWindow::showVerdicts()
{
    QStringList lines;
    for (const CircuitParts& list : partsLists_)
        if (list.verdict == Verdict::Impractical)
            lines << qs(list.circuit->drawing) + QStringLiteral(": ") + qs(verdictText(list));
    impractical_->setText(lines.join(u'\n'));
    impractical_->setVisible(!lines.isEmpty());
    // No circuit of a calculator's design can be built: a band-pass can
    // still be had from coupled resonators, designed for the same band.
    const bool none = design_ && !partsLists_.empty() && lines.size() == static_cast<qsizetype>(partsLists_.size());
    QString offer;
    if (none) {
        offer = QStringLiteral("この設計の回路はどれも製作困難です。");
        if (band_)
            offer += QStringLiteral("結合共振器BPF設計で同じ帯域を設計できます。");
    }
    offerLine_->setText(offer);
    offerLine_->setVisible(none);
    offerButton_->setVisible(none && band_);
}

QString ResponseWindow::impracticalText() const { return impractical_->text(); }

void ResponseWindow::setOpenDesignerHandler(OpenDesigner open)
{
    openDesigner_ = std::move(open);
    offerButton_->setEnabled(static_cast<bool>(openDesigner_));
}

void ResponseWindow::showLegendTip(const QPoint& position)
{
    // Over a circuit's legend entry: its verdict, where it cannot be built.
    QString tip;
    // The tooltip is set only when the text changes, and only over the legend entry of a circuit
    // that cannot be built.
    if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(plot_->layoutElementAt(position))) {
        for (std::size_t c = 0; c < set_.curves.size(); ++c) {
            if (plot_->graph(graphIndex(c, Designed, S21)) != entry->plottable())
                continue;
            const CircuitParts* parts = partsOfCircuit(set_.curves[c].circuit);
            if (parts && parts->verdict == Verdict::Impractical)
                tip = qs(verdictText(*parts));
        }
    }
    if (plot_->toolTip() != tip)
        plot_->setToolTip(tip);
}

void ResponseWindow::showWholeSweep()
{
    if (set_.curves.empty())
        return;
    // Setting one frequency axis moves the other panels' axes through the link made in createPlot.
    transmission_->axis(QCPAxis::atBottom)->setRange(set_.grid.from, set_.grid.to);
    // S21 from a little above 0 dB down to the deepest point shown, at most 100 dB.
    double deepest = 0, highestLoss = 0;
    for (int g = 0; g < plot_->graphCount(); ++g) {
        QCPGraph* graph = plot_->graph(g);
        bool found = false;
        const QCPRange range = graph->getValueRange(found);
        // Delay and hidden graphs do not count when finding the extremes.
        if (!found || !graph->visible() || graph->valueAxis()->axisRect() == delayRect_)
            continue;
        if (graph->valueAxis()->axisRect() == transmission_)
            deepest = std::min(deepest, range.lower);
        else
            highestLoss = std::max(highestLoss, range.upper);
    }
    // A deepest point of -72 dB gives -75 to 3, and -130 dB is capped to -103 to 3. A return loss
    // peak of 45 dB gives 0 to 48, and 80 dB is capped to 0 to 63.
    transmission_->axis(QCPAxis::atLeft)->setRange(std::max(deepest, -100.0) - 3, 3);
    reflection_->axis(QCPAxis::atLeft)->setRange(0, std::min(highestLoss, 60.0) + 3);
    rangeDelayAxis();
    plot_->replot();
}

void ResponseWindow::showPointer(const QPoint& position)
{
    for (QCPAxisRect* rect : {transmission_, reflection_, delayRect_}) {
        if (!rect->visible() || !rect->rect().contains(position))
            continue;
        // Reads the panel under the pointer: delay to 1 decimal in ns, levels to 2 decimals in dB.
        const double mhz = rect->axis(QCPAxis::atBottom)->pixelToCoord(position.x());
        const double level = rect->axis(QCPAxis::atLeft)->pixelToCoord(position.y());
        pointer_->setText(QStringLiteral("%1 MHz, %2 %3")
                              .arg(mhz, 0, 'f', 4)
                              .arg(level, 0, 'f', rect == delayRect_ ? 1 : 2)
                              .arg(rect == delayRect_ ? QStringLiteral("ns") : QStringLiteral("dB")));
        return;
    }
    pointer_->clear();
}

QString ResponseWindow::pointerText() const { return pointer_->text(); }

bool ResponseWindow::saveCsv(const QString& path) const
{
    // The file carries the delay whether or not it is drawn.
    std::optional<ResponseSet> withDelay;
    // When delay is not drawn, the set is computed again with delay, so the file always carries
    // it.
    if ((design_ || circuits_) && !delay_->isChecked())
        withDelay = computeSet(true);
    std::string out = responseCsvHeader("values,");
    const ResponseSet& set = withDelay ? *withDelay : set_;
    for (std::size_t i = 0; i < set.curves.size(); ++i) {
        const CircuitCurves& c = set.curves[i];
        // Designed curves of circuits whose values were edited are labelled edited.
        const bool edited = i < circuitValues_.size() && circuitValues_[i] == ValuesKind::Edited;
        appendResponseCsv(out, edited ? "edited," : "designed,", c.circuit->id, c.designed);
        appendResponseCsv(out, "shown,", c.circuit->id, c.shown);
        appendResponseCsv(out, "parts,", c.circuit->id, c.parts);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
}

// The picture is saved at the plot's size on screen.
bool ResponseWindow::savePng(const QString& path) { return plot_->savePng(path, plot_->width(), plot_->height()); }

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
    // Success needs both a clean end of painting and the file existing.
    return painter.end() && QFile::exists(path);
}

void ResponseWindow::restoreOptions()
{
    // Setting the options here fires recompute, which returns early before any design. It also
    // fires no saving, because those connections come after.
    setOptions(keptResponseOptions());
    // From now on every change is kept at once.
    for (QDoubleSpinBox* q : {coilQ_, capacitorQ_})
        connect(q, &QDoubleSpinBox::valueChanged, this, &ResponseWindow::keepOptions);
    for (QComboBox* box : {series_, core_})
        connect(box, &QComboBox::currentIndexChanged, this, &ResponseWindow::keepOptions);
    for (QCheckBox* box : {trimmers_, delay_, logFrequency_})
        connect(box, &QCheckBox::toggled, this, &ResponseWindow::keepOptions);
    connect(tolerance_, &ToleranceTab::optionsChanged, this, &ResponseWindow::keepOptions);
}

bool ResponseWindow::toleranceShown() const { return tolerance_->result().has_value(); }

void ResponseWindow::keepOptions() const
{
    keepResponseOptions(options());
    if (optionsChanged_)
        optionsChanged_();
}

ResponseOptions ResponseWindow::options() const
{
    ResponseOptions o;
    o.coilQ = coilQ_->value();
    o.capacitorQ = capacitorQ_->value();
    o.series = series_->currentText().toStdString();
    o.trimmers = trimmers_->isChecked();
    // The core is saved as "auto", "air" or the core's name. setOptions reads it back the same
    // way.
    o.core = core_->currentIndex() == 0 ? "auto" : core_->currentIndex() == 1 ? "air" : core_->currentText().toStdString();
    o.delay = delay_->isChecked();
    o.logFrequency = logFrequency_->isChecked();
    tolerance_->readOptions(o);
    return o;
}

void ResponseWindow::setOptions(const ResponseOptions& o)
{
    coilQ_->setValue(o.coilQ);
    capacitorQ_->setValue(o.capacitorQ);
    // An unknown series or core name leaves the current choice.
    if (const int series = series_->findText(qs(o.series)); series >= 0)
        series_->setCurrentIndex(series);
    trimmers_->setChecked(o.trimmers);
    const int core = o.core == "auto" ? 0 : o.core == "air" ? 1 : core_->findText(qs(o.core));
    if (core >= 0)
        core_->setCurrentIndex(core);
    delay_->setChecked(o.delay);
    logFrequency_->setChecked(o.logFrequency);
    tolerance_->setOptions(o);
    // Called outright because toggling the checkbox emits nothing when its state is unchanged.
    applyFrequencyScale();
}

void ResponseWindow::keepGeometry() const { QSettings().setValue(kGeometryKey, saveGeometry()); }

void ResponseWindow::hideEvent(QHideEvent* event)
{
    // Any tolerance run stops when the window hides.
    tolerance_->cancel();
    keepGeometry();
    QWidget::hideEvent(event);
}

void ResponseWindow::askAndSave(const QString& filter, const QString& suffix,
                                const std::function<bool(const QString&)>& save)
{
    QString path = QFileDialog::getSaveFileName(this, windowTitle(), QStringLiteral("response.") + suffix, filter);
    if (path.isEmpty())
        return;
    // The suffix is appended when missing: "plot" becomes "plot.png".
    if (!path.endsWith(u'.' + suffix))
        path += u'.' + suffix;
    if (!save(path))
        pointer_->setText(QStringLiteral("保存できませんでした: ") + path);
}

// A designer's circuits: they own their parts and have no boxes, so they
// have designed and parts curves, no shown ones.

void ResponseWindow::setCircuits(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz,
                                 double toMhz)
{
    // partsLists_ is cleared here because forgetCircuits clears it only when designer circuits
    // were set.
    design_.reset();
    band_.reset();
    partsLists_.clear();
    forgetCircuits();
    std::vector<model::Circuit> owned;
    for (WorkingCircuit& c : circuits) {
        owned.push_back(std::move(c.circuit));
        workings_.push_back(c.working);
        circuitValues_.push_back(c.edited ? ValuesKind::Edited : ValuesKind::Exact);
    }
    // workings_, circuitValues_ and circuits_ are filled in the same order, so index i refers to
    // the same circuit in each.
    circuits_.emplace(std::move(owned));
    sweep_.from = fromMhz;
    sweep_.to = toMhz;
    ++serial_;
    title_->setText(calculation);
    partsChosen_ = false;
    recompute(false);
    showWholeSweep();
    handTuningCircuits();
}

std::vector<CircuitParts> ResponseWindow::circuitsParts() const
{
    std::vector<CircuitParts> lists;
    for (std::size_t i = 0; i < circuits_->circuits.size(); ++i) {
        // Each list's circuit is pointed at named[i], which is what the curves carry, so
        // partsOfCircuit finds it.
        lists.push_back(partsOf(circuits_->circuits[i], workings_[i], partsOptions()));
        // Named by the circuit's stand-in, as a design's lists by its drawn circuits.
        lists.back().circuit = &circuits_->named[i];
    }
    return lists;
}

void ResponseWindow::forgetCircuits()
{
    if (!circuits_)
        return;
    // The graphs, the hidden ids and the parts lists name the circuits: they go with them.
    hidden_.clear();
    drawnCircuits_.clear();
    partsLists_.clear();
    workings_.clear();
    circuitValues_.clear();
    circuits_.reset();
}

void ResponseWindow::showCircuitsReadout()
{
    // A band-pass's loss at its centre and its -3 dB width; a low- or
    // high-pass's loss at its peak and its -3 dB edge; a band-stop's depth
    // and the width of its stop band.
    const auto mhz = [](std::optional<double> f) {
        return f ? QString::number(*f, 'g', 5) : QStringLiteral("掃引範囲外");
    };
    QStringList lines;
    for (std::size_t i = 0; i < set_.curves.size(); ++i) {
        const CircuitCurves& c = set_.curves[i];
        if (circuitHidden(c.circuit->id))
            continue;
        const model::BandReading r =
            model::readBand(circuits_->circuits[i], c.designed, losses(), shapeOf(workings_[i].band));
        QString line = qs(c.circuit->drawing) + QStringLiteral("　");
        switch (r.shape) {
        case model::BandShape::BandPass:
            line += QStringLiteral("中心 %1 MHz での損失 %2 dB　−3dB幅 ").arg(r.atMhz, 0, 'g', 5).arg(r.lossDb, 0, 'f', 2);
            line += widthText(r);
            break;
        case model::BandShape::LowPass:
        case model::BandShape::HighPass:
            line += QStringLiteral("通過域の損失 %1 dB　−3dB点 %2 MHz")
                        .arg(r.lossDb, 0, 'f', 2)
                        .arg(mhz(r.shape == model::BandShape::LowPass ? r.upper : r.lower));
            break;
        case model::BandShape::BandStop:
            line += QStringLiteral("最大減衰 %1 dB (%2 MHz)　−3dB阻止幅 ").arg(r.lossDb, 0, 'f', 2).arg(r.atMhz, 0, 'g', 5);
            line += widthText(r);
            break;
        }
        lines << line;
    }
    readout_->setText(lines.isEmpty() ? QString() : readoutHeading() + u'\n' + lines.join(u'\n'));
}

bool ResponseWindow::saveCircuitTouchstone(const QString& path, std::string_view circuitId) const
{
    for (std::size_t i = 0; i < circuits_->circuits.size(); ++i) {
        const model::Circuit& c = circuits_->circuits[i];
        if (c.id != circuitId)
            continue;
        // Swept with kPoints over the designer's span, and the header records both port
        // resistances.
        const std::string text = touchstone::write(
            touchstone::sParameters(c, {sweep_.from, sweep_.to, kPoints}, losses()),
            {"lcfilter " + c.id + ": S-parameters, port 1 " + csvNumber(c.sourceResistance) + " ohm, port 2 "
                 + csvNumber(c.loadResistance) + " ohm",
             valuesLine(circuitValues_[i], losses())});
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    }
    return false;
}

void ResponseWindow::setLogarithmicFrequency(bool logarithmic) { logFrequency_->setChecked(logarithmic); }

bool ResponseWindow::logarithmicFrequency() const { return logFrequency_->isChecked(); }

std::vector<QCPAxis*> ResponseWindow::frequencyAxes() const
{
    // The three panels' axes and the tolerance and tuning plots' axes all follow the logarithmic
    // checkbox.
    return {transmission_->axis(QCPAxis::atBottom), reflection_->axis(QCPAxis::atBottom),
            delayRect_->axis(QCPAxis::atBottom), tolerance_->plot()->xAxis, tuningTab_->view()->xAxis};
}

void ResponseWindow::applyFrequencyScale()
{
    const bool log = logFrequency_->isChecked();
    std::set<QCustomPlot*> plots;
    for (QCPAxis* axis : frequencyAxes()) {
        axis->setScaleType(log ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
        if (log)
            axis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
        else
            axis->setTicker(QSharedPointer<QCPAxisTicker>::create());
        plots.insert(axis->parentPlot());
    }
    // The main plot is drawn anew by the caller, a designer's circuits swept anew first.
    plots.erase(plot_);
    for (QCustomPlot* plot : plots)
        plot->replot();
}

}  // namespace lcf

// The module's entry point (see response_view.h).
extern "C" Q_DECL_EXPORT lcf::ResponseView* lcfCreateResponseView(QWidget* parent)
{
    // The window is made a child of parent, which then owns it.
    return new lcf::ResponseWindow(parent);
}
