#pragma once

#include "design/design.h"
#include "model/response_set.h"
#include "network/response_set.h"
#include "network/values_words.h"
#include "parts/parts_list.h"
#include "response_window/response_view.h"
#include "response_window/tuning_tab.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QCPAbstractPlottable;
class QCPAxis;
class QCPAxisRect;
class QCPGraph;
class QCPTextElement;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace lcf {

class FitTab;
class ToleranceTab;

// 周波数特性: the response of every circuit of the last calculation, with
// the values designed (solid; a designer's circuit as edited in 値, where
// it was), the values the boxes show (dashed) and,
// on request, the standard parts and whole-turn coils chosen for them
// (dotted), with their parts list; a designer's circuits the same, without
// the boxes' values. A circuit its parts cannot make is
// named 製作困難 in the legend, with the reason on hover and under the
// plot; where no circuit of a band-pass can be made, the window offers the
// coupled-resonator designer for the same band.
// S21 above, return loss below, group delay on request in a panel of its
// own; markers at f0, the band edges and the notches; a click on a legend
// entry hides or shows a circuit, the measured curves or the estimated
// ones. Drag to pan; the wheel zooms the frequency axis, with Ctrl the
// level axis; 対数周波数 makes every frequency axis of the window
// logarithmic. Its options are kept from one session to the next.
class ResponseWindow final : public QWidget, public ResponseView {
    Q_OBJECT

public:
    explicit ResponseWindow(QWidget* parent = nullptr);
    ~ResponseWindow() override;

    QWidget* widget() override { return this; }
    void setDesign(const Design& design, BoxValue shown, const QString& calculation) override;
    void refreshShown() override;
    [[nodiscard]] PartsOptions partsOptions() const override;
    void setOpenDesignerHandler(OpenDesigner open) override;

    // A band-pass press's inputs: centre frequency and bandwidth (MHz), impedance (ohm).
    struct PressedBand {
        double f0, bw, r;
    };

    // A designer's circuits: their designed curves, and their parts' as for a design.
    void setCircuits(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz,
                     double toMhz) override;
    void setPartsOptionsHandler(PartsOptionsChanged changed) override { partsOptionsChanged_ = std::move(changed); }
    void setOptionsHandler(OptionsChanged changed) override { optionsChanged_ = std::move(changed); }
    [[nodiscard]] int shownSerial() const override { return serial_; }
    [[nodiscard]] bool toleranceShown() const override;
    [[nodiscard]] ResponseOptions options() const override;
    void setOptions(const ResponseOptions& options) override;
    [[nodiscard]] std::optional<design_file::Measured> measured() const override;
    bool setMeasured(const std::optional<design_file::Measured>& measured) override;
    // The circuits set last, while they are shown in place of a design.
    [[nodiscard]] const model::CircuitSet* circuits() const { return circuits_ ? &*circuits_ : nullptr; }

    // 対数周波数: the frequency axes logarithmic, a designer's circuits
    // swept with points evenly spaced on them.
    void setLogarithmicFrequency(bool logarithmic);
    [[nodiscard]] bool logarithmicFrequency() const;

    // The whole sweep in view again.
    void showWholeSweep();

    [[nodiscard]] bool saveCsv(const QString& path) const;
    [[nodiscard]] bool savePng(const QString& path);
    [[nodiscard]] bool saveSvg(const QString& path);
    // One circuit's S-parameters with the designed values (a designer's
    // circuit as edited) and the Q set, over the sweep drawn, as a
    // Touchstone file whose comment says which values and Q; false when the
    // design has no such circuit or the file cannot be written.
    [[nodiscard]] bool saveTouchstone(const QString& path, std::string_view circuitId) const;

