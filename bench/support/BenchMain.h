// The run every benchmark executable's main() ends with.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Two benchmarks of one run whose times are compared: the program's and what it is held against (the
// bare engine running the same statements, or the floor of the same rows read through their indexes).
struct Pair
{
    std::string program;
    std::string floor;
};

// Reads the benchmark options from the command line (an unknown one is an error), calls `prepare`
// (the data folder made, a sign-in) outside any timing, runs the benchmarks asked for and shuts the
// library down; then prints, for each pair whose two benchmarks ran, the ratio of their wall and CPU
// times. The application object is the caller's. Returns main()'s exit code.
int runBenchmarks(int &argc, char **argv, const std::function<void()> &prepare = {},
                  const std::vector<Pair> &pairs = {});

} // namespace bench
