#include "artwork/captions.h"

#include "artwork/fonts.h"
#include "artwork/qstring_view.h"

#include <QFontMetricsF>

#include <algorithm>

namespace lcf {
namespace {

constexpr double kSmallestCaptionPoints = 5;

// The font, or a smaller one, in which the text fits the room on the device.
QFont fittedFont(QFont font, const QString& text, const QSizeF& room, QPaintDevice* device)
{
    for (int step = 0; step < 40; ++step) {
        const QFontMetricsF metrics(font, device);
        const double wide = metrics.horizontalAdvance(text) / room.width();
        const double high = metrics.height() / room.height();
        if ((wide <= 1 && high <= 1) || font.pointSizeF() <= kSmallestCaptionPoints)
            break;
        // In proportion, then in small steps, as the metrics do not scale exactly.
        const double scaled = font.pointSizeF() / std::max(wide, high);
        font.setPointSizeF(std::max(kSmallestCaptionPoints, std::min(scaled, font.pointSizeF() - 0.25)));
    }
    return font;
}

}  // namespace

void drawCaption(QPainter& p, const artwork::LabelRow& row, const QRect& rect)
{
    const QString caption = qs(row.caption);
    const double points = row.ownFontPoints > 0 ? row.ownFontPoints : kCaptionPoints;
    QPaintDevice* device = p.device();
    p.setFont(fittedFont(captionFont(points, row.bold, device->logicalDpiY()), caption, rect.size(), device));
    p.save();
    p.setClipRect(rect);
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    p.restore();
}

}  // namespace lcf
