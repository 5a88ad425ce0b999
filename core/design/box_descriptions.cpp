/*
 * Maps a Unit to its ASCII or displayed symbol, and looks up a box's description by its exact name
 * in the fixed table.
 */
#include "design/box_descriptions.h"

#include <algorithm>

namespace lcf {

std::string_view unitSymbol(Unit unit)
{
    switch (unit) {
    case Unit::Picofarad:
        return "pF";
    case Unit::Microhenry:
        return "uH";
    case Unit::Megahertz:
        return "MHz";
    case Unit::Ohm:
        return "ohm";
    }
    // Reached only for a value outside the four enumerators, which gets an empty symbol.
    return "";
}

std::string_view shownUnit(Unit unit)
{
    switch (unit) {
    case Unit::Picofarad:
        return "pF";
    case Unit::Microhenry:
        return "μH";
    case Unit::Megahertz:
        return "MHz";
    case Unit::Ohm:
        return "Ω";
    }
    return "";
}

const BoxDescription* findBoxDescription(std::string_view box)
{
    // A linear scan in which the first row with this name wins; a near match such as "text16"
    // finds nothing.
    const auto it = std::find_if(kBoxDescriptions.begin(), kBoxDescriptions.end(),
                                 [box](const BoxDescription& b) { return b.box == box; });
    return it == kBoxDescriptions.end() ? nullptr : &*it;
}

}  // namespace lcf
