/*
 * Fits a measured Touchstone file with one of several candidate circuits on a worker thread, then
 * shows the result as a table and as estimated curves on a plot it shares with the response
 * window. fitCandidates builds the candidates, either from a calculator's design or from a
 * designer's circuit set. setCandidates and setMeasured each cancel any run, clear the result and
 * preselect the candidate whose designed response lies nearest the measurement. start hands copies
 * of the chosen design and the measurement to QtConcurrent, with a shared Run of atomics for
 * progress and stopping. A future watcher brings the Outcome back to the GUI thread. cancel only
 * raises the stop flag and drops watcher_, so a late finished signal from that watcher is
 * recognised as stale and discarded.
 */
#include "response_window/fit_tab.h"

#include "artwork/qstring_view.h"
#include "fit/advice.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "network/measure.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <limits>

namespace lcf {
namespace {

// The estimated curves: points over the measured span.
constexpr int kEstimatedPoints = 1001;

// Columns is the count, not a column: the table is made that wide, and the order must match the
// header labels set in the constructor.
enum Column { PartColumn, DesignedColumn, EstimatedColumn, UnitColumn, DeviationColumn, UncertaintyColumn, ActionColumn, Columns };

// 'g' with a count of significant digits: number(47.0, 6) gives "47" and number(0.0012345678, 6)
// gives "0.00123457".
QString number(double v, int significant) { return QString::number(v, 'g', significant); }

}  // namespace

std::vector<FitCandidate> fitCandidates(const Design& design)
{
    std::vector<FitCandidate> out;
    // Every box takes its exact written value, so each candidate carries the values as designed
    // rather than as the boxes show them. The true flag makes the table label rows by part and
    // box.
    const BoxValue exact = exactValues(design.writes);
    for (const Circuit* c : design.circuits) {
        out.push_back({std::string(c->id), qs(c->drawing),
                       model::fromNetwork(resolveNetwork(*c, design.impedance, exact)), true});
    }
    return out;
}

std::vector<FitCandidate> fitCandidates(const model::CircuitSet& circuits)
{
    std::vector<FitCandidate> out;
    // A designer's circuits are taken as they stand, with boxes false, so their rows are labelled
    // by box alone.
    for (const model::Circuit& c : circuits.circuits)
        out.push_back({c.id, qs(c.name), c, false});
    return out;
}

FitTab::FitTab(QCustomPlot* plot, QCPAxisRect* transmission, QCPAxisRect* reflection, QWidget* parent)
    : QWidget(parent), plot_(plot), transmission_(transmission), reflection_(reflection)
{
    setObjectName(QStringLiteral("fitTab"));
    circuit_ = new QComboBox(this);
    circuit_->setObjectName(QStringLiteral("fitCircuit"));
    start_ = new QPushButton(QStringLiteral("推定"), this);
    start_->setObjectName(QStringLiteral("fitStart"));
    stop_ = new QPushButton(QStringLiteral("中止"), this);
    stop_->setObjectName(QStringLiteral("fitStop"));
    stop_->hide();
    progress_ = new QProgressBar(this);
    // 0 to 1000 matches Run::permille, which the worker writes as the fraction done times 1000.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->hide();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("fitStatus"));
    status_->setWordWrap(true);
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("fitTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalHeaderLabels({QStringLiteral("部品"), QStringLiteral("設計値"), QStringLiteral("推定値"),
                                       QStringLiteral("単位"), QStringLiteral("偏差 (%)"), QStringLiteral("± (%)"),
                                       QStringLiteral("調整")});
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    ticker_ = new QTimer(this);
    // The progress bar is polled every 100 ms from the GUI thread, so the worker never touches a
    // widget.
    ticker_->setInterval(100);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("回路"), this));
    row->addWidget(circuit_, 1);
    row->addWidget(start_);
    row->addWidget(progress_, 1);
    row->addWidget(stop_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(status_);
    layout->addWidget(table_, 1);

    connect(start_, &QPushButton::clicked, this, &FitTab::start);
    connect(stop_, &QPushButton::clicked, this, &FitTab::cancel);
    // permille is atomic, so reading it here while the worker writes it needs no lock. The timer
    // is stopped whenever a run ends or is let go.
    connect(ticker_, &QTimer::timeout, this, [this] {
        if (run_)
            progress_->setValue(run_->permille.load());
    });
    // With nothing measured yet, this disables the button and the circuit box and puts up the hint
    // text.
    enableStart();
}

FitTab::~FitTab()
{
    // The run holds copies of what it fits; it is stopped and waited for,
    // so that nothing runs on after the window.
    if (watcher_) {
        // Raising stop makes the progress callback in start return false. waitForFinished then
        // blocks until the worker's task returns.
        run_->stop = true;
        watcher_->waitForFinished();
    }
}

