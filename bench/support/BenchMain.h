// The run every benchmark executable's main() ends with.
#pragma once

#include <functional>

namespace bench {

// Reads the benchmark options from the command line (an unknown one is an error), calls `prepare`
// (the data folder made, a sign-in) outside any timing, runs the benchmarks asked for and shuts the
// library down. The application object is the caller's. Returns main()'s exit code.
int runBenchmarks(int &argc, char **argv, const std::function<void()> &prepare = {});

} // namespace bench
