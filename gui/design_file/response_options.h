#pragma once

// The options of 周波数特性 a user sets under its plot: the one list of
// them. The response window keeps them from one session to the next, and a
// design file carries them; both walk this list (forEachOption), so an
// option added here is kept and saved alike.

#include <optional>
#include <string>
#include <string_view>

namespace lcf {

struct ResponseOptions {
    double coilQ = 0;       // 0: lossless (∞); at most kHighestQ
    double capacitorQ = 0;  // the same
    std::string series = "E12";  // the capacitors' series: "E6", "E12" or "E24"
    bool trimmers = false;       // a trimmer on every resonator's capacitor
    std::string core = "auto";   // "auto" (by frequency), "air", or a core of the table ("T-50-6")
    bool delay = false;          // 群遅延 shown
    bool logFrequency = false;   // 対数周波数
    // 公差: the parts' tolerances in per cent (at least 0, below 100), the
    // circuits drawn (a whole number, 1 to kMostSamples) and the seed of
    // the generator (a whole number, 0 to kHighestSeed), as lcfilter-cli
    // --tolerance takes them.
    double capacitorTolerance = 5;
    double coilTolerance = 5;
    double samples = 1000;
    double seed = 1;
    // The yield's mask as tolerance::maskText writes it ("9.5-10.5:4, 6:30");
    // empty: the mask the design suggests.
    std::string mask;

    friend bool operator==(const ResponseOptions&, const ResponseOptions&) = default;
};

inline constexpr double kHighestQ = 100000;
inline constexpr double kMostSamples = 100000;
inline constexpr double kHighestSeed = 9007199254740991;  // 2^53 - 1: every whole number below is a JSON number

// Calls visit(name, member) for each option, in the order above; name is
// the key a file and the kept settings use.
template <class Options, class Visit>
void forEachOption(Options& options, Visit&& visit)
{
    visit(std::string_view("coilQ"), options.coilQ);
    visit(std::string_view("capacitorQ"), options.capacitorQ);
    visit(std::string_view("series"), options.series);
    visit(std::string_view("trimmers"), options.trimmers);
    visit(std::string_view("core"), options.core);
    visit(std::string_view("delay"), options.delay);
    visit(std::string_view("logFrequency"), options.logFrequency);
    visit(std::string_view("capacitorTolerance"), options.capacitorTolerance);
    visit(std::string_view("coilTolerance"), options.coilTolerance);
    visit(std::string_view("samples"), options.samples);
    visit(std::string_view("seed"), options.seed);
    visit(std::string_view("mask"), options.mask);
}

// What is wrong with an option's value, in words ("coilQ は 0 以上 100000 以下です"),
// or nothing when it is in range.
[[nodiscard]] std::optional<std::string> optionProblem(std::string_view name, double value);
[[nodiscard]] std::optional<std::string> optionProblem(std::string_view name, const std::string& value);
[[nodiscard]] inline std::optional<std::string> optionProblem(std::string_view, bool) { return std::nullopt; }

// The first option out of its range, in words, or nothing.
[[nodiscard]] std::optional<std::string> optionOutOfRange(const ResponseOptions& options);

}  // namespace lcf
