// Heap settings for printing.
#include "platform/report/PrintMemory.h"

#include <malloc.h>

namespace report {

void keepPageBuffersInHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace report
