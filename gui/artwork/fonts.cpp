#include "artwork/fonts.h"

#include <QGuiApplication>
#include <QStringList>

namespace lcf {
namespace {
const QStringList kJapaneseSubstitutes{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
}

void setUpJapaneseFonts()
{
    QFont::insertSubstitutions(QString::fromUtf8(kCaptionFontFamily), kJapaneseSubstitutes);
    // The window was laid out for a Japanese 9-point interface font: with it
    // the captions fit their rectangles and the values their boxes.
    QFont font = QGuiApplication::font();
    font.setFamilies(kJapaneseSubstitutes);
    font.setPointSizeF(9);
    QGuiApplication::setFont(font);
}

// Asked for by its substitute's name, and without fallback fonts (the face
// has every character the captions use): each caption size then costs one
// font engine and no search for fallbacks at start-up.
QFont captionFont(double points, bool bold, int deviceDpi)
{
    QFont font(kJapaneseSubstitutes.front());
    font.setPointSizeF(deviceDpi == kDesignDpi ? points : points * kDesignDpi / deviceDpi);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace lcf
