#pragma once

// The text of the data files in parts/data/, compiled in.

#include <string_view>

namespace lcf::embedded {

extern const std::string_view kIronPowderMixes;    // data/iron_powder_mixes.csv
extern const std::string_view kIronPowderToroids;  // data/iron_powder_toroids.csv

}  // namespace lcf::embedded
