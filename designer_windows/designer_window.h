#pragma once

// What every designer's window shares: the inputs on the left above 設計,
// the designed circuit drawn on the right with each value beside its part,
// or, when the filter cannot be made, the reason in words and nothing
// drawn; the design's facts below, SPICE ネットリストをコピー beneath them.
// A window designs shortly after its inputs stop changing, and at once on
// 設計.

#include "designer_windows/response_link.h"
#include "model/circuit.h"
#include "network/response.h"
#include "schematic/schematic.h"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace lcf {

// A number input named for tests and scripts: its value is taken when the
// editing ends, not at every key.
[[nodiscard]] QDoubleSpinBox* numberBox(const char* name, double from, double to, int decimals, double value,
                                        const QString& suffix);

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

class DesignerWindow : public QWidget {
    Q_OBJECT

public:
    // Designs from the inputs as they stand and shows the circuit or the refusal.
    virtual void design() = 0;

    // The designed circuit's ngspice deck; empty when refused.
    [[nodiscard]] virtual QString spiceText() const = 0;

    // Where 周波数特性 (the button, Ctrl+R) shows the designed circuit.
    void setResponseSource(ResponseLink::Source source) { responseLink_.setSource(std::move(source)); }
    // The designed circuit in 周波数特性 over the window's sweep; nothing when refused.
    void showResponse();

protected:
    DesignerWindow(const QString& name, const QString& title, QWidget* parent);

    // Puts the inputs on the left, 設計 beneath them.
    void setInputs(QFormLayout* form);

    // A design shortly after: for the inputs' change signals.
    void designSoon();

    // The design's circuit drawn, its facts beneath; or the reason it
    // cannot be made, nothing drawn and nothing to copy. Either answers
    // the inputs as they stand, so a design still pending is dropped.
    void showCircuit(const model::Circuit& circuit, const QString& facts);
    void showRefusal(const QString& reason);

    // The sweep of the deck and of 周波数特性.
    [[nodiscard]] virtual FrequencyGrid sweep() const = 0;
    // The response window's caption: the window's title and the circuit's name.
    [[nodiscard]] QString responseCaption(const model::Circuit& circuit) const;

    // The row of buttons under the facts, SPICE ネットリストをコピー at its
    // right end: the place for a window's further buttons (周波数特性).
    [[nodiscard]] QHBoxLayout* buttonRow() const { return buttons_; }

private:
    QPushButton* designButton_;
    QPushButton* copySpice_;
    QPushButton* showResponse_;
    SchematicView* schematic_;
    QLabel* refusal_;
    QLabel* facts_;
    QHBoxLayout* buttons_;
    QHBoxLayout* whole_;
    QTimer* redesign_;
    ResponseLink responseLink_;
};

}  // namespace lcf
