#pragma once
// The static artwork of the main window: every caption, unit label, symbol
// picture and wire, with its place, size and stacking. Pure data; the window
// code turns each row into one child control.
//
// Coordinates are twips from the top-left corner of the client area (15 twips
// to a pixel), x to the right and y downwards. A label's or picture's position
// is its top-left corner; a line runs from its first point to its second.
//
// This file is UTF-8 and the captions are narrow string literals, so it must be
// compiled with a UTF-8 execution character set (the default of GCC and Clang;
// /utf-8 on MSVC). A static_assert at the end guards this.

#include "artwork/system_colour.h"
#include "artwork/twips.h"

#include <array>
#include <string_view>

namespace lcf::artwork {

// The four component symbols; each picture is shown at its natural size.
enum class Symbol { VerticalCapacitor, VerticalCoil, HorizontalCapacitor, HorizontalCoil };

// A label's background is one of three system colours: HighlightedText (14,
// the window's own colour), ButtonHighlight (20) or ButtonFace (15, "none").
using enum SystemColour;

struct LabelRow {
    std::string_view name;     // "Label24"
    std::string_view caption;  // UTF-8, exactly as shown
    int x, y, width, height;   // twips
    double ownFontPoints;      // 0: the window's default font
    bool bold;
    SystemColour back;
    int stack;                 // 1 = front ... 179 = back
};
struct ImageRow { std::string_view name; Symbol symbol; int x, y; int stack; };
struct LineRow { std::string_view name; int x1, y1, x2, y2; int penWidth /* pixels */; int stack; };

inline constexpr std::array<LabelRow, 96> kLabels{{
    // heading of the whole window
    {"Label1",  "BPF",                                           5520,   120,  975, 495, 21.75, true,  HighlightedText,    179},  // heading of the whole window

    // notch band-pass block (upper left)
    {"Label24", "<誘ｍ　ＢＰＦ>",                                2160,   840, 1815, 375, 14.25, true,  HighlightedText,    100},  // heading of the block
    {"Label10", "入力",                                          1200,  1800,  495, 255,   0.0, false, HighlightedText,    116},  // caption on the top edge of the input frame
    {"Label4",  "中心周波数",                                    1080,  2040, 1215, 255, 11.25, false, HighlightedText,    126},  // caption of Text1
    {"Label7",  "ＭＨｚ",                                        1920,  2400,  495, 255,   0.0, false, HighlightedText,    123},  // unit of Text1
    {"Label5",  "帯域幅",                                        1080,  2640,  735, 255, 11.25, false, HighlightedText,    125},  // caption of Text2
    {"Label8",  "ＭＨｚ",                                        2040,  2880,  495, 255,   0.0, false, HighlightedText,    122},  // unit of Text2
    {"Label21", "ノッチ巾",                                      1080,  3240,  615, 255,   0.0, false, HighlightedText,    105},  // caption of Text3
    {"Label22", "（帯域より大きな値）",                          1080,  3480, 1575, 255,   0.0, false, HighlightedText,    104},  // second caption of Text3
    {"Label23", "MHz",                                           2040,  3840,  375, 255,   0.0, false, ButtonHighlight,    103},  // unit of Text3
    {"Label6",  "インピーダンス",                                1080,  4080, 1215, 255,   0.0, false, HighlightedText,    124},  // caption of Text4
    {"Label9",  "Ω",                                             2040,  4320,  255, 255,   0.0, false, HighlightedText,    121},  // unit of Text4
    {"Label11", "＜半角小数字＞",                                1320,  4680, 1335, 255,   0.0, false, HighlightedText,    115},  // hint on the bottom edge of the input frame
    {"Label15", "ｐＦ",                                          3840,  1560,  255, 255,   0.0, false, HighlightedText,    111},  // unit of Text5
    {"Label16", "μＨ",                                           5040,  1680,  375, 255,   0.0, false, HighlightedText,    110},  // unit of Text6
    {"Label17", "μＨ",                                           5040,  3120,  375, 255,   0.0, false, HighlightedText,    109},  // unit of Text7
    {"Label20", "ｐＦ",                                          5160,  3720,  255, 255,   0.0, false, HighlightedText,    106},  // unit of Text8
    {"Label19", "ｐＦ",                                          5040,  4680,  255, 255,   0.0, false, HighlightedText,    107},  // unit of Text10
    {"Label18", "μＨ",                                           6720,  4800,  375, 255,   0.0, false, HighlightedText,    108},  // unit of Text9
    {"Label12", "ノッチ周波数",                                  2880,  3000,  975, 255,   0.0, false, HighlightedText,    114},  // caption of Text11 and Text12
    {"Label13", "ＭＨｚ",                                        3840,  3360,  495, 255,   0.0, false, HighlightedText,    113},  // unit of Text11
    {"Label14", "ＭＨｚ",                                        3840,  3840,  495, 255,   0.0, false, HighlightedText,    112},  // unit of Text12

    // band-reject block (lower left)
    {"Label3",  " BRF",                                          2400,  5520,  855, 375,  18.0, true,  HighlightedText,    127},  // heading of the block
    {"Label2",  "<バンドリジェクトフイルター>",                  3360,  5640, 3135, 255,  12.0, true,  HighlightedText,    151},  // heading of the block
    {"Label83", "帯域阻止フィルター",                            6480,  5760, 1575, 255,   0.0, false, ButtonFace,          18},  // caption above the drawing
    {"Label94", "入力",                                          1800,  6240,  495, 255,   0.0, false, ButtonHighlight,      4},  // caption on the top edge of the input frame
    {"Label91", "阻止帯域　　ＭＨｚ",                            1680,  6600, 1575, 255,   0.0, false, ButtonHighlight,     11},  // caption of Text63
    {"Label92", "中心周波数　ＭＨｚ",                            1680,  7200, 1575, 255,   0.0, false, ButtonHighlight,     10},  // caption of Text65
    {"Label93", "インピーダンス　Ω",                             1680,  7680, 1455, 255,   0.0, false, ButtonHighlight,      9},  // caption of Text64
    {"Label95", "＜半角小数字を入力＞",                          1560,  8280, 1815, 255,   0.0, false, ButtonHighlight,      3},  // hint on the bottom edge of the input frame
    {"Label96", "クリックで計算",                                1920,  9240, 1215, 255,   0.0, false, ButtonHighlight,      2},  // hint under Command8
    {"Label85", "μＨ",                                           5880,  6240,  375, 255,   0.0, false, HighlightedText,     16},  // unit of Text57
    {"Label90", "pF",                                            5760,  7320,  255, 255,   0.0, false, ButtonHighlight,      1},  // unit of Text60
    {"Label86", "μＨ",                                           4200,  8040,  375, 255,   0.0, false, HighlightedText,     15},  // unit of Text58
    {"Label87", "μＨ",                                           6720,  8040,  375, 255,   0.0, false, HighlightedText,     14},  // unit of Text59
    {"Label88", "ｐＦ",                                          4320,  8760,  255, 255,   0.0, false, HighlightedText,     13},  // unit of Text61
    {"Label89", "ｐＦ",                                          6840,  8880,  255, 255,   0.0, false, HighlightedText,     12},  // unit of Text62

    // band-pass block (upper right)
    //   input frame
    {"Label31", "入力",                                          8880,   480,  375, 255,   0.0, false, HighlightedText,     85},  // caption on the top edge of the input frame
    {"Label25", "中心周波数",                                    8640,   840,  975, 255,   0.0, false, HighlightedText,     95},  // caption of Text13
    {"Label26", "ＭＨｚ",                                       10320,   960,  495, 255,   0.0, false, HighlightedText,     94},  // unit of Text13
    {"Label27", "通過帯域",                                     10920,   840,  855, 255,   0.0, false, HighlightedText,     93},  // caption of Text14
    {"Label28", "ＭＨｚ",                                       12480,   840,  495, 255,   0.0, false, HighlightedText,     92},  // unit of Text14
    {"Label29", "インピーダンス",                               13080,   840, 1215, 255,   0.0, false, HighlightedText,     91},  // caption of Text15
    {"Label30", "Ω",                                            14880,   960,  255, 255,   0.0, false, HighlightedText,     90},  // unit of Text15
    {"Label32", "半角小数字を入力",                             13200,  1200, 1455, 255,   0.0, false, HighlightedText,     84},  // hint on the bottom edge of the input frame
    //   button frame
    {"Label50", "＜コマンドボタンを選ぶと計算＞",                7800,  3840, 2415, 255,   0.0, false, HighlightedText,     62},  // caption on the top edge of the button frame
    {"Label37", "( ﾘﾌﾟﾙ0.5dB)",                                  9720,  4320,  975, 255,   0.0, false, HighlightedText,     79},  // note under Command3, in the gap of the button frame
    //   two-resonator ladder and its -3 dB edges
    {"Label33", "ｐＦ",                                          9840,  1680,  255, 255,   0.0, false, HighlightedText,     83},  // unit of Text16
    {"Label34", "μＨ",                                          11040,  1680,  375, 255,   0.0, false, HighlightedText,     82},  // unit of Text17
    {"Label35", "μＨ",                                          10800,  3000,  375, 255,   0.0, false, HighlightedText,     81},  // unit of Text18
    {"Label36", "ｐＦ",                                         12240,  2880,  255, 255,   0.0, false, HighlightedText,     80},  // unit of Text19
    {"Label38", "－３ｄＢ巾",                                    8400,  2400,  735, 255,   0.0, false, HighlightedText,     78},  // caption of Text20 and Text21
    {"Label40", "～",                                            8760,  2760,  255, 255,  12.0, false, HighlightedText,     76},  // between Text20 and Text21
    {"Label39", "MHz",                                           9600,  3000,  375, 255,   0.0, false, HighlightedText,     77},  // unit of Text20 and Text21
    //   three-resonator ladder and its -3 dB edges
    {"Label41", "pF",                                           14760,  1920,  255, 255,   0.0, false, HighlightedText,     75},  // unit of Text25
    {"Label42", "μＨ",                                          15840,  1800,  375, 255,   0.0, false, HighlightedText,     74},  // unit of Text22
    {"Label43", "ｐＦ",                                         13200,  3360,  255, 255,   0.0, false, HighlightedText,     73},  // unit of Text23
    {"Label44", "ｐＦ",                                         17280,  3360,  255, 255,   0.0, false, HighlightedText,     72},  // unit of Text24
    {"Label45", "μＨ",                                          14520,  3360,  375, 255,   0.0, false, HighlightedText,     71},  // unit of Text26
    {"Label46", "μＨ",                                          15720,  3360,  375, 255,   0.0, false, HighlightedText,     70},  // unit of Text27
    {"Label47", "－３ｄＢ巾",                                   17280,  2040,  735, 255,   0.0, false, HighlightedText,     69},  // caption of Text28 and Text29
    {"Label48", "～",                                           17640,  2400,  255, 255, 14.25, false, HighlightedText,     68},  // between Text28 and Text29
    {"Label49", "MHz",                                          18480,  2640,  375, 255,   0.0, false, HighlightedText,     67},  // unit of Text28 and Text29
    {"Label51", "＜３次はバターワースと定Ｋは同じ値＞",         15480,  3600, 3015, 255,   0.0, false, ButtonFace,          61},  // note under the three-resonator ladder
    //   five-resonator ladder and its -3 dB edges
    {"Label52", "μＨ",                                          13200,  4800,  375, 255,   0.0, false, HighlightedText,     59},  // unit of Text30
    {"Label57", "ｐＦ",                                         14280,  4800,  255, 255,   0.0, false, HighlightedText,     54},  // unit of Text35
    {"Label53", "μＨ",                                          15960,  4800,  375, 255,   0.0, false, HighlightedText,     58},  // unit of Text31
    {"Label58", "ｐＦ",                                         17040,  4920,  255, 255,   0.0, false, HighlightedText,     53},  // unit of Text36
    {"Label59", "ｐＦ",                                         11400,  6120,  255, 255,   0.0, false, HighlightedText,     52},  // unit of Text32
    {"Label54", "μＨ",                                          13080,  6240,  375, 255,   0.0, false, HighlightedText,     57},  // unit of Text37
    {"Label55", "μＨ",                                          14160,  6240,  375, 255,   0.0, false, HighlightedText,     56},  // unit of Text38
    {"Label60", "ｐＦ",                                         15720,  6000,  255, 255,   0.0, false, HighlightedText,     51},  // unit of Text33
    {"Label56", "μＨ",                                          17040,  6000,  375, 255,   0.0, false, HighlightedText,     55},  // unit of Text39
    {"Label61", "ｐＦ",                                         18480,  5760,  255, 255,   0.0, false, HighlightedText,     50},  // unit of Text34
    {"Label62", "－３ｄＢ巾",                                    9600,  4920,  735, 255,   0.0, false, HighlightedText,     49},  // caption of Text40 and Text41
    {"Label63", "～",                                            9720,  5520,  375, 255, 14.25, false, HighlightedText,     48},  // between Text40 and Text41
    {"Label64", "MHz",                                          10440,  6120,  375, 255,   0.0, false, HighlightedText,     47},  // unit of Text40 and Text41

    // narrow-band coupled pair (bottom middle)
    {"Label65", "共振器容量結合型ＢＰＦ",                       10680,  7080, 3135, 375, 14.25, true,  ButtonHighlight,     46},  // heading of both coupled-resonator drawings
    {"Label66", "＜峡通過帯域用＞",                             13800,  7080, 2295, 375, 14.25, false, ButtonHighlight,     45},  // second part of the heading
    {"Label67", "pF",                                           10800,  7680,  255, 255,   0.0, false, HighlightedText,     34},  // unit of Text42
    {"Label68", "pF",                                            8640,  9000,  255, 255,   0.0, false, HighlightedText,     33},  // unit of Text43
    {"Label69", "μＨ",                                          10680,  9720,  375, 255,   0.0, false, HighlightedText,     32},  // unit of Text46
    {"Label70", "ｐＦ",                                         12360,  8880,  255, 255,   0.0, false, HighlightedText,     31},  // unit of Text44

    // three-resonator filter with tapped end coils (bottom right)
    {"Label71", "pF",                                           14760,  7800,  255, 255,   0.0, false, HighlightedText,     30},  // unit of Text47
    {"Label72", "pF",                                           16680,  7920,  255, 255,   0.0, false, HighlightedText,     29},  // unit of Text48
    {"Label73", "pF",                                           12960,  9480,  255, 255,   0.0, false, HighlightedText,     28},  // unit of Text49
    {"Label74", "μＨ",                                          14040,  9480,  375, 255,   0.0, false, HighlightedText,     27},  // unit of Text52
    {"Label75", "μＨ",                                          15840,  9600,  375, 255,   0.0, false, HighlightedText,     26},  // unit of Text53
    {"Label76", "ｐＦ",                                         18120,  9480,  255, 255,   0.0, false, HighlightedText,     25},  // unit of Text51
    {"Label77", ":",                                            13920,  9600,  135, 495, 26.25, true,  HighlightedText,     24},  // between Text52 and Text55
    {"Label78", "μＨ",                                          14880,  9960,  375, 255,   0.0, false, HighlightedText,     23},  // unit of Text55
    {"Label79", "：",                                           16440,  9600,  255, 495,  24.0, true,  HighlightedText,     22},  // between Text54 and Text56
    {"Label80", "μＨ",                                          17280,  9960,  375, 255,   0.0, false, HighlightedText,     21},  // unit of Text56
    {"Label81", "上記表示はバターワースのみ有効",               14400, 10200, 2655, 255,   0.0, false, ButtonFace,          20},  // note under the tap boxes
    {"Label84", "コイルにタップで入力インピーダンスに合わせる", 13800, 10440, 3615, 255,   0.0, false, ButtonFace,          17},  // note under the drawing
    {"Label82", "バターワース(定Ｋ）、ベッセルを計算",          14400, 10800, 2895, 255,   0.0, false, ButtonFace,          19},  // note at the bottom
}};

inline constexpr std::array<ImageRow, 45> kImages{{
    // notch band-pass block (upper left)
    {"Image11", Symbol::HorizontalCapacitor,  3000, 1800, 168},  // series capacitor
    {"Image12", Symbol::HorizontalCoil,       4080, 1800, 167},  // series coil
    {"Image13", Symbol::VerticalCoil,         5160, 2160, 166},  // trap coil
    {"Image14", Symbol::VerticalCapacitor,    5280, 3120, 165},  // trap capacitor
    {"Image16", Symbol::VerticalCapacitor,    5280, 4080, 163},  // tank capacitor
    {"Image15", Symbol::VerticalCoil,         5760, 3960, 164},  // tank coil

    // band-reject block (lower left)
    {"Image50", Symbol::HorizontalCoil,       4800, 6360,  44},  // series-arm coil
    {"Image51", Symbol::HorizontalCapacitor,  4800, 6840,  43},  // series-arm capacitor
    {"Image52", Symbol::VerticalCoil,         4440, 7200,  42},  // input-side shunt coil
    {"Image54", Symbol::VerticalCapacitor,    4560, 8160,  40},  // input-side shunt capacitor
    {"Image53", Symbol::VerticalCoil,         5760, 7200,  41},  // output-side shunt coil
    {"Image55", Symbol::VerticalCapacitor,    5880, 8160,  39},  // output-side shunt capacitor

    // band-pass block (upper right)
    //   two-resonator ladder
    {"Image1",  Symbol::HorizontalCapacitor,  8760, 1800, 178},  // series capacitor
    {"Image2",  Symbol::HorizontalCoil,       9840, 1800, 177},  // series coil
    {"Image3",  Symbol::VerticalCoil,        10920, 2160, 176},  // shunt tank coil
    {"Image4",  Symbol::VerticalCapacitor,   11520, 2400, 175},  // shunt tank capacitor
    //   three-resonator ladder
    {"Image5",  Symbol::VerticalCapacitor,   13200, 2400, 174},  // left tank capacitor
    {"Image10", Symbol::VerticalCoil,        13560, 2280, 169},  // left tank coil
    {"Image7",  Symbol::HorizontalCapacitor, 13800, 1920, 172},  // series capacitor
    {"Image8",  Symbol::HorizontalCoil,      14760, 1920, 171},  // series coil
    {"Image6",  Symbol::VerticalCoil,        15840, 2280, 173},  // right tank coil
    {"Image9",  Symbol::VerticalCapacitor,   16320, 2400, 170},  // right tank capacitor
    //   five-resonator ladder
    {"Image24", Symbol::VerticalCapacitor,   11640, 5400, 154},  // first tank capacitor
    {"Image19", Symbol::VerticalCoil,        12000, 5280, 159},  // first tank coil
    {"Image17", Symbol::HorizontalCoil,      12240, 4920, 161},  // first series coil
    {"Image22", Symbol::HorizontalCapacitor, 13200, 4920, 156},  // first series capacitor
    {"Image20", Symbol::VerticalCoil,        14280, 5400, 158},  // middle tank coil
    {"Image25", Symbol::VerticalCapacitor,   14760, 5520, 153},  // middle tank capacitor
    {"Image18", Symbol::HorizontalCoil,      15000, 4920, 160},  // second series coil
    {"Image23", Symbol::HorizontalCapacitor, 16080, 4920, 155},  // second series capacitor
    {"Image21", Symbol::VerticalCoil,        17160, 5160, 157},  // last tank coil
    {"Image26", Symbol::VerticalCapacitor,   17640, 5280, 152},  // last tank capacitor

    // narrow-band coupled pair (bottom middle)
    {"Image39", Symbol::VerticalCapacitor,    8880, 8160, 148},  // left resonator capacitor
    {"Image37", Symbol::VerticalCoil,         9360, 8160, 150},  // left resonator coil
    {"Image41", Symbol::HorizontalCapacitor,  9720, 7800, 146},  // coupling capacitor
    {"Image38", Symbol::VerticalCoil,        10800, 8160, 149},  // right resonator coil
    {"Image40", Symbol::VerticalCapacitor,   11400, 8280, 147},  // right resonator capacitor

    // three-resonator filter with tapped end coils (bottom right)
    {"Image45", Symbol::VerticalCapacitor,   12960, 8520, 142},  // first resonator capacitor
    {"Image42", Symbol::VerticalCoil,        13320, 8400, 145},  // first resonator coil (tapped)
    {"Image48", Symbol::HorizontalCapacitor, 13680, 8040, 139},  // first coupling capacitor
    {"Image46", Symbol::VerticalCapacitor,   14640, 8520, 141},  // middle resonator capacitor
    {"Image43", Symbol::VerticalCoil,        15000, 8400, 144},  // middle resonator coil
    {"Image49", Symbol::HorizontalCapacitor, 15480, 8040, 138},  // second coupling capacitor
    {"Image44", Symbol::VerticalCoil,        16560, 8400, 143},  // last resonator coil (tapped)
    {"Image47", Symbol::VerticalCapacitor,   17040, 8520, 140},  // last resonator capacitor
}};

inline constexpr std::array<LineRow, 38> kLines{{
    // notch band-pass block (upper left)
    {"Line21",   960, 1920,  2640, 1920, 1, 117},  // input frame, top edge
    {"Line20",  2640, 1920,  2640, 4680, 1, 118},  // input frame, right edge
    {"Line19",   960, 4680,  2640, 4680, 1, 119},  // input frame, bottom edge
    {"Line18",   960, 1920,   960, 4680, 1, 120},  // input frame, left edge
    {"Line27",  5400, 2160,  5760, 2160, 2,  96},  // output wire at the end of the series arm; the shunt arm hangs from it
    {"Line1",   5520, 4080,  6000, 4080, 2, 162},  // joins the tops of the tank capacitor and the tank coil

    // band-reject block (lower left)
    {"Line4",   3240, 6480,  1560, 6480, 1,   6},  // input frame, top edge
    {"Line5",   3240, 8280,  3240, 6480, 1,   5},  // input frame, right edge
    {"Line3",   1560, 8280,  3240, 8280, 1,   7},  // input frame, bottom edge
    {"Line2",   1560, 6480,  1560, 8280, 1,   8},  // input frame, left edge
    {"Line38",  4320, 7080,  4800, 7080, 2,  37},  // input wire, to the left end of the series arm
    {"Line37",  4800, 6720,  4800, 7080, 2,  38},  // joins the left ends of the series coil and the series capacitor
    {"Line39",  6120, 6720,  6120, 7080, 2,  36},  // joins the right ends of the series coil and the series capacitor
    {"Line40",  6120, 7080,  6480, 7080, 2,  35},  // output wire, from the right end of the series arm

    // band-pass block (upper right)
    //   input frame
    {"Line28",  8520,  720, 15120,  720, 1,  89},  // input frame, top edge
    {"Line31", 15120,  720, 15120, 1200, 1,  86},  // input frame, right edge
    {"Line30",  8520, 1200, 15120, 1200, 1,  87},  // input frame, bottom edge
    {"Line29",  8520,  720,  8520, 1200, 1,  88},  // input frame, left edge
    //   button frame
    {"Line32",  7560, 3960, 12960, 3960, 1,  66},  // button frame, top edge
    {"Line35", 12960, 3960, 12960, 4440, 1,  63},  // button frame, right edge
    {"Line34",  7560, 4440,  9600, 4440, 1,  64},  // button frame, bottom edge, left part
    {"Line36", 10680, 4440, 12960, 4440, 1,  60},  // button frame, bottom edge, right part
    {"Line33",  7560, 3960,  7560, 4440, 1,  65},  // button frame, left edge
    //   two-resonator ladder
    {"Line13", 11160, 2400, 11760, 2400, 2, 132},  // joins the tops of the tank coil and the tank capacitor
    //   three-resonator ladder
    {"Line14", 13800, 2400, 13440, 2400, 2, 131},  // joins the tops of the left tank
    {"Line15", 16080, 2400, 16560, 2400, 2, 130},  // joins the tops of the right tank
    //   five-resonator ladder
    {"Line16", 11760, 5400, 12240, 5400, 2, 129},  // joins the tops of the first tank
    {"Line23", 14880, 5160, 14520, 5160, 2, 101},  // node between the two series arms
    {"Line26", 14520, 5160, 14520, 5520, 2,  97},  // from that node down to the middle tank coil
    {"Line22", 15000, 5160, 15000, 5640, 2, 102},  // from that node down to the middle tank capacitor
    {"Line17", 17400, 5280, 17880, 5280, 2, 128},  // joins the tops of the last tank

    // narrow-band coupled pair (bottom middle)
    {"Line11",  9000, 8160,  9600, 8160, 2, 134},  // joins the tops of the left resonator
    {"Line12", 11040, 8160, 11640, 8160, 2, 133},  // joins the tops of the right resonator

    // three-resonator filter with tapped end coils (bottom right)
    {"Line9",  12840, 8520, 13560, 8520, 2, 136},  // joins the tops of the first resonator and reaches out to the left as the input wire
    {"Line8",  14880, 8280, 15480, 8280, 2, 137},  // node between the two coupling capacitors
    {"Line24", 14880, 8280, 14880, 8520, 2,  99},  // from that node down to the middle capacitor
    {"Line25", 15240, 8280, 15240, 8400, 2,  98},  // from that node down to the middle coil
    {"Line10", 16800, 8520, 17400, 8520, 2, 135},  // joins the tops of the last resonator and reaches a little beyond them on the right
}};

// ---------------------------------------------------------------------------
// Compile-time checks of the tables above.

namespace table_checks {

constexpr bool allOnPixelGrid()
{
    for (const auto& l : kLabels)
        if (!onPixelGrid(l.x) || !onPixelGrid(l.y) || !onPixelGrid(l.width) || !onPixelGrid(l.height))
            return false;
    for (const auto& i : kImages)
        if (!onPixelGrid(i.x) || !onPixelGrid(i.y))
            return false;
    for (const auto& l : kLines)
        if (!onPixelGrid(l.x1) || !onPixelGrid(l.y1) || !onPixelGrid(l.x2) || !onPixelGrid(l.y2))
            return false;
    return true;
}

constexpr bool linesAreStraightStrokes()
{
    for (const auto& l : kLines) {
        const bool horizontal = l.y1 == l.y2 && l.x1 != l.x2;
        const bool vertical = l.x1 == l.x2 && l.y1 != l.y2;
        if (!(horizontal || vertical) || (l.penWidth != 1 && l.penWidth != 2))
            return false;
    }
    return true;
}

constexpr bool labelsAreSane()
{
    for (const auto& l : kLabels) {
        if (l.width <= 0 || l.height <= 0 || l.caption.empty() || l.ownFontPoints < 0)
            return false;
        if (l.bold && l.ownFontPoints == 0)  // bold only comes with a font of the label's own
            return false;
        if (l.back != HighlightedText && l.back != ButtonHighlight && l.back != ButtonFace)
            return false;
    }
    return true;
}

inline constexpr int kItemCount = int(kLabels.size() + kImages.size() + kLines.size());

// Every stacking place from 1 (front) to the back is taken by exactly one item.
constexpr bool stackIsAPermutation()
{
    std::array<int, kItemCount + 1> uses{};
    auto take = [&uses](int s) {
        if (s < 1 || s > kItemCount)
            return false;
        return ++uses[s] == 1;
    };
    for (const auto& l : kLabels)
        if (!take(l.stack))
            return false;
    for (const auto& i : kImages)
        if (!take(i.stack))
            return false;
    for (const auto& l : kLines)
        if (!take(l.stack))
            return false;
    return true;
}

// Names carry their kind as prefix ("Label", "Image", "Line") followed by a
// number without a leading zero.
constexpr bool hasKindPrefix(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name[prefix.size()] == '0')
        return false;
    for (char c : name.substr(prefix.size()))
        if (c < '0' || c > '9')
            return false;
    return true;
}

constexpr bool namesAreWellFormedAndUnique()
{
    std::array<std::string_view, kItemCount> names{};
    std::size_t n = 0;
    for (const auto& l : kLabels) {
        if (!hasKindPrefix(l.name, "Label"))
            return false;
        names[n++] = l.name;
    }
    for (const auto& i : kImages) {
        if (!hasKindPrefix(i.name, "Image"))
            return false;
        names[n++] = i.name;
    }
    for (const auto& l : kLines) {
        if (!hasKindPrefix(l.name, "Line"))
            return false;
        names[n++] = l.name;
    }
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (names[a] == names[b])
                return false;
    return true;
}

constexpr const LabelRow* findLabel(std::string_view name)
{
    for (const auto& l : kLabels)
        if (l.name == name)
            return &l;
    return nullptr;
}

// The ideographic spaces (U+3000, bytes E3 80 80) of the band-reject captions
// and the m-derived heading must reach the binary as UTF-8.
constexpr bool captionsAreUtf8()
{
    return findLabel("Label24")->caption == "<\xE8\xAA\x98\xEF\xBD\x8D\xE3\x80\x80\xEF\xBC\xA2\xEF\xBC\xB0\xEF\xBC\xA6>"
        && findLabel("Label91")->caption.find("\xE3\x80\x80\xE3\x80\x80") != std::string_view::npos
        && findLabel("Label3")->caption == " BRF";
}

} // namespace table_checks

static_assert(table_checks::kItemCount == 179, "96 labels, 45 pictures and 38 lines");
static_assert(table_checks::allOnPixelGrid(), "every coordinate and size is a whole number of pixels (15 twips)");
static_assert(table_checks::linesAreStraightStrokes(), "every line is horizontal or vertical, 1 or 2 pixels wide");
static_assert(table_checks::labelsAreSane(), "labels have a size, a caption, a sensible font and one of the three backgrounds");
static_assert(table_checks::stackIsAPermutation(), "stacking places 1..179 are each used exactly once");
static_assert(table_checks::namesAreWellFormedAndUnique(), "control names are well formed and unique");
static_assert(table_checks::captionsAreUtf8(), "compile with a UTF-8 execution character set");

} // namespace lcf::artwork
