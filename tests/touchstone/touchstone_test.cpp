// Touchstone files: what the reader makes of every form the format allows,
// the line and words of every refusal, the writer's two versions read back
// exactly, and the S-parameters written: S22 and S12 from the circuit
// turned end for end, against closed forms and the energy a lossless
// circuit must keep.

#include "model/from_network.h"
#include "tests/support/design_of.h"
#include "touchstone/s_parameters.h"
#include "touchstone/touchstone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace lcf::touchstone {
namespace {

using Complex = std::complex<double>;
using testing_support::designOf;

// A ReadError becomes an exception carrying its line and message, so a test that expected a good
// file fails with the reader's reason.
const SParameters& parsed(const ReadResult& r)
{
    if (const auto* e = std::get_if<ReadError>(&r))
        throw std::runtime_error("line " + std::to_string(e->line) + ": " + e->message);
    return std::get<SParameters>(r);
}

void expectNear(Complex got, Complex want, const std::string& what)
{
    // The limit is 1e-12 relative to |want|, or 1e-12 absolute when |want| is below 1. So
    // S-parameters of 0 and 5 both get sensible limits.
    EXPECT_LT(std::abs(got - want), 1e-12 * std::max(1.0, std::abs(want))) << what << ": " << got << " vs " << want;
}

// ports is the port count handed to read; nullopt means none is given, and the file or its data
// decide. expectedPorts is what the reader must settle on. points is the number of frequencies.
struct ReadCase {
    const char* what;
    const char* text;
    std::optional<int> ports;
    int expectedPorts;
    double reference1, reference2;
    std::size_t points;
    // The last frequency's values.
    double hz;
    Complex s11, s21, s12, s22;
};

// A case reads by what it shows, in a failure and in the ctest listing.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

// 30 degrees in radians, used for angles written in degrees in the magnitude-angle and dB-angle
// cases.
constexpr double kDeg30 = 30 * 3.14159265358979323846 / 180;

class Reads : public ::testing::TestWithParam<ReadCase> {};

// Only the count of points and the last point's values are checked. Each case puts its telling
// numbers on its last frequency.
TEST_P(Reads, theNumbersTheFileHolds)
{
    const ReadCase& c = GetParam();
    const SParameters s = parsed(read(c.text, c.ports));
    EXPECT_EQ(s.ports, c.expectedPorts);
    EXPECT_EQ(s.reference[0], c.reference1);
    EXPECT_EQ(s.reference[1], c.reference2);
    ASSERT_EQ(s.points.size(), c.points);
    const SPoint& p = s.points.back();
    EXPECT_DOUBLE_EQ(p.hz, c.hz);
    expectNear(p.s11, c.s11, "S11");
    // A one-port reads only S11, so the other three are compared only for two ports.
    if (c.expectedPorts == 2) {
        expectNear(p.s21, c.s21, "S21");
        expectNear(p.s12, c.s12, "S12");
        expectNear(p.s22, c.s22, "S22");
    }
}

// The unit phasor at 30 degrees. A magnitude m at angle 30 reads as m·k30, so 0.5 at 30 becomes
// 0.5·k30.
const Complex k30{std::cos(kDeg30), std::sin(kDeg30)};

// These cases trace how the reader interprets each form. A bare "#" takes GHz, magnitude-angle and
// R 50, so "2.5 0.5 30" gives 2.5e9 Hz and 0.5·k30. Eight numbers after "# KHz", with no count
// given, make a two-port. -6.02 dB at 180 degrees is -0.5. Order 12_21 reads "1 0 2 0 3 0 4 0" as
// S11=1, S12=2, S21=3, S22=4. Order 21_12 gives S21=6, S12=7 from 5 6 7 8. A lower matrix "1 2 4"
// gives S21=S12=2. A version 2.0 [Number of Ports] 1 overrides the count of 2 handed in.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, Reads,
    ::testing::Values(
        ReadCase{"options in any order and case", "# ri R 75 mhz s\n1 .1 .2 .3 .4 .5 .6 .7 .8\n", 2, 2, 75, 75, 1,
                 1e6, {.1, .2}, {.3, .4}, {.5, .6}, {.7, .8}},
        ReadCase{"defaults: GHz, MA, R 50", "#\n2.5 0.5 30\n", 1, 1, 50, 50, 1, 2.5e9, 0.5 * k30, {}, {}, {}},
        ReadCase{"no option fields but the unit", "# KHz\n7 1 0 2 0 3 0 4 0", std::nullopt, 2, 50, 50, 1, 7e3, 1, 2, 3,
                 4},
        ReadCase{"decibels and degrees, signs written out", "# Hz S DB R 50\n+100 -6.0205999132796239 +180\n",
                 std::nullopt, 1, 50, 50, 1, 100, -0.5, {}, {}, {}},
        ReadCase{"comments anywhere, a frequency over lines",
                 "! a file\n# GHz S RI ! trailing\n1 .1 .2 ! S11\n .3 .4\n\n .5 .6 .7 .8\n2 0 0 1 0\n1 0 0 0\n", 2, 2, 50,
                 50, 2, 2e9, 0, 1, 1, 0},
        ReadCase{"version 1 noise data after the network data",
                 "# MHz S MA R 50\n10 1 0 2 0 3 0 4 0\n20 1 0 2 0 3 0 4 30\n5 1.2 0.5 30 0.3\n10 1.1 0.6 20 0.2\n", 2, 2,
                 50, 50, 2, 20e6, 1, 2, 3, 4.0 * k30},
        ReadCase{"version 1 noise data from a frequency equal to the last, comments between",
                 "# MHz S RI R 50\n10 1 0 2 0 3 0 4 0\n20 1 0 2 0 3 0 4 0\n! noise\n20 1.2 0.5 30 0.3\n\n"
                 "30 1.1 0.6 20 0.2 ! more\n",
                 2, 2, 50, 50, 2, 20e6, 1, 2, 3, 4},
        ReadCase{"version 1 frequencies over lines, then noise data",
                 "# MHz S RI R 50\n10 1 0 2 0\n 3 0 4 0\n20\n 5 0 6 0\n 7 0\n 8 0\n1 1.2 0.5 30 0.3\n2 1.1 0.6 20 "
                 "0.2\n",
                 2, 2, 50, 50, 2, 20e6, 5, 6, 7, 8},
        ReadCase{"version 2.0, order 12_21, reference on the next line",
                 "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
                 "[Number of Frequencies] 1\n[Reference]\n50 75\n[Network Data]\n1e9 1 0 2 0 3 0 4 0\n[End]\n",
                 std::nullopt, 2, 50, 75, 1, 1e9, 1, 3, 2, 4},
        ReadCase{"version 2.0, order 21_12, noise data, information block",
                 "[Version] 2.0\n# Hz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Reference] 25 100\n"
                 "[Number of Frequencies] 2\n[Number of Noise Frequencies] 1\n[Begin Information]\nanything\n"
                 "[End Information]\n[Network Data]\n1 1 0 2 0 3 0 4 0\n2 5 0 6 0 7 0 8 0\n[Noise Data]\n1 2 0.5 30 "
                 "0.3\n[End]\nafter the end, nothing is read\n",
                 std::nullopt, 2, 25, 100, 2, 2, 5, 6, 7, 8},
        ReadCase{"version 2.0 lower matrix, one-port", "[Version] 2.0\n# MHz S RI R 75\n[Number of Ports] 1\n"
                                                       "[Number of Frequencies] 1\n[Network Data]\n3 0.25 -0.5\n[End]",
                 2, 1, 75, 75, 1, 3e6, {0.25, -0.5}, {}, {}, {}},
        ReadCase{"version 2.0 lower matrix, two-port",
                 "[Version] 2.0\n# Hz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n[Matrix Format] Lower\n"
                 "[Number of Frequencies] 1\n[Network Data]\n1 1 0 2 0 4 0\n[End]\n",
                 std::nullopt, 2, 50, 50, 1, 1, 1, 2, 2, 4}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// line is the line the reader must name, or 0 where no line applies: an empty text, or an option
// line with no data after it. words must appear somewhere in the message.
struct RefusalCase {
    const char* text;
    int line;
    const char* words;
};

// 1e999 overflows a double and is refused like "nan" and "x3". 9999 dB is a number but beyond the
// range. An equal frequency counts as not rising.
TEST(Reader, refusesWhatIsNotATouchstoneFileWithTheLineAndWhy)
{
    const RefusalCase cases[] = {
        {"", 0, "no option line"},
        {"hello, world\n", 1, "not a Touchstone file"},
        {"1 2 3\n# Hz S RI\n", 1, "before the option line"},
        {"# Hz Z RI\n1 2 3\n", 1, "only S-parameters"},
        {"# Hz S RI R -5\n", 1, "above 0"},
        {"# Hz S XX\n", 1, "unknown field"},
        {"# Hz S RI\n1 2 x3\n", 2, "a number was expected"},
        {"# Hz S RI\n1 nan 0\n", 2, "a number was expected"},
        {"# Hz S RI\n1 1e999 0\n", 2, "a number was expected"},
        {"# Hz S DB\n1 9999 0\n", 2, "beyond the range"},
        {"# Hz S RI\n1 2 0\n1 3 0\n", 3, "must rise"},
        {"# Hz S RI\n-1 2 0\n", 2, "below 0"},
        {"# Hz S RI\n1 2 0 3 0\n", 2, "incomplete"},
        {"# Hz S RI\n", 0, "no frequencies"},
        {"# Hz S RI\n[Number of Ports] 2\n", 2, "without [Version] 2.0"},
        {"[Version] 1.0\n", 1, "not a version"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 4\n", 3, "4 ports"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n", 5,
         "Two-Port Data Order"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 1\n[Number of Frequencies] 99999999999\n", 4, "whole number"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 1\n[Number of Frequencies] 2\n[Network Data]\n1 0 0\n[End]\n", 7,
         "says 2, the data hold 1"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n2 0 0\n", 7,
         "more frequencies"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n", 6,
         "ends with [End]"},
        {"[Version] 2.0\n# Hz S RI\n[Number of Ports] 2\n[Reference] 50\n[Network Data]\n", 5, "each port"},
        {"[Version] 2.0\n[Bogus] 1\n", 2, "unknown keyword"},
    };
    for (const RefusalCase& c : cases) {
        // No port count is given, so each refusal must come from the text alone.
        const ReadResult r = read(c.text);
        const auto* e = std::get_if<ReadError>(&r);
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->line, c.line) << c.text << e->message;
        EXPECT_NE(e->message.find(c.words), std::string::npos) << c.text << " -> " << e->message;
    }
}

// A damaged line is refused where it stands, never taken for the start of
// the noise data (which would drop the rest of the file without a word).
struct DamagedCase {
    // A std::string, since most cases are built by joining the shared pieces below.
    std::string text;
    int line;
    const char* words;
};

TEST(Reader, refusesADamagedLineAtItsLine)
{
    const std::string head = "# MHz S RI R 50\n10 .1 0 .9 0 .9 0 .1 0\n20 .1 0 .9 0 .9 0 .1 0\n";  // lines 1-3
    // Five numbers at 5 MHz, below the last network frequency of 20. That is how version 1 noise
    // data begin.
    const std::string noise = "5 1.2 .5 30 .3\n";
    const std::string v2 = "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
                           "[Number of Frequencies] 1\n[Number of Noise Frequencies] 1\n[Network Data]\n"
                           "10 .1 0 .9 0 .9 0 .1 0\n";  // lines 1-8
    const std::string v2OnePort = "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
                                  "[Network Data]\n10 .1 0\n";  // lines 1-6
    // A line at a lower frequency with a count of numbers other than 5 is refused as a bad start
    // of noise data, naming the count it found. A short line is refused at its own line even when
    // the next line's numbers would complete it.
    const DamagedCase cases[] = {
        {"# MHz S RI R 50\n10 .1 0 .9 0 .9 0 .1 0\n20 .1 0 .9 0 .9 0 .1 0\n30 .1 0 .9 0 .9 0 .1 0\n12.5 nonsense 3\n"
         "40 .1 0 .9 0 .9 0 .1 0\n",
         5, "a number was expected, not \"nonsense\""},
        {head + "15 .1 0 .9 0 .9 0 .1 0\n", 4, "the frequencies must rise"},
        {head + "15 .1 0 .9\n", 4, "noise data begin here: 5 numbers (frequency, NFmin, |Gopt|, angle of Gopt, Rn), not 4"},
        {head + "15 .1 0 .9 0 .9 0\n .1 0\n", 4, "not 7"},
        // A line cut short: the next frequency's numbers would complete it.
        {head + "30 .1 0 .9 0\n40 .1 0 .9 0 .9 0 .1 0\n", 4, "numbers end in the middle of line 5"},
        {head + "30 .1 0 .9 0 .9 0 .1 0\n40 .1 0 .9 0\n50 .1 0 .9 0 .9 0 .1 0\n", 5, "end in the middle of line 6"},
        // Cut short before the noise data, the noise line exactly completing it.
        {head + "30 .1 0 .9\n" + noise, 4, "between the two numbers of a pair"},
        {head + "30 .1 0 .9 0\n! the end\n\n", 4, "the last frequency's numbers are incomplete"},
        {head + "30 .1 0 .9 0 .9 0 .1 0 .5\n", 4, "a frequency has 9 numbers, this line 10"},
        {head + "30 .1 0 .9 0 .9 0 .1 0 40 .1 0 .9 0 .9 0 .1 0\n", 4, "this line 18"},
        // The noise data themselves.
        {head + noise + "6 1.2 .5 30\n", 5, "a line of noise data holds 5 numbers"},
        {head + noise + "6 1.2 .5 30 .3 7\n", 5, "this one 6"},
        {head + noise + "5 1.2 .5 30 .3\n", 5, "the frequencies of the noise data must rise"},
        {head + noise + "30 .1 0 .9 0 .9 0 .1 0\n", 5, "this one 9 (the noise data began at line 4, where the frequency"},
        // A stray line of five numbers among the network data: the next
        // frequency is refused, and the line the noise data began at named.
        {head + "15 .1 0 .9 0\n30 .1 0 .9 0 .9 0 .1 0\n", 5, "this one 9 (the noise data began at line 4"},
        {head + noise + "6 1.2 x 30 .3\n", 5, "a number was expected"},
        {head + "-5 1.2 .5 30 .3\n", 4, "below 0"},
        {v2 + "[Noise Data]\n5 1.2 .5 30\n[End]\n", 10, "a line of noise data holds 5 numbers"},
        {v2 + "[Noise Data]\n5 1.2 .5 30 .3\n5 1.2 .5 30 .3\n[End]\n", 11, "must rise"},
        {v2 + "[Noise Data]\n5 1.2 .5 30 .3\n6 1.2 .5 30 .3\n7 1.2 .5 30 .3\n[End]\n", 13,
         "[Number of Noise Frequencies] says 1, the noise data hold 3"},
        {v2 + "[End]\n", 9, "says 1, the noise data hold 0"},
        {v2 + "5 1.2 .5 30 .3\n[End]\n", 9, "the frequencies must rise"},
        {v2OnePort + "[Noise Data]\n5 1.2 .5 30 .3\n[End]\n", 7, "noise data in a one-port file"},
    };
    for (const DamagedCase& c : cases) {
        // Every case is read as a two-port, so a short line can't pass as a one-port file.
        const ReadResult r = read(c.text, 2);
        const auto* e = std::get_if<ReadError>(&r);
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->line, c.line) << c.text << e->message;
        EXPECT_NE(e->message.find(c.words), std::string::npos) << c.text << " -> " << e->message;
    }
}

