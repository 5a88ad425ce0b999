#pragma once

#include <string>
#include <string_view>

namespace lcf {

// Reads the number at the front of an input box's text, the way the window
// has always read its boxes:
//  - every space, tab and line feed is removed first, wherever it stands;
//  - "&H" / "&O" (either case) start a hexadecimal / octal integer. Up to four
//    hexadecimal digits (or octal values up to 177777) form a 16-bit signed
//    value ("&HFFFF" is -1), up to eight hexadecimal digits (octal values up to
//    37777777777) a 32-bit signed value; longer texts read as unsigned;
//  - otherwise the longest prefix of the form [+-]digits[.digits][(E|D)[+-]digits]
//    is converted to the nearest double. Only half-width characters count.
// Never fails: a text with no number in front reads as 0. A number too large
// for a double reads as an infinity of its sign, one too small as zero.
[[nodiscard]] double parseNumber(std::string_view text);

// What parseNumber made of a text, and what it passed over.
struct NumberReading {
    double value = 0.0;  // parseNumber(text)
    // The text after the number, without the blanks at either end: "kHz"
    // of "7100kHz", ",1" of "7,1", the whole of "abc" (nothing in front
    // is a number). Empty when the number is all the text holds.
    std::string_view ignored;
};
[[nodiscard]] NumberReading readNumber(std::string_view text);

// The line that tells the user how a box's text was read when more than
// the number was typed: "7100 として読みました。kHz は読みません（単位は MHz）",
// unit being the box's own. Empty when the whole text was read.
[[nodiscard]] std::string unreadNote(std::string_view text, std::string_view unit);

// Reads a result box's text back into its value: formatWithMask's digit
// grouping ("22,893": every "," between two digits before the point) is
// dropped, and the rest is read with parseNumber. The texts of the input
// boxes are read with parseNumber alone.
[[nodiscard]] double parseShownNumber(std::string_view text);

}  // namespace lcf
