/*
 * Runs a Monte Carlo tolerance study of the handed-over circuits on a worker thread and draws each
 * circuit's S21 spread, the mask and the yields. Any change of circuits, settings or mask goes
 * through restart(): it stops the current run, marks the drawing stale and queues start() for when
 * the tab is visible. start() copies everything a run needs into a shared Job, runs runJob through
 * QtConcurrent and watches it with a QFutureWatcher, while a timer polls the job's atomic counter
 * for progress. finish() draws only when its run number is still the current one. The filling_
 * flag keeps controls set by code from counting as user edits, and mask_ holds the typed mask as
 * text, empty for the suggested one.
 */
#include "response_window/tolerance_tab.h"

#include "artwork/qstring_view.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lcf {

// What a run works on, copied from the tab: the thread reads nothing else.
struct ToleranceTab::Job {
    std::vector<model::Circuit> circuits;
    FrequencyGrid grid;
    Losses losses;
    tolerance::Tolerances tolerances;
    int samples = 0;
    std::uint64_t seed = 1;
    tolerance::Mask mask;
    // Set by the GUI thread to stop a run; the worker reads it in the KeepGoing callback and ends
    // when it turns true.
    std::atomic<bool> stop{false};
    // The samples finished across all circuits so far, written by the worker and read by the poll
    // timer; it is shared only as a progress count, so relaxed ordering is enough.
    std::atomic<int> done{0};
};

namespace {

// Compares every member of Circuits, including the grid field by field, so handing over the same
// content again neither stops nor restarts a run.
bool sameRun(const ToleranceTab::Circuits& a, const ToleranceTab::Circuits& b)
{
    return a.circuits == b.circuits && a.names == b.names && a.colours == b.colours && a.grid.from == b.grid.from
           && a.grid.to == b.grid.to && a.grid.points == b.grid.points && a.losses.coilQ == b.losses.coilQ
           && a.losses.capacitorQ == b.losses.capacitorQ && a.band == b.band && a.leftOut == b.leftOut;
}

// Runs the circuits in order with one generator seeded once, so each circuit's samples continue
// the random stream of the one before and the same seed always gives the same set of draws. If any
// circuit's run returns nothing, the whole result is discarded. The result carries the job's mask,
// so the drawing shows the mask the yields were judged against.
std::optional<ToleranceTab::Result> runJob(ToleranceTab::Job& job)
{
    ToleranceTab::Result result{{}, job.mask};
    std::mt19937_64 generator(job.seed);
    int before = 0;
    // The done count passed in is within the current circuit, so `before` offsets it. With 1000
    // samples each, the second circuit's 250th sample is reported as 1250.
    const tolerance::KeepGoing going = [&job, &before](int done) {
        job.done.store(before + done, std::memory_order_relaxed);
        return !job.stop.load(std::memory_order_relaxed);
    };
    for (const model::Circuit& c : job.circuits) {
        std::optional<tolerance::Run> run =
            tolerance::monteCarloRun(c, job.grid, job.tolerances, job.samples, generator, job.mask, job.losses, going);
        if (!run)
            return std::nullopt;
        result.runs.push_back(std::move(*run));
        before += job.samples;
    }
    return result;
}

QDoubleSpinBox* percentBox(QWidget* parent, const char* name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The upper limit of 99.9 keeps a tolerance below 100 %; start() divides the value by 100.
    box->setRange(0, 99.9);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}

// Builds a spin box from 0 up to `most` with the given precision and unit, using the default
// single step.
QDoubleSpinBox* levelBox(QWidget* parent, const char* name, double most, int decimals, const QString& suffix)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, most);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    return box;
}

}  // namespace

// showMask({}) fills the mask controls and the source label before any circuits have arrived.
ToleranceTab::ToleranceTab(QWidget* parent) : QWidget(parent)
{
    createPlot();
    createControls();
    showMask({});
}

// watcher_ and job_ are set together in start() and cleared together in cancel() and finish(), so
// a live watcher means job_ is valid here.
ToleranceTab::~ToleranceTab()
{
    // A run reads only its job, but the tab's end must not leave a thread behind.
    if (watcher_) {
        job_->stop = true;
        // Disconnecting first keeps finish() from running on a half-destroyed tab, and
        // waitForFinished then blocks until the worker returns.
        watcher_->disconnect(this);
        watcher_->waitForFinished();
    }
}

