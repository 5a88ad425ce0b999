/*
 * Turns a design, or a set of circuits with their workings, into TunableCircuit entries and shows
 * them in two tabs that share a circuit chooser. CircuitChoice owns the entries and a combo box,
 * and emits chosenChanged when the choice or the circuits change, holding the signal back while
 * hidden until showEvent. TuningTab answers chosenChanged by working out a tuning plan, listing
 * its steps and plotting the selected step with any measured S11 laid over it. CriticalPartsTab
 * answers it by finding the −3 dB band and ranking parts by how far a 1 % change moves the band
 * edges.
 */
#include "response_window/tuning_tab.h"

#include "artwork/qstring_view.h"
#include "design/box_descriptions.h"
#include "design/readable_value.h"
#include "model/from_network.h"
#include "network/network.h"
#include "tuning/wording.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lcf {
namespace {

// Builds a read-only table whose clicks select one whole row, with the last column stretched to
// the width.
QTableWidget* newTable(QWidget* parent, const QString& name, const QStringList& headings)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setColumnCount(static_cast<int>(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    // The tab is no taller than the response window's plot needs: on a
    // small screen the window must still fit.
    table->setMinimumHeight(40);
    return table;
}

// A value that is NaN or infinite becomes an empty cell rather than the text "nan" or "inf".
QString numberOrEmpty(double v, int decimals) { return std::isfinite(v) ? QString::number(v, 'f', decimals) : QString(); }

// The part as the window names it: its id, and its box or its value beside it.
QString partLabel(const TunableCircuit& c, const std::string& id)
{
    // An id missing from asides is described with an empty aside.
    const auto aside = c.asides.find(id);
    return qs(tuning::partJapanese(id, aside == c.asides.end() ? std::string() : aside->second));
}

// The circuit's -3 dB band (a band-stop's stop band) where the search finds one.
std::optional<tolerance::BandSensitivity> bandOf(const TunableCircuit& c)
{
    // Searches the circuit's response over its search grid around f0; an empty result means no
    // band was found there.
    return tolerance::bandSensitivity(c.circuit, c.f0Mhz, c.search);
}

}  // namespace

std::vector<TunableCircuit> tunableCircuits(const Design& design)
{
    std::vector<TunableCircuit> out;
    // Uses exact component values. Each part's id, and its lower id when it has one, is mapped to
    // its box name.
    for (const Network& net : designNetworks(design, ValueSource::Exact)) {
        model::Circuit circuit = model::fromNetwork(net);
        std::map<std::string, std::string> boxes;
        for (const model::Part& p : circuit.parts) {
            boxes[p.id] = p.box;
            if (!p.lowerId.empty())
                boxes[p.lowerId] = p.lowerBox;
        }
        out.push_back({std::move(circuit), qs(net.circuit->drawing), design.centre,
                       defaultGrid(design, kBandSearchPoints), std::move(boxes)});
    }
    return out;
}

std::vector<TunableCircuit> tunableCircuits(const model::CircuitSet& set, const std::vector<Working>& workings,
                                            std::span<const CircuitParts> parts, double fromMhz, double toMhz)
{
    std::vector<TunableCircuit> out;
    // Stops at the shorter of the circuit set and the workings, so an entry always has both. A
    // circuit without a parts list gets an empty value map.
    for (std::size_t i = 0; i < set.circuits.size() && i < workings.size(); ++i) {
        // The designed value as the parts list reads it: 4 significant digits in a builder's unit.
        std::map<std::string, std::string> values;
        if (i < parts.size())
            for (const Part& p : parts[i].parts)
                values[p.box] = readableText(p.exact, p.unit);
        // The centre frequency comes from each circuit's working, and every circuit is searched
        // over the same span.
        out.push_back({set.circuits[i], qs(set.named[i].drawing), workings[i].mhz,
                       FrequencyGrid{fromMhz, toMhz, kBandSearchPoints}, std::move(values)});
    }
    return out;
}

CircuitChoice::CircuitChoice(QWidget* parent) : QWidget(parent)
{
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("circuit"));
    // While hidden, a change only marks the choice stale, and showEvent emits it once the chooser
    // is visible again.
    connect(box_, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            emit chosenChanged();
        else
            stale_ = true;
    });
}

