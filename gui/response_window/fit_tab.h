#pragma once

// 推定: which part of a built filter is off. The measured file drawn in
// 周波数特性 is fitted, off the GUI thread, by one of the circuits shown
// (the one whose design lies nearest the measurement unless chosen); a
// table gives each part designed and estimated, its deviation and
// uncertainty, and what to do at the bench (fit/advice.h); the estimated
// filter's S21 and return loss are drawn over the measured curves (推定).

#include "design/design.h"
#include "fit/fit.h"
#include "model/response_set.h"
#include "parts/parts_list.h"
#include "touchstone/touchstone.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QCPAxisRect;
class QCPCurve;
class QCustomPlot;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
template <typename T>
class QFutureWatcher;

namespace lcf {

// A circuit the measurement can be fitted by.
struct FitCandidate {
    std::string id;         // "ladder2", "coupled"
    QString name;           // as the legend names it: "2段ラダー"
    model::Circuit design;  // with the designed values
    bool boxes = false;     // a calculator's circuit: its rows are its boxes, labelled "C1 (Text16)"
};

// The circuits of a calculator's design, with their designed values.
[[nodiscard]] std::vector<FitCandidate> fitCandidates(const Design& design);
// A designer's circuits.
[[nodiscard]] std::vector<FitCandidate> fitCandidates(const model::CircuitSet& circuits);

class FitTab final : public QWidget {
    Q_OBJECT

public:
    // The estimated curves go on the plot's S21 and return-loss panels.
    FitTab(QCustomPlot* plot, QCPAxisRect* transmission, QCPAxisRect* reflection, QWidget* parent);
    ~FitTab() override;

    // New circuits (a new design): a run in progress stops and the result
    // goes. serial tells a new design from the same one handed again.
    void setCandidates(std::vector<FitCandidate> candidates, int serial);
    // The parts as built, for which capacitors have a trimmer to turn; none
    // when parts are not chosen (then every capacitor is advised).
    void setParts(const std::vector<CircuitParts>* parts);
    // A new measured file, or none: as a new design.
    void setMeasured(std::optional<touchstone::SParameters> measured);

    // 推定: fits the chosen circuit; false when there is nothing to fit.
    bool start();
    void cancel();
    [[nodiscard]] bool running() const { return watcher_ != nullptr; }

    [[nodiscard]] QComboBox* circuitBox() const { return circuit_; }
    [[nodiscard]] QPushButton* startButton() const { return start_; }
    [[nodiscard]] QTableWidget* table() const { return table_; }
    [[nodiscard]] QString statusText() const;
    // The last fit shown, of the circuit chosen when it started.
    [[nodiscard]] const std::optional<fit::BoxFit>& result() const { return result_; }
    // The estimated filter's S21 (transmission) or return loss; null when none is drawn.
    [[nodiscard]] QCPCurve* estimatedCurve(bool transmission) const;

signals:
    // A run ended: with a result, cancelled, or failed.
    void finished();

private:
    struct Outcome {
        std::optional<fit::BoxFit> fit;
        QString error;  // empty with a fit, or when cancelled
    };
    struct Run {
        std::atomic<bool> stop{false};
        std::atomic<int> permille{0};
    };
    void chooseNearest();
    void finish(const Outcome& outcome);
    void clearResult();
    void fillTable();
    void drawEstimated();
    void enableStart();

    QCustomPlot* plot_;
    QCPAxisRect* transmission_;
    QCPAxisRect* reflection_;
    QComboBox* circuit_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTimer* ticker_ = nullptr;
    QPointer<QCPCurve> estimatedS21_, estimatedLoss_;

    std::vector<FitCandidate> candidates_;
    int serial_ = -1;
    const std::vector<CircuitParts>* parts_ = nullptr;
    std::optional<touchstone::SParameters> measured_;
    std::optional<fit::BoxFit> result_;
    std::size_t resultOf_ = 0;  // the candidate the result is of
    std::shared_ptr<Run> run_;
    QFutureWatcher<Outcome>* watcher_ = nullptr;
};

}  // namespace lcf
