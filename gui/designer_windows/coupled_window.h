#pragma once

// 結合共振器BPF設計: the coupled-resonator band-pass designer in a window of
// its own. The inputs on the left, the designed circuit drawn on the right
// with each value beside its part, or, when the filter cannot be made, the
// reason and the coils that do make it; the design's facts below.

#include "designers/coupled/coupled.h"
#include "designer_windows/designer_window.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace lcf {

class CoupledDesignerWindow final : public DesignerWindow {
    Q_OBJECT

public:
    explicit CoupledDesignerWindow(QWidget* parent = nullptr);

    // The band-pass inputs of the main window: centre and width in MHz, the
    // impedance of both ends in ohm, as far as a band-pass press takes
    // them; the window's start values for the rest (designerBand). The
    // coil follows the default unless another was chosen. Designs at once.
    void setBandPass(double f0Mhz, double bwMhz, double ohm);

    // The inputs as they stand.
    [[nodiscard]] coupled::Request request() const;

    void design() override;

    [[nodiscard]] const coupled::Result& result() const { return result_; }

    // The designed circuit's ngspice deck, swept over f0 ± 3 BW; empty
    // when refused.

protected:
    // f0 ± 3 BW, above f0 / 100, at 1001 points.
    [[nodiscard]] FrequencyGrid sweep() const override;
    // A band-pass at f0, BW wide.
    [[nodiscard]] Working working() const override;
    [[nodiscard]] std::optional<double> coilQ() const override;
    [[nodiscard]] std::vector<Reason> cautions() const override;

private:
    void createInputs();
    void showDefaultCoil();
    // The chosen core (or air) and turns; none while the coil is given in μH.
    [[nodiscard]] std::optional<model::Winding> winding() const;
    // The inductance of that winding.
    [[nodiscard]] std::optional<double> woundCoilUh() const;
    void showResult();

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
    QComboBox* coilCore_;  // μH で指定, 空芯, then the cores of the table
    QSpinBox* coilTurns_;
    QComboBox* end_;
    QDoubleSpinBox* coilQ_;

    coupled::Result result_ = coupled::Refusal{};
};

}  // namespace lcf