void ToleranceTab::createPlot()
{
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("tolerancePlot"));
    plot_->xAxis->setLabel(QStringLiteral("周波数 (MHz)"));
    plot_->yAxis->setLabel(QStringLiteral("S21 (dB)"));
    plot_->legend->setVisible(true);
    plot_->legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    plot_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot_->setMinimumSize(200, 120);
}

void ToleranceTab::createControls()
{
    capacitor_ = percentBox(this, "capacitorTolerance");
    coil_ = percentBox(this, "coilTolerance");
    samples_ = new QSpinBox(this);
    samples_->setObjectName(QStringLiteral("samples"));
    // A seed of up to 16 digits is accepted here; readOptions and start clamp the parsed value to
    // kHighestSeed.
    samples_->setRange(1, static_cast<int>(kMostSamples));
    samples_->setSingleStep(100);
    seed_ = new QLineEdit(this);
    seed_->setObjectName(QStringLiteral("seed"));
    seed_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,16}")), seed_));

    pass_ = new QCheckBox(QStringLiteral("通過域の損失"), this);
    pass_->setObjectName(QStringLiteral("passLimit"));
    passFrom_ = levelBox(this, "passFrom", 100000, 4, QStringLiteral(" MHz"));
    passTo_ = levelBox(this, "passTo", 100000, 4, QStringLiteral(" MHz"));
    passLoss_ = levelBox(this, "passLoss", 400, 1, QStringLiteral(" dB 以下"));
    stops_ = new QTableWidget(0, 2, this);
    stops_->setObjectName(QStringLiteral("stopPoints"));
    stops_->setHorizontalHeaderLabels({QStringLiteral("MHz"), QStringLiteral("最小減衰量 dB")});
    stops_->verticalHeader()->setVisible(false);
    stops_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    stops_->setMaximumHeight(44);
    auto* addStop = new QPushButton(QStringLiteral("追加"), this);
    addStop->setObjectName(QStringLiteral("addStop"));
    auto* removeStop = new QPushButton(QStringLiteral("削除"), this);
    removeStop->setObjectName(QStringLiteral("removeStop"));
    auto* suggested = new QPushButton(QStringLiteral("設計から"), this);
    suggested->setObjectName(QStringLiteral("suggestedMask"));
    maskSource_ = new QLabel(this);
    maskSource_->setObjectName(QStringLiteral("maskSource"));
    maskSource_->setWordWrap(true);

    run_ = new QPushButton(QStringLiteral("実行"), this);
    run_->setObjectName(QStringLiteral("runTolerance"));
    cancel_ = new QPushButton(QStringLiteral("中止"), this);
    cancel_->setObjectName(QStringLiteral("cancelTolerance"));
    cancel_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("toleranceProgress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    yield_ = new QLabel(this);
    yield_->setObjectName(QStringLiteral("yield"));
    yield_->setWordWrap(true);
    yield_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    poll_ = new QTimer(this);
    // At 50 ms the bar is updated twenty times a second while a run goes on.
    poll_->setInterval(50);

    // Two settings a row: the settings beside the plot stay as short as the window may be.
    auto* form = new QGridLayout;
    // Each call fills one grid row as label, widget, label, widget in columns 0 to 3.
    auto row = [&](int r, const QString& first, QWidget* a, const QString& second, QWidget* b) {
        form->addWidget(new QLabel(first, this), r, 0);
        form->addWidget(a, r, 1);
        form->addWidget(new QLabel(second, this), r, 2);
        form->addWidget(b, r, 3);
    };
    row(0, QStringLiteral("コンデンサ ±"), capacitor_, QStringLiteral("コイル ±"), coil_);
    row(1, QStringLiteral("個数"), samples_, QStringLiteral("シード"), seed_);
    // The pass-band check box spans the first two columns and its loss limit spans the last two,
    // matching the other rows' width.
    form->addWidget(pass_, 2, 0, 1, 2);
    form->addWidget(passLoss_, 2, 2, 1, 2);
    row(3, QStringLiteral("下端"), passFrom_, QStringLiteral("上端"), passTo_);
    auto* stopButtons = new QHBoxLayout;
    stopButtons->addWidget(addStop);
    stopButtons->addWidget(removeStop);
    stopButtons->addWidget(suggested);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(new QLabel(QStringLiteral("阻止域の減衰量"), this));
    side->addWidget(stops_);
    side->addLayout(stopButtons);
    side->addWidget(maskSource_);
    side->addStretch();
    auto* sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    sideWidget->setMaximumWidth(360);

    auto* top = new QHBoxLayout;
    top->addWidget(plot_, 1);
    top->addWidget(sideWidget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    // The run's row below the plot, so that the settings beside it stay short.
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(yield_, 1);
    runRow->addWidget(run_, 0, Qt::AlignTop);
    runRow->addWidget(cancel_, 0, Qt::AlignTop);
    runRow->addWidget(progress_, 0, Qt::AlignTop);
    layout->addLayout(runRow);

    // Tolerance, sample and seed edits go straight to settingsChanged, while mask controls go
    // through maskEdited, which first rewrites mask_ from the controls.
    for (QDoubleSpinBox* box : {capacitor_, coil_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ToleranceTab::settingsChanged);
    connect(samples_, &QSpinBox::valueChanged, this, &ToleranceTab::settingsChanged);
    connect(seed_, &QLineEdit::textEdited, this, &ToleranceTab::settingsChanged);
    for (QDoubleSpinBox* box : {passFrom_, passTo_, passLoss_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ToleranceTab::maskEdited);
    connect(pass_, &QCheckBox::toggled, this, &ToleranceTab::maskEdited);
    connect(stops_, &QTableWidget::cellChanged, this, &ToleranceTab::maskEdited);
    connect(addStop, &QPushButton::clicked, this, [this] {
        const tolerance::Mask m = mask();
        // The new stop's frequency goes beyond what is there. With no stops it is twice the pass
        // band's upper edge (10–14 MHz gives 28), or 10 MHz without a pass band. Otherwise it is
        // 1.5 times the last stop (40 MHz gives 60).
        const double last = m.stops.empty() ? (m.pass ? 2 * m.pass->toMhz : 10) : m.stops.back().mhz * 1.5;
        // setItem emits cellChanged. Without filling_, maskEdited would run on a row with only its
        // first cell, which typedMask drops. The single maskEdited call after both cells are set
        // takes its place.
        filling_ = true;
        const int row = stops_->rowCount();
        stops_->insertRow(row);
        stops_->setItem(row, 0, new QTableWidgetItem(QString::number(last, 'g', 6)));
        stops_->setItem(row, 1, new QTableWidgetItem(QStringLiteral("20")));
        filling_ = false;
        maskEdited();
    });
    connect(removeStop, &QPushButton::clicked, this, [this] {
        // Removes the selected row, or the last row when none is selected; an empty table leaves
        // nothing to do.
        const int row = stops_->currentRow() >= 0 ? stops_->currentRow() : stops_->rowCount() - 1;
        if (row < 0)
            return;
        stops_->removeRow(row);
        maskEdited();
    });
    connect(suggested, &QPushButton::clicked, this, [this] {
        // Clearing mask_ brings back the suggested mask. showMask refills the controls under
        // filling_, so their signals are ignored and settingsChanged is called here to restart and
        // report the change.
        mask_.clear();
        showMask(mask());
        settingsChanged();
    });
    connect(run_, &QPushButton::clicked, this, &ToleranceTab::start);
    connect(cancel_, &QPushButton::clicked, this, &ToleranceTab::cancel);
    // Reads the worker's atomic counter without locking, as long as a job exists.
    connect(poll_, &QTimer::timeout, this, [this] {
        // Full only once the result is drawn.
        if (job_)
            progress_->setValue(std::min(job_->done.load(std::memory_order_relaxed), progress_->maximum() - 1));
    });
}

void ToleranceTab::setCircuits(Circuits circuits)
{
    // Identical circuits keep the current run or drawing as they are.
    if (sameRun(circuits, circuits_))
        return;
    circuits_ = std::move(circuits);
    // Only an untyped mask follows the new design, because mask() then derives it from the new
    // band; a typed mask stays in the controls.
    if (mask_.empty())
        showMask(mask());
    restart();
}

void ToleranceTab::setOptions(const ResponseOptions& o)
{
    // Under filling_ the valueChanged and textEdited signals do nothing, so loading options
    // neither emits optionsChanged nor restarts more than the single restart at the end.
    filling_ = true;
    capacitor_->setValue(o.capacitorTolerance);
    coil_->setValue(o.coilTolerance);
    samples_->setValue(static_cast<int>(o.samples));
    seed_->setText(QString::number(static_cast<qulonglong>(o.seed)));
    mask_ = o.mask;
    filling_ = false;
    showMask(mask());
    restart();
}

void ToleranceTab::readOptions(ResponseOptions& o) const
{
    o.capacitorTolerance = capacitor_->value();
    o.coilTolerance = coil_->value();
    o.samples = samples_->value();
    // An empty or unparsable seed text reads as 0, and larger values are clamped to kHighestSeed.
    o.seed = std::min(seed_->text().toDouble(), kHighestSeed);
    o.mask = mask_;
}

tolerance::Mask ToleranceTab::mask() const
{
    // A typed mask that does not parse counts as no mask at all rather than falling back to the
    // suggested one.
    if (!mask_.empty())
        return tolerance::parseMask(mask_).value_or(tolerance::Mask{});
    if (!circuits_.band)
        return {};
    // Without typed text, a band-pass design gets a mask derived from its band edges, circuits and
    // losses; any other design gets an empty mask.
    return tolerance::suggestedMask(circuits_.band->first, circuits_.band->second, circuits_.circuits, circuits_.losses);
}

void ToleranceTab::showMask(const tolerance::Mask& m)
{
    filling_ = true;
    // Without a pass limit the three pass boxes keep their old values and only the check box is
    // cleared.
    pass_->setChecked(m.pass.has_value());
    if (m.pass) {
        passFrom_->setValue(m.pass->fromMhz);
        passTo_->setValue(m.pass->toMhz);
        passLoss_->setValue(m.pass->maxLossDb);
    }
    // Resizing the table drops or adds rows, and each row's two cells are then replaced with the
    // mask's numbers to six significant digits.
    stops_->setRowCount(static_cast<int>(m.stops.size()));
    for (int row = 0; row < stops_->rowCount(); ++row) {
        const tolerance::StopPoint& s = m.stops[static_cast<std::size_t>(row)];
        stops_->setItem(row, 0, new QTableWidgetItem(QString::number(s.mhz, 'g', 6)));
        stops_->setItem(row, 1, new QTableWidgetItem(QString::number(s.minDb, 'g', 6)));
    }
    // The label names where the mask comes from: typed text when mask_ is set, the design's
    // suggestion when there is a band, and otherwise none.
    maskSource_->setText(!mask_.empty()      ? QStringLiteral("マスク: 入力値")
                         : circuits_.band ? QStringLiteral("マスク: 設計から（通過域の損失＋1 dB、f0 ± 2·BW で減衰量−6 dB）")
                                          : QStringLiteral("マスク: なし（帯域通過でない設計）"));
    filling_ = false;
}

tolerance::Mask ToleranceTab::typedMask() const
{
    tolerance::Mask m;
    // A pass limit counts only when checked and when its lower edge is above zero and below the
    // upper edge. A 14–10 MHz entry, for example, gives no pass limit.
    if (pass_->isChecked() && passFrom_->value() > 0 && passFrom_->value() < passTo_->value())
        m.pass = tolerance::PassLimit{passFrom_->value(), passTo_->value(), passLoss_->value()};
    for (int row = 0; row < stops_->rowCount(); ++row) {
        bool mhzRead = false, dbRead = false;
        const double mhz = stops_->item(row, 0) ? stops_->item(row, 0)->text().toDouble(&mhzRead) : 0;
        const double db = stops_->item(row, 1) ? stops_->item(row, 1)->text().toDouble(&dbRead) : 0;
        // Both cells must parse as finite numbers, with a frequency above zero and an attenuation
        // of zero or more. A row reading "abc" and "20" is dropped.
        if (mhzRead && dbRead && mhz > 0 && db >= 0 && std::isfinite(mhz) && std::isfinite(db))
            m.stops.push_back({mhz, db});  // a row that is no stop point is passed over
    }
    return m;
}

// Runs on every user edit of a mask control and turns the controls into the mask text the options
// carry.
void ToleranceTab::maskEdited()
{
    if (filling_)
        return;
    mask_ = tolerance::maskText(typedMask());
    // A mask emptied by hand stays empty, not the suggested one.
    if (mask_.empty())
        mask_ = tolerance::kNoMask;
    // Only the label is updated, not showMask, so the table and boxes keep exactly what was typed
    // instead of being rewritten while the user is still editing them.
    maskSource_->setText(QStringLiteral("マスク: 入力値"));
    settingsChanged();
}

// Only user edits get here with filling_ false; the run is restarted before the window is told the
// options changed.
void ToleranceTab::settingsChanged()
{
    if (filling_)
        return;
    restart();
    emit optionsChanged();
}

// cancel() writes its stopped message, but clearDrawing then clears it because no run is left; a
// restart therefore shows an empty yield line until the next run starts.
void ToleranceTab::restart()
{
    cancel();
    stale_ = true;
    clearDrawing();
    runWhenShown();
}

// A tab that was hidden while things changed stays stale and runs as soon as it is shown.
void ToleranceTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runWhenShown();
}

// The same three conditions are checked again in the queued call, because the tab may have been
// hidden or a run started before the event loop gets to it.
void ToleranceTab::runWhenShown()
{
    // Queued: a burst of changes (a new design and its options) gives one run.
    if (isVisible() && stale_ && !running())
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && stale_ && !running())
                start();
        });
}

