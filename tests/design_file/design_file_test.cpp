/*
 * Checks that a design file written by `write` reads back through `read` as the same value, and
 * that writing it again gives the same bytes. `read` returns either a `DesignFile` or an `Error`,
 * which carries a line, a message and a `newer` flag. Fields left out of the file must read as
 * empty, and options left out as their defaults. Damaged files must be refused with the line at
 * fault and no `newer` flag, while a higher version must always be flagged `newer`, whatever else
 * the file holds. `designerBand` is checked against each designer's input limits to see where its
 * band starts from the three band-pass boxes.
 */
#include "design_file/design_file.h"
#include "design_file/designer_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace lcf::design_file {
namespace {

// A two-port Touchstone text whose option line gives MHz, S-parameters in magnitude-angle form and
// 50 ohm. Each data line holds a frequency (9, then 10) followed by eight numbers, one
// magnitude-angle pair for each of the four S-parameters.
const std::string kTwoPort = "# MHz S MA R 50\n9 0.5 30 0.8 -10 0.8 -10 0.5 30\n10 0.1 0 0.99 0 0.99 0 0.1 0\n";

// Every field set, with texts a JSON writer must escape.
DesignFile everyField()
{
    DesignFile f;
    // The texts hold edge spaces, a quote, a backslash, a newline, wide digits and an empty
    // string, and all must come back exactly as typed. Wide digits are not turned into ASCII.
    f.inputs = {{"Text13", "10"}, {"Text14", "1"}, {"Text15", " 50Ω \"\\\n"}, {"Text1", "１０"}, {"Text63", ""}};
    f.pressed = {"notch", "butterworth", "constant-k"};
    f.edits = {{"Text17", "3.3"}, {"Text5", ""}};
    // 9007199254740991 is 2^53−1, the last whole number a JSON number keeps exactly. The damaged
    // case with 9007199254740992 shows that one more is refused.
    f.response = ResponseOptions{150, 400, "E24", true, "T-50-6", true, true, 2.5, 10, 5000, 9007199254740991,
                                 "9.5-10.5:4.2, 8:30, 12.25:30"};
    // A non-ASCII file name, so names must survive the round trip as UTF-8.
    f.measured = Measured{"フィルター.s2p", kTwoPort};
    // Designer inputs mix numbers, booleans and strings. The edit "1,5 " keeps its comma and
    // trailing space because edits are stored as typed text.
    f.designers["coupled"] = {{{"centreMhz", 7.1}, {"order", 5.0}, {"defaultCoil", false}, {"coilCore", "T-50-6"}},
                              {{"C1", "120"}, {"L2", "1,5 "}}};
    f.designers["ladder"] = {{{"kind", 3.0}, {"neededLoad", true}, {"coilCore", ""}}, {}};
    f.designers["ladder"].inputs.erase("coilCore");  // the ladder has no coil of its own
    // Set after the erase, so the ladder ends with `kind`, `neededLoad` and `firstElement`.
    f.designers["ladder"].inputs["firstElement"] = 1.0;
    return f;
}

TEST(DesignFile, WhatIsWrittenReadsBackTheSame)
{
    // The full file and a default-constructed one, so an all-empty file must also survive the
    // round trip.
    for (const DesignFile& f : {everyField(), DesignFile{}}) {
        const std::string bytes = write(f);
        const auto back = read(bytes);
        // On failure, shows the reader's message together with the bytes that were written.
        ASSERT_TRUE(std::holds_alternative<DesignFile>(back)) << std::get<Error>(back).what << "\n" << bytes;
        EXPECT_EQ(std::get<DesignFile>(back), f);
        EXPECT_EQ(write(std::get<DesignFile>(back)), bytes);  // byte for byte: a save after an open changes nothing
    }
}

TEST(DesignFile, FieldsLeftOutAreEmptyAndOptionsLeftOutTheirDefaults)
{
    // Only `coilQ` is present. Every other field and option is left out.
    const auto f = read(R"({"format": "lcfilter-design", "version": 1, "response": {"coilQ": 80}})");
    ASSERT_TRUE(std::holds_alternative<DesignFile>(f));
    const DesignFile& d = std::get<DesignFile>(f);
    EXPECT_TRUE(d.inputs.empty() && d.pressed.empty() && d.edits.empty() && !d.measured && d.designers.empty());
    ResponseOptions expected;
    expected.coilQ = 80;
    // Compares the whole options struct, so each option other than `coilQ` must equal its default.
    EXPECT_EQ(d.response, expected);
}

// One damaged text, the line its `Error` must name, and a fragment its message must contain.
struct Damaged {
    const char* name;
    std::string text;
    // A value of 0 leaves the line unchecked, as in cases where a JSON parse failure gives no
    // reliable line.
    int line;         // the line the error names
    const char* says;  // part of what it says
};

std::string withField(const std::string& field)
{
    return "{\n\"format\": \"lcfilter-design\",\n\"version\": 1,\n" + field + "\n}";
}

TEST(DesignFile, DamagedFilesAreRefusedWithTheirLine)
{
    // A complete file, so that cutting it at half its size gives JSON that ends mid-value.
    const std::string whole = write(everyField());
    const Damaged cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2), 0, "JSON"},
        {"empty", "", 0, "JSON"},
        {"not an object", "[1, 2]", 1, "設計ファイルではありません"},
        {"another format", R"({"format": "x", "version": 1})", 0, "format"},
        {"no version", R"({"format": "lcfilter-design"})", 0, "version"},
        {"version as text", R"({"format": "lcfilter-design", "version": "1"})", 0, "version"},
        {"fractional version", R"({"format": "lcfilter-design", "version": 1.5})", 0, "version"},
        {"inputs not an object", withField("\"inputs\": [\"10\"]"), 4, "inputs がオブジェクトではありません"},
        {"an input as a number", withField("\"inputs\": {\n\"Text13\": 10}"), 5, "Text13 が文字列ではありません"},
        {"a result box as input", withField("\"inputs\": {\"Text16\": \"1\"}"), 4, "入力の欄ではありません"},
        {"an input box as an edit", withField("\"edits\": {\"Text13\": \"1\"}"), 4, "結果の欄ではありません"},
        {"no such box", withField("\"edits\": {\"Text66\": \"1\"}"), 4, "Text66"},
        {"an unknown calculator", withField("\"pressed\": [\"elliptic\"]"), 4, "計算の名前ではありません"},
        {"a calculator twice", withField("\"pressed\": [\"notch\", \"notch\"]"), 4, "二度"},
        {"a negative Q", withField("\"response\": {\n\"capacitorQ\": -1}"), 5, "capacitorQ"},
        {"a Q beyond the box", withField("\"response\": {\"coilQ\": 1e6}"), 4, "coilQ"},
        {"a Q as text", withField("\"response\": {\"coilQ\": \"100\"}"), 4, "数ではありません"},
        {"a series of none", withField("\"response\": {\"series\": \"E48\"}"), 4, "E6"},
        {"a core of none", withField("\"response\": {\"core\": \"T-999-9\"}"), 4, "T-999-9"},
        {"a tick as text", withField("\"response\": {\"trimmers\": \"yes\"}"), 4, "真偽値"},
        {"designers not an object", withField("\"designers\": [\"coupled\"]"), 4, "designers がオブジェクトではありません"},
        {"an unknown designer", withField("\"designers\": {\"elliptic\": {}}"), 4, "設計の名前ではありません"},
        {"an unknown designer input", withField("\"designers\": {\"ladder\": {\"inputs\": {\n\"coilTurns\": 3}}}"), 5,
         "ladder の coilTurns は設計の入力ではありません"},
        {"an input in the other designer's place", withField("\"designers\": {\"coupled\": {\"inputs\": {\"order\": 3}},\n"
                                                             "\"ladder\": {\"inputs\": {\n\"order\": 16}}}"),
         6, "ladder の order は 1 以上 15 以下です"},
        {"a centre below the box", withField("\"designers\": {\"coupled\": {\"inputs\": {\"centreMhz\": 0}}}"), 4, "0.01 以上"},
        {"an order of a half", withField("\"designers\": {\"coupled\": {\"inputs\": {\"order\": 3.5}}}"), 4, "整数ではありません"},
        {"a choice beyond the list", withField("\"designers\": {\"ladder\": {\"inputs\": {\"kind\": 4}}}"), 4, "0 以上 3 以下"},
        {"a number as text", withField("\"designers\": {\"coupled\": {\"inputs\": {\"coilUh\": \"1\"}}}"), 4, "数ではありません"},
        {"a tick as a number", withField("\"designers\": {\"coupled\": {\"inputs\": {\"defaultCoil\": 1}}}"), 4, "真偽値"},
        {"a core of none for the coil", withField("\"designers\": {\"coupled\": {\"inputs\": {\"coilCore\": \"T-999-9\"}}}"), 4,
         "T-999-9"},
        {"an edit that is no value", withField("\"designers\": {\"ladder\": {\"edits\": {\n\"C1\": \"-3\"}}}"), 5,
         "0 より大きい数ではありません"},
        {"a tolerance of 100 %", withField("\"response\": {\"coilTolerance\": 100}"), 4, "coilTolerance"},
        {"a part of a sample", withField("\"response\": {\"samples\": 1.5}"), 4, "samples"},
        {"a seed below 0", withField("\"response\": {\"seed\": -1}"), 4, "seed"},
        {"a seed beyond a JSON number's whole numbers", withField("\"response\": {\"seed\": 9007199254740992}"), 4, "seed"},
        {"a pass band upside down", withField("\"response\": {\"mask\": \"10.5-9.5:3\"}"), 4, "mask"},
        {"a measured file that does not read",
         withField("\"measured\": {\"name\": \"a.s2p\",\n\"text\": \"# MHz S MA R 50\\n1 2 3\\n\"}"), 5, "Touchstone"},
        // Refused by the reader that reads a file opened alone: a line cut
        // short, and a word where a falling frequency would have begun noise data.
        {"a measured file with a line cut short",
         withField("\"measured\": {\"name\": \"a.s2p\",\n\"text\": \"# MHz S MA R 50\\n1 .1 0 .9 0 .9 0 .1 0\\n"
                   "2 .1 0 .9 0\\n3 .1 0 .9 0 .9 0 .1 0\\n1 1.5 .4 20 .3\\n\"}"),
         5, "a.s2p を Touchstone として読めません（3 行目: this frequency's 9 numbers end in the middle of line 4"},
        {"a measured file with a word in it",
         withField("\"measured\": {\"name\": \"a.s2p\", \"text\": \"# MHz S MA R 50\\n1 .1 0 .9 0 .9 0 .1 0\\n"
                   "2 .1 0 .9 0 .9 0 .1 0\\n1.5 nonsense 3\\n\"}"),
         4, "（4 行目: a number was expected, not \"nonsense\"）"},
    };
    for (const Damaged& c : cases) {
        const auto result = read(c.text);
        // Any of these must be refused. A `DesignFile` result fails the case at once.
        ASSERT_TRUE(std::holds_alternative<Error>(result)) << c.name;
        const Error& e = std::get<Error>(result);
        if (c.line > 0) {
            EXPECT_EQ(e.line, c.line) << c.name;
        }
        EXPECT_NE(e.what.find(c.says), std::string::npos) << c.name << ": " << e.what;
        // A damaged file of version 1 is never reported as coming from a newer version.
        EXPECT_FALSE(e.newer) << c.name;
    }
}

