#pragma once

#include <span>
#include <string_view>

// What each result box holds, in words: the drawing it belongs to, the
// component or frequency it gives, and its unit. One row per box.

namespace lcf {

enum class Unit { Picofarad, Microhenry, Megahertz };

// "pF", "uH", "MHz" (ASCII, for files and the command line).
[[nodiscard]] std::string_view unitSymbol(Unit unit);

struct ResultBox {
    std::string_view box;        // "Text38"
    std::string_view drawing;    // "5段ラダー"
    std::string_view component;  // "中央タンクのコイル"
    Unit unit;
};

// Every result box, Text5 to Text62, in number order.
[[nodiscard]] std::span<const ResultBox> resultBoxes();

// nullptr for a box that is not a result box.
[[nodiscard]] const ResultBox* findResultBox(std::string_view box);

}  // namespace lcf
