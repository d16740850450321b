// Sequences: each step starts when it is reached, leftover time flows into the next step,
// and instant steps run in the frame they are reached, so long chains do not drift.
#include "engine/actions/composites.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using testing::firstFrameAt;

struct ChainCase {
    const char* name;
    // Step lengths in seconds; 0 is an instant step.
    std::vector<double> steps;
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceChainTest : public testing::EngineTestWithParam<ChainCase> {};

TEST_P(SequenceChainTest, EachStepEndsOnTheFirstFrameAtOrAfterItsTime) {
    auto node = addNode();
    std::vector<Ref<Action>> steps;
    const auto& lengths = GetParam().steps;
    for (size_t i = 0; i < lengths.size(); ++i) {
        double seconds = lengths[i];
        // Mix the kinds of timed step: they all keep time the same way.
        if (seconds == 0)
            steps.push_back(act::place({static_cast<float>(i), 0}));
        else if (i % 2 == 0)
            steps.push_back(act::delay(seconds));
        else
            steps.push_back(act::moveBy(seconds, {1, 0}));
        steps.push_back(timeline.markAction("end " + std::to_string(i)));
    }
    auto sequence = act::sequence(steps);
    double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    EXPECT_NEAR(sequence->duration(), total, 1e-9);

    node->runAction(sequence);
    framesUntil("end " + std::to_string(lengths.size() - 1), static_cast<int>(total * 60) + 10);

    double reached = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        reached += lengths[i];
        EXPECT_EQ(timeline.frameOf("end " + std::to_string(i)), firstFrameAt(reached))
            << "step " << i << " ends at " << reached << " s";
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, SequenceChainTest,
    ::testing::Values(
        // The oven: 0.25 s, then the 7 s bake; done 7.25 s after the knob.
        ChainCase{"bake", {0.25, 7.0, 0}},
        // Steps of 7.5 frames: only carried leftovers keep 58 of them at 7.25 s.
        ChainCase{"eighths", std::vector<double>(58, 0.125)},
        ChainCase{"sevenths", std::vector<double>(7, 1.0 / 7)},
        // Several steps end inside one frame.
        ChainCase{"hundredths", std::vector<double>(100, 0.01)},
        ChainCase{"instants between", {0.1, 0, 0, 0.35, 0, 0.05, 2.0, 0}},
        ChainCase{"long then tiny", {3.0, 0.001, 0.001, 0.001, 0.5}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

using SequenceTest = testing::EngineTest;

TEST_F(SequenceTest, LeftoverOfAStepMovesTheNextStepInTheSameFrame) {
    auto node = addNode();
    node->runAction(act::sequence({act::delay(0.005), act::moveBy(0.1, {60, 0})}));
    frames(1);
    // The delay uses 0.005 s of the 1/60 s frame; the move gets the rest.
    EXPECT_NEAR(node->position().x, 60 * (1.0 / 60 - 0.005) / 0.1, 1e-3);
}

TEST_F(SequenceTest, ALongFrameRunsThroughEveryStepItCovers) {
    director().setAnimationInterval(1.0);
    auto node = addNode();
    node->runAction(act::sequence({act::moveBy(0.25, {10, 0}), act::moveBy(0.25, {0, 10}),
                                   timeline.markAction("middle"), act::moveBy(1.0, {100, 0})}));
    frames(1);
    EXPECT_EQ(timeline.frameOf("middle"), 1);
    EXPECT_NEAR(node->position().x, 10 + 50, 1e-3);
    EXPECT_NEAR(node->position().y, 10, 1e-3);
}

TEST_F(SequenceTest, AStepStartsFromWhereTheNodeIsWhenItIsReached) {
    auto node = addNode();
    node->runAction(act::sequence({act::delay(0.5), act::moveTo(0.5, {100, 0})}));
    frames(15);
    // Moved by someone else while the sequence waits: the move-to starts from here.
    node->setPosition(50, 50);
    frames(30);
    EXPECT_NEAR(node->position().x, 75, 1e-3);
    EXPECT_NEAR(node->position().y, 25, 1e-3);
    frames(15);
    EXPECT_EQ(node->position(), Vec2(100, 0));
}

TEST_F(SequenceTest, InstantStepsAllRunInTheFirstFrameInOrder) {
    auto node = addNode();
    node->runAction(act::sequence({timeline.markAction("a"), act::hide(), timeline.markAction("b"),
                                   act::place({5, 6}), timeline.markAction("c")}));
    frames(1);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(timeline.framesOf("c"), std::vector<long long>{1});
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), Vec2(5, 6));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(SequenceTest, AnEmptySequenceEndsInItsFirstStep) {
    auto node = addNode();
    node->runAction(act::sequence({act::sequence({}), timeline.markAction("after")}));
    frames(1);
    EXPECT_EQ(timeline.frameOf("after"), 1);
}

TEST_F(SequenceTest, AStoppedSequenceRunsNoneOfItsLaterSteps) {
    auto node = addNode();
    auto sequence = node->runAction(act::sequence(
        {act::moveBy(1, {60, 0}), timeline.markAction("after move"), act::moveBy(1, {0, 60})}));
    frames(30);
    node->stopAction(sequence);
    Vec2 stoppedAt = node->position();
    frames(120);
    EXPECT_EQ(node->position(), stoppedAt);
    EXPECT_NEAR(stoppedAt.x, 30, 1e-3);
    EXPECT_EQ(timeline.count("after move"), 0);
    EXPECT_TRUE(sequence->isStopped());
}

// A chain of call-backs that each start "wait 0.6 s, then call me again", the way the
// thermometer counts up: the seven values come 0.6 s apart.
TEST_F(SequenceTest, ACallBackChainOfWaitsKeepsItsSpacing) {
    auto node = addNode();
    std::function<void(int)> count = [&](int value) {
        timeline.mark("value");
        if (value < 7)
            node->runAction(
                act::sequence({act::delay(0.6), act::call([&count, value] { count(value + 1); })}));
    };
    node->runAction(act::sequence({act::delay(0.5), act::call([&] { count(1); })}));
    frames(60 * 6);
    auto values = timeline.framesOf("value");
    ASSERT_EQ(values.size(), 7u);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], 30 + 36 * static_cast<long long>(i));
}

}  // namespace
}  // namespace cradle
