#pragma once

// What every designer's window shares: the inputs on the left above 設計,
// the designed circuit drawn on the right with each value beside its part
// and, in a tab beside the drawing, its parts list; or, when the filter
// cannot be made, the reason in words and nothing drawn. Below: the
// design's facts, the parts' verdict (製作可, トリマー調整, 製作困難 and
// why), and 周波数特性, 部品表をコピー and SPICE ネットリストをコピー.
// A window designs shortly after its inputs stop changing, and at once on
// 設計.

#include "design_file/design_file.h"
#include "design_file/designer_inputs.h"
#include "designer_windows/response_link.h"
#include "model/circuit.h"
#include "network/response.h"
#include "parts/parts_list.h"
#include "schematic/schematic.h"
#include "sheet/sheet.h"

#include <QWidget>

#include <map>
#include <optional>

class QDoubleSpinBox;
class QSpinBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace lcf {

// A designer's input as its list gives it (design_file/designer_inputs.h),
// named for tests, scripts and design files: a number box whose value is
// taken when the editing ends, not at every key, or a whole-number box.
[[nodiscard]] QDoubleSpinBox* numberBox(const DesignerInput& input, const QString& suffix);
[[nodiscard]] QSpinBox* wholeBox(const DesignerInput& input);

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

    // The shown circuit's ngspice deck (its values as edited, and its
    // comment says whether they are); empty when refused.
    [[nodiscard]] QString spiceText() const;

    // The circuit as designed, and as shown: the designed one with the
    // values typed over it in 値 (what-if). None when refused.
    [[nodiscard]] const std::optional<model::Circuit>& designedCircuit() const { return designed_; }
    [[nodiscard]] const std::optional<model::Circuit>& shownCircuit() const;
    // The ids of the parts whose values differ from the design's.
    [[nodiscard]] QStringList editedParts() const;
    // Every value back to the design's (設計値に戻す).
    void resetValues();

    // How the designed circuit's parts are chosen: as 周波数特性 chooses
    // them (the main window passes its options on), by default E12
    // capacitors and the cores that suit the frequency. Chooses anew.
    void setPartsOptions(const PartsOptions& options);
    // The designed circuit's parts with their verdict; none when refused.
    [[nodiscard]] const std::optional<CircuitParts>& parts() const { return parts_; }

    // The inputs as they stand (each by its name in the designer's list)
    // and the values typed in 値 that differ from the design's: what a
    // design file keeps.
    [[nodiscard]] design_file::DesignerState state() const;
    // Sets the inputs a state holds in the order of the list, designs, and
    // types its values into 値 over the design (a part the design does not
    // have is passed over). The reader has checked every value.
    void setState(const design_file::DesignerState& state);

    // 製作シート of the shown circuit (its values as typed in 値), its
    // parts chosen as the parts list's; none when refused. 製作シートを印刷…
    // (Ctrl+P) shows the print preview, PDF に保存… asks for a file.
    [[nodiscard]] std::optional<sheet::Sheet> sheet() const;
    void printSheet();
    // Writes the sheet as a PDF; false, after a warning, when refused or
    // the file cannot be written.
    bool saveSheet(const QString& path);

    // Where 周波数特性 (the button, Ctrl+R) shows the designed circuit
    // (as edited in 値, and said to be).
    void setResponseSource(ResponseLink::Source source) { responseLink_.setSource(std::move(source)); }
    // The designed circuit in 周波数特性 over the window's sweep; nothing when refused.
    void showResponse();

protected:
    // designer: its name in design files ("coupled"), whose list of inputs
    // the window makes its boxes from.
    DesignerWindow(std::string_view designer, const QString& name, const QString& title, QWidget* parent);

    // An input of the designer's list, by name.
    [[nodiscard]] const DesignerInput& input(std::string_view name) const;
    // The band the window starts from, given the calculators' band-pass
    // boxes (designerBand).
    [[nodiscard]] DesignerBand bandFrom(const BandPassInput& typed) const { return designerBand(inputs_, typed); }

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
    // Where the designed circuit works: its parts are chosen for it.
    [[nodiscard]] virtual Working working() const = 0;
    // The coils' Q the design was asked for (the loss it predicts), for the
    // sheet's curves; none for a designer without one, or ∞.
    [[nodiscard]] virtual std::optional<double> coilQ() const { return std::nullopt; }
    // What the design says beside the parts' verdict (a circuit made
    // beyond the designer's promise); none by default.
    [[nodiscard]] virtual std::vector<Reason> cautions() const { return {}; }
    // The response window's caption: the window's title and the circuit's name.
    [[nodiscard]] QString responseCaption(const model::Circuit& circuit) const;

    // The row of buttons under the facts, SPICE ネットリストをコピー at its
    // right end: the place for a window's further buttons.
    [[nodiscard]] QHBoxLayout* buttonRow() const { return buttons_; }

private:
    // The shown circuit's parts chosen anew, listed, and their verdict shown.
    void chooseParts();
    // Shows the circuit: drawn, its parts chosen, 周波数特性 following it.
    void present(const model::Circuit& circuit);
    // The 値 table: each part's designed value and its value as shown,
    // the edited ones marked.
    void fillValues();
    void valueEdited(int row, int column);

    // The inputs as the sheet lists them: each shown row's caption, value and unit.
    [[nodiscard]] std::vector<sheet::InputLine> sheetInputs() const;

    const DesignerInputs& inputs_;
    QFormLayout* form_ = nullptr;
    QPushButton* designButton_;
    QPushButton* printSheet_;
    QPushButton* saveSheet_;
    // The texts typed into 値, by part id, since the last design.
    std::map<std::string, QString> typed_;
    QPushButton* copySpice_;
    QPushButton* copyParts_;
    QPushButton* showResponse_;
    QTabWidget* views_;
    SchematicView* schematic_;
    QTableWidget* partsTable_;
    QTableWidget* values_;
    QLabel* valuesNote_;
    QPushButton* resetValues_;
    std::optional<model::Circuit> designed_;
    bool filling_ = false;
    QLabel* refusal_;
    QLabel* facts_;
    QLabel* verdict_;
    QHBoxLayout* buttons_;
    QHBoxLayout* whole_;
    QTimer* redesign_;
    ResponseLink responseLink_;
    PartsOptions partsOptions_;
    std::optional<CircuitParts> parts_;
    Working working_{};  // the shown circuit's
};

}  // namespace lcf
