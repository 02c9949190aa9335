// How the process's heap serves printing. Qt's PDF writer takes and gives back a 16 MB buffer for
// every page it writes; left to the C library, each one is mapped, touched and unmapped again, which
// makes every page of a long report cost more than one of a short one. Called once at start-up.
#pragma once

namespace report {

// Keeps buffers up to 32 MB in the heap, and up to 64 MB of freed heap for the next page.
void keepPageBuffersInHeap();

} // namespace report
