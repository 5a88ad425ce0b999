/*
 * Writes the deck into a fresh temporary directory and runs ngspice in batch mode through the
 * shell, sending the raw output and the log into that directory. It then parses the raw file's
 * text header for the variable count, the point count and the variable names, and reads one binary
 * row per point. Only variables named v(...) are kept, as complex voltages keyed by their node
 * name. Every failure is reported in run.error, and the directory is removed on every return made
 * after it was created.
 */
#include "tests/network/ngspice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace lcf::testing_support {
namespace {

std::filesystem::path scratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lcf-ngspice-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer becomes the
    // directory's path; an empty path tells the caller it failed.
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

}  // namespace

SpiceRun runNgspice(const std::string& deck)
{
    SpiceRun run;
    const std::filesystem::path dir = scratchDirectory();
    if (dir.empty()) {
        run.error = "no scratch directory";
        return run;
    }
    const auto cir = dir / "deck.cir";
    const auto raw = dir / "deck.raw";
    const auto log = dir / "ngspice.log";
    // The temporary stream is flushed and closed at the end of this statement, before ngspice
    // reads the file.
    std::ofstream(cir) << deck;
    const std::string command =
        "ngspice -b -r '" + raw.string() + "' '" + cir.string() + "' >'" + log.string() + "' 2>&1";
    // Both stdout and stderr went to the log, so its whole text becomes the error.
    if (std::system(command.c_str()) != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        run.error = "ngspice failed: " + text.str();
        std::filesystem::remove_all(dir);
        return run;
    }

    // The raw file: a text header ("No. Variables:", "No. Points:", the
    // variables, "Binary:"), then per point every variable as a complex
    // pair of doubles, the frequency first.
    std::ifstream in(raw, std::ios::binary);
    std::string line;
    int variables = 0, points = 0;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        if (line.starts_with("No. Variables:"))
            variables = std::atoi(line.c_str() + 14);
        else if (line.starts_with("No. Points:"))
            points = std::atoi(line.c_str() + 11);
        else if (line.starts_with("Variables:")) {
            // Each following line holds an index, a name and a type. Names are kept in order, so
            // names[v] labels the v-th pair of every row.
            for (int i = 0; i < variables && std::getline(in, line); ++i) {
                std::istringstream fields(line);
                std::string index, name;
                fields >> index >> name;
                names.push_back(name);
            }
        } else if (line.starts_with("Binary:"))
            break;
    }
    // A header without counts, or with fewer names than variables, leaves nothing to read the rows
    // by.
    if (variables == 0 || points == 0 || static_cast<int>(names.size()) != variables) {
        run.error = "unreadable raw file";
        std::filesystem::remove_all(dir);
        return run;
    }
    // Each row holds the real and imaginary parts of every variable. The frequency is row[0]; its
    // imaginary part is ignored.
    std::vector<double> row(2 * static_cast<std::size_t>(variables));
    for (int p = 0; p < points; ++p) {
        // A short read stops here, keeping the points read before it, so frequencies and every
        // voltage list stay the same length.
        if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size() * sizeof(double)))) {
            run.error = "raw file ends early";
            break;
        }
        run.frequencies.push_back(row[0]);
        for (int v = 1; v < variables; ++v) {
            const std::string& name = names[v];
            // The substring drops "v(" and ")", so "v(out)" is stored as "out"; other variables,
            // such as currents, are skipped.
            if (name.starts_with("v(") && name.ends_with(")"))
                run.voltages[name.substr(2, name.size() - 3)].emplace_back(row[2 * v], row[2 * v + 1]);
        }
    }
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace lcf::testing_support