    // 測定値: a Touchstone file's S21 and S11 drawn beside the design's
    // curves, in place of any drawn before. A file that cannot be read is
    // a warning naming it and its line, and nothing changes.
    bool openMeasured(const QString& path);
    // How the window warns; a modal message box unless replaced.
    void setWarningPath(std::function<void(const QString&)> warn) { warn_ = std::move(warn); }
    // The measured graphs: S21 (empty for a one-port) and the return loss.
    [[nodiscard]] QCPGraph* measuredGraph(bool transmission) const
    {
        return transmission ? measuredS21_ : measuredLoss_;
    }

    void setPartsShown(bool shown);
    void setDelayShown(bool shown);

    // Hides or shows every curve of a circuit, as a click on its legend entry does.
    void setCircuitHidden(std::string_view id, bool hidden);
    [[nodiscard]] bool circuitHidden(std::string_view id) const { return hidden_.contains(id); }

    [[nodiscard]] QCustomPlot* plot() const { return plot_; }
    [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
    [[nodiscard]] TuningTab* tuningTab() const { return tuningTab_; }
    [[nodiscard]] CriticalPartsTab* criticalPartsTab() const { return criticalTab_; }
    // 公差: the spread of S21 over the parts' tolerances and the yield against a mask.
    [[nodiscard]] ToleranceTab* toleranceTab() const { return tolerance_; }
    [[nodiscard]] QTableWidget* partsTable() const { return partsTable_; }
    // 推定: the measured file fitted by one of the circuits shown.
    [[nodiscard]] FitTab* fitTab() const { return fit_; }
    [[nodiscard]] const ResponseSet& responses() const { return set_; }
    [[nodiscard]] QString pointerText() const;
    [[nodiscard]] QCPAxisRect* transmissionRect() const { return transmission_; }
    [[nodiscard]] QCPAxisRect* reflectionRect() const { return reflection_; }
    [[nodiscard]] QCPAxisRect* delayRect() const { return delayRect_; }
    // What the plot is of, as the exported pictures carry it:
    // "バターワース型ＢＰＦ  中心周波数 10 MHz  通過帯域 1 MHz  インピーダンス 50 Ω".
    [[nodiscard]] QString caption() const;
    // What the curves hold, under the caption in the plot and in its
    // pictures: "実線: 設計値　破線: 表示値（ボックスの値）　点線: 部品値　コイルQ 150・コンデンサQ ∞";
    // a designer's circuit typed over in 値 is drawn with 編集値.
    [[nodiscard]] QString valuesLegend() const;
    // Each visible circuit's loss at f0 and -3 dB width, a line each,
    // under a line saying which values they are of and the Q.
    [[nodiscard]] QString readoutText() const;
    // The circuits drawn without a curve, and why; empty when none is missing.
    [[nodiscard]] QString missingText() const;
    // Each impractical circuit with its reasons, a line each:
    // "2段ラダー: 製作困難: 0.5000 nH: ...". Empty when every circuit can be built.
    [[nodiscard]] QString impracticalText() const;
    // The offer of the coupled-resonator designer, shown where no circuit
    // can be built: its line and its button.
    [[nodiscard]] QLabel* designerOfferLine() const { return offerLine_; }
    [[nodiscard]] QPushButton* designerOfferButton() const { return offerButton_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    QWidget* createPartsControls();
    void fillPartsTable();
    void createPlot();
    void recompute(bool replot = true);
    [[nodiscard]] ResponseSet computeSet(bool withDelay) const;
    void redraw(bool replot = true);
    void placeDelayPanel();
    void rangeDelayAxis();
    void drawMarkers();
    void drawMeasured();
    void chooseAndSaveTouchstone();
    void showReadout();
    void showMissing();
    void showVerdicts();
    [[nodiscard]] const CircuitParts* partsOfCircuit(const Circuit* circuit) const;
    void showLegendTip(const QPoint& position);
    // The curves drawn under the legend entry of named, beside the circuits':
    // the measured file's S21 and return loss, or the estimated filter's; none for a circuit's.
    [[nodiscard]] std::vector<QCPAbstractPlottable*> drawnTogether(const QCPAbstractPlottable* named) const;
    void sizeToScreen();
    void restoreOptions();
    void keepOptions() const;
    bool readMeasured(const QString& name, std::string text);
    void keepGeometry() const;
    void showPointer(const QPoint& position);
    void askAndSave(const QString& filter, const QString& suffix, const std::function<bool(const QString&)>& save);
    [[nodiscard]] Losses losses() const;
    // A designer's circuits, in place of the calculator's design.
    [[nodiscard]] std::vector<CircuitParts> circuitsParts() const;
    void forgetCircuits();
    void handTuningCircuits();
    void showCircuitsReadout();
    // What the solid curves hold: the designed values, or a designer's as edited.
    [[nodiscard]] ValuesKind solidValues() const;
    // The readout's first line: those values and the Q.
    [[nodiscard]] QString readoutHeading() const;
    // Every frequency axis of the window: 特性's three panels', 公差's and 調整's.
    [[nodiscard]] std::vector<QCPAxis*> frequencyAxes() const;
    // 対数周波数 on every frequency axis.
    void applyFrequencyScale();
    [[nodiscard]] bool saveCircuitTouchstone(const QString& path, std::string_view circuitId) const;
    void handToleranceTab();

    QCustomPlot* plot_ = nullptr;
    QCPAxisRect* transmission_ = nullptr;
    QCPAxisRect* reflection_ = nullptr;
    QCPAxisRect* delayRect_ = nullptr;  // in the plot's layout only while the delay is shown
    QCPTextElement* title_ = nullptr;
    QCPTextElement* legendLine_ = nullptr;  // under the title: what each line style holds, and the Q
    QLabel* readout_ = nullptr;
    QLabel* missing_ = nullptr;
    QLabel* impractical_ = nullptr;
    QLabel* offerLine_ = nullptr;
    QPushButton* offerButton_ = nullptr;
    QLabel* pointer_ = nullptr;
    QCheckBox* delay_ = nullptr;
    QDoubleSpinBox* coilQ_ = nullptr;
    QDoubleSpinBox* capacitorQ_ = nullptr;
    QCheckBox* parts_ = nullptr;
    QComboBox* series_ = nullptr;
    QCheckBox* trimmers_ = nullptr;
    QComboBox* core_ = nullptr;
    QTableWidget* partsTable_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    FitTab* fit_ = nullptr;
    TuningTab* tuningTab_ = nullptr;
    CriticalPartsTab* criticalTab_ = nullptr;
    QCheckBox* logFrequency_ = nullptr;
    ToleranceTab* tolerance_ = nullptr;

    std::optional<Design> design_;
    std::optional<model::CircuitSet> circuits_;  // a designer's, when set in place of a design
    std::vector<Working> workings_;              // where each of circuits_ works
    std::vector<ValuesKind> circuitValues_;      // each of circuits_: as designed, or as edited
    model::Sweep sweep_;
    int serial_ = 0;
    BoxValue shown_;
    ResponseSet set_;
    std::vector<const Circuit*> drawnCircuits_;  // those the graphs were made for
    std::vector<CircuitParts> partsLists_;  // of the design's circuits, or of the designer's
    bool partsChosen_ = false;  // partsLists_ are for the circuits and the options as they are
    std::set<std::string_view, std::less<>> hidden_;  // ids of the circuits hidden from the legend

    // The measured file: its name, text and points (a one-port's S21 left 0).
    struct Measured {
        QString name;
        std::string text;
        bool twoPort = true;
        std::vector<ResponsePoint> points;
    };
    std::optional<Measured> measured_;
    QCPGraph* measuredS21_ = nullptr;   // after every circuit's graphs
    QCPGraph* measuredLoss_ = nullptr;
    std::function<void(const QString&)> warn_;
    OpenDesigner openDesigner_;
    PartsOptionsChanged partsOptionsChanged_;
    OptionsChanged optionsChanged_;
    std::optional<PressedBand> band_;  // the last press's, where it designed a band-pass
};

}  // namespace lcf
