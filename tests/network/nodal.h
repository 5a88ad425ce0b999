#pragma once

// A second, independent solve for the tests: modified nodal analysis of a
// drawn circuit's netlist, node voltages and coil currents solved by LU
// decomposition at each frequency. It and the chain cascade check each
// other.

#include "network/netlist.h"
#include "network/response.h"

#include <vector>

namespace lcf {

// S21 and S11 of the network by nodal analysis (delay left 0).
[[nodiscard]] std::vector<ResponsePoint> respondNodal(const Network& net, const FrequencyGrid& grid,
                                                      const Losses& losses = {});

}  // namespace lcf