void FitTab::setCandidates(std::vector<FitCandidate> candidates, int serial)
{
    // The window calls this on every recompute with its current serial, so an unchanged serial
    // keeps a running fit and its result through ordinary redraws.
    if (serial == serial_)
        return;
    serial_ = serial;
    // The run and result go before candidates_ is replaced, because resultOf_ indexes the old
    // list.
    cancel();
    clearResult();
    candidates_ = std::move(candidates);
    circuit_->clear();
    for (const FitCandidate& c : candidates_)
        circuit_->addItem(c.name);
    // Does nothing without a measurement. In that case the combo box keeps the first entry that
    // addItem selected.
    chooseNearest();
    enableStart();
}

void FitTab::setParts(const std::vector<CircuitParts>* parts)
{
    // The list is held by pointer, not copied. The window passes its own parts list again on every
    // recompute, or null when parts are not shown.
    parts_ = parts;
    // Only the action column depends on the parts, so an existing result is refilled rather than
    // fitted again.
    if (result_)
        fillTable();  // the advice follows the parts as built
}

void FitTab::setMeasured(std::optional<touchstone::SParameters> measured)
{
    // Any run and result belong to the old measurement, so both go before it is replaced.
    cancel();
    clearResult();
    measured_ = std::move(measured);
    chooseNearest();
    enableStart();
}

void FitTab::enableStart()
{
    // At least two points are needed because drawEstimated sweeps from the first measured point to
    // the last. A pending watcher_ means a run is going, and only one may run at a time.
    const bool can = measured_ && measured_->points.size() >= 2 && !candidates_.empty() && !watcher_;
    start_->setEnabled(can);
    // With a single candidate there is nothing to choose, so the box stays disabled.
    circuit_->setEnabled(!watcher_ && candidates_.size() > 1);
    // The hint only replaces the status when nothing is measured, so a result or error message
    // stays up otherwise.
    if (!measured_)
        status_->setText(QStringLiteral("測定値を開くと、どの部品がずれているかを推定します。"));
}

void FitTab::chooseNearest()
{
    // The circuit whose designed response lies nearest the measured one,
    // between the measurement's resistances.
    if (!measured_ || candidates_.empty())
        return;
    // Each candidate's copy is given the measurement's reference resistances, so both responses
    // are compared at the same terminations. A one-port uses its single reference at both ends.
    // The misfit is the sum over points of |ΔS11|², plus |ΔS21|² for a two-port. For example, an
    // S11 off by 0.1 at three points gives 0.03. With the strict < a tie keeps the earlier
    // candidate.
    double best = std::numeric_limits<double>::infinity();
    int chosen = 0;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        model::Circuit c = candidates_[i].design;
        c.sourceResistance = measured_->reference[0];
        c.loadResistance = measured_->ports == 2 ? measured_->reference[1] : measured_->reference[0];
        model::Analysis analysis(c);
        double misfit = 0;
        for (const touchstone::SPoint& m : measured_->points) {
            // Points at zero or negative frequency are skipped, and so are NaN frequencies, since
            // the negated comparison is also true for NaN.
            if (!(m.hz > 0))
                continue;
            // Hertz are converted to MHz for the analysis.
            const ResponsePoint s = analysis.at(m.hz * 1e-6, false);
            misfit += std::norm(s.s11 - m.s11) + (measured_->ports == 2 ? std::norm(s.s21 - m.s21) : 0);
        }
        if (misfit < best) {
            best = misfit;
            chosen = static_cast<int>(i);
        }
    }
    circuit_->setCurrentIndex(chosen);
}

