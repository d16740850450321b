// Pixel memory: blocks given back are reused by requests of their class or a little smaller,
// keep their real size, stay within the budget (the oldest going first), make room when
// nothing fits, go back to the system once idle; containers on it start from zeros on a
// reused block; small containers never reach it; threads never share a block.
#include "engine/resources/pixel_memory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ostream>
#include <thread>

namespace cradle {
namespace {

constexpr std::size_t kMegabyte = 1u << 20;

// PixelMemory::instance() is shared by the tests, so each one starts and ends with nothing kept.
// Without that, exact expectations such as keptCount() == 1 would also count blocks given back by
// an earlier test.
class PixelMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        memory.releaseAll();
        // By now nothing is left to release. The call passes frame 1000 to the pool, and the idle
        // test counts the age of its block from that frame.
        memory.releaseIdle(frame);
    }
    void TearDown() override { memory.releaseAll(); }

    PixelMemory& memory = PixelMemory::instance();
    std::uint64_t frame = 1000;
};

// A block of `given` bytes is taken and given back, then `asked` bytes are requested; `reused`
// says whether the same address must come back.
struct ReuseCase {
    const char* name;
    std::size_t given, asked;
    bool reused;
};
void PrintTo(const ReuseCase& c, std::ostream* out) {
    *out << c.name;
}

class PixelMemoryReuseTest : public PixelMemoryTest,
                             public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(PixelMemoryReuseTest, AKeptBlockServesItsClassAndTheTwoBelow) {
    const ReuseCase& c = GetParam();
    void* kept = memory.take(c.given);
    memory.give(kept);
    // The pool holds just the one block here, so comparing addresses is enough to tell reuse from
    // a new block.
    void* taken = memory.take(c.asked);
    EXPECT_EQ(taken == kept, c.reused);
    // Whatever it was given, the block holds what was asked for.
    std::memset(taken, 0x5a, c.asked);
    memory.give(taken);
}

// 3 MB is 3072 KB. Asking for 2872 KB, about 7% less, still gets the block; 2400 KB, about 22%
// less, does not. The larger case asks for one byte more than the whole class holds, so the kept
// block cannot serve it.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PixelMemoryReuseTest,
    ::testing::Values(ReuseCase{"same_size", 3 * kMegabyte, 3 * kMegabyte, true},
                      ReuseCase{"a_little_smaller", 3 * kMegabyte, 3 * kMegabyte - 200 * 1024,
                                true},
                      ReuseCase{"a_fifth_smaller", 3 * kMegabyte, 2400 * 1024, false},
                      ReuseCase{"half", 3 * kMegabyte, 3 * kMegabyte / 2, false},
                      ReuseCase{"larger_than_its_class", 3 * kMegabyte,
                                PixelMemory::classBytes(3 * kMegabyte) + 1, false},
                      ReuseCase{"smallest_pooled", PixelMemory::kSmallestPooled,
                                PixelMemory::kSmallestPooled, true}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) { return info.param.name; });

TEST_F(PixelMemoryTest, ClassesHoldTheirRequestInWholePagesAndFewPercentMore) {
    // Each step adds 5% and 4093 bytes, which is not a whole page, so the sizes tried end at
    // varying places within a page.
    for (std::size_t bytes = PixelMemory::kSmallestPooled; bytes < 64 * kMegabyte;
         bytes = bytes * 21 / 20 + 4093) {
        const std::size_t size = PixelMemory::classBytes(bytes);
        EXPECT_GE(size, bytes);
        EXPECT_EQ(size % 4096, 0u);
        // A tenth is allowed for the spacing of the classes and one page for rounding up: a
        // request of 1,048,576 bytes may get at most 1,157,529.
        EXPECT_LE(static_cast<double>(size), bytes * 1.1 + 4096) << bytes;
        // A class size has to map to itself, or asking for exactly what a block holds would move
        // on to a larger class.
        EXPECT_EQ(PixelMemory::classBytes(size), size) << bytes;
    }
}

TEST_F(PixelMemoryTest, ABlockReusedForASmallerRequestComesBackWithItsRealSize) {
    void* block = memory.take(3 * kMegabyte);
    memory.give(block);
    // With one block kept, this total is that block's real size. It must be the same after the
    // block has served 2872 KB, or the budget would be counted from the smaller request.
    const std::size_t real = memory.keptBytes();
    void* again = memory.take(3 * kMegabyte - 200 * 1024);
    ASSERT_EQ(again, block);
    EXPECT_EQ(memory.keptBytes(), 0u);
    memory.give(again);
    EXPECT_EQ(memory.keptBytes(), real);
}