void CircuitChoice::setCircuits(std::vector<TunableCircuit> circuits)
{
    // The same circuit chosen again where the new design has it.
    const QString before = box_->currentText();
    circuits_ = std::move(circuits);
    {
        // Blocking the combo box keeps clear and addItem from emitting a change for each item;
        // refresh() then reports the whole change once.
        const QSignalBlocker quiet(box_);
        box_->clear();
        for (const TunableCircuit& c : circuits_)
            box_->addItem(c.drawing);
        // findText gives −1 when the old name is gone, and max turns that into the first circuit.
        box_->setCurrentIndex(std::max(box_->findText(before), 0));
    }
    refresh();
}

// Emits at once when visible, otherwise leaves stale_ set for showEvent.
void CircuitChoice::refresh()
{
    stale_ = true;
    if (isVisible()) {
        stale_ = false;
        emit chosenChanged();
    }
}

const TunableCircuit* CircuitChoice::chosen() const
{
    const int i = box_->currentIndex();
    // A null result covers both an empty list and a combo box with no current item.
    return i >= 0 && static_cast<std::size_t>(i) < circuits_.size() ? &circuits_[static_cast<std::size_t>(i)] : nullptr;
}

void CircuitChoice::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_) {
        stale_ = false;
        emit chosenChanged();
    }
}

// 調整

TuningTab::TuningTab(QWidget* parent) : CircuitChoice(parent)
{
    setObjectName(QStringLiteral("tuningTab"));
    table_ = newTable(this, QStringLiteral("tuningSteps"),
                      {QStringLiteral("手順"), QStringLiteral("部品"), QStringLiteral("作業"),
                       QStringLiteral("目標 (MHz)"), QStringLiteral("目標群遅延 (ns)")});
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("tuningNote"));
    note_->setWordWrap(true);
    expect_ = new QLabel(this);
    expect_->setObjectName(QStringLiteral("tuningExpect"));
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("tuningView"));
    plot_->setMinimumHeight(60);
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot_->xAxis->setLabel(QStringLiteral("周波数 (MHz)"));
    plot_->legend->setVisible(true);
    plot_->legend->setFont(font());
    plot_->legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    // The graphs are added in the order curve, measured, target, so the target marker is drawn on
    // top.
    curve_ = plot_->addGraph();
    curve_->setPen(QPen(QColor(0x1f77b4), 2));
    measured_ = plot_->addGraph();
    QPen measuredPen(Qt::black);
    measuredPen.setWidthF(1.5);
    measured_->setPen(measuredPen);
    measured_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black), QBrush(Qt::white), 4));
    measured_->setName(QStringLiteral("測定値の S11 群遅延"));
    target_ = plot_->addGraph();
    target_->setLineStyle(QCPGraph::lsNone);
    target_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCrossCircle, QPen(QColor(0xd6, 0x27, 0x28), 2), Qt::NoBrush, 14));
    target_->setName(QStringLiteral("目標"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("回路"), this));
    top->addWidget(box());
    top->addStretch();
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(plot_);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note_);
    layout->addWidget(split, 1);
    layout->addWidget(expect_);

    connect(this, &CircuitChoice::chosenChanged, this, &TuningTab::workOut);
    // Only the new current row is used; a row of −1 clears the plot.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { showStep(row); });
}