bool FitTab::start()
{
    // The window's own fit button also calls start, so the enabled state is the single guard: it
    // covers no measurement, no candidates and a run already going.
    if (!start_->isEnabled())
        return false;
    clearResult();
    // An empty combo box reports -1, which is clamped to 0. The guard above ensures candidates_ is
    // not empty.
    const std::size_t index = static_cast<std::size_t>(std::max(0, circuit_->currentIndex()));
    // finish and fillTable label the result by resultOf_, not by whatever the combo box shows
    // later.
    resultOf_ = index;
    run_ = std::make_shared<Run>();
    // The task captures copies of the design and the measurement plus its own shared Run.
    // setCandidates and setMeasured can then replace the members, or start make a new run_, while
    // the worker still reads its own data.
    const std::shared_ptr<Run> run = run_;
    const model::Circuit design = candidates_[index].design;
    const touchstone::SParameters measured = *measured_;
    watcher_ = new QFutureWatcher<Outcome>(this);
    QFutureWatcher<Outcome>* watcher = watcher_;
    // The watcher is captured by pointer so the handler can tell whether it is still watcher_,
    // which cancel and new input set to null or to another run.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher] {
        // A run cancelled by a new design or file has been let go: its end is not shown.
        if (watcher != watcher_) {
            watcher->deleteLater();
            return;
        }
        // The result is read before the watcher is scheduled for deletion. watcher_ is cleared
        // before finish so that enableStart inside finish sees no run going.
        const Outcome outcome = watcher->result();
        watcher_ = nullptr;
        watcher->deleteLater();
        finish(outcome);
    });
    watcher->setFuture(QtConcurrent::run([run, design, measured]() -> Outcome {
        try {
            // done is a fraction: 0.4375 is stored as 437. Returning false once stop is set is how
            // the task learns to stop.
            return {fit::fitParts(design, measured, [&run](double done) {
                        run->permille = static_cast<int>(done * 1000);
                        return !run->stop.load();
                    }),
                    {}};
        } catch (const fit::Cancelled&) {
            // An empty Outcome, with no fit and no error, is what finish reads as cancelled.
            return {};
        } catch (const std::exception& e) {
            // Any other failure carries its message to the status line.
            return {std::nullopt, QString::fromStdString(e.what())};
        }
    }));
    progress_->setValue(0);
    progress_->show();
    stop_->show();
    ticker_->start();
    status_->setText(QStringLiteral("推定中: %1").arg(candidates_[index].name));
    // Disables the start button and the circuit box while the run goes.
    enableStart();
    return true;
}

void FitTab::cancel()
{
    if (!watcher_)
        return;
    // The worker is not waited for here. It runs on until it sees stop, and its finished signal is
    // then discarded by the check in start. The display and the finished signal change at once.
    run_->stop = true;
    watcher_ = nullptr;  // its end is let go (see start)
    progress_->hide();
    stop_->hide();
    ticker_->stop();
    status_->setText(QStringLiteral("推定を中止しました"));
    enableStart();
    emit finished();
}

void FitTab::finish(const Outcome& outcome)
{
    progress_->hide();
    stop_->hide();
    ticker_->stop();
    enableStart();
    // The residual shown in dB is 20·log10(rms): 0.01 gives -40.0 and 0.001 gives -60.0. Above
    // 0.01 a warning is appended. Otherwise, where a coil loss was found, Q is shown as 1/loss, so
    // a loss of 0.005 shows about 200.
    if (outcome.fit) {
        result_ = outcome.fit;
        const double rms = result_->rmsResidual;
        QString text = QStringLiteral("%1: 残差 %2 dB").arg(candidates_[resultOf_].name).arg(20 * std::log10(rms), 0, 'f', 1);
        // As the command line says: beyond -40 dB the circuit did not make the measurement.
        if (rms > 0.01)
            text += QStringLiteral("（回路と測定値が合いません。推定値は信頼できません）");
        else if (const fit::CoilLoss& loss = result_->coilLoss; loss.found())
            text += QStringLiteral("、コイルの Q 約 %1").arg(1 / loss.loss, 0, 'g', 3);
        status_->setText(text);
        fillTable();
        drawEstimated();
    } else if (!outcome.error.isEmpty()) {
        status_->setText(QStringLiteral("推定できません: ") + outcome.error);
    } else {
        status_->setText(QStringLiteral("推定を中止しました"));
    }
    // Emitted for every outcome: a result, a cancellation or an error.
    emit finished();
}

void FitTab::clearResult()
{
    result_.reset();
    table_->setRowCount(0);
    bool drawn = false;
    // QPointer turns null once its curve is deleted, so curves removed elsewhere are skipped. The
    // plot is replotted only when something was actually removed.
    for (QCPCurve* c : {estimatedS21_.data(), estimatedLoss_.data()})
        if (c)
            drawn = plot_->removePlottable(c) || drawn;
    estimatedS21_.clear();
    estimatedLoss_.clear();
    if (drawn)
        plot_->replot();
}

