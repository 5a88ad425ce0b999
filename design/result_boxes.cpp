/*
 * Holds the fixed table of the calculators' result boxes. Each row gives a box's widget name, the
 * drawing it belongs to, the component or frequency it shows, and its unit. resultBoxes hands out
 * the whole table as it is written, findResultBox finds one row by its widget name, and unitSymbol
 * gives a unit's ASCII symbol. The table and every view into it are compile-time constants, so
 * pointers and spans returned from here stay valid for the whole program.
 */
#include "design/result_boxes.h"

#include <algorithm>
#include <array>

namespace lcf {
namespace {

// The drawing names are views of string literals, which live for the whole program. Rows of one
// drawing share the same constant, so their drawing fields compare equal.
constexpr std::string_view kLadder2 = "2段ラダー";
constexpr std::string_view kLadder3 = "3段ラダー";
constexpr std::string_view kLadder5 = "5段ラダー";
constexpr std::string_view kPair = "容量結合2共振器";
constexpr std::string_view kCoupled3 = "容量結合3共振器";
constexpr std::string_view kNotch = "誘導m型";
constexpr std::string_view kBandStop = "帯域阻止";

// Short aliases keep each table row on one line.
constexpr Unit pF = Unit::Picofarad;
constexpr Unit uH = Unit::Microhenry;
constexpr Unit MHz = Unit::Megahertz;

// The array's size and element type are deduced from the rows. The order is what resultBoxes
// returns, and the header promises number order, so a new box belongs at its numbered place. Box
// names must stay distinct, because findResultBox returns the first match.
constexpr std::array kBoxes{
    ResultBox{"Text5", kNotch, "直列コンデンサ", pF},
    ResultBox{"Text6", kNotch, "直列コイル", uH},
    ResultBox{"Text7", kNotch, "トラップのコイル", uH},
    ResultBox{"Text8", kNotch, "トラップのコンデンサ", pF},
    ResultBox{"Text9", kNotch, "タンクのコイル", uH},
    ResultBox{"Text10", kNotch, "タンクのコンデンサ", pF},
    ResultBox{"Text11", kNotch, "低い側のノッチ周波数", MHz},
    ResultBox{"Text12", kNotch, "高い側のノッチ周波数", MHz},
    ResultBox{"Text16", kLadder2, "直列コンデンサ", pF},
    ResultBox{"Text17", kLadder2, "直列コイル", uH},
    ResultBox{"Text18", kLadder2, "並列タンクのコイル", uH},
    ResultBox{"Text19", kLadder2, "並列タンクのコンデンサ", pF},
    ResultBox{"Text20", kLadder2, "－３ｄＢ下側周波数", MHz},
    ResultBox{"Text21", kLadder2, "－３ｄＢ上側周波数", MHz},
    ResultBox{"Text22", kLadder3, "直列コイル", uH},
    ResultBox{"Text23", kLadder3, "左タンクのコンデンサ", pF},
    ResultBox{"Text24", kLadder3, "右タンクのコンデンサ", pF},
    ResultBox{"Text25", kLadder3, "直列コンデンサ", pF},
    ResultBox{"Text26", kLadder3, "左タンクのコイル", uH},
    ResultBox{"Text27", kLadder3, "右タンクのコイル", uH},
    ResultBox{"Text28", kLadder3, "－３ｄＢ下側周波数", MHz},
    ResultBox{"Text29", kLadder3, "－３ｄＢ上側周波数", MHz},
    ResultBox{"Text30", kLadder5, "第１直列コイル", uH},
    ResultBox{"Text31", kLadder5, "第２直列コイル", uH},
    ResultBox{"Text32", kLadder5, "第１タンクのコンデンサ", pF},
    ResultBox{"Text33", kLadder5, "中央タンクのコンデンサ", pF},
    ResultBox{"Text34", kLadder5, "最終タンクのコンデンサ", pF},
    ResultBox{"Text35", kLadder5, "第１直列コンデンサ", pF},
    ResultBox{"Text36", kLadder5, "第２直列コンデンサ", pF},
    ResultBox{"Text37", kLadder5, "第１タンクのコイル", uH},
    ResultBox{"Text38", kLadder5, "中央タンクのコイル", uH},
    ResultBox{"Text39", kLadder5, "最終タンクのコイル", uH},
    ResultBox{"Text40", kLadder5, "下側帯域端", MHz},
    ResultBox{"Text41", kLadder5, "上側帯域端", MHz},
    ResultBox{"Text42", kPair, "結合コンデンサ", pF},
    ResultBox{"Text43", kPair, "左共振器のコンデンサ", pF},
    ResultBox{"Text44", kPair, "右共振器のコンデンサ", pF},
    ResultBox{"Text45", kPair, "左共振器のコイル", uH},
    ResultBox{"Text46", kPair, "右共振器のコイル", uH},
    ResultBox{"Text47", kCoupled3, "第１結合コンデンサ", pF},
    ResultBox{"Text48", kCoupled3, "第２結合コンデンサ", pF},
    ResultBox{"Text49", kCoupled3, "第１共振器のコンデンサ", pF},
    ResultBox{"Text50", kCoupled3, "中央共振器のコンデンサ", pF},
    ResultBox{"Text51", kCoupled3, "最終共振器のコンデンサ", pF},
    ResultBox{"Text52", kCoupled3, "第１共振器のコイル（タップから上）", uH},
    ResultBox{"Text53", kCoupled3, "中央共振器のコイル", uH},
    ResultBox{"Text54", kCoupled3, "最終共振器のコイル（タップから上）", uH},
    ResultBox{"Text55", kCoupled3, "第１共振器のコイル（タップから下）", uH},
    ResultBox{"Text56", kCoupled3, "最終共振器のコイル（タップから下）", uH},
    ResultBox{"Text57", kBandStop, "直列腕のコイル", uH},
    ResultBox{"Text58", kBandStop, "入力側の並列腕のコイル", uH},
    ResultBox{"Text59", kBandStop, "出力側の並列腕のコイル", uH},
    ResultBox{"Text60", kBandStop, "直列腕のコンデンサ", pF},
    ResultBox{"Text61", kBandStop, "入力側の並列腕のコンデンサ", pF},
    ResultBox{"Text62", kBandStop, "出力側の並列腕のコンデンサ", pF},
};

}  // namespace

// The symbols are ASCII ("uH", not "μH") for files and the command line.
std::string_view unitSymbol(Unit unit)
{
    switch (unit) {
    case Unit::Picofarad:
        return "pF";
    case Unit::Microhenry:
        return "uH";
    case Unit::Megahertz:
        return "MHz";
    }
    // Reached only for a value cast outside the three enumerators; gives an empty symbol.
    return "";
}

// The span views the static array directly, with no copy.
std::span<const ResultBox> resultBoxes() { return kBoxes; }

const ResultBox* findResultBox(std::string_view box)
{
    // A linear search comparing the exact, case-sensitive text, so "text5" or "Text5 " finds
    // nothing.
    const auto it = std::find_if(kBoxes.begin(), kBoxes.end(), [box](const ResultBox& b) { return b.box == box; });
    // Points into the static table, so the caller may keep it. A name such as "Text4" gives
    // nullptr.
    return it == kBoxes.end() ? nullptr : &*it;
}

}  // namespace lcf
