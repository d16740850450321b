// Memory for pixels: the buffers of decoded pictures and of their crops, a few megabytes
// each, taken on every screen switch by the decode pool's workers and given back on the
// render thread once uploaded.
//
// A block that size has a mapping of its own (allocator.hpp), so a fresh one costs the
// system's mapping it, a page fault and a cleared page for every 4 KB written, and
// unmapping it, with every thread of the process told to forget it: for a screen's
// pictures, half of the decoding time. Blocks given back are kept here instead, away from
// the C library's heap (whose holes made memory creep), for the pictures decoded in the
// same switch: a worker decodes a whole picture, crops it and goes on to the next one in
// the block the whole picture took. Blocks come in size classes a few percent apart; a
// request takes a kept block of its class or of the next two.
//
// What is kept stays bounded three ways: never more than `kKeptBudget` bytes; a request no
// kept block fits first lets go of as many kept bytes as it takes, so keeping never adds to
// what a switch needs at its fullest; and a block unused for `kIdleFrames` frames goes back
// to the system. So the blocks the switch's first frame gives back once it has uploaded
// their pixels go a few frames later, not inside the frame the player waits for, and a
// game at rest holds what it would hold without this. (Kept for seconds, they would also
// serve the next screen, a little faster still, but what the game holds at rest would then
// depend on the screens before.)
//
// Blocks below `kSmallestPooled` bytes go to the C library as before. Threading: any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace cradle {

class PixelMemory {
public:
    static PixelMemory& instance();

    // A block of at least `bytes` (at least `kSmallestPooled`), its contents undefined.
    void* take(std::size_t bytes);
    // A block from `take`, not used any more.
    void give(void* block) noexcept;

    // Called once a frame with the frame's number: blocks given back `kIdleFrames` or more
    // frames before go back to the system.
    void releaseIdle(std::uint64_t frame);
    // Every kept block goes back to the system (the game going to the background).
    void releaseAll();

    std::size_t keptBytes() const;
    int keptCount() const;

    static constexpr std::size_t kSmallestPooled = 256 * 1024;
    // Most of what a switch decodes at once, not all: at twice this, a whole story's peak
    // memory grew by several megabytes.
    static constexpr std::size_t kKeptBudget = 24u << 20;
    static constexpr std::uint64_t kIdleFrames = 4;

    // The bytes of the size class serving a request of `bytes`: at least `bytes`, whole
    // pages, classes an eighth of a doubling apart.
    static std::size_t classBytes(std::size_t bytes);

private:
    PixelMemory() = default;
    struct Kept {
        void* block;
        std::size_t bytes;
        std::uint64_t frame;  // the frame it was given back in
        std::uint64_t order;  // how many blocks were given back before it
    };
    // With the lock held: lets go of kept blocks, those given back longest ago first, down
    // to `budget` bytes; `dropOldest` lets go of one and gives its bytes.
    void trimTo(std::size_t budget);
    std::size_t dropOldest();

    mutable std::mutex mutex_;
    std::vector<Kept> kept_;
    std::size_t keptBytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t given_ = 0;
};

// For containers of pixel bytes: large buffers through `PixelMemory`. Containers still
// value-initialise what they grow by, so a reused block never shows a picture before.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() noexcept = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < PixelMemory::kSmallestPooled) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(PixelMemory::instance().take(bytes));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count * sizeof(T) < PixelMemory::kSmallestPooled)
            ::operator delete(block);
        else
            PixelMemory::instance().give(block);
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};

using PixelBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

}  // namespace cradle
