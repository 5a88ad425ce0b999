#pragma once

// 調整 and 重要な部品, two tabs of 周波数特性 for the circuit chosen:
// - 調整: the steps that tune it resonator by resonator (tuning/), and the
//   curve the builder should see at the step selected, with its target
//   marked and a measured file's S11 group delay over it;
// - 重要な部品: its values ordered by how far +1 % of each moves the -3 dB
//   band's worse edge (tolerance/critical_parts.h says why), with the
//   sensitivities of the band's centre and width.
// Each works out the chosen circuit only when it is shown, on the GUI
// thread: the plan of eight coupled resonators takes about 36 ms, its band
// under 1 ms, a step's view up to 10 ms (three resonators: 14, 0.4, 5 ms).

#include "design/design.h"
#include "model/circuit.h"
#include "model/response_set.h"
#include "network/response.h"
#include "parts/parts_list.h"
#include "tolerance/critical_parts.h"
#include "tuning/step_view.h"
#include "tuning/tuning.h"

#include <QWidget>

#include <complex>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QComboBox;
class QCustomPlot;
class QCPGraph;
class QLabel;
class QTableWidget;

namespace lcf {

// A circuit as the two tabs take it: its designed values, the name the
// legend gives it, where it works, where its band is looked for, and what
// the steps give beside a part's id (tuning::partJapanese); its values are
// named by its parts' labels.
struct TunableCircuit {
    model::Circuit circuit;
    QString drawing;
    double f0Mhz = 0;
    FrequencyGrid search{0, 0, 0};
    std::map<std::string, std::string> asides;  // by part id: "Text43", "243.7 pF"
};

// Every circuit of a calculator's design, with its boxes.
[[nodiscard]] std::vector<TunableCircuit> tunableCircuits(const Design& design);
// Every circuit of a designer's, each working where workings says, each
// part with its designed value as its parts list (parts, in the circuits'
// order) gives it.
[[nodiscard]] std::vector<TunableCircuit> tunableCircuits(const model::CircuitSet& set,
                                                          const std::vector<Working>& workings,
                                                          std::span<const CircuitParts> parts, double fromMhz,
                                                          double toMhz);

// The points of the search for a band.
inline constexpr int kBandSearchPoints = 2001;

// A row of circuits to choose from, shared by the two tabs.
class CircuitChoice : public QWidget {
    Q_OBJECT
public:
    explicit CircuitChoice(QWidget* parent);
    void setCircuits(std::vector<TunableCircuit> circuits);
    [[nodiscard]] const TunableCircuit* chosen() const;
    [[nodiscard]] QComboBox* box() const { return box_; }

signals:
    void chosenChanged();

protected:
    void showEvent(QShowEvent* event) override;
    // The chosen circuit worked out anew: now if shown, else when next shown.
    void refresh();

private:
    QComboBox* box_ = nullptr;
    std::vector<TunableCircuit> circuits_;
    bool stale_ = false;  // chosen anew while hidden
};

class TuningTab final : public CircuitChoice {
    Q_OBJECT
public:
    explicit TuningTab(QWidget* parent = nullptr);

    // The parts' Q the steps' targets are worked out for (the window's
    // コイルQ and コンデンサQ); lossless until set.
    void setLosses(const Losses& losses);

    // A measured S11 (a one-port suffices), its group delay drawn over
    // each delay view and its |S11| over the finished filter's; empty: none.
    void setMeasured(const std::vector<double>& mhz, const std::vector<std::complex<double>>& s11);

    [[nodiscard]] QTableWidget* stepsTable() const { return table_; }
    [[nodiscard]] QCustomPlot* view() const { return plot_; }
    [[nodiscard]] QLabel* note() const { return note_; }
    // The step's curve, its target (one point) and the measured delay.
    [[nodiscard]] QCPGraph* stepGraph() const { return curve_; }
    [[nodiscard]] QCPGraph* targetGraph() const { return target_; }
    [[nodiscard]] QCPGraph* measuredGraph() const { return measured_; }
    // The plan of the circuit shown; nothing before one is worked out.
    [[nodiscard]] const std::optional<tuning::Plan>& plan() const { return plan_; }

private:
    void workOut();
    void showStep(int row);

    QTableWidget* table_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    QCPGraph *curve_ = nullptr, *target_ = nullptr, *measured_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* expect_ = nullptr;
    std::optional<tuning::Plan> plan_;
    Losses losses_;
    double bwMhz_ = 0;
    std::vector<double> measuredMhz_, measuredS11Db_, delayMhz_, measuredDelayNs_;
};

class CriticalPartsTab final : public CircuitChoice {
    Q_OBJECT
public:
    explicit CriticalPartsTab(QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget* table() const { return table_; }
    [[nodiscard]] QLabel* note() const { return note_; }
    // The rows shown, in their order.
    [[nodiscard]] const std::vector<tolerance::ValueShift>& shifts() const { return shifts_; }

private:
    void workOut();

    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<tolerance::ValueShift> shifts_;
};

}  // namespace lcf