// The version is judged before the fields. Version 2 with `inputs` as a number is still "newer",
// and 1e300 counts as newer rather than as a fractional or unreadable version.
TEST(DesignFile, ANewerVersionIsRefusedAsNewerWhateverItHolds)
{
    for (const char* text : {R"({"format": "lcfilter-design", "version": 2, "inputs": 5})",
                             R"({"format": "lcfilter-design", "version": 1e300})"}) {
        const auto result = read(text);
        ASSERT_TRUE(std::holds_alternative<Error>(result)) << text;
        EXPECT_TRUE(std::get<Error>(result).newer) << text;
        EXPECT_NE(std::get<Error>(result).what.find("新しい版"), std::string::npos);
    }
}


// Where a designer's window starts from the band-pass boxes: what a
// band-pass press takes and the window's box holds, the start for the
// rest, the width going with its centre.
TEST(DesignerBand, TakesWhatThePressTakesAndTheWindowHolds)
{
    // Quiet NaN marks a box with nothing typed, as the "empty boxes" case shows.
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        BandPassInput typed;
        DesignerBand coupled, ladder;
    };
    // Refused boxes fall back to each designer's start: coupled 10/1/50, ladder 10/2/50. With a
    // centre of 14 and no width, coupled gets 14 × 0.1 = 1.4 and ladder gets 14 × 0.2 = 2.8. The
    // ladder takes 20000 MHz and 20000 ohm, which the coupled designer refuses.
    const Case cases[] = {
        {"empty boxes", {none, none, none}, {10, 1, 50}, {10, 2, 50}},
        {"every box refused by the press", {0.01, 0.0001, 1}, {10, 1, 50}, {10, 2, 50}},
        {"a band the press takes", {7.1, 0.3, 75}, {7.1, 0.3, 75}, {7.1, 0.3, 75}},
        {"a width above its centre", {10, 20, 50}, {10, 1, 50}, {10, 2, 50}},
        {"a good centre, no width", {14, none, 0}, {14, 1.4, 50}, {14, 2.8, 50}},
        {"a negative width the press passes", {0.5, -1, 50}, {0.5, 0.05, 50}, {0.5, 0.1, 50}},
        {"a width below the box's step", {10, 0.00004, 50}, {10, 1, 50}, {10, 2, 50}},
        {"a width without its centre", {none, 0.3, 50}, {10, 1, 50}, {10, 2, 50}},
        {"a centre beyond the coupled box", {20000, 1, 50}, {10, 1, 50}, {20000, 1, 50}},
        {"an impedance beyond the coupled box", {10, 1, 20000}, {10, 1, 50}, {10, 1, 20000}},
        {"values rounded as the boxes show them", {10.00004, 0.12344, 50.004}, {10, 0.1234, 50}, {10, 0.1234, 50}},
    };
    for (const Case& c : cases) {
        // Each case runs against both designers. `findDesignerInputs` is dereferenced unchecked,
        // so both names must exist.
        for (const auto& [name, expected] : {std::pair{"coupled", c.coupled}, {"ladder", c.ladder}}) {
            const DesignerBand got = designerBand(*findDesignerInputs(name), c.typed);
            // Exact equality, so rounding must land on the very doubles the literals give, for
            // example 0.12344 becoming 0.1234.
            EXPECT_EQ(got.centreMhz, expected.centreMhz) << c.what << ", " << name;
            EXPECT_EQ(got.bandwidthMhz, expected.bandwidthMhz) << c.what << ", " << name;
            EXPECT_EQ(got.ohm, expected.ohm) << c.what << ", " << name;
        }
    }
}

