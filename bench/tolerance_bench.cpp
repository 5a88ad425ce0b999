// The Monte Carlo of a press: 1000 samples of every circuit at 401 points,
// lossless, without delay (aim: at most 0.25 s on one core). And the ratio
// that the banded S21 wins: 100 samples of the Butterworth press through
// the banded sweep against the same 100 through the dense analysis
// (Eigen's PartialPivLU at every point).

#include "calculators/press.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "tolerance/monte_carlo.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace lcf;

struct Press {
    std::vector<model::Circuit> circuits;
    FrequencyGrid grid;
};

Press press(const char* calc, std::vector<std::string_view> texts)
{
    const Design d = std::get<Design>(calculate(*findCalculator(calc), texts));
    Press p{{}, defaultGrid(d, 401)};
    for (const Network& net : designNetworks(d, ValueSource::Exact))
        p.circuits.push_back(model::fromNetwork(net));
    return p;
}

const Press& pressOf(int i)
{
    static const Press presses[] = {press("butterworth", {"10", "1", "50"}), press("chebyshev", {"10", "1", "50"}),
                                    press("notch", {"10", "1", "2", "50"}), press("band-stop", {"1", "10", "50"})};
    return presses[i];
}

void monteCarloPress(benchmark::State& state)
{
    const Press& p = pressOf(static_cast<int>(state.range(0)));
    const int samples = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::mt19937_64 g(1);
        for (const model::Circuit& c : p.circuits)
            benchmark::DoNotOptimize(tolerance::monteCarlo(c, p.grid, {}, samples, g));
    }
    state.SetLabel(std::to_string(p.circuits.size()) + " circuits");
}
BENCHMARK(monteCarloPress)->ArgsProduct({{0, 1, 2, 3}, {1000}})->Unit(benchmark::kMillisecond);
BENCHMARK(monteCarloPress)->Args({0, 100})->Unit(benchmark::kMillisecond);

// The same draws, each sample a circuit of its own through the dense analysis.
void denseSamples(benchmark::State& state)
{
    const Press& p = pressOf(0);
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::mt19937_64 g(1);
        for (const model::Circuit& c : p.circuits)
            for (int s = 0; s < samples; ++s) {
                model::Circuit varied = c;
                for (model::Part& part : varied.parts)
                    part.value *= 1 + 0.05 * tolerance::symmetricUnit(g);
                benchmark::DoNotOptimize(model::respond(varied, p.grid, {}, false));
            }
    }
}
BENCHMARK(denseSamples)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
