// Designing and refining an order-8 coupled-resonator filter, against one
// analysis of the circuit it gives (101 points, no delay): the ratio is
// the design's cost in analyses.

#include "designers/coupled/coupled.h"
#include "model/analysis.h"

#include <benchmark/benchmark.h>

namespace {

lcf::coupled::Request order8()
{
    lcf::coupled::Request s;
    s.f0Mhz = 10;
    s.bwMhz = 0.5;
    s.order = 8;
    s.response = lcf::coupled::Response::Chebyshev;
    s.rippleDb = 0.1;
    s.coilUh = 1;
    return s;
}

void designOrder8(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lcf::coupled::design(order8()));
}
BENCHMARK(designOrder8)->Unit(benchmark::kMillisecond);

void analyseOrder8(benchmark::State& state)
{
    const auto circuit = std::get<lcf::coupled::Design>(lcf::coupled::design(order8())).circuit;
    const lcf::FrequencyGrid grid{9, 11, 101};
    for (auto _ : state)
        benchmark::DoNotOptimize(lcf::model::respond(circuit, grid, {}, false));
}
BENCHMARK(analyseOrder8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
