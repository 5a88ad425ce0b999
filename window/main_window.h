#pragma once

#include "calculators/press.h"
#include "window/warning_sink.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace lcf {

// Form1: the calculator's one window. Text boxes and buttons stand at fixed
// places over the drawn schematics; each calculation button runs one press
// of its calculator (read the inputs, calculate, show warnings or results).
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(std::unique_ptr<WarningSink> warnings = std::make_unique<MessageBoxWarnings>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The text box "Text1" ... "Text65", or nullptr.
    [[nodiscard]] QLineEdit* box(std::string_view name) const;

private:
    void createArtwork();
    void createBoxes();
    void createButtons();
    void setKeyboardOrder();
    void bindCalculators();

    void press(const Calculator& calculator);
    void showWarnings(const WarningSequence& warnings);
    void applyTexts(const std::vector<BoxText>& texts);

    std::unique_ptr<WarningSink> warnings_;
    std::array<QLineEdit*, 66> boxes_{};  // by number; [0] unused
};

}  // namespace lcf