// Cancels any run first, so at most one watcher and job exist at a time.
void ToleranceTab::start()
{
    cancel();
    stale_ = false;
    clearDrawing();
    // With no circuits to run, the yield line shows only the reasons the circuits were left out.
    if (circuits_.circuits.empty()) {
        yield_->setText(circuits_.leftOut.join(u'\n'));
        return;
    }
    auto job = std::make_shared<Job>();
    job->circuits = circuits_.circuits;
    job->grid = circuits_.grid;
    job->losses = circuits_.losses;
    // The boxes hold percent and the job fractions: 5 % becomes 0.05.
    job->tolerances = {capacitor_->value() / 100, coil_->value() / 100};
    job->samples = samples_->value();
    job->seed = static_cast<std::uint64_t>(std::min(seed_->text().toDouble(), kHighestSeed));
    job->mask = mask();
    job_ = job;
    // Each run gets a new number; finish() ignores a finished signal whose number is no longer
    // current.
    const int id = ++runId_;
    // One step per sample per circuit: 1000 samples for 3 circuits make a range of 0 to 3000.
    progress_->setRange(0, job->samples * static_cast<int>(job->circuits.size()));
    progress_->setValue(0);
    cancel_->setEnabled(true);
    yield_->setText(QStringLiteral("計算中…"));
    watcher_ = new QFutureWatcher<std::optional<Result>>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, [this, id] { finish(id); });
    // The lambda holds its own shared_ptr to the job, so the Job outlives cancel() resetting job_
    // for as long as the thread still reads it.
    watcher_->setFuture(QtConcurrent::run([job] { return runJob(*job); }));
    poll_->start();
}

