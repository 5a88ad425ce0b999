#pragma once

// Prints as the console reporter does, and keeps each benchmark's run for a
// summary at the end: the median of its repetitions when it was repeated,
// else its one run.

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
                continue;
            const std::string name = run.run_name.str();
            if (median)
                medians_.insert(name);
            else if (medians_.count(name))
                continue;
            kept_.insert_or_assign(name, run);
        }
    }

    // The kept run of a benchmark, or nullptr.
    const Run* find(const std::string& name) const
    {
        const auto it = kept_.find(name);
        return it == kept_.end() ? nullptr : &it->second;
    }

    // A counter of the kept run, or fallback.
    double counter(const std::string& name, const std::string& counterName, double fallback) const
    {
        const Run* run = find(name);
        if (!run)
            return fallback;
        const auto it = run->counters.find(counterName);
        return it == run->counters.end() ? fallback : static_cast<double>(it->second);
    }

private:
    std::map<std::string, Run> kept_;
    std::set<std::string> medians_;
};

// Runs the benchmarks registered so far through the reporter, then prints
// its summary (a printRatios() of its own). The exit status for main.
template <class Reporter>
int runWithSummary(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
