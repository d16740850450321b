#include "engine/core/allocator.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cradle::memory {

void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // A fixed mapping threshold also stops the trim threshold from following it upwards, so
    // the top of the heap is handed back once more than twice the threshold is free there.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kOwnMappingBytes));
#endif
}

}  // namespace cradle::memory