TEST_F(PixelMemoryTest, WhatIsKeptStaysWithinTheBudgetTheOldestGoingFirst) {
    const std::size_t block = 5 * kMegabyte;
    // A class is never smaller than its request, so at most count - 3 of these blocks fit and at
    // least three have to go.
    const int count = static_cast<int>(PixelMemory::kKeptBudget / block) + 3;
    std::vector<void*> blocks;
    // All are taken before the first is given back; taking and giving in turn would keep reusing
    // one block.
    for (int i = 0; i < count; ++i) blocks.push_back(memory.take(block));
    for (void* given : blocks) memory.give(given);
    EXPECT_LE(memory.keptBytes(), PixelMemory::kKeptBudget);
    // Less than one block of room may be left, which shows that no more was let go than the budget
    // required.
    EXPECT_GT(memory.keptBytes(), PixelMemory::kKeptBudget - PixelMemory::classBytes(block));
    // Those kept are the ones given last.
    const int kept = memory.keptCount();
    std::vector<void*> taken;
    // Taking lowers keptCount(), so the loop runs to the number read beforehand. The blocks were
    // given in the order of the vector, so its last `kept` entries are the newest.
    for (int i = 0; i < kept; ++i) taken.push_back(memory.take(block));
    for (void* again : taken)
        EXPECT_NE(std::find(blocks.end() - kept, blocks.end(), again), blocks.end());
    for (void* again : taken) memory.give(again);
}

TEST_F(PixelMemoryTest, ARequestNothingFitsLetsGoOfAsManyKeptBytesFirst) {
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i) blocks.push_back(memory.take(kMegabyte));
    for (void* given : blocks) memory.give(given);
    const std::size_t before = memory.keptBytes();
    // None of the 1 MB blocks can hold 2.5 MB. Three of them cover its class and the fourth may
    // stay, hence the two expectations: enough is let go, but not everything.
    void* large = memory.take(5 * kMegabyte / 2);
    EXPECT_LE(memory.keptBytes() + PixelMemory::classBytes(5 * kMegabyte / 2), before);
    EXPECT_GT(memory.keptBytes(), 0u);
    memory.give(large);
}

TEST_F(PixelMemoryTest, BlocksGoBackToTheSystemOnceIdleForTheFrames) {
    memory.give(memory.take(2 * kMegabyte));
    const std::uint64_t given = frame;
    // The limit is exact: one frame before kIdleFrames the block is still kept, and at kIdleFrames
    // it is gone.
    memory.releaseIdle(given + PixelMemory::kIdleFrames - 1);
    EXPECT_EQ(memory.keptCount(), 1);
    memory.releaseIdle(given + PixelMemory::kIdleFrames);
    EXPECT_EQ(memory.keptCount(), 0);
    EXPECT_EQ(memory.keptBytes(), 0u);
}

TEST_F(PixelMemoryTest, PixelBytesOnAReusedBlockStartFromZeros) {
    const std::uint8_t* first = nullptr;
    {
        // The 0xab fill leaves the block dirty when the container ends. The address check below
        // then proves that the zeros were written, and did not merely come with new memory.
        PixelBytes earlier(2 * kMegabyte, 0xab);
        first = earlier.data();
    }
    PixelBytes later(2 * kMegabyte);
    ASSERT_EQ(later.data(), first);
    EXPECT_TRUE(std::all_of(later.begin(), later.end(), [](std::uint8_t b) { return b == 0; }));
    later.assign(16, 0xcd);
    // Growing from 16 bytes back to 2 MB must zero the part it adds, hence the check from index 16
    // on.
    later.resize(2 * kMegabyte);
    EXPECT_TRUE(
        std::all_of(later.begin() + 16, later.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(PixelMemoryTest, SmallPixelBytesNeverReachIt) {
    { PixelBytes small(PixelMemory::kSmallestPooled - 1, 1); }
    // The inner braces have already destroyed the container, so a pooled block would be counted by
    // now. The two sizes differ by one byte, on either side of the limit.
    EXPECT_EQ(memory.keptCount(), 0);
    { PixelBytes large(PixelMemory::kSmallestPooled, 1); }
    EXPECT_EQ(memory.keptCount(), 1);
}

TEST_F(PixelMemoryTest, ThreadsTakingAndGivingNeverShareABlock) {
    constexpr int kThreads = 4, kRounds = 150;
    std::vector<std::thread> threads;
    std::atomic<int> clashes{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // The sizes go round 400, 800 and 1200 KB, shifted by the thread's number. Threads
                // 0 and 3 ask for the same size in each round, while the others mix in different
                // classes.
                const std::size_t bytes = (1 + (round + t) % 3) * 400 * 1024;
                auto* block = static_cast<std::uint8_t*>(memory.take(bytes));
                std::memset(block, t + 1, bytes);
                // Yielding between the fill and the check gives another thread time to write its
                // own number into the block, should both have been handed it.
                std::this_thread::yield();
                if (std::any_of(block, block + bytes, [&](std::uint8_t b) { return b != t + 1; }))
                    ++clashes;
                memory.give(block);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_LE(memory.keptBytes(), PixelMemory::kKeptBudget);
}

}  // namespace
}  // namespace cradle
