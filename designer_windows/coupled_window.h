#pragma once

// 結合共振器BPF設計: the coupled-resonator band-pass designer in a window of
// its own. The inputs on the left, the designed circuit drawn on the right
// with each value beside its part, or, when the filter cannot be made, the
// reason and the coils that do make it; the design's facts below.

#include "designer_windows/response_link.h"
#include "designers/coupled/coupled.h"
#include "schematic/schematic.h"

#include <QWidget>

#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace lcf {

// A designed circuit drawn to fit the widget, on white paper.
class SchematicView final : public QWidget {
    Q_OBJECT

public:
    explicit SchematicView(QWidget* parent = nullptr);

    void setCircuit(std::optional<model::Circuit> circuit);
    [[nodiscard]] const std::optional<model::Circuit>& circuit() const { return circuit_; }
    [[nodiscard]] const schematic::Layout& layout() const { return layout_; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<model::Circuit> circuit_;
    schematic::Layout layout_;
};

class CoupledDesignerWindow final : public QWidget {
    Q_OBJECT

public:
    explicit CoupledDesignerWindow(QWidget* parent = nullptr);

    // The band-pass inputs of the main window: centre and width in MHz, the
    // impedance of both ends in ohm. The coil follows the default unless
    // another was chosen. Designs at once.
    void setBandPass(double f0Mhz, double bwMhz, double ohm);

    // The inputs as they stand.
    [[nodiscard]] coupled::Spec spec() const;

    // Designs from the inputs and shows the circuit or the refusal.
    void design();

    [[nodiscard]] const coupled::Result& result() const { return result_; }

    // The designed circuit's ngspice deck, swept over f0 ± 3 BW; empty
    // when refused.
    [[nodiscard]] QString spiceText() const;

    // Where 周波数特性 (the button, Ctrl+R) shows the designed circuit.
    void setResponseSource(ResponseLink::Source source) { responseLink_.setSource(std::move(source)); }
    // The designed circuit in 周波数特性, over f0 ± 3 BW; nothing when refused.
    void showResponse();

private:
    void createInputs();
    void showDefaultCoil();
    void showResult();
    // The sweep of the deck and the response: f0 ± 3 BW, above f0 / 100.
    [[nodiscard]] std::pair<double, double> sweep() const;
    [[nodiscard]] QString caption() const;

    QDoubleSpinBox* centre_;
    QDoubleSpinBox* bandwidth_;
    QDoubleSpinBox* source_;
    QDoubleSpinBox* load_;
    QSpinBox* order_;
    QComboBox* response_;
    QDoubleSpinBox* ripple_;
    QDoubleSpinBox* coil_;
    QCheckBox* defaultCoil_;
    QLabel* coilRule_;
    QComboBox* end_;
    QDoubleSpinBox* coilQ_;
    QPushButton* designButton_;
    QPushButton* copySpice_;
    QPushButton* showResponse_;
    SchematicView* schematic_;
    QLabel* refusal_;
    QLabel* facts_;
    QTimer* redesign_;  // a design shortly after the inputs stop changing

    coupled::Result result_ = coupled::Refusal{};
    ResponseLink responseLink_;
};

}  // namespace lcf
