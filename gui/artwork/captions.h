#pragma once

// The captions of the drawings. Each is drawn from the caption font in one
// way, drawCaption(); the build draws every one of them so at the design's
// 96 dpi into an atlas of coverage (the baked captions), and the window
// paints from that atlas, a copy per caption instead of ten font sizes to
// load and a hundred texts to lay out at start-up. Where the screen differs
// from what the atlas was drawn for (another resolution or scaling), the
// window draws the captions from the font instead. The desktop's default
// font plays no part: a caption drawn in it would not fit its rectangle.

#include "artwork/artwork_table.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <array>

namespace lcf {

// Draws the label's caption into rect, left-aligned at the top and clipped
// to it, in the painter's pen, in the caption font at the label's own size
// or the caption size, as many pixels high as at 96 dpi. Where that font
// is missing and another face stands in, a caption wider or taller than its
// rectangle is drawn smaller, to fit.
void drawCaption(QPainter& p, const artwork::LabelRow& row, const QRect& rect);

namespace baked {

// Where a caption's ink lies in the atlas, and where in its label: the atlas
// keeps of each caption only the rectangle its strokes cover.
struct Place {
    int atlasX, atlasY;    // top-left corner in the atlas
    int labelX, labelY;    // the same corner, from the label's top-left
    int width, height;     // 0 x 0 for a caption with no stroke in its label
};

// Made at build time by caption_baker (baked_captions.cpp).
extern const int kAtlasWidth;
extern const int kAtlasHeight;
extern const unsigned char kAtlas[];               // coverage, 0..255, one byte a pixel, row by row
extern const std::array<Place, artwork::kLabels.size()> kPlaces;  // in the order of artwork::kLabels
extern const int kDpi;                             // the logical dpi drawn at

}  // namespace baked

}  // namespace lcf
