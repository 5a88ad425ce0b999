#include "main_window/result_box.h"

#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace lcf {

ResultBox::ResultBox(QWidget* parent) : QLineEdit(parent), base_(font())
{
    connect(this, &QLineEdit::textChanged, this, &ResultBox::fitText);
}

void ResultBox::setMuted(bool muted)
{
    if (muted == muted_)
        return;
    muted_ = muted;
    update();
}

void ResultBox::setRounded(bool rounded)
{
    if (rounded == rounded_)
        return;
    rounded_ = rounded;
    update();
}

int ResultBox::room() const
{
    const QMargins margins = textMargins();
    // The frame and the line edit's own inner padding, as it lays out its text.
    return contentsRect().width() - margins.left() - margins.right() - 4;
}

void ResultBox::fitText()
{
    // An empty box in its own font has nothing to fit (the window starts so).
    if (fitting_ || (text().isEmpty() && !elided_ && font() == base_))
        return;
    fitting_ = true;
    QFont f = base_;
    const int available = room();
    const int wanted = QFontMetrics(base_).horizontalAdvance(text());
    elided_ = false;
    if (wanted > available && available > 0) {
        const double points = base_.pointSizeF() * available / wanted;
        f.setPointSizeF(std::max(points, kSmallestPoints));
        // Whole steps down until it fits, as the metrics do not scale exactly.
        while (QFontMetrics(f).horizontalAdvance(text()) > available && f.pointSizeF() > kSmallestPoints)
            f.setPointSizeF(std::max(f.pointSizeF() - 0.5, kSmallestPoints));
        elided_ = QFontMetrics(f).horizontalAdvance(text()) > available;
    }
    if (f != font())
        setFont(f);
    fitting_ = false;
    update();
}

void ResultBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A font set from outside (the window's, a theme's) is the new base.
    if (event->type() == QEvent::FontChange && !fitting_) {
        base_ = font();
        fitText();
    }
}

void ResultBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    fitText();
}

void ResultBox::paintEvent(QPaintEvent* event)
{
    // While the user edits, the box is an ordinary line edit.
    if (hasFocus() || (!muted_ && !elided_)) {
        QLineEdit::paintEvent(event);
        if (rounded_) {
            QPainter painter(this);
            paintCornerMark(painter, *this, palette().color(QPalette::Text));
        }
        return;
    }
    // Drawn here: the frame as the style draws it, then the text, elided or
    // in the muted colour.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                        .marginsRemoved(textMargins())
                        .adjusted(2, 0, -2, 0);
    painter.setPen(muted_ ? mutedColour(palette()) : palette().color(QPalette::Text));
    QFont f = font();
    f.setItalic(muted_);
    painter.setFont(f);
    const QString shown = elided_ ? fontMetrics().elidedText(text(), Qt::ElideRight, r.width()) : text();
    painter.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (rounded_)
        paintCornerMark(painter, *this, muted_ ? mutedColour(palette()) : palette().color(QPalette::Text));
}

void paintCornerMark(QPainter& painter, const QLineEdit& box, const QColor& colour)
{
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    const QPoint corner = box.rect().topRight() + QPoint(-frame, frame);
    const int size = ResultBox::kMarkSize;
    const QPolygon triangle{corner, corner - QPoint(size, 0), corner + QPoint(0, size)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
    painter.restore();
}

QColor ResultBox::mutedColour(const QPalette& palette)
{
    // A quarter of the way from the text to the background, in italics:
    // told apart at a glance, its anti-aliased strokes still above 4.5:1
    // against the background in light and dark themes.
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    const auto mix = [](int a, int b) { return a + (b - a) * 25 / 100; };
    return QColor(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue()));
}

}  // namespace lcf