// A written file of 201 frequencies and a noise block, every line of it
// damaged in turn in every way a line gets damaged: each is refused at the
// damaged line, and the whole file reads with all its frequencies.
TEST(Reader, refusesEveryDamagedLineOfALongFileAtThatLine)
{
    // 201 points from 1 MHz to 21 MHz in steps of 100 kHz. x runs 0 to 1, so the values change
    // from point to point.
    SParameters s;
    for (int i = 0; i < 201; ++i) {
        const double x = i / 200.0;
        s.points.push_back({1e6 + 1e5 * i, {0.5 - x, 0.1}, {x, -0.2}, {x, 0.3 * x}, {0.25, -x}});
    }
    std::string text = write(s, {"made for the test"});
    // Noise lines at 1, 3, 5, 7 and 9 MHz: each line holds 5 numbers, and the first is below 21
    // MHz, so they begin version 1 noise data.
    for (int i = 0; i < 5; ++i)
        text += std::to_string(1e6 + 2e6 * i) + " 1.5 0.4 " + std::to_string(20 * i) + " 0.3\n";
    std::vector<std::string> lines;
    // Each noise line ends in '\n', so the text does too. The split stops when at passes the last
    // newline, with no empty line at the end.
    for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
        next = text.find('\n', at);
        lines.push_back(text.substr(at, next - at));
    }
    // The undamaged file must read whole before any damage means anything.
    const SParameters whole = parsed(read(text, 2));
    ASSERT_EQ(whole.points.size(), 201u);
    EXPECT_EQ(whole.points.back().hz, s.points.back().hz);

    // Splits on spaces and skips runs of them. A word ends at the next space or at the line's end.
    const auto words = [](const std::string& line) {
        std::vector<std::string> w;
        for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;
             at = line.find_first_not_of(' ', line.find(' ', at)))
            w.push_back(line.substr(at, line.find(' ', at) - at));
        return w;
    };
    // The first n words joined by single spaces. With n equal to the word count, it is the whole
    // line respaced.
    const auto joined = [](const std::vector<std::string>& w, std::size_t n) {
        std::string line;
        for (std::size_t i = 0; i < n; ++i)
            line += (i ? " " : "") + w[i];
        return line;
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> w = words(lines[k]);
        // Blank, comment and option lines hold no numbers to damage.
        if (w.empty() || w[0][0] == '!' || w[0][0] == '#')
            continue;
        std::vector<std::string> damages;
        // Every shorter prefix of the line, from the frequency alone up to one number short.
        for (std::size_t n = 1; n < w.size(); ++n)
            damages.push_back(joined(w, n));  // cut short
        damages.push_back(lines[k] + " 0.5");                             // a number too many
        // "nonsense" is put just after the frequency, and every number is kept after it.
        damages.push_back(joined(w, 1) + " nonsense " + joined(w, w.size()).substr(w[0].size() + 1));
        // The line doubled: twice its numbers, and a second frequency that doesn't rise.
        damages.push_back(lines[k] + " " + lines[k]);                     // two lines run together
        // The previous line's frequency replaces this one's, so two lines share a frequency. This
        // applies only where both lines have the same word count, whether both are network lines
        // or both are noise lines.
        if (k > 0 && words(lines[k - 1]).size() == w.size())
            damages.push_back(words(lines[k - 1])[0] + lines[k].substr(w[0].size()));  // the frequency before
        for (const std::string& damage : damages) {
            std::string broken;
            for (std::size_t i = 0; i < lines.size(); ++i)
                broken += (i == k ? damage : lines[i]) + "\n";
            const ReadResult r = read(broken, 2);
            const auto* e = std::get_if<ReadError>(&r);
            ASSERT_NE(e, nullptr) << "line " << k + 1 << " read as " << damage;
            EXPECT_EQ(e->line, static_cast<int>(k + 1)) << damage << " -> " << e->message;
        }
    }
}

