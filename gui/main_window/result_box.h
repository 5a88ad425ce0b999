#pragma once

#include <QLineEdit>

class QPainter;

namespace lcf {

// A result box that never shows a number cut off: when its text is wider
// than the box, its font shrinks to fit, down to a legible minimum; beyond
// that, while the box has no focus, the text is drawn elided with "…".
// The box holds, and a copy gives, the whole text. A muted box shows a
// value left from an earlier calculation, or one that no longer matches the
// inputs. A rounded box shows a text far from its value (its mask leaves
// ".1" of 73.1 nH): a small triangle in its top right corner tells a
// builder to read the exact value in its tooltip.
class ResultBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit ResultBox(QWidget* parent = nullptr);

    void setMuted(bool muted);
    [[nodiscard]] bool muted() const { return muted_; }

    void setRounded(bool rounded);
    [[nodiscard]] bool rounded() const { return rounded_; }

    // True while the text does not fit even at the smallest font.
    [[nodiscard]] bool elided() const { return elided_; }

    static constexpr double kSmallestPoints = 6;

    // The legs of the rounded mark (paintCornerMark), in pixels.
    static constexpr int kMarkSize = 5;

    // The colour of a muted box's text.
    [[nodiscard]] static QColor mutedColour(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitText();
    [[nodiscard]] int room() const;

    QFont base_;
    bool muted_ = false;
    bool rounded_ = false;
    bool elided_ = false;
    bool fitting_ = false;
};

// The small mark of a box whose text is not all it seems: a right-angled
// triangle filling the top right corner inside the frame, in colour, a
// shape seen without telling colours apart. Its legs are kMarkSize pixels.
void paintCornerMark(QPainter& painter, const QLineEdit& box, const QColor& colour);

}  // namespace lcf
