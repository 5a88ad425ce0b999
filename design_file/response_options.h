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

    friend bool operator==(const ResponseOptions&, const ResponseOptions&) = default;
};

inline constexpr double kHighestQ = 100000;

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
}

// What is wrong with an option's value, in words ("coilQ は 0 以上 100000 以下です"),
// or nothing when it is in range.
[[nodiscard]] std::optional<std::string> optionProblem(std::string_view name, double value);
[[nodiscard]] std::optional<std::string> optionProblem(std::string_view name, const std::string& value);
[[nodiscard]] inline std::optional<std::string> optionProblem(std::string_view, bool) { return std::nullopt; }

// The first option out of its range, in words, or nothing.
[[nodiscard]] std::optional<std::string> optionOutOfRange(const ResponseOptions& options);

}  // namespace lcf
