// The cost of a button press, beside a floor: each calculator's whole press
// (parse the input texts, calculate, format every write), parseNumber and
// formatWithMask alone, and as the floor the same number of plain
// std::to_chars conversions of the values the press writes. Every heap
// allocation is counted, so a press that allocates more than its boxes need
// shows it.
//
// After the run a summary gives each press's time as a multiple of its
// floor, and the allocations of each.

#include "calculators/press.h"
#include "numtext/display_mask.h"
#include "numtext/parse_number.h"

#include "bench/median_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// ---- allocation counting ---------------------------------------------------

namespace {
std::atomic<long long> gAllocations{0};
}

// The replacements pair malloc with free themselves; GCC cannot see that
// through the inlined operators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using lcf::Calculator;

// Allocations per iteration, as a counter.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
    ~AllocationCounter()
    {
        const double perIteration = state_.iterations() == 0
            ? 0.0
            : static_cast<double>(gAllocations.load() - start_) / static_cast<double>(state_.iterations());
        state_.counters["allocs"] = perIteration;
    }

private:
    benchmark::State& state_;
    long long start_;
};

// Valid inputs that every calculator computes: the worked examples.
std::vector<std::string_view> inputsFor(const Calculator& calc)
{
    static const std::map<std::string_view, std::vector<std::string_view>> known{
        {"constant-k", {"10", "1", "50"}}, {"butterworth", {"10", "1", "50"}},
        {"chebyshev", {"10", "1", "50"}},  {"bessel", {"10", "1", "50"}},
        {"gaussian", {"10", "1", "50"}},   {"notch", {"10", "1", "2", "50"}},
        {"band-stop", {"1", "10", "50"}},
    };
    if (const auto it = known.find(calc.name); it != known.end())
        return it->second;
    // A calculator added since: try the known input sets of its arity.
    for (const auto& [name, texts] : known) {
        if (texts.size() != calc.inputBoxes.size())
            continue;
        if (std::holds_alternative<std::vector<lcf::BoxText>>(lcf::press(calc, texts)))
            return texts;
    }
    return {};
}

// The values a press writes, for the floor.
std::vector<double> writtenValues(const Calculator& calc, const std::vector<std::string_view>& texts)
{
    const lcf::DesignResult result = lcf::calculate(calc, texts);
    std::vector<double> written;
    if (const auto* design = std::get_if<lcf::Design>(&result))
        for (const lcf::FieldWrite& w : design->writes)
            written.push_back(w.value);
    return written;
}

void pressBench(benchmark::State& state, const Calculator* calc)
{
    const std::vector<std::string_view> texts = inputsFor(*calc);
    const lcf::PressResult probe = lcf::press(*calc, texts);
    const auto* boxes = std::get_if<std::vector<lcf::BoxText>>(&probe);
    if (texts.empty() || !boxes) {
        state.SkipWithError("no valid input known for this calculator");
        return;
    }
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            lcf::PressResult result = lcf::press(*calc, texts);
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["writes"] = static_cast<double>(boxes->size());
}

// The same number of shortest-form to_chars conversions of the very values
// the press writes, into a stack buffer.
void floorBench(benchmark::State& state, const Calculator* calc)
{
    const std::vector<double> values = writtenValues(*calc, inputsFor(*calc));
    if (values.empty()) {
        state.SkipWithError("no valid input known for this calculator");
        return;
    }
    std::array<char, 32> buffer{};
    for (auto _ : state) {
        for (double v : values) {
            const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    }
    state.counters["writes"] = static_cast<double>(values.size());
}

const std::array<std::string_view, 8> kParseTexts{
    "10", "1", "50", "2.5E-1", " 1 0 ", "&HFFFF", "12345.678", "10MHz",
};

void BM_ParseNumber(benchmark::State& state)
{
    AllocationCounter allocations(state);
    for (auto _ : state)
        for (std::string_view t : kParseTexts)
            benchmark::DoNotOptimize(lcf::parseNumber(t));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kParseTexts.size()));
}
BENCHMARK(BM_ParseNumber);

// Values of the sizes the result boxes show: pF in the thousands, uH and MHz
// in the tens, fractions, and one too large for a short string.
const std::array<double, 8> kFormatValues{
    3184.7133757961783, 15.963475567900648, 0.03990868891975161, 7.961783439490445,
    2.675,              -1234.5,            0.004,               1e20,
};
const std::array<lcf::DisplayMask, 8> kMasks{
    lcf::mask::k2, lcf::mask::k1, lcf::mask::k2Wide, lcf::mask::k4,
    lcf::mask::k3, lcf::mask::k3Wide, lcf::mask::k4Wide, lcf::mask::kGrouped,
};

// Every value under every mask: allocations counted per formatted text.
void BM_FormatWithMask(benchmark::State& state)
{
    long long before = gAllocations.load();
    for (auto _ : state)
        for (lcf::DisplayMask m : kMasks)
            for (double v : kFormatValues) {
                std::string text = lcf::formatWithMask(v, m);
                benchmark::DoNotOptimize(text);
            }
    const long long calls = state.iterations() * static_cast<long long>(kMasks.size() * kFormatValues.size());
    state.counters["allocs_per_text"] = calls ? static_cast<double>(gAllocations.load() - before) / calls : 0;
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_FormatWithMask);

void BM_ToCharsFloorForFormat(benchmark::State& state)
{
    std::array<char, 32> buffer{};
    for (auto _ : state)
        for (std::size_t m = 0; m < kMasks.size(); ++m)
            for (double v : kFormatValues) {
                const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
                benchmark::DoNotOptimize(r.ptr);
                benchmark::ClobberMemory();
            }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kMasks.size() * kFormatValues.size()));
}
BENCHMARK(BM_ToCharsFloorForFormat);

// ---- the summary -----------------------------------------------------------

// The ratios of each press to its floor, from the kept runs.
class SummaryReporter : public MedianReporter {
public:
    void printRatios() const
    {
        std::printf("\nPress time as a multiple of its floor (the same number of std::to_chars):\n");
        std::printf("  %-14s %8s %8s %10s\n", "calculator", "writes", "ratio", "allocs");
        for (const Calculator& calc : lcf::calculators()) {
            const std::string name(calc.name);
            const Run* press = find("press/" + name);
            const Run* floor = find("floor/" + name);
            if (!press || !floor)
                continue;
            const auto values = writtenValues(calc, inputsFor(calc));
            std::printf("  %-14s %8zu %8.2f %10.1f\n", name.c_str(), values.size(),
                        press->GetAdjustedRealTime() / floor->GetAdjustedRealTime(),
                        counter("press/" + name, "allocs", -1.0));
        }
        const Run* format = find("BM_FormatWithMask");
        const Run* floor = find("BM_ToCharsFloorForFormat");
        if (format && floor)
            std::printf("  %-14s %8s %8.2f %10.2f (per text)\n", "formatWithMask", "-",
                        format->GetAdjustedRealTime() / floor->GetAdjustedRealTime(),
                        counter("BM_FormatWithMask", "allocs_per_text", -1.0));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    for (const Calculator& calc : lcf::calculators()) {
        const std::string name(calc.name);
        benchmark::RegisterBenchmark(("press/" + name).c_str(), pressBench, &calc);
        benchmark::RegisterBenchmark(("floor/" + name).c_str(), floorBench, &calc);
    }
    return runWithSummary<SummaryReporter>(argc, argv);
}
