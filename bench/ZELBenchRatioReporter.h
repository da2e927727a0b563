// The console report of Google Benchmark, then the time ratio of named pairs of runs.
//
//     ZELBenchRatioReporter reporter({{"ToolkitXSLT/10/iterations:5", "LibxsltXSLT/10/iterations:5",
//                                      "toolkit / libxslt transformation time, 10 MB"}});
//     benchmark::RunSpecifiedBenchmarks(&reporter);
//
// A ratio is the first run's mean real time over the second's; a pair with a run that
// did not take place is left out.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class ZELBenchRatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string numerator;
        std::string denominator;
        std::string label;
    };

    explicit ZELBenchRatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            auto numerator = times_.find(ratio.numerator);
            auto denominator = times_.find(ratio.denominator);
            if (numerator == times_.end() || denominator == times_.end()) continue;
            GetOutputStream() << ratio.label << ": " << numerator->second / denominator->second << "\n";
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> times_;
};
