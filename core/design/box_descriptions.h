#pragma once

// What each text box holds, in words: the drawing it belongs to, the
// component or quantity, and its unit. A screen reader reads it as the
// box's name, a tooltip shows it, the netlists and parts lists name their
// parts with it. One row per box, Text1 to Text65.

#include <array>
#include <span>
#include <string_view>

namespace lcf {

enum class Unit { Picofarad, Microhenry, Megahertz, Ohm };

// "pF", "uH", "MHz", "ohm" (ASCII, for files and the command line).
[[nodiscard]] std::string_view unitSymbol(Unit unit);
// "pF", "μH", "MHz", "Ω" (UTF-8, as a user reads them on a page or a screen).
[[nodiscard]] std::string_view shownUnit(Unit unit);

// The drawings of the window, as a user reads them.
inline constexpr std::string_view kNotchBandPass = "誘導m型";
inline constexpr std::string_view kBandReject = "帯域阻止";
inline constexpr std::string_view kLadder2 = "2段ラダー";
inline constexpr std::string_view kLadder3 = "3段ラダー";
inline constexpr std::string_view kLadder5 = "5段ラダー";
inline constexpr std::string_view kCoupledPair = "容量結合2共振器";
inline constexpr std::string_view kCoupledTriple = "容量結合3共振器";
// The band-pass inputs feed five drawings at once and are the window's
// main ones: they go by caption alone. The inputs of the two trap blocks
// repeat those captions, so they carry their block's name.
inline constexpr std::string_view kBandPassInputs = "";

struct BoxDescription {
    std::string_view box;        // "Text16"
    std::string_view drawing;    // "2段ラダー"
    std::string_view component;  // "直列コンデンサ"; for an input box its caption
    Unit unit;
};

inline constexpr std::array<BoxDescription, 65> kBoxDescriptions{{
    BoxDescription{"Text1", kNotchBandPass, "中心周波数", Unit::Megahertz},
    BoxDescription{"Text2", kNotchBandPass, "帯域幅", Unit::Megahertz},
    BoxDescription{"Text3", kNotchBandPass, "ノッチ巾", Unit::Megahertz},
    BoxDescription{"Text4", kNotchBandPass, "インピーダンス", Unit::Ohm},
    BoxDescription{"Text5", kNotchBandPass, "直列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text6", kNotchBandPass, "直列コイル", Unit::Microhenry},
    BoxDescription{"Text7", kNotchBandPass, "トラップのコイル", Unit::Microhenry},
    BoxDescription{"Text8", kNotchBandPass, "トラップのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text9", kNotchBandPass, "タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text10", kNotchBandPass, "タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text11", kNotchBandPass, "下側ノッチ周波数", Unit::Megahertz},
    BoxDescription{"Text12", kNotchBandPass, "上側ノッチ周波数", Unit::Megahertz},
    BoxDescription{"Text13", kBandPassInputs, "中心周波数", Unit::Megahertz},
    BoxDescription{"Text14", kBandPassInputs, "通過帯域", Unit::Megahertz},
    BoxDescription{"Text15", kBandPassInputs, "インピーダンス", Unit::Ohm},
    BoxDescription{"Text16", kLadder2, "直列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text17", kLadder2, "直列コイル", Unit::Microhenry},
    BoxDescription{"Text18", kLadder2, "タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text19", kLadder2, "タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text20", kLadder2, "−3dB帯域の下端", Unit::Megahertz},
    BoxDescription{"Text21", kLadder2, "−3dB帯域の上端", Unit::Megahertz},
    BoxDescription{"Text22", kLadder3, "直列コイル", Unit::Microhenry},
    BoxDescription{"Text23", kLadder3, "入力側タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text24", kLadder3, "出力側タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text25", kLadder3, "直列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text26", kLadder3, "入力側タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text27", kLadder3, "出力側タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text28", kLadder3, "−3dB帯域の下端", Unit::Megahertz},
    BoxDescription{"Text29", kLadder3, "−3dB帯域の上端", Unit::Megahertz},
    BoxDescription{"Text30", kLadder5, "入力側の直列コイル", Unit::Microhenry},
    BoxDescription{"Text31", kLadder5, "出力側の直列コイル", Unit::Microhenry},
    BoxDescription{"Text32", kLadder5, "入力側タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text33", kLadder5, "中央タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text34", kLadder5, "出力側タンクのコンデンサ", Unit::Picofarad},
    BoxDescription{"Text35", kLadder5, "入力側の直列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text36", kLadder5, "出力側の直列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text37", kLadder5, "入力側タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text38", kLadder5, "中央タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text39", kLadder5, "出力側タンクのコイル", Unit::Microhenry},
    BoxDescription{"Text40", kLadder5, "−3dB帯域の下端", Unit::Megahertz},
    BoxDescription{"Text41", kLadder5, "−3dB帯域の上端", Unit::Megahertz},
    BoxDescription{"Text42", kCoupledPair, "結合コンデンサ", Unit::Picofarad},
    BoxDescription{"Text43", kCoupledPair, "入力側共振器のコンデンサ", Unit::Picofarad},
    BoxDescription{"Text44", kCoupledPair, "出力側共振器のコンデンサ", Unit::Picofarad},
    BoxDescription{"Text45", kCoupledPair, "入力側共振器のコイル", Unit::Microhenry},
    BoxDescription{"Text46", kCoupledPair, "出力側共振器のコイル", Unit::Microhenry},
    BoxDescription{"Text47", kCoupledTriple, "入力側の結合コンデンサ", Unit::Picofarad},
    BoxDescription{"Text48", kCoupledTriple, "出力側の結合コンデンサ", Unit::Picofarad},
    BoxDescription{"Text49", kCoupledTriple, "入力側共振器のコンデンサ", Unit::Picofarad},
    BoxDescription{"Text50", kCoupledTriple, "中央共振器のコンデンサ", Unit::Picofarad},
    BoxDescription{"Text51", kCoupledTriple, "出力側共振器のコンデンサ", Unit::Picofarad},
    BoxDescription{"Text52", kCoupledTriple, "入力側共振器のコイル", Unit::Microhenry},
    BoxDescription{"Text53", kCoupledTriple, "中央共振器のコイル", Unit::Microhenry},
    BoxDescription{"Text54", kCoupledTriple, "出力側共振器のコイル", Unit::Microhenry},
    BoxDescription{"Text55", kCoupledTriple, "入力側共振器のコイル タップ下", Unit::Microhenry},
    BoxDescription{"Text56", kCoupledTriple, "出力側共振器のコイル タップ下", Unit::Microhenry},
    BoxDescription{"Text57", kBandReject, "直列コイル", Unit::Microhenry},
    BoxDescription{"Text58", kBandReject, "入力側並列コイル", Unit::Microhenry},
    BoxDescription{"Text59", kBandReject, "出力側並列コイル", Unit::Microhenry},
    BoxDescription{"Text60", kBandReject, "直列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text61", kBandReject, "入力側並列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text62", kBandReject, "出力側並列コンデンサ", Unit::Picofarad},
    BoxDescription{"Text63", kBandReject, "阻止帯域", Unit::Megahertz},
    BoxDescription{"Text64", kBandReject, "インピーダンス", Unit::Ohm},
    BoxDescription{"Text65", kBandReject, "中心周波数", Unit::Megahertz},
}};

// nullptr for a name that is no box.
[[nodiscard]] const BoxDescription* findBoxDescription(std::string_view box);

}  // namespace lcf
