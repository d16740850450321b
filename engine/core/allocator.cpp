#include "engine/core/allocator.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cradle::memory {

void configureHeap() {
#if defined(__GLIBC__)
    // A fixed mapping threshold also stops the trim threshold from following it upwards, so
    // the top of the heap is handed back once more than twice the threshold is free there.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kOwnMappingBytes));
    // One heap for every thread: a worker's freed picture buffers serve the next decode on
    // any thread, and there is one heap to hand back, not one per thread that ever decoded.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::size_t freeHeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

}  // namespace cradle::memory
