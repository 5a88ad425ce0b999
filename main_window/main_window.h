#pragma once

#include "calculators/press.h"
#include "network/network.h"
#include "main_window/warning_sink.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

namespace lcf {

class CoupledDesignerWindow;
class LadderDesignerWindow;
class ResponseView;
class ResultBox;

// Form1: the calculator's one window. Text boxes and buttons stand at fixed
// places over the drawn schematics; each calculation button runs one press
// of its calculator (read the inputs, calculate, show warnings or results).
//
// The client area is a widget of its own, at the size it was drawn for. When the
// window is smaller than that (a small screen, or a user who shrinks it),
// the client area scrolls, every box and button still within reach.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(std::unique_ptr<WarningSink> warnings = std::make_unique<MessageBoxWarnings>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The text box "Text1" ... "Text65", or nullptr.
    [[nodiscard]] QLineEdit* box(std::string_view name) const;

    // The client area: the drawings, the boxes and the buttons, at their places.
    [[nodiscard]] QWidget* clientArea() const { return client_; }

    void setVisible(bool visible) override;

    // 周波数特性: loaded and made when first asked for, then shown and
    // raised. It follows every press and every edit of a result box while
    // open. A module that cannot be loaded is reported as a warning.
    void showResponse();
    [[nodiscard]] ResponseView* responseView() const { return response_; }

    // 結合共振器BPF設計: made when first asked for, then filled with the
    // band-pass inputs (Text13 - Text15, read as a press reads them),
    // designed, shown and raised.
    void showCoupledDesigner();
    void openCoupledDesigner(double f0, double bw, double r);
    [[nodiscard]] CoupledDesignerWindow* coupledDesigner() const { return coupled_; }

    // LCフィルター設計: made when first asked for, then filled with the
    // band-pass inputs that hold numbers (Text13 - Text15 as the band's
    // centre, width and both ends), designed, shown and raised.
    void showLadderDesigner();
    [[nodiscard]] LadderDesignerWindow* ladderDesigner() const { return ladder_; }

    // 製作シート: the build sheet of a drawing's circuit in the last
    // calculation, as designed, with the parts as the response window
    // chooses them. Printed through the print preview, or saved as a PDF
    // (false, after a warning, when it cannot be written). Ctrl+P prints
    // the sheet of the drawing under the mouse, or of the drawing last
    // clicked. Nothing happens for a drawing the calculation has not drawn.
    void printSheet(std::string_view drawing);
    bool saveSheet(std::string_view drawing, const QString& path);

    // The drawing under a point of the client area ("2段ラダー"), or "".
    [[nodiscard]] std::string_view drawingAt(const QPoint& clientPosition) const;

    // The menu of a drawing, and of a result box (its own editing entries,
    // then the drawing's): 周波数特性を表示, SPICE ネットリストをコピー,
    // 部品表をコピー, 製作シートを印刷…, PDF に保存…. The copies are
    // submenus acting on the drawing's circuit in the last calculation, with
    // its values as designed (設計値) or as the boxes show them now, edited
    // or not (表示値); the sheet shows it as designed. All are disabled when
    // the calculation has no such circuit.
    [[nodiscard]] std::unique_ptr<QMenu> drawingMenu(std::string_view drawing);
    [[nodiscard]] std::unique_ptr<QMenu> boxMenu(std::string_view box);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createArtwork();
    void createBoxes();
    void createButtons();
    void setKeyboardOrder();
    void bindCalculators();

    void usePaperBackground();
    void tintInputBoxes();
    void fitToScreen();
    void scrollClientArea();

    void createResponseAction();
    void createDesignerActions();
    void createSheetAction();

    void setIcon();

    void press(const Calculator& calculator);
    void markStale(const Calculator& calculator);
    void showWarnings(const WarningSequence& warnings);
    void applyDesign(const Calculator& calculator, Design design);
    void describeResult(std::size_t number, bool withVerdicts = false);
    [[nodiscard]] QString verdictLines(std::string_view box) const;
    void followEdit(std::size_t number);
    void addDrawingActions(QMenu& menu, std::string_view drawing);
    [[nodiscard]] const Circuit* circuitOf(std::string_view drawing) const;
    [[nodiscard]] BoxValue currentValues() const;  // each box read as it shows now
    [[nodiscard]] bool responseShown() const;
    // The response window, loaded on first use; null, after a warning, when it cannot be.
    ResponseView* loadResponse();

    std::unique_ptr<WarningSink> warnings_;
    QWidget* client_;
    QScrollArea* scroller_ = nullptr;  // made when first needed
    bool fitted_ = false;
    std::array<QLineEdit*, 66> boxes_{};  // by number; [0] unused

    // What the last successful press designed, and for each result box the
    // calculation that last wrote it and what it wrote.
    std::optional<Design> design_;
    const Calculator* designedBy_ = nullptr;
    std::array<const Calculator*, 66> writtenBy_{};
    std::array<FieldWrite, 66> written_{};
    // The calculators whose last press failed: their boxes no longer match
    // the inputs.
    std::vector<const Calculator*> stale_;

    QAction* showResponse_ = nullptr;
    ResponseView* response_ = nullptr;  // made when first shown, a child of this window
    QAction* showCoupled_ = nullptr;
    CoupledDesignerWindow* coupled_ = nullptr;  // made when first shown, a child of this window
    QAction* showLadder_ = nullptr;
    LadderDesignerWindow* ladder_ = nullptr;  // made when first shown, a child of this window
    QAction* printSheet_ = nullptr;
    std::string_view lastDrawing_;  // the drawing last clicked, for Ctrl+P
};

}  // namespace lcf
