#pragma once

// The words of each box (design/box_descriptions.h) as the window uses them:
// a screen reader's name for a box, a tooltip's first line.

#include "design/box_descriptions.h"
#include "main_window/control_table.h"

#include <QString>

namespace lcf::controls {

constexpr bool describesEveryBoxInTableOrder()
{
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        if (kBoxDescriptions[i].box != kBoxes[i].name || kBoxDescriptions[i].component.empty())
            return false;
    return kBoxDescriptions.size() == kBoxes.size();
}
static_assert(describesEveryBoxInTableOrder());

// "5段ラダー 中央タンクのコイル": the drawing and the component.
[[nodiscard]] QString describe(const BoxDescription& description);

// "5段ラダー 中央タンクのコイル (μH)": the same with the unit, as a screen
// reader names the box.
[[nodiscard]] QString accessibleName(const BoxDescription& description);

}  // namespace lcf::controls
