/*
 * Tests the conversions between box text and numbers. parseNumber reads the leading number of a
 * text, and readNumber also returns the rest it passed over. unreadNote turns that reading into a
 * note naming the box's unit. formatWithMask renders a value under a display mask, and
 * parseShownNumber reads a masked text back. Every case compares exact doubles or exact strings,
 * never within a tolerance, so each rounding and reading rule is pinned down.
 */
#include "numtext/display_mask.h"
#include "numtext/parse_number.h"

#include "tests/support/print_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace lcf {
namespace {

// One reading case: the text and the exact double parseNumber must return for it.
struct ParseCase {
    std::string text;
    double value;
};

// Only the text is printed; the expected value already appears in the assertion's own message.
void PrintTo(const ParseCase& c, std::ostream* os) { testing_support::printText(os, c.text); }

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, readsTheLeadingNumber)
{
    EXPECT_EQ(parseNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Blanks, tabs and newlines inside a number are skipped ("1 0" is 10), but a carriage return ends
// it. D works as an exponent letter, and an exponent with no digits is dropped ("1e" is 1). &H and
// &O texts of four hex digits read as signed 16-bit ("&H8000" is -32768). Eight F digits also give
// -1, yet "&H10000" is 65536. Full-width digits are not digits.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumber, testing::Values(
    ParseCase{"50", 50}, ParseCase{" 50 ", 50}, ParseCase{"1 0", 10}, ParseCase{"1\t0\n", 10},
    ParseCase{"10MHz", 10}, ParseCase{"1.2.3", 1.2}, ParseCase{"1,5", 1}, ParseCase{".5", 0.5},
    ParseCase{"5.", 5}, ParseCase{"-3", -3}, ParseCase{"+3", 3}, ParseCase{"1e2", 100},
    ParseCase{"2.5E-1", 0.25}, ParseCase{"1D2", 100}, ParseCase{"1d+2", 100}, ParseCase{"1e", 1},
    ParseCase{"1e+", 1}, ParseCase{"&H10", 16}, ParseCase{"&hff", 255}, ParseCase{"&HFFFF", -1},
    ParseCase{"&H7FFF", 32767}, ParseCase{"&H8000", -32768}, ParseCase{"&H10000", 65536},
    ParseCase{"&HFFFFFFFF", -1}, ParseCase{"&H1G", 1}, ParseCase{"&O17", 15}, ParseCase{"&o177777", -1},
    ParseCase{"&O8", 0}, ParseCase{"&H", 0}, ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{"-", 0},
    ParseCase{".", 0}, ParseCase{"-.e5", 0}, ParseCase{"１０", 0}, ParseCase{"1０", 1},
    ParseCase{"0.1", 0.1}, ParseCase{"1e-400", 0}, ParseCase{"0.0000001e-320", 0},
    ParseCase{"1\r0", 1}));