TEST(Reader, takesThePortCountFromTheFileName)
{
    // The extension is matched without regard to case. Only .s1p and .s2p give a count; anything
    // else gives nullopt.
    EXPECT_EQ(portsOfFileName("/tmp/filter.S2P"), 2);
    EXPECT_EQ(portsOfFileName("a.s1p"), 1);
    EXPECT_EQ(portsOfFileName("a.s3p"), std::nullopt);
    EXPECT_EQ(portsOfFileName("p"), std::nullopt);
}

// Values that test the number writing: -1e-300 and 5e-17 near zero, -0.0, 1/3 and 2/3 with no
// short decimal, a value just above -1, and a frequency with a fraction of a hertz.
SParameters asymmetric(std::array<double, 2> reference)
{
    SParameters s;
    s.reference = reference;
    s.points = {{1e6, {0.1, -1e-300}, {-0.0, 1.0 / 3}, {2.0 / 3, 5e-17}, {-0.99999999999999989, 0.25}},
                {123456789.0123, {1e-3, 2e-3}, {3, 4}, {5, 6}, {7, 8}}};
    return s;
}

TEST(Writer, readsBackBitForBitInBothVersions)
{
    for (const std::array<double, 2> reference : {std::array<double, 2>{50, 50}, std::array<double, 2>{50, 75.5}}) {
        const SParameters written = asymmetric(reference);
        const std::string text = write(written, {"a comment"});
        // Equal references fit version 1's single "R" field. Unequal ones need version 2.0's
        // [Reference] line, which lists both.
        const bool version2 = reference[0] != reference[1];
        EXPECT_EQ(text.find("[Version] 2.0") != std::string::npos, version2) << text;
        EXPECT_NE(text.find(version2 ? "\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
                                       "[Number of Frequencies] 2\n[Reference]\n50 75.5\n[Network Data]\n"
                                     : "! a comment\n# Hz S RI R 50\n"),
                  std::string::npos)
            << text;
        // EXPECT_EQ on the values that follow demands the same doubles, not merely close ones.
        const SParameters back = parsed(read(text, 2));
        EXPECT_EQ(back.reference, reference);
        ASSERT_EQ(back.points.size(), written.points.size());
        for (std::size_t i = 0; i < back.points.size(); ++i) {
            const SPoint &a = back.points[i], &b = written.points[i];
            EXPECT_EQ(a.hz, b.hz);
            EXPECT_EQ(a.s11, b.s11);
            EXPECT_EQ(a.s21, b.s21);
            EXPECT_EQ(a.s12, b.s12);
            EXPECT_EQ(a.s22, b.s22);
        }
    }
}

