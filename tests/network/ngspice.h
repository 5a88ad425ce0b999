#pragma once

// Runs a deck in ngspice (batch mode, binary raw file) and reads back the
// node voltages of its AC analysis at full precision.

#include <complex>
#include <map>
#include <string>
#include <vector>

namespace lcf::testing_support {

struct SpiceRun {
    std::string error;                                             // empty when the run succeeded
    std::vector<double> frequencies;                               // Hz
    std::map<std::string, std::vector<std::complex<double>>> voltages;  // "in", "out", ...
};

SpiceRun runNgspice(const std::string& deck);

}  // namespace lcf::testing_support
