// Heap settings for a game that allocates and frees multi-megabyte picture buffers on
// every screen switch, from the main thread and the decode pool's workers.
//
// With the C library's defaults the threshold above which a block gets its own mapping
// rises after each large free, so later picture buffers come from the heap, where freeing
// them leaves holes that are never given back: resident memory then creeps up with every
// switch. `returnLargeBlocksToTheSystem` fixes the threshold, so every large buffer (a file
// read, the GL driver's copy of a picture) goes straight back to the system when freed.
// Decoded pixels are the exception: during a switch their blocks are reused, outside the
// heap (engine/resources/pixel_memory.hpp).
//
// Call it once, early, from the main thread (the runners and benchmarks do). Where the C
// library has no such settings it does nothing.
#pragma once

#include <cstddef>

namespace cradle::memory {

// Blocks of at least this many bytes are mapped on their own.
constexpr std::size_t kOwnMappingBytes = 256 * 1024;

void returnLargeBlocksToTheSystem();

}  // namespace cradle::memory
