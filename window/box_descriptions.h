#pragma once

// What each text box shows, in words: the drawing it belongs to, the
// component or quantity, and the unit. A screen reader reads it as the box's
// name ("2段ラダー 直列コンデンサ (pF)"); a tooltip can show the same words.
// Pure data, in the order of the control table.

#include "window/control_table.h"

#include <QString>

#include <array>
#include <string_view>

namespace lcf::controls {

// The drawings of the window, and the blocks whose inputs they read.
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

enum class Unit { MHz, Ohm, PicoFarad, MicroHenry };

struct BoxDescription {
    std::string_view box;        // "Text16"
    std::string_view drawing;    // "2段ラダー"
    std::string_view component;  // "直列コンデンサ"; for an input box its caption
    Unit unit;
};

inline constexpr std::array<BoxDescription, 65> kBoxDescriptions{{
    {"Text1",  kNotchBandPass,   "中心周波数",                     Unit::MHz},
    {"Text2",  kNotchBandPass,   "帯域幅",                         Unit::MHz},
    {"Text3",  kNotchBandPass,   "ノッチ巾",                       Unit::MHz},
    {"Text4",  kNotchBandPass,   "インピーダンス",                 Unit::Ohm},
    {"Text5",  kNotchBandPass,   "直列コンデンサ",                 Unit::PicoFarad},
    {"Text6",  kNotchBandPass,   "直列コイル",                     Unit::MicroHenry},
    {"Text7",  kNotchBandPass,   "トラップのコイル",               Unit::MicroHenry},
    {"Text8",  kNotchBandPass,   "トラップのコンデンサ",           Unit::PicoFarad},
    {"Text9",  kNotchBandPass,   "タンクのコイル",                 Unit::MicroHenry},
    {"Text10", kNotchBandPass,   "タンクのコンデンサ",             Unit::PicoFarad},
    {"Text11", kNotchBandPass,   "下側ノッチ周波数",               Unit::MHz},
    {"Text12", kNotchBandPass,   "上側ノッチ周波数",               Unit::MHz},
    {"Text13", kBandPassInputs,  "中心周波数",                     Unit::MHz},
    {"Text14", kBandPassInputs,  "通過帯域",                       Unit::MHz},
    {"Text15", kBandPassInputs,  "インピーダンス",                 Unit::Ohm},
    {"Text16", kLadder2,         "直列コンデンサ",                 Unit::PicoFarad},
    {"Text17", kLadder2,         "直列コイル",                     Unit::MicroHenry},
    {"Text18", kLadder2,         "タンクのコイル",                 Unit::MicroHenry},
    {"Text19", kLadder2,         "タンクのコンデンサ",             Unit::PicoFarad},
    {"Text20", kLadder2,         "−3dB帯域の下端",                 Unit::MHz},
    {"Text21", kLadder2,         "−3dB帯域の上端",                 Unit::MHz},
    {"Text22", kLadder3,         "直列コイル",                     Unit::MicroHenry},
    {"Text23", kLadder3,         "入力側タンクのコンデンサ",       Unit::PicoFarad},
    {"Text24", kLadder3,         "出力側タンクのコンデンサ",       Unit::PicoFarad},
    {"Text25", kLadder3,         "直列コンデンサ",                 Unit::PicoFarad},
    {"Text26", kLadder3,         "入力側タンクのコイル",           Unit::MicroHenry},
    {"Text27", kLadder3,         "出力側タンクのコイル",           Unit::MicroHenry},
    {"Text28", kLadder3,         "−3dB帯域の下端",                 Unit::MHz},
    {"Text29", kLadder3,         "−3dB帯域の上端",                 Unit::MHz},
    {"Text30", kLadder5,         "入力側の直列コイル",             Unit::MicroHenry},
    {"Text31", kLadder5,         "出力側の直列コイル",             Unit::MicroHenry},
    {"Text32", kLadder5,         "入力側タンクのコンデンサ",       Unit::PicoFarad},
    {"Text33", kLadder5,         "中央タンクのコンデンサ",         Unit::PicoFarad},
    {"Text34", kLadder5,         "出力側タンクのコンデンサ",       Unit::PicoFarad},
    {"Text35", kLadder5,         "入力側の直列コンデンサ",         Unit::PicoFarad},
    {"Text36", kLadder5,         "出力側の直列コンデンサ",         Unit::PicoFarad},
    {"Text37", kLadder5,         "入力側タンクのコイル",           Unit::MicroHenry},
    {"Text38", kLadder5,         "中央タンクのコイル",             Unit::MicroHenry},
    {"Text39", kLadder5,         "出力側タンクのコイル",           Unit::MicroHenry},
    {"Text40", kLadder5,         "−3dB帯域の下端",                 Unit::MHz},
    {"Text41", kLadder5,         "−3dB帯域の上端",                 Unit::MHz},
    {"Text42", kCoupledPair,     "結合コンデンサ",                 Unit::PicoFarad},
    {"Text43", kCoupledPair,     "入力側共振器のコンデンサ",       Unit::PicoFarad},
    {"Text44", kCoupledPair,     "出力側共振器のコンデンサ",       Unit::PicoFarad},
    {"Text45", kCoupledPair,     "入力側共振器のコイル",           Unit::MicroHenry},
    {"Text46", kCoupledPair,     "出力側共振器のコイル",           Unit::MicroHenry},
    {"Text47", kCoupledTriple,   "入力側の結合コンデンサ",         Unit::PicoFarad},
    {"Text48", kCoupledTriple,   "出力側の結合コンデンサ",         Unit::PicoFarad},
    {"Text49", kCoupledTriple,   "入力側共振器のコンデンサ",       Unit::PicoFarad},
    {"Text50", kCoupledTriple,   "中央共振器のコンデンサ",         Unit::PicoFarad},
    {"Text51", kCoupledTriple,   "出力側共振器のコンデンサ",       Unit::PicoFarad},
    {"Text52", kCoupledTriple,   "入力側共振器のコイル",           Unit::MicroHenry},
    {"Text53", kCoupledTriple,   "中央共振器のコイル",             Unit::MicroHenry},
    {"Text54", kCoupledTriple,   "出力側共振器のコイル",           Unit::MicroHenry},
    {"Text55", kCoupledTriple,   "入力側共振器のコイル タップ下",  Unit::MicroHenry},
    {"Text56", kCoupledTriple,   "出力側共振器のコイル タップ下",  Unit::MicroHenry},
    {"Text57", kBandReject,      "直列コイル",                     Unit::MicroHenry},
    {"Text58", kBandReject,      "入力側並列コイル",               Unit::MicroHenry},
    {"Text59", kBandReject,      "出力側並列コイル",               Unit::MicroHenry},
    {"Text60", kBandReject,      "直列コンデンサ",                 Unit::PicoFarad},
    {"Text61", kBandReject,      "入力側並列コンデンサ",           Unit::PicoFarad},
    {"Text62", kBandReject,      "出力側並列コンデンサ",           Unit::PicoFarad},
    {"Text63", kBandReject,      "阻止帯域",                       Unit::MHz},
    {"Text64", kBandReject,      "インピーダンス",                 Unit::Ohm},
    {"Text65", kBandReject,      "中心周波数",                     Unit::MHz},
}};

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