// Every pair, unit and version the writer offers reads back as written, a
// one-port too: to the last digits where the numbers are converted (an
// angle, decibels, a frequency in GHz), bit for bit in RI and Hz.
TEST(Writer, readsBackInEveryFormat)
{
    // 2 port counts × 3 pairs × 4 units × 2 versions give 48 files.
    for (const int ports : {1, 2})
        for (const Pair pair : {Pair::RealImaginary, Pair::MagnitudeAngle, Pair::DecibelAngle})
            for (const FrequencyUnit unit : {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz})
                for (const bool version2 : {false, true}) {
                    SParameters written = asymmetric({50, 50});
                    written.ports = ports;
                    written.points[0].s11 = {0.1, -1e-3};  // a finite dB
                    if (ports == 1)
                        for (SPoint& p : written.points)
                            p.s21 = p.s12 = p.s22 = 0;
                    const std::string text = write(written, {}, {pair, unit, version2});
                    // A version 1 file doesn't state its port count, so the count is handed in.
                    // Version 2.0 states it, so none is given.
                    const SParameters back = parsed(read(text, version2 ? std::nullopt : std::optional<int>(ports)));
                    const std::string what = std::to_string(ports) + " ports, pair " + std::to_string(int(pair))
                        + ", unit " + std::to_string(int(unit)) + (version2 ? ", v2" : ", v1") + "\n" + text;
                    ASSERT_EQ(back.ports, ports) << what;
                    ASSERT_EQ(back.points.size(), written.points.size()) << what;
                    // Real and imaginary in Hz are copied as written, so the limit is 0. Converted
                    // pairs may differ in the last digits, up to 1e-14 relative.
                    const double close = pair == Pair::RealImaginary ? 0 : 1e-14;
                    for (std::size_t i = 0; i < back.points.size(); ++i) {
                        const SPoint &a = back.points[i], &b = written.points[i];
                        // A frequency written in kHz, MHz or GHz is scaled back, so it gets a
                        // relative limit of 1e-15.
                        EXPECT_NEAR(a.hz, b.hz, 1e-15 * b.hz) << what;
                        for (const auto& [got, want] : {std::pair{a.s11, b.s11}, std::pair{a.s21, b.s21},
                                                        std::pair{a.s12, b.s12}, std::pair{a.s22, b.s22}})
                            EXPECT_LE(std::abs(got - want), close * std::abs(want)) << what;
                    }
                }
}

