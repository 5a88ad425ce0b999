#pragma once

#include "calculators/press.h"
#include "window/warning_sink.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

class QLineEdit;
class QPushButton;
class QScrollArea;

namespace lcf {

// Form1: the calculator's one window. Text boxes and buttons stand at fixed
// places over the drawn schematics; each calculation button runs one press
// of its calculator (read the inputs, calculate, show warnings or results).
//
// The client area is a widget of its own, at the specified size. When the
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

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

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

    void press(const Calculator& calculator);
    void showWarnings(const WarningSequence& warnings);
    void applyTexts(const std::vector<BoxText>& texts);

    std::unique_ptr<WarningSink> warnings_;
    QWidget* client_;
    QScrollArea* scroller_ = nullptr;  // made when first needed
    bool fitted_ = false;
    std::array<QLineEdit*, 66> boxes_{};  // by number; [0] unused
};

}  // namespace lcf
