// The run every benchmark executable's main() ends with.
#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

namespace bench {

int runBenchmarks(int &argc, char **argv, const std::function<void()> &prepare)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (prepare) {
        prepare();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
