/*
 * Lays out the main window as constant tables that the window reads: every text box with its name,
 * corner, width and whether it takes input or shows a result; every button with its caption,
 * geometry and optional font size; the button that ends the program; and the Tab order. Static
 * assertions make the build fail when a position or size is not a whole number of pixels, or when
 * the Tab order repeats a name or holds a different count from the boxes and buttons together.
 */
#pragma once

// Where every text box and button of the window stands, in twips (15 to a
// pixel at 96 dpi) from the top-left corner of the client area, and the
// keyboard order. Pure data: the window turns it into widgets.

#include "artwork/twips.h"

#include <array>
#include <string_view>

namespace lcf::controls {

// 19080 by 11490 twips is 1272 by 766 pixels at 15 twips to a pixel.
inline constexpr int kClientWidth = 19080;
inline constexpr int kClientHeight = 11490;
// The one height every box shares, 18 pixels; a BoxRow has no height of its own.
inline constexpr int kBoxHeight = 270;

// Ten rows are inputs: Text1 to Text4, Text13 to Text15 and Text63 to Text65. Opening a design
// file puts its typed text back only into these and empties every other box.
enum class Role { Input, Result };

// The name is the key by which the window finds a box and by which kTabOrder lists it; widths of
// 735 and 615 twips are 49 and 41 pixels.
struct BoxRow {
    std::string_view name;
    int x, y, width;
    Role role;  // inputs have a tinted background; results the default one
};

// The rows keep this order: box_descriptions.h checks each description against the row of the same
// index at compile time.
inline constexpr std::array<BoxRow, 65> kBoxes{{
    {"Text1",   1200,  2280, 735, Role::Input },
    {"Text2",   1200,  2880, 735, Role::Input },
    {"Text3",   1200,  3720, 735, Role::Input },
    {"Text4",   1200,  4320, 735, Role::Input },
    {"Text5",   3000,  1440, 735, Role::Result},
    {"Text6",   4320,  1440, 735, Role::Result},
    {"Text7",   4440,  2640, 735, Role::Result},
    {"Text8",   4440,  3360, 735, Role::Result},
    {"Text9",   6360,  4440, 735, Role::Result},
    {"Text10",  4440,  4320, 735, Role::Result},
    {"Text11",  3120,  3240, 735, Role::Result},
    {"Text12",  3120,  3600, 735, Role::Result},
    {"Text13",  9600,   840, 735, Role::Input },
    {"Text14", 11760,   840, 615, Role::Input },
    {"Text15", 14280,   840, 615, Role::Input },
    {"Text16",  9120,  1560, 615, Role::Result},
    {"Text17", 10200,  1560, 735, Role::Result},
    {"Text18", 10320,  2760, 615, Role::Result},
    {"Text19", 11880,  2520, 615, Role::Result},
    {"Text20",  8040,  2640, 735, Role::Result},
    {"Text21",  9000,  2760, 735, Role::Result},
    {"Text22", 15120,  1680, 615, Role::Result},
    {"Text23", 12720,  3120, 615, Role::Result},
    {"Text24", 16680,  3120, 615, Role::Result},
    {"Text25", 14040,  1680, 735, Role::Result},
    {"Text26", 14040,  3120, 615, Role::Result},
    {"Text27", 15360,  3120, 615, Role::Result},
    {"Text28", 17040,  2400, 615, Role::Result},
    {"Text29", 18000,  2400, 615, Role::Result},
    {"Text30", 12480,  4680, 735, Role::Result},
    {"Text31", 15240,  4680, 735, Role::Result},
    {"Text32", 11040,  5760, 615, Role::Result},
    {"Text33", 15120,  5640, 615, Role::Result},
    {"Text34", 18000,  5400, 615, Role::Result},
    {"Text35", 13680,  4680, 615, Role::Result},
    {"Text36", 16440,  4680, 615, Role::Result},
    {"Text37", 12480,  6120, 615, Role::Result},
    {"Text38", 13560,  6120, 615, Role::Result},
    {"Text39", 16560,  5760, 615, Role::Result},
    {"Text40",  9240,  5280, 735, Role::Result},
    {"Text41",  9840,  5760, 735, Role::Result},
    {"Text42",  9960,  7560, 735, Role::Result},
    {"Text43",  8160,  8520, 615, Role::Result},
    {"Text44", 11760,  8760, 615, Role::Result},
    {"Text45",  9720,  9000, 735, Role::Result},
    {"Text46", 10200,  9360, 735, Role::Result},
    {"Text47", 13920,  7800, 735, Role::Result},
    {"Text48", 15840,  7800, 735, Role::Result},
    {"Text49", 12360,  9240, 735, Role::Result},
    {"Text50", 14160,  8760, 615, Role::Result},
    {"Text51", 17400,  9240, 735, Role::Result},
    {"Text52", 13680,  9240, 735, Role::Result},
    {"Text53", 15360,  9360, 615, Role::Result},
    {"Text54", 16200,  9360, 615, Role::Result},
    {"Text55", 14160,  9840, 735, Role::Result},
    {"Text56", 16680,  9840, 615, Role::Result},
    {"Text57",  5160,  6120, 615, Role::Result},
    {"Text58",  3840,  7800, 615, Role::Result},
    {"Text59",  6360,  7800, 615, Role::Result},
    {"Text60",  5040,  7320, 615, Role::Result},
    {"Text61",  3840,  8520, 615, Role::Result},
    {"Text62",  6360,  8640, 615, Role::Result},
    {"Text63",  1920,  6840, 735, Role::Input },
    {"Text64",  1920,  7920, 735, Role::Input },
    {"Text65",  1920,  7440, 735, Role::Input },
}};

struct ButtonRow {
    std::string_view name;
    std::string_view caption;
    int x, y, width, height;
    double ownFontPoints;  // 0: the window's default font
};

// Most buttons are 255 twips (17 pixels) high and Command6 is 495 (33 pixels); only Command8 sets
// its own font, at 8.25 points.
inline constexpr std::array<ButtonRow, 8> kButtons{{
    {"Command1", "定Ｋ",                       9000, 4080,  615, 255, 0},
    {"Command2", "バターワース",               7680, 4080, 1215, 255, 0},
    {"Command3", "チェビチェフ",               9720, 4080, 1095, 255, 0},
    {"Command4", "ベッセル",                  10920, 4080,  855, 255, 0},
    {"Command5", "計算",                       2760, 4440,  615, 255, 0},
    {"Command6", "計算ソフト全部を終わらせる", 6120,  960, 1455, 495, 0},
    {"Command7", "ガウシャン",                11880, 4080,  975, 255, 0},
    {"Command8", "定Ｋ、バターワース",         1680, 8880, 1455, 255, 8.25},
}};

// The button that ends the program.
inline constexpr std::string_view kExitButton = "Command6";

// Tab moves the focus in this order; the focus starts in the first.
inline constexpr std::array<std::string_view, 73> kTabOrder{{
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
    "Command1", "Command2", "Command3", "Command4", "Command5",
    "Text10", "Text11", "Text12", "Command6", "Text13", "Text14", "Text15",
    "Text16", "Text17", "Text18", "Text19", "Command7",
    "Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Text26", "Text27", "Text28",
    "Text29", "Text30", "Text31", "Text32", "Text33", "Text34", "Text35", "Text36", "Text37",
    "Text38", "Text39", "Text40", "Text41", "Text42", "Text43", "Text44", "Text45", "Text46",
    "Text47", "Text48", "Text49", "Text50", "Text51", "Text52", "Text53", "Text54", "Text55",
    "Text56", "Text57", "Text58", "Text59", "Text60", "Text61", "Text62", "Text63", "Text64",
    "Command8", "Text65",
}};

// Checks every coordinate and size in both tables, and the three window constants, with
// onPixelGrid; the static_assert below turns any miss into a build error.
constexpr bool tableIsOnPixelGrid()
{
    for (const BoxRow& b : kBoxes)
        if (!onPixelGrid(b.x) || !onPixelGrid(b.y) || !onPixelGrid(b.width))
            return false;
    // Buttons are checked on height as well, since only they carry one.
    for (const ButtonRow& b : kButtons)
        if (!onPixelGrid(b.x) || !onPixelGrid(b.y) || !onPixelGrid(b.width) || !onPixelGrid(b.height))
            return false;
    return onPixelGrid(kClientWidth) && onPixelGrid(kClientHeight) && onPixelGrid(kBoxHeight);
}
static_assert(tableIsOnPixelGrid(), "every position and size is a whole number of pixels");

// Compares each name with every later one, 2628 pairs for 73 names, then requires the count to
// equal the 65 boxes plus the 8 buttons.
constexpr bool tabOrderNamesEveryControlOnce()
{
    for (std::size_t i = 0; i < kTabOrder.size(); ++i)
        for (std::size_t j = i + 1; j < kTabOrder.size(); ++j)
            if (kTabOrder[i] == kTabOrder[j])
                return false;
    return kTabOrder.size() == kBoxes.size() + kButtons.size();
}
static_assert(tabOrderNamesEveryControlOnce());

}  // namespace lcf::controls