// A coil in series between ports of unequal resistance, in closed form:
// with Z its impedance and sum = Z + R1 + R2, S11 = (Z + R2 - R1) / sum,
// S22 = (Z + R1 - R2) / sum, S21 = S12 = 2 sqrt(R1 R2) / sum.
TEST(SParameters, ofASeriesCoilBetweenUnequalEndsAreTheClosedForm)
{
    model::Circuit c;
    c.sourceResistance = 50;
    c.loadResistance = 200;
    c.parts.push_back({"L1", model::PartKind::Coil, 1e-6, 0, "uH", "", "in", "out", "", {}});
    const SParameters s = sParameters(c, {1, 100, 3});
    // The references are the source resistance, then the load resistance.
    EXPECT_EQ(s.reference, (std::array<double, 2>{50, 200}));
    for (const SPoint& p : s.points) {
        // Here R1 = 50 and R2 = 200, so sum = Z + 250. S11 = (Z + 150)/sum, S22 = (Z - 150)/sum,
        // and 2·sqrt(50·200) = 200.
        const Complex z{0, 2 * 3.14159265358979323846 * p.hz * 1e-6};
        const Complex sum = z + 250.0;
        expectNear(p.s11, (z + 150.0) / sum, "S11");
        expectNear(p.s22, (z - 150.0) / sum, "S22");
        expectNear(p.s21, 200.0 / sum, "S21");
        expectNear(p.s12, 200.0 / sum, "S12");
    }
}

