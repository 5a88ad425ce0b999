/*
 * Draws one caption row into its rectangle, clipped to it, in the caption font at the row's own
 * size and weight, or else in the given default font.
 */
#include "window/captions.h"

#include "window/fonts.h"
#include "window/qstring_view.h"

namespace lcf {

void drawCaption(QPainter& p, const artwork::LabelRow& row, const QRect& rect, const QFont& defaultFont)
{
    p.setFont(row.ownFontPoints > 0 ? captionFont(row.ownFontPoints, row.bold) : defaultFont);
    // Only the clip is undone by restore; the font set above stays on the painter after the call.
    p.save();
    p.setClipRect(rect);
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qs(row.caption));
    p.restore();
}

}  // namespace lcf
