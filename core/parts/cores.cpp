/*
 * Parses two compiled-in CSV tables, one of iron-powder mixes and one of toroid sizes, into a
 * CoreTable and answers lookups on it. rowsOf splits the text into numbered rows, expectHeader
 * checks the leading column names, and positive reads a cell as a finite number above zero; any
 * fault throws TableError naming the table and the line. The mixes must be read first, because the
 * toroid header's extra columns are matched against them and each core keeps a pointer into the
 * mix vector. coreTable parses once, and findCore and mixFor search its result in order.
 */
#include "parts/cores.h"

#include "parts/embedded_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace lcf {
namespace {

// The toroid table gives its sizes in inches; the cores store millimetres.
constexpr double kMmPerInch = 25.4;

// One line of a table, split at its commas, with its line number.
struct Row {
    // One-based count of every line of the text, skipped comment and blank lines included, so an
    // error names the line as it stands in the file.
    int line;
    std::vector<std::string_view> cells;
};

// The rows of a table that are not comments or blank; the first is the header.
std::vector<Row> rowsOf(std::string_view text)
{
    std::vector<Row> rows;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        std::string_view l = text.substr(0, end);
        // A last line without a newline makes find return npos: substr then takes the rest, and
        // text becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Strips the carriage return of CRLF line ends, so that cells and the # test see the same
        // text on either kind of file.
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (l.empty() || l.front() == '#')
            continue;
        Row row{line, {}};
        // Each comma ends a cell, so "a,,b" gives three cells with an empty middle one, and a
        // trailing comma gives an empty last cell. Cells are views into text and keep any spaces.
        for (std::size_t from = 0;;) {
            const std::size_t comma = l.find(',', from);
            row.cells.push_back(l.substr(from, comma == std::string_view::npos ? l.npos : comma - from));
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

[[noreturn]] void fail(std::string_view table, int line, const std::string& what)
{
    throw TableError(std::string(table) + ", line " + std::to_string(line) + ": " + what);
}

// The column must exist; both callers check the row's cell count first. from_chars rejects a
// leading space or '+', the end test rejects trailing text such as "1.5x", and isfinite rejects
// the "inf" and "nan" that from_chars accepts.
double positive(std::string_view table, const Row& row, std::size_t column)
{
    const std::string_view cell = row.cells[column];
    double v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (cell.empty() || ec != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(v) || v <= 0)
        fail(table, row.line, "\"" + std::string(cell) + "\" in column " + std::to_string(column + 1)
                                  + " is not a number above zero");
    return v;
}

void expectHeader(std::string_view table, const std::vector<Row>& rows, std::span<const std::string_view> names)
{
    if (rows.empty())
        fail(table, 0, "no header");
    const Row& header = rows.front();
    // Only the first columns are fixed; the toroid table adds one column per mix after them.
    if (header.cells.size() < names.size() || !std::equal(names.begin(), names.end(), header.cells.begin()))
        fail(table, header.line, "the header must begin with the columns in order");
}

std::vector<IronPowderMix> parseMixes(std::string_view text)
{
    constexpr std::string_view table = "iron_powder_mixes.csv";
    constexpr std::string_view columns[] = {"mix", "colour", "permeability", "from_mhz", "to_mhz"};
    const std::vector<Row> rows = rowsOf(text);
    expectHeader(table, rows, columns);
    std::vector<IronPowderMix> mixes;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (r.cells.size() != std::size(columns))
            fail(table, r.line, "a row has " + std::to_string(std::size(columns)) + " cells");
        IronPowderMix m{std::string(r.cells[0]), std::string(r.cells[1]), positive(table, r, 2), positive(table, r, 3),
                        positive(table, r, 4)};
        if (m.name.empty())
            fail(table, r.line, "a mix without a name");
        // An equal start and end is rejected too, so every range has a width.
        if (m.fromMhz >= m.toMhz)
            fail(table, r.line, "the range of mix " + m.name + " ends below its start");
        if (std::any_of(mixes.begin(), mixes.end(), [&](const IronPowderMix& o) { return o.name == m.name; }))
            fail(table, r.line, "mix " + m.name + " named twice");
        mixes.push_back(std::move(m));
    }
    if (mixes.empty())
        fail(table, 0, "no mixes");
    return mixes;
}

std::vector<ToroidCore> parseToroids(std::string_view text, const std::vector<IronPowderMix>& mixes)
{
    constexpr std::string_view table = "iron_powder_toroids.csv";
    constexpr std::string_view columns[] = {"size", "od_in", "id_in", "height_in"};
    const std::vector<Row> rows = rowsOf(text);
    expectHeader(table, rows, columns);
    const Row& header = rows.front();
    std::vector<const IronPowderMix*> mixOfColumn;
    // Each header column after the four fixed ones names a mix, and its place sets the order of
    // the cores within a size.
    for (std::size_t c = std::size(columns); c < header.cells.size(); ++c) {
        const auto it = std::find_if(mixes.begin(), mixes.end(),
                                     [&](const IronPowderMix& m) { return m.name == header.cells[c]; });
        if (it == mixes.end())
            fail(table, header.line, "column \"" + std::string(header.cells[c]) + "\" is no mix of the mix table");
        mixOfColumn.push_back(&*it);
    }
    std::vector<ToroidCore> cores;
    // Starting at 0 lets any first size pass, since its outside diameter is above zero; after that
    // the diameters must strictly rise.
    double previousOutside = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (r.cells.size() != header.cells.size())
            fail(table, r.line, "a row has as many cells as the header");
        const std::string size(r.cells[0]);
        if (size.empty())
            fail(table, r.line, "a size without a name");
        const double outside = positive(table, r, 1) * kMmPerInch;
        const double inside = positive(table, r, 2) * kMmPerInch;
        const double height = positive(table, r, 3) * kMmPerInch;
        if (inside >= outside)
            fail(table, r.line, size + " is wider inside than outside");
        if (outside <= previousOutside)
            fail(table, r.line, size + " is listed after a larger size");
        previousOutside = outside;
        for (std::size_t m = 0; m < mixOfColumn.size(); ++m) {
            const std::size_t column = std::size(columns) + m;
            // An empty cell means no core of this size in this mix; a cell with text must be an AL
            // above zero.
            if (r.cells[column].empty())
                continue;  // not made in this mix
            // The name joins size and mix: "T-50" and "2" give "T-50-2".
            cores.push_back({size + "-" + mixOfColumn[m]->name, size, mixOfColumn[m], positive(table, r, column),
                             outside, inside, height});
        }
    }
    return cores;
}

}  // namespace