// Overflow gives infinity with the text's sign, not zero or an error. This holds for 400 nines and
// for an exponent too long for any integer type.
TEST(ParseNumberRange, numbersBeyondADoubleReadAsInfinityOfTheirSign)
{
    EXPECT_EQ(parseNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumber("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumber("0.00001e99999999999999999999999"), std::numeric_limits<double>::infinity());
}

// Digits beyond a double's precision still combine with the exponent: 1 followed by a thousand
// zeros, then e-1000, reads as exactly 1. The million-character texts check that a long rest or
// long leading blanks are still read.
TEST(ParseNumberRange, aThousandDigitsAndAMillionCharactersAreRead)
{
    EXPECT_EQ(parseNumber("1" + std::string(1000, '0') + "e-1000"), 1);
    EXPECT_EQ(parseNumber("0." + std::string(1000, '0') + "5e1001"), 5);
    EXPECT_EQ(parseNumber("12" + std::string(1'000'000, 'x')), 12);
    EXPECT_EQ(parseNumber(std::string(1'000'000, ' ') + "7"), 7);
}

// ignored holds the text readNumber passed over, without the blanks around it.
struct ReadingCase {
    std::string text;
    double value;
    std::string ignored;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { testing_support::printText(os, c.text); }

class ReadNumber : public testing::TestWithParam<ReadingCase> {};

// What a box reads and what it passes over: blanks inside the number are
// part of it, blanks around the rest are not; a text with no number in
// front is passed over whole.
TEST_P(ReadNumber, tellsWhatWasReadAndWhatWasPassedOver)
{
    const ReadingCase& c = GetParam();
    const NumberReading reading = readNumber(c.text);
    EXPECT_EQ(reading.value, c.value);
    // Each reading must also agree with parseNumber, so the two functions cannot drift apart.
    EXPECT_EQ(reading.value, parseNumber(c.text));
    EXPECT_EQ(reading.ignored, c.ignored);
}

// "1e+ 2x" reads 100, because the blank inside the exponent belongs to the number. "1d+" has no
// exponent digits and leaves "d+" unread. "&H" and "&o8" read nothing, so the whole text is passed
// over and the value is 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber, testing::Values(
    ReadingCase{"50", 50, ""}, ReadingCase{" 5 0 ", 50, ""}, ReadingCase{"7100kHz", 7100, "kHz"},
    ReadingCase{"7,1", 7, ",1"}, ReadingCase{"10 M Hz \n", 10, "M Hz"}, ReadingCase{"1 . 2 .3", 1.2, ".3"},
    ReadingCase{"1e", 1, "e"}, ReadingCase{"1e+ 2x", 100, "x"}, ReadingCase{"2.5E-1", 0.25, ""},
    ReadingCase{"1d+", 1, "d+"}, ReadingCase{"&HFFFF", -1, ""}, ReadingCase{"&h1G", 1, "G"},
    ReadingCase{"&H", 0, "&H"}, ReadingCase{"&o8", 0, "&o8"}, ReadingCase{"", 0, ""}, ReadingCase{"  ", 0, ""},
    ReadingCase{"abc", 0, "abc"}, ReadingCase{"-", 0, "-"}, ReadingCase{" -.e5 ", 0, "-.e5"},
    ReadingCase{"１０", 0, "１０"}, ReadingCase{"1０MHz", 1, "０MHz"}, ReadingCase{"1\r0", 1, "\r0"}));

TEST(UnreadNote, namesTheValueReadTheRestAndTheBoxsUnit)
{
    // The note gives the value read, the unread rest, and the box's unit, in that order.
    EXPECT_EQ(unreadNote("7100kHz", "MHz"), "7100 として読みました。kHz は読みません（単位は MHz）");
    EXPECT_EQ(unreadNote("7,1", "MHz"), "7 として読みました。,1 は読みません（単位は MHz）");
    EXPECT_EQ(unreadNote(" 2.5E-1 kΩ", "Ω"), "0.25 として読みました。kΩ は読みません（単位は Ω）");
    EXPECT_EQ(unreadNote("&HFFFFx", "MHz"), "-1 として読みました。x は読みません（単位は MHz）");
    // An infinite reading prints as "inf".
    EXPECT_EQ(unreadNote("1e999!", "MHz"), "inf として読みました。! は読みません（単位は MHz）");
    // There is no note when nothing is left over: for empty text, surrounding blanks, blanks
    // inside the number, hex, and a trailing point.
    for (const char* whole : {"", " 50 ", "1 0", "&H10", "5."})
        EXPECT_EQ(unreadNote(whole, "MHz"), "") << '"' << whole << '"';
}

// A long rest is cut on a character's edge, never inside one; a million
// characters after the number make a short note.
TEST(UnreadNote, aLongRestIsCutAfterTwentyFourCharacters)
{
    std::string rest;
    for (int i = 0; i < 30; ++i)
        rest += "Ω";  // two bytes each
    // Past 24 characters, the rest is cut at a character boundary and followed by an ellipsis.
    EXPECT_EQ(unreadNote("1" + rest, "Ω"),
              "1 として読みました。" + rest.substr(0, 48) + "… は読みません（単位は Ω）");
    // Exactly 24 characters fit whole, with no ellipsis.
    EXPECT_EQ(unreadNote("1" + rest.substr(0, 48), "Ω"),
              "1 として読みました。" + rest.substr(0, 48) + " は読みません（単位は Ω）");
    // A million-character rest is still shortened to a note under 100 bytes.
    EXPECT_LT(unreadNote("12" + std::string(1'000'000, 'x'), "MHz").size(), 100u);
}

struct FormatCase {
    double value;
    DisplayMask mask;
    std::string text;
};

// Shows the value and the mask's pattern, the two inputs of each case.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " under " << c.mask.pattern; }

class FormatWithMask : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithMask, showsTheValueUnderItsMask)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatWithMask(c.value, c.mask), c.text) << c.value << " under " << c.mask.pattern;
}