// Beside any centre the press takes, a width that is missing is the
// start's share of it, in whole steps of the box, never above the share
// (the coupled designer's share, a tenth, is the edge of its promise:
// a hair above it would warn).
TEST(DesignerBand, AMissingWidthKeepsTheStartsShareAtAnyCentre)
{
    for (const char* name : {"coupled", "ladder"}) {
        const DesignerInputs& designer = *findDesignerInputs(name);
        // Start width over start centre, for example 1/10 = 0.1 for coupled and 2/10 = 0.2 for
        // ladder.
        const double share = findInput(designer, "bandwidthMhz")->start / findInput(designer, "centreMhz")->start;
        // Centres grow by 1.37 % per step from 0.1001 to below 10000, covering about five decades.
        for (double f0 = 0.1001; f0 < 10000; f0 *= 1.0137) {
            // The centre as its box shows it, rounded to four decimals.
            const double shown = std::round(f0 * 1e4) / 1e4;
            const DesignerBand b = designerBand(designer, {f0, std::numeric_limits<double>::quiet_NaN(), 50});
            ASSERT_EQ(b.centreMhz, shown) << name;
            // The width never exceeds the share. For coupled, going over a tenth would trigger the
            // band warning.
            EXPECT_LE(b.bandwidthMhz / b.centreMhz, share) << name << " at " << f0;
            // The width stays within 2e-4 of share × centre, so it is rounded down by less than
            // one 1e-4 step, plus floating slack.
            EXPECT_GT(b.bandwidthMhz, share * b.centreMhz - 2e-4) << name << " at " << f0;
            // Whole 1e-4 steps: rounding the width to four decimals must leave it unchanged.
            EXPECT_EQ(b.bandwidthMhz, std::round(b.bandwidthMhz * 1e4) / 1e4) << name << " at " << f0;
        }
    }
}

}  // namespace
}  // namespace lcf::design_file
