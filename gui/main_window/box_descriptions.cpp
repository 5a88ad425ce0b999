/*
 * Builds the window's words for a box: drawing and component joined by a space, and, for a screen
 * reader, the unit added in brackets.
 */
#include "main_window/box_descriptions.h"

#include "artwork/qstring_view.h"

namespace lcf::controls {
namespace {

QString unitText(Unit unit)
{
    switch (unit) {
    case Unit::Megahertz: return QStringLiteral("MHz");
    case Unit::Ohm: return QStringLiteral("Ω");
    case Unit::Picofarad: return QStringLiteral("pF");
    case Unit::Microhenry: return QStringLiteral("μH");
    }
    // Any other value gives no unit text.
    return {};
}

}  // namespace

QString describe(const BoxDescription& description)
{
    // With no drawing, the component stands alone, without a leading space.
    if (description.drawing.empty())
        return qs(description.component);
    return qs(description.drawing) + u' ' + qs(description.component);
}

QString accessibleName(const BoxDescription& description)
{
    return describe(description) + QStringLiteral(" (") + unitText(description.unit) + u')';
}

}  // namespace lcf::controls
