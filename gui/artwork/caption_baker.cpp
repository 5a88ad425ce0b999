// Draws every caption of the artwork table with drawCaption(), as the window
// would at 96 dpi, into one atlas of coverage, and
// writes it out as C++ source: the window's baked captions.
//   caption_baker OUT.cpp
// Run by the build under the offscreen platform at 96 dpi. It fails when the
// Japanese font is missing, rather than bake captions in a fallback face.

#include "artwork/artwork_table.h"
#include "artwork/captions.h"
#include "artwork/fonts.h"
#include "artwork/twips.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kAtlasWidth = 1024;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: caption_baker OUT.cpp\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    lcf::setUpJapaneseFonts();
    const QString family = QFontInfo(lcf::captionFont(lcf::kCaptionPoints)).family();
    if (!family.contains(QStringLiteral("IPA"))) {
        std::fprintf(stderr, "caption_baker: the Japanese caption font is missing (got %s)\n", qPrintable(family));
        return 1;
    }

    // Each caption on its own, then the rectangle its strokes cover.
    using lcf::artwork::kLabels;
    std::vector<QImage> drawn;
    std::array<lcf::baked::Place, kLabels.size()> places{};
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const QSize size(lcf::px(kLabels[i].width), lcf::px(kLabels[i].height));
        QImage caption(size, QImage::Format_ARGB32_Premultiplied);
        caption.fill(Qt::transparent);
        QPainter p(&caption);
        p.setPen(Qt::black);
        lcf::drawCaption(p, kLabels[i], QRect(QPoint(0, 0), size));
        p.end();
        QRect ink;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (qAlpha(caption.pixel(x, y)) != 0)
                    ink |= QRect(x, y, 1, 1);
        places[i] = {0, 0, ink.x(), ink.y(), ink.width(), ink.height()};
        drawn.push_back(caption);
    }

    // Shelves of them, left to right, as wide as the atlas.
    int x = 0, y = 0, shelf = 0;
    for (auto& place : places) {
        if (x + place.width > kAtlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        place.atlasX = x;
        place.atlasY = y;
        x += place.width;
        shelf = std::max(shelf, place.height);
    }
    QImage atlas(kAtlasWidth, y + shelf, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    QPainter p(&atlas);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const auto& place = places[i];
        p.drawImage(QPoint(place.atlasX, place.atlasY), drawn[i],
                    QRect(place.labelX, place.labelY, place.width, place.height));
    }
    p.end();

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "caption_baker: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream s(&out);
    s << "// Made by caption_baker at build time: the captions of the artwork table,\n"
         "// drawn at 96 dpi. Do not edit.\n\n"
         "#include \"artwork/captions.h\"\n\n"
         "namespace lcf::baked {\n\n";
    s << "const int kAtlasWidth = " << atlas.width() << ";\n";
    s << "const int kAtlasHeight = " << atlas.height() << ";\n";
    s << "const int kDpi = " << atlas.logicalDpiY() << ";\n";
    s << "\n";
    s << "const std::array<Place, artwork::kLabels.size()> kPlaces{{\n";
    for (const auto& place : places)
        s << "    {" << place.atlasX << ", " << place.atlasY << ", " << place.labelX << ", " << place.labelY << ", "
          << place.width << ", " << place.height << "},\n";
    s << "}};\n\n";
    s << "const unsigned char kAtlas[] = {\n";
    for (int row = 0; row < atlas.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(atlas.constScanLine(row));
        for (int column = 0; column < atlas.width(); ++column)
            s << qAlpha(line[column]) << ',';
        s << '\n';
    }
    s << "};\n\n}  // namespace lcf::baked\n";
    return s.status() == QTextStream::Ok && out.flush() ? 0 : 1;
}
