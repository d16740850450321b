// The two random sources: seeding makes both repeat exactly, each independently of how
// often the other is asked; queued values come first.
#include "engine/random/random.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace cradle {
namespace {

class RandomTest : public ::testing::Test {
protected:
    ~RandomTest() override {
        random::clearQueued();
        random::unseed();
    }
    static std::vector<std::uint32_t> strong(int count) {
        std::vector<std::uint32_t> values;
        for (int i = 0; i < count; ++i) values.push_back(random::strong32());
        return values;
    }
    static std::vector<int> weak(int count) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(random::crand());
        return values;
    }
};

TEST_F(RandomTest, ASeedMakesBothSourcesRepeatWhateverTheInterleaving) {
    random::seed(20240611);
    EXPECT_EQ(random::currentSeed(), 20240611u);
    auto strongFirst = strong(50);
    auto weakFirst = weak(50);

    random::seed(20240611);
    std::vector<std::uint32_t> strongAgain;
    std::vector<int> weakAgain;
    for (int i = 0; i < 50; ++i) {
        weakAgain.push_back(random::crand());
        strongAgain.push_back(random::strong32());
    }
    EXPECT_EQ(strongAgain, strongFirst);
    EXPECT_EQ(weakAgain, weakFirst);
}

TEST_F(RandomTest, DifferentSeedsGiveDifferentValues) {
    random::seed(1);
    auto strongOne = strong(20);
    auto weakOne = weak(20);
    random::seed(2);
    EXPECT_NE(strong(20), strongOne);
    EXPECT_NE(weak(20), weakOne);
    // The 64-bit seed counts whole: seeds differing only in the upper half differ too.
    random::seed(1ull << 40);
    EXPECT_NE(strong(20), strongOne);
}

TEST_F(RandomTest, TheWeakSourceStaysInTheCLibrarysRange) {
    random::seed(5);
    std::set<int> seen;
    for (int value : weak(2000)) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RAND_MAX);
        seen.insert(value % 3);
    }
    // "rand() % 3" is how screens pick 0, 1 or 2 seconds: all three come up.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(RandomTest, QueuedValuesComeFirstAndLeaveTheSeededSequenceAlone) {
    random::seed(9);
    auto strongPlain = strong(3);
    auto weakPlain = weak(3);

    random::seed(9);
    random::queueStrong32(6);
    random::queueStrong32(0);
    random::queueCrand(2);
    EXPECT_EQ(strong(5),
              (std::vector<std::uint32_t>{6, 0, strongPlain[0], strongPlain[1], strongPlain[2]}));
    EXPECT_EQ(weak(4), (std::vector<int>{2, weakPlain[0], weakPlain[1], weakPlain[2]}));
}

TEST_F(RandomTest, UnseededTheSourcesAreThePlatformsAgain) {
    random::seed(3);
    random::unseed();
    EXPECT_FALSE(random::currentSeed().has_value());
    // A platform source repeating 32 values in a row would be broken.
    auto values = strong(32);
    EXPECT_GT(std::set<std::uint32_t>(values.begin(), values.end()).size(), 1u);
}

TEST_F(RandomTest, UnseededTheStrongSourceDoesNotFollowTheLastSeed) {
    random::seed(3);
    auto seeded = strong(8);
    random::seed(3);
    random::unseed();
    EXPECT_NE(strong(8), seeded);
    random::seed(3);
    EXPECT_EQ(strong(8), seeded) << "seeding again starts the seeded sequence again";
}

}  // namespace
}  // namespace cradle
