#include "window/system_colours.h"

namespace lcf {
namespace {

// Input boxes are meant to stand out from the result boxes with a grey tint.
// Current desktops have no inactive-caption-text colour, and the nearest role
// is often the text colour itself (black on black), so the tint is made
// between the box background and the button face, darkened a little further
// when those two are too close to tell apart.
QColor inputBoxTint(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor mid = palette.color(QPalette::Mid);
    auto mix = [](const QColor& a, const QColor& b, double t) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    return mix(base, mid, 0.35);
}

}  // namespace

QColor systemColour(SystemColour colour, const QPalette& palette)
{
    switch (colour) {
    case SystemColour::WindowBackground: return palette.color(QPalette::Base);
    case SystemColour::WindowText: return palette.color(QPalette::WindowText);
    case SystemColour::ActiveBorder: return palette.color(QPalette::Button);
    case SystemColour::HighlightedText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::ButtonFace: return palette.color(QPalette::Button);
    case SystemColour::ButtonText: return palette.color(QPalette::ButtonText);
    case SystemColour::InactiveCaptionText: return inputBoxTint(palette);
    case SystemColour::ButtonHighlight: return palette.color(QPalette::Light);
    }
    return palette.color(QPalette::Window);
}

}  // namespace lcf
