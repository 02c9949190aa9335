// Memory for the objects made and dropped on every database call (a statement, the stream of its
// rows): the block of one that goes is kept for the next of its class on the same thread rather than
// handed back to the heap. A call then leaves the heap as the server's client library left it, whose
// answer buffers are otherwise split and merged again around each call's own small blocks.
#pragma once

#include <cstddef>
#include <new>

namespace hospitaldb {

template<class T> class RecycledBlocks
{
public:
    static void *operator new(std::size_t size)
    {
        Kept &kept = keptBlocks();
        if (size == sizeof(T) && kept.count > 0 && !kept.closed) {
            return kept.blocks[--kept.count];
        }
        return ::operator new(size);
    }

    static void operator delete(void *block, std::size_t size) noexcept
    {
        Kept &kept = keptBlocks();
        if (size == sizeof(T) && kept.count < Kept::Most && !kept.closed) {
            kept.blocks[kept.count++] = block;
            return;
        }
        ::operator delete(block, size);
    }

private:
    // A few: a call's statements are open one inside another at most a few deep.
    struct Kept
    {
        static constexpr int Most = 4;
        void *blocks[Most] = {};
        int count = 0;
        // The thread is ending: an object that goes later (one a static owns) hands its block back.
        bool closed = false;
        ~Kept()
        {
            closed = true;
            while (count > 0) {
                ::operator delete(blocks[--count], sizeof(T));
            }
        }
    };

    static Kept &keptBlocks()
    {
        static thread_local Kept kept;
        return kept;
    }
};

} // namespace hospitaldb
