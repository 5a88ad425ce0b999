// Synthesising an order-15 Chebyshev band-pass ladder and an order-11
// elliptic low-pass ladder, each against one analysis of the circuit it
// gives (101 points, no delay): the ratio is the design's cost in analyses.

#include "designers/ladder/ladder.h"
#include "model/analysis.h"

#include <benchmark/benchmark.h>

namespace {

// A band-pass request with edges at 9 and 11 MHz and 0.1 dB ripple; fields not set here keep
// whatever Request gives them.
lcf::ladder::Request chebyshev15()
{
    lcf::ladder::Request s;
    s.kind = lcf::ladder::Kind::BandPass;
    s.response = lcf::ladder::Response::Chebyshev;
    s.order = 15;
    s.rippleDb = 0.1;
    s.f1Mhz = 9;
    s.f2Mhz = 11;
    return s;
}

// Sets no kind, so the kind is Request's default; fcMhz is the 10 MHz cutoff and stopDb asks for
// 80 dB of stopband.
lcf::ladder::Request elliptic11()
{
    lcf::ladder::Request s;
    s.response = lcf::ladder::Response::Elliptic;
    s.order = 11;
    s.rippleDb = 0.1;
    s.stopDb = 80;
    s.fcMhz = 10;
    return s;
}

void designChebyshev15(benchmark::State& state)
{
    // Each iteration builds a fresh Request, so its small cost is part of the design time.
    for (auto _ : state)
        benchmark::DoNotOptimize(lcf::ladder::design(chebyshev15()));
}
BENCHMARK(designChebyshev15)->Unit(benchmark::kMillisecond);

void analyseChebyshev15(benchmark::State& state)
{
    // std::get throws if design returns anything but a Design, so this benchmark needs the request
    // to be accepted.
    const auto circuit = std::get<lcf::ladder::Design>(lcf::ladder::design(chebyshev15())).circuit;
    // The grid spans 5 to 15 MHz, wider than the 9 to 11 MHz passband, so the skirts are analysed
    // too.
    const lcf::FrequencyGrid grid{5, 15, 101};
    for (auto _ : state)
        benchmark::DoNotOptimize(lcf::model::respond(circuit, grid, {}, false));
}
BENCHMARK(analyseChebyshev15)->Unit(benchmark::kMillisecond);

void designElliptic11(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lcf::ladder::design(elliptic11()));
}
BENCHMARK(designElliptic11)->Unit(benchmark::kMillisecond);

void analyseElliptic11(benchmark::State& state)
{
    const auto circuit = std::get<lcf::ladder::Design>(lcf::ladder::design(elliptic11())).circuit;
    // The grid spans 1 to 30 MHz around the 10 MHz cutoff.
    const lcf::FrequencyGrid grid{1, 30, 101};
    for (auto _ : state)
        benchmark::DoNotOptimize(lcf::model::respond(circuit, grid, {}, false));
}
BENCHMARK(analyseElliptic11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
