// Page faults of the process.
#include "bench/support/PageFaults.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace bench {

qint64 minorFaults()
{
    // RUSAGE_SELF counts the whole process, every thread, not only the benchmark loop's.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_minflt);
}

PageFaults::PageFaults()
    : m_start(minorFaults())
{ }

void PageFaults::perCall(benchmark::State &state) const
{
    // The max with 1 keeps a run with no iterations from dividing by zero.
    state.counters["faults"]
        = double(minorFaults() - m_start) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

} // namespace bench
