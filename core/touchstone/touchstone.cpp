/*
 * Reads and writes Touchstone S-parameter files of one or two ports, in version 1 and version 2.0.
 * read splits the text into lines, cuts '!' comments and blanks, and hands each non-empty line to
 * Reader::take, which routes it to keyword handling, the option line or data. Data numbers collect
 * in record_ until one frequency's record is full, and then become an SPoint. Every fault is
 * thrown as a Failure carrying its line and caught in read, which returns it as a ReadError. write
 * emits the comments, the option line, the 2.0 keywords when needed, and one line per frequency.
 */
#include "touchstone/touchstone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace lcf::touchstone {
namespace {

using Complex = std::complex<double>;

// '\n' is absent because lines are split at it before any word is looked at; trimming '\r' also
// takes in CRLF text.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The next blank-separated word of s, taken off its front; empty at the end.
std::string_view nextWord(std::string_view& s)
{
    s = trimmed(s);
    std::size_t n = 0;
    while (n < s.size() && !isBlank(s[n]))
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// A finite number, all of the word: "1.5", "-2E-3", "+7".
std::optional<double> number(std::string_view word)
{
    // std::from_chars refuses a leading '+', so one is dropped, but not before a second sign: "+7"
    // reads as 7 and "+-2" stays refused.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-' && word[1] != '+')
        word.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string quoted(std::string_view word)
{
    // A word of 50 characters shows as its first 40 followed by "...". Control and non-ASCII bytes
    // become '?' so a message stays printable.
    constexpr std::size_t kLongest = 40;  // of a word repeated in a message
    std::string s(word.substr(0, kLongest));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            c = '?';
    return "\"" + s + (word.size() > kLongest ? "...\"" : "\"");
}

enum class Format { MagnitudeAngle, Decibel, RealImaginary };

struct Options {
    // These defaults stand for any field the option line leaves out: GHz, magnitude and angle, 50
    // ohms.
    double multiplier = 1e9;  // GHz
    Format format = Format::MagnitudeAngle;
    double resistance = 50;
};

// Thrown inside the reader only, caught at its edge.
struct Failure {
    int line;
    std::string message;
};

Options optionLine(std::string_view rest, int line)
{
    Options o;
    // Fields are case-insensitive and may come in any order; a later unit or format overrides an
    // earlier one, so "# MHz GHz" ends in GHz. R takes the next word as its value.
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        const std::string w = upper(word);
        if (w == "HZ")
            o.multiplier = 1;
        else if (w == "KHZ")
            o.multiplier = 1e3;
        else if (w == "MHZ")
            o.multiplier = 1e6;
        else if (w == "GHZ")
            o.multiplier = 1e9;
        else if (w == "S")
            continue;
        else if (w == "Y" || w == "Z" || w == "H" || w == "G")
            throw Failure{line, "only S-parameters are read, this file holds " + w + "-parameters"};
        else if (w == "DB")
            o.format = Format::Decibel;
        else if (w == "MA")
            o.format = Format::MagnitudeAngle;
        else if (w == "RI")
            o.format = Format::RealImaginary;
        else if (w == "R") {
            const std::string_view value = nextWord(rest);
            const std::optional<double> r = number(value);
            if (!r || *r <= 0)
                throw Failure{line, "R in the option line needs a resistance above 0, not " + quoted(value)};
            o.resistance = *r;
        } else {
            throw Failure{line, "the option line has an unknown field " + quoted(word)};
        }
    }
    return o;
}

// A whole number in a keyword's argument, from `least` to `most`.
std::size_t count(std::string_view argument, std::string_view keyword, std::size_t least, std::size_t most, int line)
{
    const std::string_view word = nextWord(argument);
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // The argument must be a single whole word within [least, most]; "3 4" is refused, and its
    // message quotes the whole argument rather than just "3".
    if (word.empty() || ec != std::errc{} || end != word.data() + word.size() || n < least || n > most
        || !trimmed(argument).empty())
        throw Failure{line, std::string(keyword) + " needs a whole number from " + std::to_string(least) + " to "
                                + std::to_string(most) + ", not " + quoted(trimmed(argument).empty() ? word : argument)};
    return n;
}

class Reader {
public:
    // Zero means the port count is still unknown. A version 1 file then takes it from its first
    // data line, and [Number of Ports] sets it in 2.0.
    explicit Reader(std::optional<int> ports) : ports_(ports.value_or(0)) {}

    SParameters read(std::string_view text)
    {
        int line = 0;
        // Reading stops at [End], so no line after it is looked at. Lines count from 1.
        while (!text.empty() && !ended_) {
            const std::size_t end = text.find('\n');
            std::string_view content = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++line;
            // A '!' anywhere on the line starts a comment that runs to its end.
            content = trimmed(content.substr(0, content.find('!')));
            if (!content.empty())
                take(content, line);
        }
        return finish(line);
    }

private:
    enum class Block { Header, Information, NetworkData, NoiseData };

    void take(std::string_view content, int line)
    {
        if (!started_) {
            started_ = true;
            // Only the first non-empty line can be [Version]; finding it switches on the 2.0 rules
            // for every later line. Any version starting "2." is accepted, so "2.0" and "2.1" pass
            // and "1.1" does not.
            if (upper(content.substr(0, 9)) == "[VERSION]") {
                version2_ = true;
                const std::string_view v = trimmed(content.substr(9));
                if (!v.starts_with("2."))
                    throw Failure{line, "[Version] " + quoted(v) + " is not a version read here (2.0)"};
                return;
            }
        }
        // Inside an information block every line except its end is skipped unread.
        if (block_ == Block::Information) {
            if (upper(content).starts_with("[END INFORMATION]"))
                block_ = Block::Header;
            return;
        }
        if (content.front() == '[') {
            keyword(content, line);
            return;
        }
        if (content.front() == '#') {
            // Only the first option line counts.
            if (!options_)
                options_ = optionLine(content.substr(1), line);
            return;  // a later option line is ignored, as the format says
        }
        data(content, line);
    }

    void keyword(std::string_view content, int line)
    {
        if (!version2_)
            throw Failure{line, "a keyword " + quoted(content.substr(0, content.find(']') + 1))
                                    + " in a file without [Version] 2.0"};
        const std::size_t close = content.find(']');
        if (close == std::string_view::npos)
            throw Failure{line, "a keyword without its closing ]: " + quoted(content)};
        const std::string name = upper(content.substr(0, close + 1));
        const std::string_view argument = trimmed(content.substr(close + 1));
        // A [Reference] still short of values claims the data lines that follow, so any keyword
        // before it is complete is refused.
        if (pendingReference_)
            throw Failure{line, "[Reference] needs a resistance for each port"};
        if (name == "[VERSION]")
            throw Failure{line, "[Version] a second time"};
        if (name == "[NUMBER OF PORTS]") {
            // The range reaches far past 2 so that a file of, say, 4 ports gets the message about
            // port counts instead of a range error.
            constexpr std::size_t kMostPortsStated = 1000000;
            const std::size_t n = count(argument, "[Number of Ports]", 1, kMostPortsStated, line);
            if (n > 2)
                throw Failure{line, "only one- and two-port files are read, this one has " + std::to_string(n) + " ports"};
            ports_ = static_cast<int>(n);
            portsStated_ = true;
        } else if (name == "[TWO-PORT DATA ORDER]") {
            const std::string order = upper(argument);
            if (order != "12_21" && order != "21_12")
                throw Failure{line, "[Two-Port Data Order] is 12_21 or 21_12, not " + quoted(argument)};
            order12_21_ = order == "12_21";
            orderStated_ = true;
        } else if (name == "[NUMBER OF FREQUENCIES]") {
            frequencies_ = count(argument, "[Number of Frequencies]", 1, kMostFrequencies, line);
        } else if (name == "[NUMBER OF NOISE FREQUENCIES]") {
            noiseFrequencies_ = count(argument, "[Number of Noise Frequencies]", 0, kMostFrequencies, line);
        } else if (name == "[REFERENCE]") {
            if (!portsStated_)
                throw Failure{line, "[Reference] before [Number of Ports]"};
            references_.clear();
            pendingReference_ = true;
            referenceValues(argument, line);
        } else if (name == "[MATRIX FORMAT]") {
            const std::string format = upper(argument);
            if (format != "FULL" && format != "LOWER" && format != "UPPER")
                throw Failure{line, "[Matrix Format] is Full, Lower or Upper, not " + quoted(argument)};
            // With Lower or Upper each record holds three pairs instead of four.
            halfMatrix_ = format != "FULL";
        } else if (name == "[MIXED-MODE ORDER]") {
            throw Failure{line, "mixed-mode parameters are not read"};
        } else if (name == "[BEGIN INFORMATION]") {
            block_ = Block::Information;
        } else if (name == "[NETWORK DATA]") {
            if (!options_)
                throw Failure{line, "[Network Data] before the option line (# ...)"};
            if (!portsStated_)
                throw Failure{line, "[Network Data] before [Number of Ports]"};
            if (ports_ == 2 && !orderStated_)
                throw Failure{line, "a two-port file needs [Two-Port Data Order]"};
            if (frequencies_ == 0)
                throw Failure{line, "[Network Data] before [Number of Frequencies]"};
            block_ = Block::NetworkData;
        } else if (name == "[NOISE DATA]") {
            if (block_ != Block::NetworkData)
                throw Failure{line, "[Noise Data] without [Network Data] before it"};
            if (ports_ != 2)
                throw Failure{line, "noise data in a one-port file"};
            // Closing the network data here checks its count before any noise line is taken.
            endOfNetworkData(line);
            block_ = Block::NoiseData;
        } else if (name == "[END]") {
            endOfNetworkData(line);
            // The noise count is compared only when the file states one.
            if (noiseFrequencies_ && *noiseFrequencies_ != noisePoints_)
                throw Failure{line, "[Number of Noise Frequencies] says " + std::to_string(*noiseFrequencies_)
                                        + ", the noise data hold " + std::to_string(noisePoints_)};
            ended_ = true;
        } else {
            throw Failure{line, "an unknown keyword " + quoted(name)};
        }
    }

    void referenceValues(std::string_view values, int line)
    {
        for (std::string_view word = nextWord(values); !word.empty(); word = nextWord(values)) {
            const std::optional<double> r = number(word);
            if (!r || *r <= 0)
                throw Failure{line, "[Reference] needs resistances above 0, not " + quoted(word)};
            if (static_cast<int>(references_.size()) == ports_)
                throw Failure{line, "[Reference] has more resistances than the file has ports"};
            references_.push_back(*r);
        }
        // Stays pending while fewer values than ports have been read; a one-port file needs one, a
        // two-port file two.
        pendingReference_ = static_cast<int>(references_.size()) < ports_;
    }

    void endOfNetworkData(int line)
    {
        // Does nothing outside the network data, for example at [End] after noise data, which
        // [Noise Data] already checked.
        if (block_ != Block::NetworkData)
            return;
        if (!record_.empty())
            throw Failure{line, "the last frequency's numbers are incomplete"};
        if (points_.size() != frequencies_)
            throw Failure{line, "[Number of Frequencies] says " + std::to_string(frequencies_) + ", the data hold "
                                    + std::to_string(points_.size())};
    }

    void data(std::string_view content, int line)
    {
        if (version2_) {
            // Lines that follow an incomplete [Reference] line are its remaining values.
            if (pendingReference_) {
                referenceValues(content, line);
                return;
            }
            if (block_ != Block::NetworkData && block_ != Block::NoiseData)
                throw Failure{line, "numbers before [Network Data]: " + quoted(content)};
        } else {
            if (!options_)
                throw Failure{line, "this is not a Touchstone file: " + quoted(content)
                                        + " stands before the option line (# ...)"};
            if (ports_ == 0)
                ports_ = wordCount(content) == 3 ? 1 : 2;
        }
        numbers_.clear();
        lineCount_ = 0;
        // Every word must be a number. Only the first kKeptOfALine are kept, but lineCount_ counts
        // all of them, so an overlong line is still measured and refused.
        for (std::string_view word = nextWord(content); !word.empty(); word = nextWord(content)) {
            const std::optional<double> v = number(word);
            if (!v)
                throw Failure{line, "a number was expected, not " + quoted(word)};
            if (numbers_.size() < kKeptOfALine)
                numbers_.push_back(*v);
            ++lineCount_;
        }
        if (noise_ || block_ == Block::NoiseData) {
            noiseLine(line);
            return;
        }
        // A line that starts a record starts with its frequency, which must rise above the last
        // point's.
        if (record_.empty()) {
            recordLine_ = line;
            const double hz = numbers_.front() * options_->multiplier;
            if (!points_.empty() && hz <= points_.back().hz) {
                // Version 1: the noise data of a two-port begin where the
                // frequency first fails to rise; a line of network data there
                // is a fault, not noise.
                if (version2_ || ports_ != 2 || lineCount_ == recordSize())
                    throw Failure{line, "the frequencies must rise"};
                // In version 1, a two-port line of exactly 5 numbers whose frequency fails to rise
                // begins the noise data; a full record there, or any other count, is refused.
                if (lineCount_ != kNoiseNumbers)
                    throw Failure{line, "the frequencies must rise, or noise data begin here: "
                                            + std::string(kNoiseLine) + ", not " + std::to_string(lineCount_)};
                noise_ = true;
                noiseStart_ = line;
                noiseLine(line);
                return;
            }
            // In 2.0 the stated number of frequencies caps the points read.
            if (version2_ && points_.size() == frequencies_)
                throw Failure{line, "more frequencies than [Number of Frequencies] says"};
            if (!version2_ && points_.size() == kMostFrequencies)
                throw Failure{line, "more than " + std::to_string(kMostFrequencies) + " frequencies"};
        }
        // A frequency's numbers may go on over the next lines, but each
        // frequency begins a line of its own and no line ends between the
        // two numbers of a pair: a line cut short shows here, and is not
        // taken for the start of the noise data.
        // (The record fills, or the line is refused, within its first
        // recordSize() numbers: those kept are enough.)
        for (std::size_t i = 0; i < lineCount_; ++i) {
            // Numbers of one record may span lines. A full two-port record is 9 numbers, so "1 0.5
            // 30 0.2 -10" followed by "0.2 -10 0.5 30" completes it on the second line; numbers
            // left over once it is full mean a line was too long or too short.
            record_.push_back(numbers_[i]);
            if (record_.size() == recordSize() && i + 1 < lineCount_) {
                if (recordLine_ == line)
                    throw Failure{line, "a frequency has " + std::to_string(recordSize()) + " numbers, this line "
                                            + std::to_string(lineCount_)};
                throw Failure{recordLine_, "this frequency's " + std::to_string(recordSize())
                                               + " numbers end in the middle of line " + std::to_string(line)
                                               + ": a line short here, or one too long there"};
            }
            if (record_.size() == recordSize())
                completeRecord();
        }
        // A record holds the frequency plus whole pairs, so its size is odd between lines. "1 0.5
        // 30 0.2" leaves 4 numbers, which is even, and is refused.
        if (!record_.empty() && record_.size() % 2 == 0) {
            if (recordLine_ == line)
                throw Failure{line, "the line ends between the two numbers of a pair"};
            throw Failure{recordLine_, "this frequency's numbers go on to line " + std::to_string(line)
                                           + " and end there between the two numbers of a pair"};
        }
    }

    // A line of noise data: frequency, the least noise figure (dB), the
    // source reflection that gives it (magnitude, angle) and the noise
    // resistance; the frequencies rising. Checked, not kept.
    void noiseLine(int line)
    {
        // A noise line must hold exactly kNoiseNumbers values; in version 1 the message names the
        // line where the noise data began, since that line may be the real fault.
        if (lineCount_ != kNoiseNumbers) {
            // In version 1 a stray line of five numbers among the network
            // data starts the noise data; the fault may be that line.
            const std::string began = noise_ && noiseStart_ != line
                                          ? " (the noise data began at line " + std::to_string(noiseStart_)
                                                + ", where the frequency first failed to rise)"
                                          : "";
            throw Failure{line, "a line of noise data holds " + std::string(kNoiseLine) + ", this one "
                                    + std::to_string(lineCount_) + began};
        }
        const double hz = numbers_.front() * options_->multiplier;
        if (!std::isfinite(hz) || hz < 0)
            throw Failure{line, "a frequency below 0 or beyond the range of numbers"};
        // lastNoiseHz_ is compared only after the first noise point.
        if (noisePoints_ > 0 && hz <= lastNoiseHz_)
            throw Failure{line, "the frequencies of the noise data must rise"};
        lastNoiseHz_ = hz;
        ++noisePoints_;
    }

    static std::size_t wordCount(std::string_view s)
    {
        std::size_t n = 0;
        while (!nextWord(s).empty())
            ++n;
        return n;
    }

    // One number for the frequency and two per parameter: one parameter for one port (3), three
    // for Lower or Upper (7), four for a full two-port (9).
    std::size_t recordSize() const { return ports_ == 1 ? 3 : halfMatrix_ ? 7 : 9; }

    // Pair i follows the frequency at record_[1 + 2i]. Angles are in degrees: in MA, 0.5 at 90
    // degrees gives about (0, 0.5), and in DB, -20 dB is a magnitude of 0.1.
    Complex value(std::size_t i) const
    {
        const double a = record_[1 + 2 * i], b = record_[2 + 2 * i];
        const double angle = b * (std::numbers::pi / 180);
        Complex z;
        switch (options_->format) {
        case Format::RealImaginary:
            z = {a, b};
            break;
        case Format::MagnitudeAngle:
            z = {a * std::cos(angle), a * std::sin(angle)};
            break;
        case Format::Decibel: {
            const double magnitude = std::pow(10.0, a / 20);
            z = {magnitude * std::cos(angle), magnitude * std::sin(angle)};
            break;
        }
        }
        // A decibel value too large for a double overflows pow to infinity and is refused here,
        // reported at the record's first line.
        if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
            throw Failure{recordLine_, "a value beyond the range of numbers"};
        return z;
    }

    void completeRecord()
    {
        SPoint p;
        p.hz = record_[0] * options_->multiplier;
        if (!std::isfinite(p.hz) || p.hz < 0)
            throw Failure{recordLine_, "a frequency below 0 or beyond the range of numbers"};
        if (ports_ == 1) {
            p.s11 = value(0);
        } else if (halfMatrix_) {
            // Lower: S11 S21 S22; upper: S11 S12 S22; the other by reciprocity.
            p.s11 = value(0);
            p.s21 = p.s12 = value(1);
            p.s22 = value(2);
        } else {
            // Version 1 always orders S11 S21 S12 S22; 2.0 follows [Two-Port Data Order].
            const bool s12First = version2_ && order12_21_;  // version 1: always S11 S21 S12 S22
            p.s11 = value(0);
            (s12First ? p.s12 : p.s21) = value(1);
            (s12First ? p.s21 : p.s12) = value(2);
            p.s22 = value(3);
        }
        points_.push_back(p);
        record_.clear();
    }

    SParameters finish(int lastLine)
    {
        if (block_ == Block::Information)
            throw Failure{lastLine, "[Begin Information] without [End Information]"};
        if (version2_ && !ended_)
            throw Failure{lastLine, "a file of version 2.0 ends with [End]"};
        if (!record_.empty())
            throw Failure{recordLine_, "the last frequency's numbers are incomplete"};
        if (points_.empty())
            throw Failure{0, options_ ? "no frequencies in the file" : "this is not a Touchstone file: no option line (# ...)"};
        SParameters s;
        s.ports = ports_;
        // Each point was scaled by the option line, so options_ is set here. Its R is the default
        // for both ports, [Reference] values replace it port by port, and a one-port file copies
        // port 1's to port 2.
        s.reference = {options_->resistance, options_->resistance};
        for (std::size_t i = 0; i < references_.size(); ++i)
            s.reference[i] = references_[i];
        if (ports_ == 1)
            s.reference[1] = s.reference[0];
        s.points = std::move(points_);
        return s;
    }

    // A noise line holds exactly this many numbers.
    static constexpr std::size_t kNoiseNumbers = 5;
    static constexpr const char* kNoiseLine = "5 numbers (frequency, NFmin, |Gopt|, angle of Gopt, Rn)";

    int ports_ = 0;
    bool started_ = false, version2_ = false, ended_ = false;
    bool noise_ = false;  // version 1: in the noise data that follow the network data
    int noiseStart_ = 0;  // version 1: the line the noise data began at
    // portsStated_ and orderStated_ record whether 2.0 stated these keywords; [Network Data]
    // requires them.
    bool portsStated_ = false, orderStated_ = false, order12_21_ = true;
    // Set only by [Matrix Format], so a version 1 file always reads full records.
    bool halfMatrix_ = false;  // Lower or Upper: S21 stands for S12 too
    bool pendingReference_ = false;
    // Zero means [Number of Frequencies] has not been given; [Network Data] then refuses to begin.
    std::size_t frequencies_ = 0;
    Block block_ = Block::Header;
    std::optional<Options> options_;
    std::vector<double> references_;
    std::vector<double> record_;
    // The line being read: its first numbers (a line longer than a
    // frequency's record is refused, however long) and how many it holds.
    static constexpr std::size_t kKeptOfALine = 10;
    std::vector<double> numbers_;
    std::size_t lineCount_ = 0;
    // The line the current record began on, which faults of a multi-line record are reported at.
    int recordLine_ = 0;
    // Empty when the file states no noise count, so the count goes unchecked.
    std::optional<std::size_t> noiseFrequencies_;
    std::size_t noisePoints_ = 0;
    double lastNoiseHz_ = 0;
    std::vector<SPoint> points_;
};

void append(std::string& out, double v)
{
    char buf[40];
    // "%.17g" is enough digits for a double to read back as the same value.
    const int n = std::snprintf(buf, sizeof buf, "%.17g", v);
    out.append(buf, static_cast<std::size_t>(n));
}

// One parameter as the format's pair of numbers.
void append(std::string& out, Complex z, Pair pair)
{
    // std::arg gives angles from -180 to 180 degrees.
    const double degrees = std::arg(z) * (180 / std::numbers::pi);
    out += ' ';
    switch (pair) {
    case Pair::RealImaginary:
        append(out, z.real());
        out += ' ';
        append(out, z.imag());
        break;
    case Pair::MagnitudeAngle:
        append(out, std::abs(z));
        out += ' ';
        append(out, degrees);
        break;
    case Pair::DecibelAngle:
        append(out, 20 * std::log10(std::abs(z)));
        out += ' ';
        append(out, degrees);
        break;
    }
}

struct UnitWords {
    const char* option;
    double hz;
};

// FrequencyUnit::Hz, like any value not listed, falls to "Hz" with a scale of 1.
UnitWords unitWords(FrequencyUnit unit)
{
    switch (unit) {
    case FrequencyUnit::KHz:
        return {"kHz", 1e3};
    case FrequencyUnit::MHz:
        return {"MHz", 1e6};
    case FrequencyUnit::GHz:
        return {"GHz", 1e9};
    case FrequencyUnit::Hz:
        break;
    }
    return {"Hz", 1};
}

}  // namespace

std::optional<int> portsOfFileName(std::string_view name)
{
    // The extension is matched without regard to case, so "filter.S2P" gives 2; a name shorter
    // than four characters is compared whole.
    const std::string tail = upper(name.substr(name.size() < 4 ? 0 : name.size() - 4));
    if (tail == ".S1P")
        return 1;
    if (tail == ".S2P")
        return 2;
    return std::nullopt;
}

ReadResult read(std::string_view text, std::optional<int> ports)
{
    if (ports && *ports != 1 && *ports != 2)
        return ReadError{0, "only one- and two-port files are read"};
    try {
        return Reader(ports).read(text);
    } catch (const Failure& f) {
        return ReadError{f.line, f.message};
    }
}

std::string write(const SParameters& s, const std::vector<std::string>& comments, const WriteFormat& format)
{
    std::string out;
    for (const std::string& c : comments)
        out += "! " + c + "\n";
    const bool twoPorts = s.ports == 2;
    // The version 1 option line carries a single R, so a two-port with unequal references is
    // always written as 2.0.
    const bool version2 = format.version2 || (twoPorts && s.reference[0] != s.reference[1]);
    const UnitWords unit = unitWords(format.unit);
    const char* pair = format.pair == Pair::RealImaginary ? "RI" : format.pair == Pair::MagnitudeAngle ? "MA" : "DB";
    const char* numbers = format.pair == Pair::RealImaginary ? "real and imaginary"
        : format.pair == Pair::MagnitudeAngle                ? "magnitude and angle"
                                                             : "dB and angle";
    if (version2)
        out += "[Version] 2.0\n";
    out += std::string("# ") + unit.option + " S " + pair + " R ";
    append(out, s.reference[0]);
    out += "\n";
    if (version2) {
        // The references on a line of their own, as some readers expect them.
        out += "[Number of Ports] " + std::to_string(s.ports) + "\n";
        // 2.0 output declares 12_21 and writes S12 before S21; version 1 writes S21 first, the
        // fixed order the reader expects there.
        if (twoPorts)
            out += "[Two-Port Data Order] 12_21\n";
        out += "[Number of Frequencies] " + std::to_string(s.points.size()) + "\n[Reference]\n";
        append(out, s.reference[0]);
        if (twoPorts) {
            out += ' ';
            append(out, s.reference[1]);
        }
        out += "\n[Network Data]\n";
    }
    out += std::string("! ") + unit.option
        + (twoPorts ? version2 ? " S11 S12 S21 S22, each " : " S11 S21 S12 S22, each " : " S11 ") + numbers + "\n";
    for (const SPoint& p : s.points) {
        // Frequencies are stored in Hz and written in the chosen unit.
        append(out, p.hz / unit.hz);
        append(out, p.s11, format.pair);
        if (twoPorts) {
            append(out, version2 ? p.s12 : p.s21, format.pair);
            append(out, version2 ? p.s21 : p.s12, format.pair);
            append(out, p.s22, format.pair);
        }
        out += '\n';
    }
    if (version2)
        out += "[End]\n";
    return out;
}

}  // namespace lcf::touchstone
