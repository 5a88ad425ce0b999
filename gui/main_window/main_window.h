#pragma once

#include "calculators/press.h"
#include "design_file/design_file.h"
#include "network/network.h"
#include "main_window/file_questions.h"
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
class QTimer;

namespace lcf {

class CoupledDesignerWindow;
class LadderDesignerWindow;
class DesignerWindow;
class ResponseView;
class ResultBox;
namespace sheet {
struct Sheet;
}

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

    // Design files (.lcf, design_file/): what a save writes now, the
    // inputs as typed, the calculators whose results stand, the result
    // boxes typed over, 周波数特性's options and measured file.
    [[nodiscard]] design_file::DesignFile designFile() const;
    // Reads and checks the whole file first: one that cannot be opened is
    // one warning, and nothing changes (false). Otherwise the inputs are
    // typed in, the calculators pressed again in their order, the edits
    // typed over the results, and the options and measured file set.
    bool openDesign(const QString& path);
    // Writes designFile() to path (false after a warning); it becomes the
    // design's file, at the top of the recent files.
    bool saveDesign(const QString& path);
    // Ctrl+S: to the design's file, or, without one, as Ctrl+Shift+S.
    bool saveDesign();
    // Ctrl+Shift+S: to a file the user chooses.
    bool saveDesignAs();
    // The file last opened or saved; empty for a new design.
    [[nodiscard]] const QString& designPath() const { return designPath_; }
    // The inputs, the pressed calculators, the edits, the designers or the
    // measured file differ from the file last opened or saved (from the
    // empty window before either). Ending the program or opening another
    // file asks first only when that would lose work the user cannot type
    // back in a moment (design_file/unsaved_work.h).
    [[nodiscard]] bool unsavedChanges() const;
    // The design files last opened or saved, newest first, at most kRecentDesigns.
    [[nodiscard]] static QStringList recentDesigns();
    static constexpr int kRecentDesigns = 8;
    // Who answers the questions about files; dialogs unless replaced.
    void setFileQuestions(std::unique_ptr<FileQuestions> questions) { questions_ = std::move(questions); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The build sheet of one of the design's circuits, with the band 公差 shows.
    [[nodiscard]] sheet::Sheet sheetOf(const Circuit& circuit) const;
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
    // A designer's window by its name in design files ("coupled",
    // "ladder"), made if need be, as it stands: not shown, nothing set.
    DesignerWindow* designerWindow(std::string_view name);
    void createFileActions();
    // ファイル: open, save, save as and the recent files, in a submenu.
    void addFileMenu(QMenu& menu);
    // Opens a file the user chose, once the changes are saved or given up.
    void openChosen(const QString& path);
    // True when the design may be left: nothing unsaved, saved, or given up.
    bool mayLeaveDesign();
    void applyDesignFile(const design_file::DesignFile& file);
    void rememberDesign(const QString& path);
    // The title: "Form1" for a new design; with a file, "my40m.lcf – Form1",
    // marked (windowModified) while it has unsaved changes.
    void showDesignName();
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
    // The calculators that designed, the last press last, and the text
    // each result box was last given by one.
    std::vector<const Calculator*> pressOrder_;
    std::array<QString, 66> writtenText_{};

    std::unique_ptr<FileQuestions> questions_;
    QString designPath_;
    design_file::DesignFile saved_;  // as last opened or saved: the inputs, presses and edits
    QAction* openDesign_ = nullptr;
    QAction* saveDesign_ = nullptr;
    QAction* saveDesignAs_ = nullptr;
    QTimer* designName_ = nullptr;  // the title once the current changes are done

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