// Starts from an empty plan and table, so a failed plan leaves nothing from the previous circuit.
void TuningTab::workOut()
{
    const TunableCircuit* c = chosen();
    plan_.reset();
    table_->setRowCount(0);
    expect_->clear();
    if (c)
        plan_ = tuning::plan(c->circuit, c->f0Mhz, losses_);
    // With no circuit, or a plan with no method, the note explains the missing steps only when a
    // circuit exists, and the plot is cleared.
    if (!plan_ || plan_->method == tuning::Method::None) {
        note_->setText(c ? qs(tuning::noStepsJapanese()) : QString());
        note_->setVisible(c != nullptr);
        table_->setEnabled(false);
        showStep(-1);
        return;
    }
    note_->hide();
    table_->setEnabled(true);
    const std::optional<tolerance::BandSensitivity> band = bandOf(*c);
    // The width of the found band, or else one sixth of the search span: a 10–40 MHz search gives
    // 5 MHz.
    bwMhz_ = band ? band->upperMhz - band->lowerMhz : (c->search.to - c->search.from) / 6;
    table_->setRowCount(static_cast<int>(plan_->steps.size()));
    for (std::size_t i = 0; i < plan_->steps.size(); ++i) {
        const tuning::Step& s = plan_->steps[i];
        const int row = static_cast<int>(i);
        const QStringList cells{QString::number(row + 1), partLabel(*c, s.part),
                                qs(tuning::actionJapanese(s, *plan_, s.part)), numberOrEmpty(s.targetMhz, 6),
                                s.delayNs ? numberOrEmpty(*s.delayNs, 2) : QString()};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // The last step, worded without a part, says what the finished filter should show.
    expect_->setText(qs(tuning::actionJapanese(plan_->steps.back(), *plan_, {})));
    table_->resizeColumnsToContents();
    table_->selectRow(0);
    // showStep is called directly too rather than relying on the selection's signal alone.
    showStep(0);
}

void TuningTab::setLosses(const Losses& losses)
{
    // Unchanged Q values leave the current plan; a change works the plan out again through
    // refresh.
    if (losses.coilQ == losses_.coilQ && losses.capacitorQ == losses_.capacitorQ)
        return;
    losses_ = losses;
    refresh();
}

void TuningTab::setMeasured(const std::vector<double>& mhz, const std::vector<std::complex<double>>& s11)
{
    // Group delay is worked out from the measured S11. delayMhz_ is passed here and then used as
    // the frequencies of measuredDelayNs_, while measuredMhz_ keeps the file's own points for the
    // S11 in dB.
    measuredDelayNs_ = tuning::phaseDelayNs(mhz, s11, delayMhz_);
    measuredMhz_ = mhz;
    measuredS11Db_.clear();
    for (const std::complex<double> s : s11)
        measuredS11Db_.push_back(tuning::s11Db(s));
    // With no plan there is no step to draw over.
    if (plan_)
        showStep(table_->currentRow());
}

void TuningTab::showStep(int row)
{
    const TunableCircuit* c = chosen();
    // Any invalid row, including −1, clears all three graphs.
    if (!plan_ || !c || row < 0 || static_cast<std::size_t>(row) >= plan_->steps.size()) {
        for (QCPGraph* g : {curve_, target_, measured_})
            g->data()->clear();
        plot_->replot();
        return;
    }
    const tuning::StepView v = tuning::stepView(c->circuit, *plan_, static_cast<std::size_t>(row), c->f0Mhz, bwMhz_);
    // The step's reading decides the curve's name, the y label, which measured data is overlaid
    // and how the y axis is scaled.
    const bool delay = v.reading == tuning::Reading::S11DelayNs;
    const bool loss = v.reading == tuning::Reading::S11Db;
    curve_->setData(QVector<double>(v.mhz.begin(), v.mhz.end()), QVector<double>(v.value.begin(), v.value.end()), true);
    curve_->setName(delay  ? QStringLiteral("この手順の S11 群遅延")
                    : loss ? QStringLiteral("完成時の S11")
                           : QStringLiteral("この手順のサセプタンス"));
    target_->setData({v.markerMhz}, {v.markerValue});
    plot_->yAxis->setLabel(delay  ? QStringLiteral("S11 群遅延 (ns)")
                           : loss ? QStringLiteral("S11 (dB)")
                                  : QStringLiteral("サセプタンス (mS)"));
    // The measured delay over a delay view, its S11 over the finished
    // filter's, where the file has points within the view.
    QVector<double> keys, values;
    const std::vector<double>& fromMhz = delay ? delayMhz_ : measuredMhz_;
    const std::vector<double>& fromValue = delay ? measuredDelayNs_ : measuredS11Db_;
    // A susceptance view gets no measured points, and measured points outside the view's
    // frequencies are left out, so an empty overlay is hidden and left out of the legend.
    if (delay || loss)
        for (std::size_t i = 0; i < fromMhz.size(); ++i)
            if (fromMhz[i] >= v.mhz.front() && fromMhz[i] <= v.mhz.back()) {
                keys.push_back(fromMhz[i]);
                values.push_back(fromValue[i]);
            }
    measured_->setName(delay ? QStringLiteral("測定値の S11 群遅延") : QStringLiteral("測定値の S11"));
    measured_->setData(keys, values, true);
    measured_->setVisible(!keys.isEmpty());
    if (keys.isEmpty())
        measured_->removeFromLegend();
    else
        measured_->addToLegend();
    plot_->xAxis->setRange(v.mhz.front(), v.mhz.back());
    // The curve's own range near the target: a susceptance runs off to
    // infinity at a shorted neighbour's resonance, a delay peaks; the
    // view keeps the target in the middle third.
    double low = v.markerValue, high = v.markerValue;
    for (const double y : v.value)
        if (std::isfinite(y)) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    // A delay view starts at zero or the lowest value and reaches 10 % above the highest, measured
    // points included: a 20 ns peak gives 0 to 22. The tiny extra keeps an all-zero range from
    // collapsing.
    if (delay) {
        for (const double y : values)
            high = std::max(high, y);
        plot_->yAxis->setRange(std::min(0.0, low), high * 1.1 + 1e-9);
    } else if (loss) {
        // The lowest S11 is floored at −60 dB before 5 dB of room is added: −80 dB gives −65 to 2,
        // and −25 dB gives −30 to 2.
        plot_->yAxis->setRange(std::max(low, -60.0) - 5, 2);
    } else {
        // A susceptance view is symmetric about zero: values from −3 to 8 mS give ±8.8.
        const double reach = std::max(std::abs(low), std::abs(high));
        plot_->yAxis->setRange(-reach * 1.1 - 1e-9, reach * 1.1 + 1e-9);
    }
    plot_->replot();
}

// 重要な部品

CriticalPartsTab::CriticalPartsTab(QWidget* parent) : CircuitChoice(parent)
{
    setObjectName(QStringLiteral("criticalPartsTab"));
    table_ = newTable(this, QStringLiteral("criticalParts"),
                      {QStringLiteral("順位"), QStringLiteral("部品"), QStringLiteral("中心 d ln f0/d ln x"),
                       QStringLiteral("帯域幅 d ln BW/d ln x"), QStringLiteral("帯域端の移動 (帯域幅の%)"),
                       QStringLiteral("+1 % の影響")});
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("criticalNote"));
    note_->setWordWrap(true);
    auto* why = new QLabel(
        QStringLiteral("並び順: 値が +1 % ずれたとき −3dB 帯域の端が動く量（帯域幅に対する %）の大きい順。"
                       "狭い帯域では中心のわずかなずれでも帯域の端は大きく動くため、中心と帯域幅の感度から"
                       "両端の動きを求め、大きいほうで比べます。"),
        this);
    why->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("回路"), this));
    top->addWidget(box());
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note_);
    layout->addWidget(table_, 1);
    layout->addWidget(why);
    connect(this, &CircuitChoice::chosenChanged, this, &CriticalPartsTab::workOut);
}