void ToleranceTab::cancel()
{
    // With no run in progress there is nothing to stop and runEnded is not emitted.
    if (!watcher_)
        return;
    // The thread sees the flag after its sample and ends; its result is dropped unread.
    job_->stop = true;
    watcher_->disconnect(this);
    // The stopped watcher deletes itself once its thread ends. A watcher that has already finished
    // will not signal again, so it is deleted directly.
    connect(watcher_, &QFutureWatcherBase::finished, watcher_, &QObject::deleteLater);
    if (watcher_->isFinished())
        watcher_->deleteLater();
    watcher_ = nullptr;
    job_.reset();
    // Bumping the run number is a second guard, on top of the disconnect, against drawing this
    // run.
    ++runId_;
    stale_ = true;  // shown again, the tab runs again
    poll_->stop();
    progress_->setValue(0);
    cancel_->setEnabled(false);
    yield_->setText(QStringLiteral("中止しました"));
    emit runEnded();
}

// Runs on the GUI thread when a watched run ends; the result may be empty if the run stopped
// itself.
void ToleranceTab::finish(int id)
{
    if (id != runId_ || !watcher_)
        return;  // a run stopped or replaced: never drawn
    std::optional<Result> result = watcher_->result();
    watcher_->deleteLater();
    watcher_ = nullptr;
    poll_->stop();
    progress_->setValue(progress_->maximum());
    cancel_->setEnabled(false);
    job_.reset();
    result_ = std::move(result);
    draw();
    emit runEnded();
}