CoreTable parseCoreTable(std::string_view mixesCsv, std::string_view toroidsCsv)
{
    CoreTable t;
    t.mixes = parseMixes(mixesCsv);
    // The cores point into t.mixes, which no longer changes.
    t.cores = parseToroids(toroidsCsv, t.mixes);
    return t;
}

const CoreTable& coreTable()
{
    // A local static is built once, even with several threads. If parsing throws, the TableError
    // reaches the caller, and the next call tries again.
    static const CoreTable table = parseCoreTable(embedded::kIronPowderMixes, embedded::kIronPowderToroids);
    return table;
}

const ToroidCore* findCore(std::string_view name)
{
    const std::vector<ToroidCore>& cores = coreTable().cores;
    const auto it = std::find_if(cores.begin(), cores.end(), [name](const ToroidCore& c) { return c.name == name; });
    return it == cores.end() ? nullptr : &*it;
}

const IronPowderMix* mixFor(double mhz)
{
    const IronPowderMix* best = nullptr;
    double bestDistance = INFINITY;
    for (const IronPowderMix& m : coreTable().mixes) {
        if (!m.suits(mhz))
            continue;
        // The distance is measured on a log scale from the geometric centre of the range. For 10
        // MHz, a 1–30 MHz mix (centre about 5.48) scores |ln(10/5.48)|, about 0.60, and a 10–100
        // MHz mix (centre about 31.6) scores about 1.15, so the first is chosen. On a tie the
        // strict < keeps the earlier mix in file order.
        const double distance = std::abs(std::log(mhz / std::sqrt(m.fromMhz * m.toMhz)));
        if (distance < bestDistance) {
            best = &m;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace lcf
