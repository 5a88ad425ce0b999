/*
 * Parses the tolerance options of the command line and prints CSV rows for the random spread of
 * S21 and for how each part moves the -3 dB band. readToleranceOption fills a ToleranceOptions one
 * flag at a time. printTolerance then runs every circuit through one mt19937_64 seeded once, so
 * each circuit's draws depend on how many the circuits before it took. Each printSensitivity
 * overload writes its header first, then one block of rows for each circuit whose band was found,
 * and its exit status says whether any circuit was printed.
 */
#include "commands/tolerance_command.h"

#include "model/from_network.h"
#include "network/netlist.h"
#include "network/tables.h"
#include "tolerance/band_sensitivity.h"
#include "tolerance/critical_parts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>

namespace lcf::cli {
namespace {

// A tolerance in per cent: from 0 to below 100, so that no part reaches 0.
std::string readPercent(std::string_view option, std::string_view text, double& fraction)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The range test is written negated so that a NaN, which fails both comparisons, is refused
    // too; infinity fails the upper bound, and a trailing character such as "5%" fails the end
    // check.
    if (ec != std::errc{} || end != text.data() + text.size() || !(v >= 0 && v < 100))
        return std::string(option) + " needs a tolerance in per cent, at least 0 and below 100, not \""
            + std::string(text) + "\"";
    // Stored as a fraction: "5" gives 0.05 and "99.9" gives 0.999; on any error fraction is left
    // as it was.
    fraction = v / 100;
    return {};
}

// A whole number from `least` to `most`.
std::string readWhole(std::string_view option, std::string_view text, std::uint64_t least, std::uint64_t most,
                      std::uint64_t& out)
{
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A leading minus sign or a value past 64 bits already fails inside from_chars; out is written
    // only on success.
    if (ec != std::errc{} || end != text.data() + text.size() || v < least || v > most)
        return std::string(option) + " needs a whole number from " + std::to_string(least) + " to "
            + std::to_string(most) + ", not \"" + std::string(text) + "\"";
    out = v;
    return {};
}

void printRows(const std::string& rows) { std::fputs(rows.c_str(), stdout); }

void appendSensitivity(std::string& out, std::string_view circuit, std::string_view box, const tolerance::Shift& s)
{
    out += std::string(circuit) + "," + std::string(box) + "," + csvNumber(s.centre) + "," + csvNumber(s.width)
        + "\n";
}

void sayNoBand(std::string_view circuit)
{
    // %.* prints the view by its length, since a string_view need not end in a NUL.
    std::fprintf(stderr, "lcfilter-cli: %.*s is left out: its -3 dB band does not lie within the sweep\n",
                 static_cast<int>(circuit.size()), circuit.data());
}

}  // namespace

std::optional<std::string> readToleranceOption(const std::vector<std::string_view>& args, std::size_t& i,
                                               ToleranceOptions& options)
{
    const std::string_view a = args[i];
    // nullopt means the argument is none of these four; i is not moved, so nothing is consumed.
    if (a != "--cap-tol" && a != "--coil-tol" && a != "--samples" && a != "--seed")
        return std::nullopt;
    // A flag given as the last argument is an error, and i still points at the flag.
    if (i + 1 >= args.size())
        return std::string(a) + " needs a value";
    const std::string_view v = args[++i];
    if (a == "--cap-tol")
        return readPercent(a, v, options.tolerances.capacitor);
    if (a == "--coil-tol")
        return readPercent(a, v, options.tolerances.coil);
    std::uint64_t n = 0;
    if (a == "--samples") {
        // The upper bound of 1000000 keeps the value within int for the cast below.
        std::string mistake = readWhole(a, v, 1, 1000000, n);
        options.samples = static_cast<int>(n);
        return mistake;
    }
    // Every 64-bit value is accepted as a seed, 0 included.
    std::string mistake = readWhole(a, v, 0, UINT64_MAX, n);
    options.seed = n;
    return mistake;
}

void printTolerance(const ToleranceOptions& options, std::span<const model::Circuit> circuits,
                    const FrequencyGrid& grid)
{
    printRows("circuit,MHz,S21_min_dB,S21_p10_dB,S21_p50_dB,S21_p90_dB,S21_max_dB\n");
    // The same seed and the same circuit order give the same rows; reordering the circuits changes
    // every circuit's numbers after the first.
    std::mt19937_64 generator(options.seed);
    std::string out;
    for (const model::Circuit& c : circuits) {
        for (const tolerance::Spread& s : tolerance::monteCarlo(c, grid, options.tolerances, options.samples, generator))
            out += c.id + "," + csvNumber(s.mhz) + "," + csvNumber(s.minDb) + "," + csvNumber(s.p10Db) + ","
                + csvNumber(s.p50Db) + "," + csvNumber(s.p90Db) + "," + csvNumber(s.maxDb) + "\n";
        // Rows go out one circuit at a time and the buffer is reused.
        printRows(out);
        out.clear();
    }
}

int printSensitivity(std::span<const Network> nets, double centreMhz, const FrequencyGrid& search)
{
    printRows("circuit,box,centre,width\n");
    bool any = false;
    for (const Network& net : nets) {
        const model::Circuit c = model::fromNetwork(net);
        const std::optional<tolerance::BandSensitivity> band = tolerance::bandSensitivity(c, centreMhz, search);
        if (!band) {
            sayNoBand(c.id);
            continue;
        }
        any = true;
        std::string out;
        for (const tolerance::ValueShift& v : tolerance::valueShifts(c, *band))
            appendSensitivity(out, c.id, v.name, v.shift);
        printRows(out);
    }
    // Status 1 only when every circuit was left out, which includes an empty list of networks.
    return any ? 0 : 1;
}

int printSensitivity(const model::Circuit& circuit, double centreMhz, const FrequencyGrid& search)
{
    printRows("circuit,box,centre,width\n");
    const std::optional<tolerance::BandSensitivity> band = tolerance::bandSensitivity(circuit, centreMhz, search);
    if (!band) {
        sayNoBand(circuit.id);
        return 1;
    }
    std::string out;
    for (std::size_t i = 0; i < circuit.parts.size(); ++i)
        appendSensitivity(out, circuit.id, circuit.parts[i].id, band->value[i]);
    printRows(out);
    return 0;
}

}  // namespace lcf::cli
