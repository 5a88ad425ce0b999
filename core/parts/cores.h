#pragma once

// The iron-powder toroids a coil can be wound on: the mixes with the
// frequency range each suits, and the cores with their inductance index AL
// and their size. Read from the data files parts/data/iron_powder_mixes.csv
// and parts/data/iron_powder_toroids.csv, compiled in.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lcf {

struct IronPowderMix {
    std::string name;    // "2"
    std::string colour;  // "red"
    double permeability;
    double fromMhz, toMhz;  // where the mix keeps its best Q

    [[nodiscard]] bool suits(double mhz) const { return mhz >= fromMhz && mhz <= toMhz; }
};

struct ToroidCore {
    std::string name;  // "T-50-2"
    std::string size;  // "T-50"
    const IronPowderMix* mix;
    double al;  // uH per 100 turns: L = al N^2 / 10000
    double outsideMm, insideMm, heightMm;
};

// The cores point into the mixes: a table moves, but is never copied.
struct CoreTable {
    std::vector<IronPowderMix> mixes;  // in the order of the file
    std::vector<ToroidCore> cores;     // by size, smallest first; within a size in the order of the mixes' columns

    CoreTable() = default;
    CoreTable(CoreTable&&) = default;
    CoreTable& operator=(CoreTable&&) = default;
    CoreTable(const CoreTable&) = delete;
    CoreTable& operator=(const CoreTable&) = delete;
};

// A fault in a table's text, with the line it is on.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the two tables (comment lines start with #; the first other line
// is the header). Throws TableError for a malformed table: a missing or
// unknown column, a cell that is not a number above zero, a mix named twice,
// a size out of order.
[[nodiscard]] CoreTable parseCoreTable(std::string_view mixesCsv, std::string_view toroidsCsv);

// The compiled-in tables, read at the first call.
[[nodiscard]] const CoreTable& coreTable();

// A core of the table by its name ("T-50-2"); nullptr for none.
[[nodiscard]] const ToroidCore* findCore(std::string_view name);

// The mix best suited to a frequency: of the mixes whose range holds it,
// the one whose range is centred nearest it (on a log scale). nullptr when
// no mix suits it (above 300 MHz).
[[nodiscard]] const IronPowderMix* mixFor(double mhz);

}  // namespace lcf
