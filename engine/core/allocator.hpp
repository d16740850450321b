// Heap settings for a game that allocates and frees multi-megabyte picture buffers on
// every screen switch, from the main thread, the decode pool's workers and the GL driver.
//
// Two costs pull against each other. A buffer that gets a mapping of its own goes back to
// the system when freed, but the next one costs a page fault for every 4 KB touched, and
// mapping and unmapping stall every thread that faults at the same time: decoding a screen's
// pictures on four workers took four times as long as with reused memory. A buffer from the
// heap is reused without faults, but the holes freed buffers leave between live blocks are
// never handed back by themselves, and resident memory creeps up with every switch.
//
// So blocks up to `kOwnMappingBytes` (every picture and texture of a screen at 1x) come
// from one heap shared by all threads, where they are reused switch after switch, and
// `releaseFreeMemory` hands the free pages back once a new screen is up: memory stays flat,
// and the next switch still finds its buffers' address space (faults only where a page was
// handed back).
//
// Call `configureHeap` once, early, from the main thread (the runners and benchmarks do).
// Where the C library has no such settings both do nothing.
#pragma once

#include <cstddef>

namespace cradle::memory {

// Blocks of at least this many bytes are mapped on their own: glibc's largest threshold.
constexpr std::size_t kOwnMappingBytes = 32u << 20;

void configureHeap();
// Hands the pages of every free block of the heap back to the system (a millisecond or two:
// call it once a screen is up, not every frame).
void releaseFreeMemory();
// Bytes in free blocks of the heap, resident or not (0 where unknown).
std::size_t freeHeapBytes();

}  // namespace cradle::memory
