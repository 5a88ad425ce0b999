// The Monte Carlo of a press: 1000 samples of every circuit at 401 points,
// lossless, S21 without delay (aim: at most 0.25 s on one core), beside
// ngspice doing the same samples on the same decks in process (libngspice:
// the circuits loaded beforehand, then for each sample an `alter` of every
// part and the AC analysis, V(out) read back). The summary gives how many
// times faster ours is. And the ratio that the banded S21 wins: 100
// samples of the Butterworth press through the banded sweep against the
// same 100 through the dense analysis (Eigen's PartialPivLU at every point).

#include "calculators/press.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "model/spice.h"
#include "tolerance/monte_carlo.h"

#include "bench/in_process_ngspice.h"
#include "bench/median_reporter.h"
#include "tests/support/worked_examples.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace lcf;

constexpr int kPoints = 401;
constexpr int kSamples = 1000;

struct Press {
    std::vector<model::Circuit> circuits;
    FrequencyGrid grid;
};

// Each calculator's worked example.
const Press& pressOf(const Calculator& calc)
{
    static std::map<std::string_view, Press> presses;
    auto it = presses.find(calc.name);
    if (it == presses.end()) {
        const Design d = std::get<Design>(calculate(calc, lcf::testing::kWorkedExamples.at(calc.name)));
        Press p{{}, defaultGrid(d, kPoints)};
        for (const Network& net : designNetworks(d, ValueSource::Exact))
            p.circuits.push_back(model::fromNetwork(net));
        it = presses.emplace(calc.name, std::move(p)).first;
    }
    return it->second;
}

void monteCarloPress(benchmark::State& state, const Calculator* calc)
{
    const Press& p = pressOf(*calc);
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::mt19937_64 g(1);
        for (const model::Circuit& c : p.circuits)
            benchmark::DoNotOptimize(tolerance::monteCarlo(c, p.grid, {}, samples, g));
    }
    state.counters["circuits"] = static_cast<double>(p.circuits.size());
}

// ---- ngspice ---------------------------------------------------------------

std::string full(double v)
{
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr);
}

int gLoadedCircuits = 0;

// The same draws as tolerance::monteCarlo (one number per part, in the
// circuit's order, sample after sample), each sample given to ngspice as
// `alter`s of the parts of the circuit's deck (a tapped coil: both
// windings, its tap's fraction kept) and run; V(out) read back.
void ngspiceMonteCarlo(benchmark::State& state, const Calculator* calc)
{
    const Press& p = pressOf(*calc);
    const int samples = static_cast<int>(state.range(0));
    std::vector<int> numbers;
    for (const model::Circuit& c : p.circuits) {
        bench_ngspice::load(model::spiceDeck(c, p.grid));
        numbers.push_back(++gLoadedCircuits);
    }
    const tolerance::Tolerances tolerances;
    double sum = 0;
    for (auto _ : state) {
        std::mt19937_64 g(1);
        for (std::size_t k = 0; k < p.circuits.size(); ++k) {
            const model::Circuit& c = p.circuits[k];
            bench_ngspice::command("setcirc " + std::to_string(numbers[k]));
            for (int s = 0; s < samples; ++s) {
                for (const model::Part& part : c.parts) {
                    const bool capacitor = part.kind == model::PartKind::Capacitor;
                    model::Part varied = part;
                    varied.value *= 1 + (capacitor ? tolerances.capacitor : tolerances.coil) * tolerance::symmetricUnit(g);
                    switch (part.kind) {
                    case model::PartKind::Coil:
                        bench_ngspice::command("alter l_" + part.id + " = " + full(varied.value));
                        break;
                    case model::PartKind::Capacitor:
                        bench_ngspice::command("alter c_" + part.id + " = " + full(varied.value));
                        break;
                    case model::PartKind::TappedCoil:
                        bench_ngspice::command("alter l_" + part.id + "_upper = " + full(varied.upperWinding()));
                        bench_ngspice::command("alter l_" + part.id + "_lower = " + full(varied.lowerWinding()));
                        break;
                    }
                }
                bench_ngspice::command("run");
                char name[] = "v(out)";
                const pvector_info out = ngGet_Vec_Info(name);
                sum += out && out->v_length == kPoints ? out->v_compdata[kPoints / 2].cx_real : 0;
                // The plots each run leaves, dropped outside the timing.
                if (s % 50 == 49) {
                    state.PauseTiming();
                    bench_ngspice::command("destroy all");
                    state.ResumeTiming();
                }
            }
        }
        state.PauseTiming();
        bench_ngspice::command("destroy all");
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["circuits"] = static_cast<double>(p.circuits.size());
}

// The same draws, each sample a circuit of its own through the dense nodal
// analysis (an LU at every point).
void denseSamples(benchmark::State& state)
{
    const Press& p = pressOf(*findCalculator("butterworth"));
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::mt19937_64 g(1);
        for (const model::Circuit& c : p.circuits)
            for (int s = 0; s < samples; ++s) {
                model::Circuit varied = c;
                for (model::Part& part : varied.parts)
                    part.value *= 1 + 0.05 * tolerance::symmetricUnit(g);
                std::vector<ResponsePoint> points(static_cast<std::size_t>(p.grid.points));
                model::Analysis(varied, {}, model::Solver::Nodal).sweep(p.grid, points, false);
                benchmark::DoNotOptimize(points);
            }
    }
}

