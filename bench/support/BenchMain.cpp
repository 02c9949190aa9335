// The run every benchmark executable's main() ends with, and the ratios of the pairs it was given.
#include "bench/support/BenchMain.h"

#include "platform/clock/Clock.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace bench {

namespace {

// The console's report, keeping each benchmark's times per iteration in seconds for the ratios.
class PairReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, as the library's own console report does.
    PairReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    { }

    struct Times
    {
        double wall = 0;
        double cpu = 0;
    };

    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            // Of repeated runs the median speaks for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) {
                continue;
            }
            const double seconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.benchmark_name();
            if (median) {
                name = name.substr(0, name.size() - std::string("_median").size());
            } else if (m_times.count(name) && run.repetitions > 1) {
                continue;
            }
            m_times[name] = {run.GetAdjustedRealTime() * seconds, run.GetAdjustedCPUTime() * seconds};
        }
    }

    const std::map<std::string, Times> &times() const { return m_times; }

private:
    std::map<std::string, Times> m_times;
};

void printRatios(const std::map<std::string, PairReporter::Times> &times, const std::vector<Pair> &pairs)
{
    bool header = false;
    for (const Pair &pair : pairs) {
        const auto program = times.find(pair.program);
        const auto floor = times.find(pair.floor);
        if (program == times.end() || floor == times.end() || floor->second.wall <= 0 || floor->second.cpu <= 0) {
            continue;
        }
        if (!header) {
            std::printf("\n%-44s %-40s %9s %9s\n", "program", "against", "wall", "CPU");
            header = true;
        }
        std::printf("%-44s %-40s %8.2fx %8.2fx\n", pair.program.c_str(), pair.floor.c_str(),
                    program->second.wall / floor->second.wall, program->second.cpu / floor->second.cpu);
    }
    std::fflush(stdout);
}

} // namespace

int runBenchmarks(int &argc, char **argv, const std::function<void()> &prepare, const std::vector<Pair> &pairs)
{
    // As the program does, so that its local times cost here what they cost there.
    platform::keepLocalTimeZone();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (prepare) {
        prepare();
    }
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.times(), pairs);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
