/*
 * Builds two-port S-parameters by sweeping a circuit forward and then reversed. The forward sweep
 * gives S11 and S21, and the reversed circuit's S11 and S21 become S22 and S12. Points of the two
 * sweeps are paired by index.
 */
#include "touchstone/s_parameters.h"

#include "model/analysis.h"

#include <utility>

namespace lcf::touchstone {
namespace {

// Both sweeps use the same grid, so point i of each is the same frequency; the MHz of the grid is
// stored in Hz.
SParameters combine(const std::vector<ResponsePoint>& forward, const std::vector<ResponsePoint>& backward,
                    std::array<double, 2> reference)
{
    SParameters s;
    s.ports = 2;
    s.reference = reference;
    s.points.reserve(forward.size());
    for (std::size_t i = 0; i < forward.size(); ++i)
        s.points.push_back({forward[i].mhz * 1e6, forward[i].s11, forward[i].s21, backward[i].s21, backward[i].s11});
    return s;
}

}  // namespace

model::Circuit reversed(const model::Circuit& circuit)
{
    model::Circuit r = circuit;
    std::swap(r.sourceResistance, r.loadResistance);
    // One node both input and output: end for end it is the same circuit.
    if (r.loadAtInput)
        return r;
    // Only the node names "in" and "out" swap; every other node keeps its name.
    const auto exchanged = [](std::string& node) {
        if (node == "in")
            node = "out";
        else if (node == "out")
            node = "in";
    };
    for (model::Part& p : r.parts) {
        exchanged(p.a);
        exchanged(p.b);
        exchanged(p.tapNode);
    }
    return r;
}

SParameters sParameters(const model::Circuit& circuit, const FrequencyGrid& grid, const Losses& losses)
{
    return combine(model::respond(circuit, grid, losses, false), model::respond(reversed(circuit), grid, losses, false),
                   {circuit.sourceResistance, circuit.loadResistance});
}

}  // namespace lcf::touchstone
