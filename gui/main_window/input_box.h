#pragma once

#include <QLineEdit>

namespace lcf {

struct BoxDescription;

// An input box that tells when it holds more than a number. Its text is
// read as far as the number goes ("7100kHz" is 7100 in the box's unit);
// while anything follows the number, the box shows the small corner mark
// of a result box and its tooltip says what was read and what was not.
// Nothing else changes: the text stays as typed and is read as before.
class InputBox final : public QLineEdit {
    Q_OBJECT

public:
    InputBox(const BoxDescription& words, QWidget* parent = nullptr);

    // True while the text holds more than the number read from it.
    [[nodiscard]] bool marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(const QString& text);

    const BoxDescription& words_;
    bool marked_ = false;
};

}  // namespace lcf