// A capacitor across both ends, one node the input and the output (the
// load across "in"): with sum = R1 + R2 + j w C R1 R2,
// S11 = (R2 - R1 - j w C R1 R2) / sum, S22 = (R1 - R2 - j w C R1 R2) / sum,
// S21 = S12 = 2 sqrt(R1 R2) / sum. Turned end for end it is itself.
TEST(SParameters, ofAShuntCapacitorAcrossBothEndsAreTheClosedForm)
{
    model::Circuit c;
    c.sourceResistance = 50;
    c.loadResistance = 200;
    // The load sits at the input node, so the capacitor, the source and the load all meet at "in".
    c.loadAtInput = true;
    c.parts.push_back({"C1", model::PartKind::Capacitor, 100e-12, 0, "pF", "", "in", "0", "", {}});
    // Turning it swaps the resistances but keeps the same parts and the load at the input, so the
    // circuit turned is itself with its ends swapped.
    const model::Circuit turned = reversed(c);
    EXPECT_EQ(turned.parts, c.parts);
    EXPECT_TRUE(turned.loadAtInput);
    EXPECT_EQ(turned.sourceResistance, 200);
    const SParameters s = sParameters(c, {1, 100, 3});
    EXPECT_EQ(s.reference, (std::array<double, 2>{50, 200}));
    for (const SPoint& p : s.points) {
        // jωC·R1·R2 with R1·R2 = 50·200. Then S22's R1 - R2 is -150.
        const Complex jwc{0, 2 * 3.14159265358979323846 * p.hz * 100e-12 * 50 * 200};
        const Complex sum = 250.0 + jwc;
        expectNear(p.s11, (150.0 - jwc) / sum, "S11");
        expectNear(p.s22, (-150.0 - jwc) / sum, "S22");
        expectNear(p.s21, 200.0 / sum, "S21");
        expectNear(p.s12, 200.0 / sum, "S12");
    }
}

