// The process's peak resident memory, reset before each benchmark (Linux: clear_refs 5 resets the
// high-water mark), so a figure is that benchmark's own peak, not the data generation's.
#pragma once

namespace bench {

void resetPeakMemory();
double peakMegabytes();

} // namespace bench