class SummaryReporter : public MedianReporter {
public:
    void printRatios() const
    {
        // CPU time, the medians: on a machine shared with other work the
        // wall-clock time counts the waits for a core as well.
        std::printf("\nThe Monte Carlo of a press (every circuit, %d samples, %d points, S21), CPU time:\n", kSamples,
                    kPoints);
        std::printf("  %-14s %9s %10s %12s %9s\n", "calculator", "circuits", "ours (ms)", "ngspice (ms)", "ngspice/ours");
        for (const Calculator& calc : calculators()) {
            const std::string name(calc.name);
            const std::string suffix = "/" + std::to_string(kSamples);
            const Run* ours = find("monteCarlo/" + name + suffix);
            const Run* theirs = find("ngspice/" + name + suffix + "/iterations:1");
            if (!ours)
                continue;
            const double ms = 1e3 / benchmark::GetTimeUnitMultiplier(ours->time_unit);
            const double oursMs = ours->GetAdjustedCPUTime() * ms;
            std::printf("  %-14s %9.0f %10.1f", name.c_str(), counter("monteCarlo/" + name + suffix, "circuits", 0),
                        oursMs);
            if (theirs) {
                const double theirsMs = theirs->GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(theirs->time_unit);
                std::printf(" %12.0f %9.1f", theirsMs, theirsMs / oursMs);
            }
            std::printf("\n");
        }
        const Run* banded = find("monteCarlo/butterworth/100");
        const Run* dense = find("denseSamples/100");
        if (banded && dense)
            std::printf("  100 Butterworth samples, dense nodal analysis / ours: %.1f\n",
                        dense->GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(dense->time_unit)
                            / (banded->GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(banded->time_unit)));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    bench_ngspice::start();
    for (const Calculator& calc : calculators()) {
        const std::string name(calc.name);
        benchmark::RegisterBenchmark(("monteCarlo/" + name).c_str(), monteCarloPress, &calc)
            ->Arg(kSamples)
            ->Unit(benchmark::kMillisecond);
        // Seconds a run: one iteration is enough.
        benchmark::RegisterBenchmark(("ngspice/" + name).c_str(), ngspiceMonteCarlo, &calc)
            ->Arg(kSamples)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("monteCarlo/butterworth", monteCarloPress, findCalculator("butterworth"))
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("denseSamples", denseSamples)->Arg(100)->Unit(benchmark::kMillisecond);
    return runWithSummary<SummaryReporter>(argc, argv);
}
