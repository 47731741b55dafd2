#pragma once
// A main for benchmark binaries whose targets are ratios between two of their
// own benchmarks. It runs the benchmarks as usual, with the console report,
// and closes with one line per ratio, worked out from the times just taken:
//
//   ratio BM_A / BM_B = 3.2x (target <= 5x): met
//
// Each time is the median real time per iteration of the benchmark's runs
// (one run without --benchmark_repetitions). A ratio whose two benchmarks did
// not both run (a --benchmark_filter left one out) says so instead.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RatioTarget {
    std::string measured; // the benchmark's full name, arguments included ("BM_Subclassed/1")
    std::string baseline;
    double limit;         // the ratio measured / baseline must stay at or below it
};

namespace detail {

class RatioCollector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own main chooses.
    RatioCollector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
    }

    // The median time of a benchmark, or a negative value when it did not run.
    double Median(const std::string& name) const
    {
        auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty())
            return -1;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

} // namespace detail

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    detail::RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    for (const RatioTarget& target : targets) {
        const double measured = collector.Median(target.measured);
        const double baseline = collector.Median(target.baseline);
        if (measured <= 0 || baseline <= 0) {
            std::printf("ratio %s / %s: not measured (both must run)\n", target.measured.c_str(),
                        target.baseline.c_str());
            continue;
        }
        const double ratio = measured / baseline;
        std::printf("ratio %s / %s = %.2fx (target <= %gx): %s\n", target.measured.c_str(), target.baseline.c_str(),
                    ratio, target.limit, ratio <= target.limit ? "met" : "MISSED");
    }
    return 0;
}

} // namespace bench
