#pragma once

// libngspice in this process, for the benchmarks that set ngspice beside
// our analysis on the same decks: started once and quiet, decks loaded as
// circuits of their own, commands given as text.

#include <ngspice/sharedspice.h>

#include <sstream>
#include <string>
#include <vector>

namespace bench_ngspice {

inline int quiet(char*, int, void*) { return 0; }
inline int noStatus(char*, int, void*) { return 0; }
inline int noExit(int, NG_BOOL, NG_BOOL, int, void*) { return 0; }

// Starts ngspice with its output and status swallowed.
inline void start() { ngSpice_Init(quiet, noStatus, noExit, nullptr, nullptr, nullptr, nullptr); }

inline bool command(const std::string& text)
{
    std::string copy = text;
    return ngSpice_Command(copy.data()) == 0;
}

// Loads a deck as the next circuit; its number, counted from 1, is one more
// than the circuits loaded before it.
inline void load(const std::string& deck)
{
    std::vector<std::string> lines;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with(".print"))  // in process, the vectors are read, not printed
            lines.push_back(line);
    std::vector<char*> pointers;
    for (std::string& l : lines)
        pointers.push_back(l.data());
    pointers.push_back(nullptr);
    ngSpice_Circ(pointers.data());
}

}  // namespace bench_ngspice