// The drawn chain turned end for end, for the cascade: its steps in the
// opposite order, each tapped coil entered from its other end.
Network turnedChain(const Network& net)
{
    Network r = net;
    std::reverse(r.steps.begin(), r.steps.end());
    for (NetworkStep& s : r.steps) {
        if (s.kind == StepKind::TapIn)
            s.kind = StepKind::TapOut;
        else if (s.kind == StepKind::TapOut)
            s.kind = StepKind::TapIn;
    }
    return r;
}

// Lossless and reciprocal: S12 = S21 and S unitary, so
// S11 conj(S21) + S21 conj(S22) = 0 fixes the phase of S22. The drawn
// circuit turned end for end agrees with the model circuit turned.
TEST(SParameters, ofEveryDrawnCircuitAreReciprocalLosslessAndAgreeWithTheModel)
{
    struct Press {
        const char* calc;
        std::vector<std::string_view> texts;
    };
    const Press presses[] = {{"butterworth", {"10", "1", "50"}},
                             {"chebyshev", {"10", "1", "50"}},
                             {"notch", {"10", "1", "3", "50"}},
                             {"band-stop", {"1", "10", "50"}}};
    for (const auto& [calc, texts] : presses) {
        const Design design = designOf(calc, texts);
        for (const Network& net : designNetworks(design, ValueSource::Exact)) {
            const std::string what = std::string(calc) + " " + std::string(net.circuit->id);
            // The grid has 41 points, asserted below against the nodal result.
            const FrequencyGrid grid = defaultGrid(design, 41);
            // The turned chain's S21 is the forward circuit's S12, and its S11 is the forward S22.
            const std::vector<ResponsePoint> forward = respond(net, grid), backward = respond(turnedChain(net), grid);
            // The nodal model of the same circuit with exact values, computed independently of the
            // drawn cascade.
            const SParameters nodal = sParameters(model::fromDesign(design, *net.circuit, exactValues(design.writes)), grid);
            ASSERT_EQ(nodal.points.size(), 41u);
            for (std::size_t i = 0; i < nodal.points.size(); ++i) {
                // The cascade's point is put together in the SPoint order of Hz, S11, S21, S12 and
                // S22, with MHz scaled to Hz.
                const SPoint p{forward[i].mhz * 1e6, forward[i].s11, forward[i].s21, backward[i].s21, backward[i].s11};
                ASSERT_NEAR(nodal.points[i].hz, p.hz, 1e-6 * p.hz) << what;
                EXPECT_LT(std::abs(p.s21 - nodal.points[i].s21), 1e-9) << what << " " << p.hz;
                EXPECT_LT(std::abs(p.s12 - p.s21), 1e-9) << what;
                // Lossless: the power reflected plus the power passed equals the power sent in.
                EXPECT_NEAR(std::norm(p.s11) + std::norm(p.s21), 1, 1e-9) << what;
                // Unitary S: the product of the first column with the second, conjugated, is zero,
                // which fixes S22's phase from S11 and S21.
                EXPECT_LT(std::abs(p.s11 * std::conj(p.s21) + p.s21 * std::conj(p.s22)), 1e-9) << what << " " << p.hz;
                // The turned cascade's S22 must match the nodal model's S22.
                EXPECT_LT(std::abs(p.s22 - nodal.points[i].s22), 1e-9) << what << " " << p.hz;
            }
        }
    }
}

}  // namespace
}  // namespace lcf::touchstone
