// The whole response of one press, every drawn circuit over 2001 points
// with S21, S11 and group delay, beside ngspice running the same decks over
// the same points in process (libngspice, the circuits loaded beforehand,
// the AC analysis alone timed). The summary gives how many times faster the
// cascade is.

#include "calculators/press.h"
#include "network/netlist.h"
#include "network/response.h"

#include "bench/in_process_ngspice.h"
#include "bench/median_reporter.h"
#include "tests/support/worked_examples.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using lcf::Calculator;

constexpr int kPoints = 2001;

// Each calculator's worked example.
lcf::Design designOf(const Calculator& calc)
{
    return std::get<lcf::Design>(lcf::calculate(calc, lcf::testing::kWorkedExamples.at(calc.name)));
}

void cascadeBench(benchmark::State& state, const Calculator* calc)
{
    const lcf::Design design = designOf(*calc);
    const lcf::FrequencyGrid grid = lcf::defaultGrid(design, kPoints);
    std::vector<lcf::ResponsePoint> points(kPoints);
    for (auto _ : state) {
        for (const lcf::Network& net : lcf::designNetworks(design, lcf::ValueSource::Exact)) {
            lcf::respond(net, grid, {}, points);
            benchmark::DoNotOptimize(points.data());
            benchmark::ClobberMemory();
        }
    }
    state.counters["circuits"] = static_cast<double>(design.circuits.size());
}

// ---- libngspice ------------------------------------------------------------

int gLoadedCircuits = 0;

void ngspiceBench(benchmark::State& state, const Calculator* calc)
{
    const lcf::Design design = designOf(*calc);
    const lcf::FrequencyGrid grid = lcf::defaultGrid(design, kPoints);
    std::vector<int> circuits;
    for (const lcf::Network& net : lcf::designNetworks(design, lcf::ValueSource::Exact)) {
        bench_ngspice::load(lcf::spiceDeck(net, grid, "* " + std::string(net.circuit->id)));
        circuits.push_back(++gLoadedCircuits);
    }
    for (auto _ : state) {
        for (int c : circuits) {
            bench_ngspice::command("setcirc " + std::to_string(c));
            bench_ngspice::command("run");
        }
        state.PauseTiming();
        bench_ngspice::command("destroy all");
        state.ResumeTiming();
    }
    state.counters["circuits"] = static_cast<double>(circuits.size());
}

class SummaryReporter : public MedianReporter {
public:
    void printRatios() const
    {
        // CPU time, the medians: on a machine shared with other work the
        // wall-clock time counts the waits for a core as well.
        std::printf("\nThe response of a press (every circuit, %d points, S21, S11, delay), CPU time:\n", kPoints);
        std::printf("  %-14s %9s %14s %14s %9s\n", "calculator", "circuits", "cascade (us)", "ngspice (us)",
                    "ngspice/cascade");
        for (const Calculator& calc : lcf::calculators()) {
            const std::string name(calc.name);
            const Run* ours = find("cascade/" + name);
            const Run* theirs = find("ngspice/" + name);
            if (!ours || !theirs)
                continue;
            const double us = 1e6 / benchmark::GetTimeUnitMultiplier(ours->time_unit);
            const double usTheirs = 1e6 / benchmark::GetTimeUnitMultiplier(theirs->time_unit);
            std::printf("  %-14s %9.0f %14.1f %14.1f %9.1f\n", name.c_str(), counter("cascade/" + name, "circuits", 0),
                        ours->GetAdjustedCPUTime() * us, theirs->GetAdjustedCPUTime() * usTheirs,
                        (theirs->GetAdjustedCPUTime() * usTheirs) / (ours->GetAdjustedCPUTime() * us));
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    bench_ngspice::start();
    for (const Calculator& calc : lcf::calculators()) {
        const std::string name(calc.name);
        benchmark::RegisterBenchmark(("cascade/" + name).c_str(), cascadeBench, &calc)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ngspice/" + name).c_str(), ngspiceBench, &calc)->Unit(benchmark::kMicrosecond);
    }
    return runWithSummary<SummaryReporter>(argc, argv);
}
