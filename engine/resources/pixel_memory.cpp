#include "engine/resources/pixel_memory.hpp"

#include <algorithm>
#include <cmath>

namespace cradle {
namespace {

constexpr int kClassesPerDoubling = 8;
// A kept block serves a request of its own class or of up to this many classes below.
constexpr int kMostClassesLarger = 2;
constexpr std::size_t kPageBytes = 4096;
// Before each block, its class's bytes: a block taken from a larger class is given back
// with its real size. A cache line, so the pixels stay as aligned as the heap's.
constexpr std::size_t kHeaderBytes = 64;

std::size_t& sizeOf(void* block) {
    return *reinterpret_cast<std::size_t*>(static_cast<std::uint8_t*>(block) - kHeaderBytes);
}

}  // namespace

PixelMemory& PixelMemory::instance() {
    // Never destroyed: pictures in static storage may give their blocks back at exit.
    static PixelMemory& memory = *new PixelMemory;
    return memory;
}

std::size_t PixelMemory::classBytes(std::size_t bytes) {
    // Class k holds kSmallestPooled times 2^(k/8), in whole pages: the smallest holding
    // `bytes`. The guess from the logarithm is moved to the exact class, as rounding to pages
    // can make a class a little larger than its formula.
    auto size = [](int k) {
        auto exact = static_cast<std::size_t>(
            std::ceil(kSmallestPooled * std::exp2(static_cast<double>(k) / kClassesPerDoubling)));
        return (exact + kPageBytes - 1) / kPageBytes * kPageBytes;
    };
    if (bytes <= kSmallestPooled) return kSmallestPooled;
    int k = static_cast<int>(
        std::ceil(std::log2(static_cast<double>(bytes) / kSmallestPooled) * kClassesPerDoubling));
    while (k > 0 && size(k - 1) >= bytes) --k;
    while (size(k) < bytes) ++k;
    return size(k);
}

void* PixelMemory::take(std::size_t bytes) {
    const std::size_t wanted = classBytes(bytes);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::size_t largest = wanted;
        for (int i = 0; i < kMostClassesLarger; ++i) largest = classBytes(largest + 1);
        auto best = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->bytes < wanted || it->bytes > largest) continue;
            if (best == kept_.end() || it->bytes < best->bytes) best = it;
        }
        if (best != kept_.end()) {
            void* block = best->block;
            keptBytes_ -= best->bytes;
            *best = kept_.back();
            kept_.pop_back();
            return block;
        }
        // None fits: as many kept bytes as this block takes go back first.
        std::size_t freed = 0;
        while (freed < wanted && !kept_.empty()) freed += dropOldest();
    }
    auto* raw = static_cast<std::uint8_t*>(::operator new(kHeaderBytes + wanted));
    void* block = raw + kHeaderBytes;
    sizeOf(block) = wanted;
    return block;
}

void PixelMemory::give(void* block) noexcept {
    if (!block) return;
    const std::size_t bytes = sizeOf(block);
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        kept_.push_back({block, bytes, frame_, given_++});
    } catch (const std::bad_alloc&) {
        ::operator delete(static_cast<std::uint8_t*>(block) - kHeaderBytes);
        return;
    }
    keptBytes_ += bytes;
    trimTo(kKeptBudget);
}

void PixelMemory::releaseIdle(std::uint64_t frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    frame_ = frame;
    std::erase_if(kept_, [&](const Kept& kept) {
        if (frame - kept.frame < kIdleFrames) return false;
        keptBytes_ -= kept.bytes;
        ::operator delete(static_cast<std::uint8_t*>(kept.block) - kHeaderBytes);
        return true;
    });
}

void PixelMemory::releaseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    trimTo(0);
}

void PixelMemory::trimTo(std::size_t budget) {
    while (keptBytes_ > budget && !kept_.empty()) dropOldest();
}

std::size_t PixelMemory::dropOldest() {
    auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                   [](const Kept& a, const Kept& b) { return a.order < b.order; });
    const std::size_t bytes = oldest->bytes;
    keptBytes_ -= bytes;
    ::operator delete(static_cast<std::uint8_t*>(oldest->block) - kHeaderBytes);
    *oldest = kept_.back();
    kept_.pop_back();
    return bytes;
}

std::size_t PixelMemory::keptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptBytes_;
}

int PixelMemory::keptCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(kept_.size());
}

}  // namespace cradle