// The yield line is kept while a run is going so its in-progress text stays.
void ToleranceTab::clearDrawing()
{
    result_.reset();
    plot_->clearGraphs();
    if (!running())
        yield_->clear();
    plot_->replot();
}

// Each circuit gets four graphs: p10 and p90 with the space between them filled in a translucent
// copy of its colour, and thin lines at the minimum and maximum, with only the band in the legend.
// Indexing names and colours by run is sound because any change of circuits restarts and clears
// result_ before the next draw.
void ToleranceTab::draw()
{
    plot_->clearGraphs();
    if (!result_)
        return;
    QStringList lines;
    double lowest = 0;
    for (std::size_t c = 0; c < result_->runs.size(); ++c) {
        const tolerance::Run& run = result_->runs[c];
        const QColor colour = circuits_.colours[c];
        QVector<double> mhz, lo, hi, least, most;
        for (const tolerance::Spread& s : run.spread) {
            mhz << s.mhz;
            lo << s.p10Db;
            hi << s.p90Db;
            least << s.minDb;
            most << s.maxDb;
            // `lowest` starts at 0 and falls to the lowest p10 and mask level, which sets the
            // bottom of the y axis.
            lowest = std::min(lowest, s.p10Db);
        }
        QCPGraph* below = plot_->addGraph();
        below->setData(mhz, lo, true);
        QCPGraph* above = plot_->addGraph();
        above->setData(mhz, hi, true);
        QColor fill = colour;
        fill.setAlpha(70);
        for (QCPGraph* g : {below, above})
            g->setPen(QPen(fill));
        above->setBrush(QBrush(fill));
        above->setChannelFillGraph(below);
        above->setName(circuits_.names[c] + QStringLiteral(" 10〜90 %"));
        below->removeFromLegend();
        for (const QVector<double>* edge : {&least, &most}) {
            QCPGraph* g = plot_->addGraph();
            g->setData(mhz, *edge, true);
            g->setPen(QPen(colour, 1));
            g->removeFromLegend();
        }
        lines << circuits_.names[c] + QStringLiteral(": 歩留まり %1 %（%2 個中 %3）")
                                          .arg(QString::number(run.yield.percent(), 'f', 1))
                                          .arg(run.yield.samples)
                                          .arg(run.yield.passed);
    }
    // The mask: the pass band's limit as a line across it, each stop point as a bar at its level.
    const tolerance::Mask& m = result_->mask;
    // Each stop bar reaches 1 % of the span each side of its frequency: a 1–10 MHz grid gives
    // ±0.09 MHz.
    const double span = circuits_.grid.to - circuits_.grid.from;
    QPen maskPen(Qt::black, 2);
    // Only the first mask segment is named, so the legend shows the mask once.
    bool named = false;
    auto maskLine = [&](double x1, double x2, double y) {
        QCPGraph* g = plot_->addGraph();
        g->setData({x1, x2}, {y, y}, true);
        g->setPen(maskPen);
        if (named)
            g->removeFromLegend();
        else
            g->setName(QStringLiteral("マスク"));
        named = true;
    };
    if (m.pass)
        maskLine(m.pass->fromMhz, m.pass->toMhz, -m.pass->maxLossDb);
    for (const tolerance::StopPoint& s : m.stops) {
        maskLine(s.mhz - span / 100, s.mhz + span / 100, -s.minDb);
        lowest = std::min(lowest, -s.minDb);
    }
    if (m.empty())
        lines << QStringLiteral("マスクがないため、どの回路も歩留まり 100 %");
    lines << circuits_.leftOut;
    yield_->setText(lines.join(u'\n'));
    plot_->xAxis->setRange(circuits_.grid.from, circuits_.grid.to);
    // Ten dB of room below the lowest point, floored at −150 dB and topped at +3 dB. A lowest of
    // −62 dB gives −72 to 3.
    plot_->yAxis->setRange(std::max(lowest - 10, -150.0), 3);
    plot_->replot();
}

// Returns the yield line as it currently reads, in-progress and stopped messages included.
QString ToleranceTab::yieldText() const { return yield_->text(); }

}  // namespace lcf