// Clears the previous ranking first, so a circuit without a band shows an empty table.
void CriticalPartsTab::workOut()
{
    shifts_.clear();
    table_->setRowCount(0);
    const TunableCircuit* c = chosen();
    const std::optional<tolerance::BandSensitivity> band = c ? bandOf(*c) : std::nullopt;
    if (!band) {
        note_->setText(c ? QStringLiteral("この回路の −3dB 帯域が掃引範囲に見つからないため、感度を求められません")
                         : QString());
        note_->setVisible(c != nullptr);
        return;
    }
    // The heading shows the circuit, whether the found band is a stop band, and its edges to four
    // decimals.
    note_->setText(QStringLiteral("%1 −3dB%2 %3–%4 MHz")
                       .arg(c->drawing, band->stopBand ? QStringLiteral("阻止帯域") : QStringLiteral("帯域"))
                       .arg(band->lowerMhz, 0, 'f', 4)
                       .arg(band->upperMhz, 0, 'f', 4));
    note_->show();
    // The value shifts are worked out against the found band and then ordered by importance; the
    // list is kept in shifts_.
    shifts_ = tolerance::byImportance(tolerance::valueShifts(c->circuit, *band));
    table_->setRowCount(static_cast<int>(shifts_.size()));
    for (std::size_t i = 0; i < shifts_.size(); ++i) {
        const tolerance::ValueShift& s = shifts_[i];
        // A box with the component it holds, as the parts list names it.
        const BoxDescription* d = findBoxDescription(s.name);
        // A name with no box description is shown on its own.
        const QString name = d ? qs(s.name) + u' ' + qs(d->component) : qs(s.name);
        const QStringList cells{QString::number(i + 1), name, QString::number(s.shift.centre, 'f', 4),
                                QString::number(s.shift.width, 'f', 4), QString::number(s.edgePercent, 'f', 2),
                                qs(tolerance::effectJapanese(s.shift))};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(static_cast<int>(i), column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
}

}  // namespace lcf
