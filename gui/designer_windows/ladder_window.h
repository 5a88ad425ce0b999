#pragma once

// LCフィルター設計: the general ladder designer in a window of its own.
// Low-pass, high-pass, band-pass and band-stop ladders of every response;
// the circuit drawn with each value beside its part, the prototype's
// values, the load used, the mismatch and an elliptic ladder's stop-band
// edge below; or the reason the ladder cannot be made, with the load an
// even-order Chebyshev needs.

#include "designer_windows/designer_window.h"
#include "designers/ladder/ladder.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QSpinBox;

namespace lcf {

class LadderDesignerWindow final : public DesignerWindow {
    Q_OBJECT

public:
    explicit LadderDesignerWindow(QWidget* parent = nullptr);

    // The band-pass inputs of the main window as a band's centre and width
    // in MHz and the impedance of both ends in ohm, as far as a band-pass
    // press takes them; the window's start values for the rest
    // (designerBand). Designs at once.
    void setBandPass(double f0Mhz, double bwMhz, double ohm);

    // The inputs as they stand.
    [[nodiscard]] ladder::Request request() const;

    void design() override;

    [[nodiscard]] const ladder::Result& result() const { return result_; }

    // The designed circuit's ngspice deck over ladder::sweepOf; empty when refused.

protected:
    // ladder::sweepOf the inputs, at the default number of points.
    [[nodiscard]] FrequencyGrid sweep() const override;
    // A band's centre and width, or a low- or high-pass's edge.
    [[nodiscard]] Working working() const override;

private:
    void createInputs();
    void showApplicableInputs();
    void showResult();
    [[nodiscard]] bool evenChebyshev() const;

    QFormLayout* form_;
    QComboBox* kind_;
    QComboBox* response_;
    QSpinBox* order_;
    QDoubleSpinBox* ripple_;
    QDoubleSpinBox* stop_;
    QDoubleSpinBox* cutoff_;
    QDoubleSpinBox* centre_;
    QDoubleSpinBox* bandwidth_;
    QDoubleSpinBox* source_;
    QDoubleSpinBox* load_;
    QCheckBox* neededLoad_;
    QComboBox* first_;

    ladder::Result result_ = ladder::Refusal{};
};

}  // namespace lcf