// Under k1 to k4, the number is the count of decimals kept ("3184.7", ".0399"). The fraction loses
// its trailing zeros (0.0796 under k3 is ".08"), but the point always stays ("3."), and no zero
// comes before it (".5"). kGrouped keeps no decimals, puts commas between groups of three, and
// shows zero as empty text.
INSTANTIATE_TEST_SUITE_P(Values, FormatWithMask, testing::Values(
    FormatCase{12.344, mask::k2, "12.34"}, FormatCase{1234.567, mask::k2, "1234.57"},
    FormatCase{0.5, mask::k2, ".5"}, FormatCase{3, mask::k2, "3."}, FormatCase{0, mask::k2, "."},
    FormatCase{0.004, mask::k2, "."}, FormatCase{-2.5, mask::k2, "-2.5"},
    FormatCase{1e20, mask::k2, "100000000000000000000."},
    FormatCase{3184.7133757961783, mask::k1, "3184.7"}, FormatCase{15.963475567900648, mask::k1, "16."},
    FormatCase{0.04, mask::k1, "."}, FormatCase{2.675, mask::k2Wide, "2.68"},
    FormatCase{1.999, mask::k2Wide, "2."}, FormatCase{0.03990868891975161, mask::k4, ".0399"},
    FormatCase{1.00001, mask::k4, "1."}, FormatCase{0.0796, mask::k3, ".08"},
    FormatCase{0.0812, mask::k3, ".081"}, FormatCase{10.25, mask::k3Wide, "10.25"},
    FormatCase{2.71828, mask::k4Wide, "2.7183"}, FormatCase{1234.4, mask::kGrouped, "1,234"},
    FormatCase{12345678, mask::kGrouped, "12,345,678"}, FormatCase{2.5, mask::kGrouped, "3"},
    FormatCase{-1234.5, mask::kGrouped, "-1,235"}, FormatCase{0.4, mask::kGrouped, ""},
    FormatCase{0, mask::kGrouped, ""},
    // Rounding carries through every digit, and halves go away from zero on both sides.
    FormatCase{9.995, mask::k2, "10."}, FormatCase{999.96, mask::k1, "1000."},
    FormatCase{999999.5, mask::kGrouped, "1,000,000"}, FormatCase{-0.125, mask::k2, "-.13"},
    FormatCase{0.05, mask::k1, ".1"}, FormatCase{0.0049999, mask::k2, "."},
    FormatCase{123, mask::kGrouped, "123"}, FormatCase{1000, mask::kGrouped, "1,000"},
    // A value that shows as zero carries no sign.
    FormatCase{-0.001, mask::k2, "."}, FormatCase{-0.0, mask::k1, "."}, FormatCase{-0.4, mask::kGrouped, ""},
    // No exponent at either end of the range of a double.
    FormatCase{1e-300, mask::k4, "."}, FormatCase{5e-324, mask::k2, "."},
    FormatCase{123456789012345678.0, mask::k1, "123456789012346000."}));

TEST(FormatWithMaskRange, theLargestDoubleIsWrittenInFull)
{
    // The largest double has 309 integer digits, which form 103 groups and so 102 commas.
    const std::string text = formatWithMask(std::numeric_limits<double>::max(), mask::kGrouped);
    // The leading digits repeat the 15-significant-digit rule, with zeros after them.
    EXPECT_EQ(text.substr(0, 21), "179,769,313,486,232,0");
    EXPECT_EQ(text.size(), 309u + 102u);
    // Even at this size no exponent is written.
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
}

// A result box's text read back: the grouping its mask wrote is dropped,
// what an input box would read of the same text otherwise.
TEST(ParseShownNumber, readsEveryMasksTextBackAsTheRoundedValue)
{
    // For 22893.4, the grouped "22,893" must read like the ungrouped "22893". Here kGrouped is
    // swapped for the plain pattern "####", and the other masks stay the same.
    for (const double value : {22893.4, 6563.9, -1234.5, 999999.5, 12345678.0, 123.0, 0.4, 2.68, -0.125})
        for (const DisplayMask m : {mask::kGrouped, mask::k1, mask::k2, mask::k4Wide}) {
            const std::string shown = formatWithMask(value, m);
            const std::string plain = formatWithMask(value, DisplayMask{m.pattern == mask::kGrouped.pattern ? "####" : m.pattern});
            EXPECT_EQ(parseShownNumber(shown), parseNumber(plain)) << value << " as " << shown;
        }
    EXPECT_EQ(parseShownNumber("22,893"), 22893);
    EXPECT_EQ(parseShownNumber("1,234,567.5"), 1234567.5);
    // Not grouping: a comma beside no digit, or in the fraction.
    EXPECT_EQ(parseShownNumber(",5"), 0);
    EXPECT_EQ(parseShownNumber("12,"), 12);
    EXPECT_EQ(parseShownNumber("1.5,5"), 1.5);
    EXPECT_EQ(parseShownNumber("7.96"), 7.96);
    EXPECT_EQ(parseShownNumber(""), 0);
}

}  // namespace
}  // namespace lcf
