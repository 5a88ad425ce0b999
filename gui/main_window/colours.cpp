#include "main_window/colours.h"

#include <cmath>

namespace lcf {
namespace {

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Input boxes are meant to stand out from the result boxes with a grey tint.
// Current desktops have no inactive-caption-text colour, and the nearest role
// is often the text colour itself (black on black), so the tint is made
// between the box background and the button face; less of the button face
// where more would leave the typed text hard to read.
QColor inputBoxTint(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    QColor tint = mix(base, palette.color(QPalette::Mid), 0.35);
    for (double t = 0.25; t > 0 && contrastRatio(tint, text) < kReadableContrast; t -= 0.1)
        tint = mix(base, palette.color(QPalette::Mid), t);
    return contrastRatio(tint, text) < kReadableContrast ? base : tint;
}

double relativeLuminance(const QColor& c)
{
    auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

bool readable(const QColor& a, const QColor& b) { return contrastRatio(a, b) >= kReadableContrast; }

// Black captions and wires on white paper, grey button faces: the colours
// the design was drawn in.
QPalette classicPaper(QPalette palette)
{
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xf0, 0xf0, 0xf0));
    return palette;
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

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette paperPalette(const QPalette& desktop)
{
    const QColor paper = systemColour(SystemColour::HighlightedText, desktop);
    const QColor caption = systemColour(SystemColour::ButtonText, desktop);
    const bool light = readable(paper, Qt::black);  // the pictures' strokes and leads
    const bool wiresRead = readable(systemColour(SystemColour::WindowText, desktop), paper);
    bool captionsRead = true;
    for (SystemColour back : {SystemColour::HighlightedText, SystemColour::ButtonHighlight, SystemColour::ButtonFace})
        captionsRead = captionsRead && readable(caption, systemColour(back, desktop));
    return light && wiresRead && captionsRead ? desktop : classicPaper(desktop);
}

}  // namespace lcf
