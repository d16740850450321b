// Spawn: its actions run together from the same moment, it ends when the longest ends,
// and the time left over after that flows on to the next step of a sequence.
#include <gtest/gtest.h>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using testing::firstFrameAt;
using SpawnTest = testing::EngineTest;

// At 60 frames a second, frame 30 is half a second: the 0.5 s move is done, while the scale has
// gone half of 1 to 2, so 1.5. The inner delay of 0.25 s ends in frame 15. The scale is the
// longest member at 1 s, so the spawn ends in frame 60 and "after" runs within that same frame,
// not in the next one.
TEST_F(SpawnTest, RunsItsActionsTogetherAndEndsWithTheLongest) {
    auto node = addNode();
    node->runAction(act::sequence(
        {act::together({act::moveTo(0.5, {100, 0}), act::scaleTo(1, 2),
                        act::sequence({act::delay(0.25), timeline.markAction("inner")})}),
         timeline.markAction("after")}));
    frames(30);
    EXPECT_EQ(node->position(), Vec2(100, 0));
    EXPECT_NEAR(node->scale(), 1.5f, 1e-3f);
    frames(30);
    EXPECT_EQ(node->scale(), 2.0f);
    EXPECT_EQ(timeline.frameOf("inner"), 15);
    EXPECT_EQ(timeline.frameOf("after"), 60);
}

// The delay ends in frame 30, and the spawn and the step behind it use up no further frame.
// Members without a duration run in the order they are listed, so "a" comes before "b".
TEST_F(SpawnTest, InstantMembersRunInTheFrameTheSpawnIsReached) {
    auto node = addNode();
    node->runAction(act::sequence(
        {act::delay(0.5),
         act::together({timeline.markAction("a"), act::hide(), timeline.markAction("b")}),
         timeline.markAction("after")}));
    frames(30);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"a", "b", "after"}));
    EXPECT_EQ(timeline.frameOf("after"), 30);
    EXPECT_FALSE(node->isVisible());
}

struct LeftoverCase {
    const char* name;
    // Both durations are in seconds. The shorter must stay below the longest, so that the move
    // decides when a spawn ends.
    int spawns;
    double longest;
    double shorter;
};
void PrintTo(const LeftoverCase& c, std::ostream* os) {
    *os << c.name;
}

class SpawnLeftoverTest : public testing::EngineTestWithParam<LeftoverCase> {};

// Spawns that end between frames hand their leftover on, so a row of them keeps time.
TEST_P(SpawnLeftoverTest, ARowOfSpawnsEndsOnTime) {
    const auto& c = GetParam();
    auto node = addNode();
    std::vector<Ref<Action>> steps;
    for (int i = 0; i < c.spawns; ++i)
        steps.push_back(act::together({act::delay(c.shorter), act::moveBy(c.longest, {1, 0})}));
    steps.push_back(timeline.markAction("end"));
    node->runAction(act::sequence(steps));
    // The limit is looser than the expected end, so a row that runs late fails on its frame number
    // instead of never being seen to end. For "sevenths" it is 14 * 10 + 10 = 150 frames, against
    // 120 when on time and 126 if every spawn were rounded up to 9 whole frames.
    framesUntil("end", c.spawns * static_cast<int>(c.longest * 60 + 2) + 10);
    EXPECT_EQ(timeline.frameOf("end"), firstFrameAt(c.spawns * c.longest));
    // Each spawn moves the node by 1, so x counts the moves carried out in full, even those of
    // 0.01 s that begin and end between two frames.
    EXPECT_NEAR(node->position().x, c.spawns, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpawnLeftoverTest,
                         ::testing::Values(LeftoverCase{"eighths", 8, 0.125, 0.0625},
                                           LeftoverCase{"sevenths", 14, 1.0 / 7, 0.1},
                                           LeftoverCase{"shorterThanAFrame", 50, 0.01, 0.005}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnTest, StoppingASpawnStopsEveryMember) {
    auto node = addNode();
    auto spawn = node->runAction(act::together(
        {act::moveBy(1, {60, 0}), act::sequence({act::delay(0.5), timeline.markAction("late")})}));
    frames(15);
    node->stopAction(spawn);
    frames(60);
    // Stopped after 15 frames, a quarter of a second, the move has covered 60 * 0.25 = 15. The 60
    // frames that follow run well past frame 30, where "late" would have been marked.
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    EXPECT_EQ(timeline.count("late"), 0);
}

}  // namespace
}  // namespace cradle
