// The page faults of the process: memory a benchmark's calls fault in (fresh pages the heap had
// handed back to the system), counted between the start and the end of its loop.
#pragma once

#include <QtGlobal>

namespace benchmark {
class State;
}

namespace bench {

// The process's minor page faults so far.
qint64 minorFaults();

// Counts from construction; `perCall` sets the state's counter "faults" to those per iteration.
class PageFaults
{
public:
    PageFaults();
    void perCall(benchmark::State &state) const;

private:
    qint64 m_start;
};

} // namespace bench