void FitTab::fillTable()
{
    // The table always describes the candidate the result was fitted to.
    const FitCandidate& candidate = candidates_[resultOf_];
    // The capacitors the builder turns: a trimmer's where parts are chosen.
    const CircuitParts* parts = nullptr;
    // Looks for the parts list with the candidate's id. If ids repeat, the last match wins.
    if (parts_)
        for (const CircuitParts& list : *parts_)
            if (list.id == candidate.id)
                parts = &list;
    // With no parts list, every capacitor counts as trimmed and is advised. A box that the list
    // does not contain counts as not trimmed.
    auto trimmed = [&](const std::string& box) {
        if (!parts)
            return true;
        for (const Part& p : parts->parts)
            if (p.box == box)
                return p.kind == PartKind::TrimmedCapacitor;
        return false;
    };
    const std::vector<fit::BoxEstimate>& rows = result_->boxes;
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const fit::BoxEstimate& e = rows[static_cast<std::size_t>(r)];
        // A calculator's rows read "part (box)". A designer's rows give the box alone.
        const QString label = candidate.boxes ? QStringLiteral("%1 (%2)").arg(qs(e.part), qs(e.box)) : qs(e.box);
        // The unit string alone decides the kind: "pF" is a capacitor, and anything else is
        // advised and labelled as a coil in µH.
        const bool capacitor = e.unit == "pF";
        QString action;
        // A part the fit cannot tell from another gets a dash. A capacitor without a trimmer gets
        // no advice.
        if (!e.confusedWith.empty())
            action = QStringLiteral("—");
        else if (!capacitor || trimmed(e.box))
            action = qs(fit::advise({label.toStdString(), capacitor ? fit::PartSort::Capacitor : fit::PartSort::Coil,
                                     e.designed, e.estimated, e.uncertainty})
                            .text);
        // The number is stored under Qt::UserRole beside its text, so a reader of the table gets
        // the full value rather than the rounded text.
        auto put = [&](int column, const QString& text, std::optional<double> value = std::nullopt) {
            auto* item = new QTableWidgetItem(text);
            if (value)
                item->setData(Qt::UserRole, *value);
            table_->setItem(r, column, item);
        };
        put(PartColumn, label);
        put(DesignedColumn, number(e.designed, 6), e.designed);
        put(EstimatedColumn, number(e.estimated, 6), e.estimated);
        put(UnitColumn, qs(shownUnit(e.unit == "pF" ? lcf::Unit::Picofarad : lcf::Unit::Microhenry)));
        put(DeviationColumn, QString::number(e.deviationPercent(), 'f', 2), e.deviationPercent());
        // The uncertainty is a fraction shown as a percent: 0.0123 becomes "1.23".
        put(UncertaintyColumn,
            e.confusedWith.empty() ? QString::number(e.uncertainty * 100, 'f', 2) : QStringLiteral("識別不可"),
            e.uncertainty * 100);
        put(ActionColumn, action);
    }
    table_->resizeColumnsToContents();
}

void FitTab::drawEstimated()
{
    // The estimated curves span the measurement, with hertz converted to MHz.
    const double from = measured_->points.front().hz * 1e-6, to = measured_->points.back().hz * 1e-6;
    // The sweep uses the coil losses the fit found, so the curves match what the residual was
    // measured against.
    const std::vector<ResponsePoint> points = model::respond(result_->circuit, {from, to, kEstimatedPoints}, result_->coilLoss.losses(), false);
    QVector<double> keys, s21, loss;
    for (const ResponsePoint& p : points) {
        keys << p.mhz;
        s21 << decibels(p.s21);
        // Return loss is S11 in dB negated, so a better match plots higher.
        loss << -decibels(p.s11);
    }
    // Its own look: orange, dash-dotted, between the design's hairlines and the measured black.
    QPen pen(QColor(0xe6, 0x55, 0x00));
    pen.setWidthF(1.5);
    pen.setStyle(Qt::DashDotLine);
    const bool twoPort = measured_->ports == 2;
    // A QCPCurve rather than a QCPGraph: the window finds its circuits' graphs by graph index and
    // clears graphs when circuits change, and a curve is in neither count.
    estimatedLoss_ = new QCPCurve(reflection_->axis(QCPAxis::atBottom), reflection_->axis(QCPAxis::atLeft));
    // The parameter t is set to the frequency as well, so the curve joins its points in frequency
    // order.
    estimatedLoss_->setData(keys, keys, loss);  // t, key, value: in the order of frequency
    // For a two-port the S21 curve carries the legend entry and the return-loss curve leaves the
    // legend. A one-port has only the return-loss curve, which keeps its entry.
    if (twoPort) {
        estimatedS21_ = new QCPCurve(transmission_->axis(QCPAxis::atBottom), transmission_->axis(QCPAxis::atLeft));
        estimatedS21_->setData(keys, keys, s21);
        estimatedLoss_->removeFromLegend();
    }
    for (QCPCurve* c : {estimatedS21_.data(), estimatedLoss_.data()})
        if (c) {
            c->setPen(pen);
            c->setName(QStringLiteral("推定"));
        }
    plot_->replot();
}

QString FitTab::statusText() const { return status_->text(); }

// Returns null when no fit is drawn, or for S21 after a one-port fit.
QCPCurve* FitTab::estimatedCurve(bool transmission) const
{
    return transmission ? estimatedS21_.data() : estimatedLoss_.data();
}

}  // namespace lcf
