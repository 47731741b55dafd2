#pragma once
// A main for benchmark binaries whose targets are ratios between two of their
// own benchmarks. It runs the benchmarks as usual, with the console report,
// and closes with one line per ratio, worked out from the times just taken:
//
//   ratio BM_A / BM_B = 3.2x (target <= 5x): met
//
// Each time is the median real time per iteration of the benchmark's runs
// (one run without --benchmark_repetitions). A ratio whose two benchmarks did
// not both run (a --benchmark_filter left one out) says so instead. The
// report itself keeps --benchmark_format (console or json); with JSON the
// ratio lines go to stderr.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct RatioTarget {
    std::string measured; // the benchmark's full name, arguments included ("BM_Subclassed/1")
    std::string baseline;
    double limit;         // the ratio measured / baseline must stay at or below it
};

namespace detail {

// Reports as --benchmark_format asks (the console by default) and keeps the
// time of every run for the ratios.
class RatioCollector : public benchmark::BenchmarkReporter {
public:
    explicit RatioCollector(std::string_view format)
    {
        // The library's CSV report is deprecated: this main offers the
        // console and JSON only.
        if (format == "json")
            m_inner = std::make_unique<benchmark::JSONReporter>();
        else // colours only on a terminal, as the library's own main chooses
            m_inner = std::make_unique<benchmark::ConsoleReporter>(
                isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                       : benchmark::ConsoleReporter::OO_Tabular);
        m_console = format != "json";
    }

    bool ReportContext(const Context& context) override
    {
        m_inner->SetOutputStream(&GetOutputStream());
        m_inner->SetErrorStream(&GetErrorStream());
        return m_inner->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        m_inner->ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
    }
    void Finalize() override { m_inner->Finalize(); }

    // The ratio lines go after the console report, or to stderr so that a
    // JSON report stays whole.
    FILE* RatioStream() const { return m_console ? stdout : stderr; }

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
    std::unique_ptr<benchmark::BenchmarkReporter> m_inner;
    bool m_console = true;
    std::map<std::string, std::vector<double>> m_times;
};

// The value of --benchmark_format in the arguments, empty when not given.
inline std::string_view FormatArgument(int argc, char** argv)
{
    constexpr std::string_view Flag = "--benchmark_format=";
    std::string_view format;
    for (int i = 1; i < argc; ++i)
        if (std::string_view argument = argv[i]; argument.substr(0, Flag.size()) == Flag)
            format = argument.substr(Flag.size());
    return format;
}

} // namespace detail

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets)
{
    detail::RatioCollector collector(detail::FormatArgument(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    std::fflush(stdout);
    FILE* out = collector.RatioStream();
    for (const RatioTarget& target : targets) {
        const double measured = collector.Median(target.measured);
        const double baseline = collector.Median(target.baseline);
        if (measured <= 0 || baseline <= 0) {
            std::fprintf(out, "ratio %s / %s: not measured (both must run)\n", target.measured.c_str(),
                         target.baseline.c_str());
            continue;
        }
        const double ratio = measured / baseline;
        std::fprintf(out, "ratio %s / %s = %.2fx (target <= %gx): %s\n", target.measured.c_str(),
                     target.baseline.c_str(), ratio, target.limit, ratio <= target.limit ? "met" : "MISSED");
    }
    return 0;
}

} // namespace bench
