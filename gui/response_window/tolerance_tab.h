#pragma once

#include "design_file/response_options.h"
#include "model/circuit.h"
#include "network/response.h"
#include "tolerance/monte_carlo.h"

#include <QColor>
#include <QFutureWatcher>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QCustomPlot;
class QDoubleSpinBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace lcf {

// 公差 in 周波数特性: every circuit built many times with its coils and
// capacitors varied within their tolerances (tolerance::monteCarloRun, the
// circuits in turn from one generator, as lcfilter-cli --tolerance draws
// them), its S21 from the 10th to the 90th percentile as a shaded band with
// thin lines at the lowest and highest, in the circuit's colour; the mask
// on the same panel and each circuit's yield against it below. The run
// goes off the GUI thread with a progress bar and 中止; new circuits,
// changed settings or the tab's end stop it, and a result of circuits or
// settings no longer shown is never drawn.
class ToleranceTab final : public QWidget {
    Q_OBJECT

public:
    // What the window hands over: the circuits with the values it shows
    // (as designed, or as built), named and coloured as its legend has them.
    struct Circuits {
        std::vector<model::Circuit> circuits;
        std::vector<QString> names;
        std::vector<QColor> colours;
        FrequencyGrid grid{1, 10, 2};
        Losses losses;
        // A band-pass's edges in MHz, for the mask it suggests.
        std::optional<std::pair<double, double>> band;
        QStringList leftOut;  // circuits not run, and why, a line each
    };

    // A finished run: each circuit's spread and yield, in the circuits' order.
    struct Result {
        std::vector<tolerance::Run> runs;
        tolerance::Mask mask;
    };

    // What a run works on, copied: the thread reads nothing of the tab.
    struct Job;

    explicit ToleranceTab(QWidget* parent = nullptr);
    ~ToleranceTab() override;

    // Stops a run of other circuits; runs again when shown.
    void setCircuits(Circuits circuits);
    // The tolerances, samples, seed and mask of the options; the others are left as they are.
    void setOptions(const ResponseOptions& options);
    void readOptions(ResponseOptions& options) const;

    // Runs with the circuits and settings as they are, stopping a run in progress.
    void start();
    // Stops a run in progress; nothing is drawn of it.
    void cancel();
    [[nodiscard]] bool running() const { return watcher_ != nullptr; }

    [[nodiscard]] const std::optional<Result>& result() const { return result_; }
    // The mask in effect: the one typed, or the one the design suggests.
    [[nodiscard]] tolerance::Mask mask() const;
    [[nodiscard]] QString yieldText() const;
    [[nodiscard]] QCustomPlot* plot() const { return plot_; }
    [[nodiscard]] QProgressBar* progressBar() const { return progress_; }
    [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

signals:
    // A setting the options carry was changed by the user.
    void optionsChanged();
    // A run ended: drawn, or stopped.
    void runEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createPlot();
    void settingsChanged();
    void restart();
    void maskEdited();
    void showMask(const tolerance::Mask& mask);
    [[nodiscard]] tolerance::Mask typedMask() const;
    void finish(int id);
    void draw();
    void clearDrawing();
    void runWhenShown();

    QCustomPlot* plot_ = nullptr;
    QDoubleSpinBox* capacitor_ = nullptr;
    QDoubleSpinBox* coil_ = nullptr;
    QSpinBox* samples_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QCheckBox* pass_ = nullptr;
    QDoubleSpinBox* passFrom_ = nullptr;
    QDoubleSpinBox* passTo_ = nullptr;
    QDoubleSpinBox* passLoss_ = nullptr;
    QTableWidget* stops_ = nullptr;
    QLabel* maskSource_ = nullptr;
    QLabel* yield_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* poll_ = nullptr;

    Circuits circuits_;
    std::string mask_;  // as the options carry it: empty for the suggested mask
    bool filling_ = false;  // the controls are being filled, not edited
    bool stale_ = true;     // the drawing is not of the circuits and settings as they are
    std::optional<Result> result_;

    // The run in progress: its number, its stop flag and count, its watcher.
    int runId_ = 0;
    std::shared_ptr<Job> job_;
    QFutureWatcher<std::optional<Result>>* watcher_ = nullptr;
};

}  // namespace lcf
