// Timers on nodes: once after a delay (0 is the next frame) or at an interval (the first
// call one interval after scheduling), unscheduling, and running only while the node is
// in the running scene.
#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using testing::firstFrameAt;
using TimerTest = testing::EngineTest;

struct DelayCase {
    const char* name;
    double delay;
    long long frame;  // expected frame of the call, scheduled between frames at time 0
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerDelayTest : public testing::EngineTestWithParam<DelayCase> {};

TEST_P(TimerDelayTest, CallsOnceOnTheFirstFrameAtOrAfterTheDelay) {
    auto node = addNode();
    node->scheduleOnce("once", GetParam().delay, [&] { timeline.mark("call"); });
    EXPECT_TRUE(node->isScheduled("once"));
    frames(120);
    EXPECT_EQ(timeline.framesOf("call"), std::vector<long long>{GetParam().frame});
    EXPECT_FALSE(node->isScheduled("once"));
}

INSTANTIATE_TEST_SUITE_P(
    Delays, TimerDelayTest,
    ::testing::Values(DelayCase{"zeroIsTheNextFrame", 0, 1}, DelayCase{"negativeIsZero", -1, 1},
                      DelayCase{"oneFrame", 1.0 / 60, 1}, DelayCase{"half", 0.5, 30},
                      DelayCase{"sevenAndAHalfFrames", 0.125, 8}, DelayCase{"oneSecond", 1, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a delay-0 timer is scheduled from, during a frame: it runs on the next frame.
enum class ScheduledFrom { TimerCallBack, ActionCallBack };

struct NextFrameCase {
    const char* name;
    ScheduledFrom from;
};
void PrintTo(const NextFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerNextFrameTest : public testing::EngineTestWithParam<NextFrameCase> {};

// The level menu's highlight step schedules the next step with a delay of 0: two steps
// then run on consecutive frames, never twice in one frame.
TEST_P(TimerNextFrameTest, ADelayOfZeroFromACallBackRunsOnTheNextFrame) {
    auto node = addNode();
    int steps = 0;
    std::function<void()> step = [&] {
        timeline.mark("step");
        if (++steps < 4) node->scheduleOnce("step", 0, step);
    };
    if (GetParam().from == ScheduledFrom::TimerCallBack)
        node->scheduleOnce("step", 0.1, step);
    else
        node->runAction(act::sequence({act::delay(0.1), act::call(step)}));
    frames(20);
    EXPECT_EQ(timeline.framesOf("step"), (std::vector<long long>{6, 7, 8, 9}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TimerNextFrameTest,
    ::testing::Values(NextFrameCase{"timerCallBack", ScheduledFrom::TimerCallBack},
                      NextFrameCase{"actionCallBack", ScheduledFrom::ActionCallBack}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntervalCase {
    const char* name;
    double interval;
};
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerIntervalTest : public testing::EngineTestWithParam<IntervalCase> {};

TEST_P(TimerIntervalTest, FirstCallsOneIntervalInAndKeepsTimeForTenMinutes) {
    double interval = GetParam().interval;
    auto node = addNode();
    node->schedule("tick", interval, [&] { timeline.mark("tick"); });
    frames(10 * 60 * 60);
    auto ticks = timeline.framesOf("tick");
    ASSERT_EQ(ticks.size(), static_cast<size_t>(std::floor(600 / interval + 1e-9)));
    for (size_t k = 0; k < ticks.size(); ++k)
        ASSERT_EQ(ticks[k], firstFrameAt((static_cast<double>(k) + 1) * interval)) << "tick " << k;
}

INSTANTIATE_TEST_SUITE_P(Intervals, TimerIntervalTest,
                         ::testing::Values(IntervalCase{"second", 1}, IntervalCase{"eighth", 0.125},
                                           IntervalCase{"seventh", 1.0 / 7},
                                           IntervalCase{"fiveSeconds", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, AZeroIntervalCallsOncePerFrame) {
    auto node = addNode();
    node->schedule("every frame", 0, [&] { timeline.mark("tick"); });
    frames(3);
    EXPECT_EQ(timeline.framesOf("tick"), (std::vector<long long>{1, 2, 3}));
}

// A long frame owes a repeating timer several calls; unscheduling from the handler stops
// the ones still owed, too.
TEST_F(TimerTest, UnschedulingFromTheHandlerStopsEveryLaterCall) {
    director().setAnimationInterval(1.0);
    auto node = addNode();
    int calls = 0;
    node->schedule("tick", 0.1, [&] {
        if (++calls == 3) node->unschedule("tick");
    });
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("tick"));
}

// The handler takes its node out of the scene, schedules a timer under its own key (the
// list it is called from grows) and drops the last reference to the node: the node stays
// whole until the frame's pass is over, then goes.
TEST_F(TimerTest, AHandlerMayRemoveItsNodeReplaceItsTimerAndLetItGo) {
    std::vector<Ref<Node>> list{addNode()};
    Node* raw = list.front().get();
    WeakRef<Node> watched = list.front();
    raw->scheduleOnce("other", 0.1, [&] { timeline.mark("other"); });
    raw->schedule("tick", 0.1, [&] {
        raw->removeFromParent();
        for (int i = 0; i < 8; ++i)
            raw->scheduleOnce("later " + std::to_string(i), 0.5, [&] { timeline.mark("later"); });
        raw->scheduleOnce("tick", 0.5, [&] { timeline.mark("replacement"); });
        list.clear();
        raw->setPosition(1, 2);
        timeline.mark("tick");
    });
    frames(60);
    EXPECT_EQ(timeline.count("tick"), 1);
    EXPECT_EQ(timeline.count("later") + timeline.count("replacement"), 0)
        << "timers of a node outside the scene never run";
    EXPECT_TRUE(watched.expired());
}

// A handler that resets the director in the middle of the frame: nothing of the old
// scene runs after it, and the next scene runs as usual.
TEST_F(TimerTest, AResetFromAHandlerEndsTheOldSceneInTheMiddleOfTheFrame) {
    auto first = addNode(), second = addNode();
    first->scheduleOnce("reset", 0.1, [&] {
        director().reset();
        timeline.mark("reset");
    });
    second->scheduleOnce("after", 0.1, [&] { timeline.mark("old scene"); });
    frames(10);
    EXPECT_EQ(timeline.count("reset"), 1);
    EXPECT_EQ(timeline.count("old scene"), 0);

    auto next = Scene::create();
    auto node = Node::create();
    next->addChild(node);
    director().runWithScene(next);
    node->scheduleOnce("new", 0.1, [&] { timeline.mark("new scene"); });
    frames(10);
    EXPECT_EQ(timeline.count("new scene"), 1);
}

TEST_F(TimerTest, ALongFrameMakesEveryCallItOwes) {
    director().setAnimationInterval(1.0);
    auto node = addNode();
    int calls = 0;
    node->schedule("tick", 0.1, [&] { ++calls; });
    frames(2);
    EXPECT_EQ(calls, 20);
}

TEST_F(TimerTest, SchedulingTheSameKeyAgainReplacesTheTimer) {
    auto node = addNode();
    node->scheduleOnce("key", 0.1, [&] { timeline.mark("first"); });
    node->scheduleOnce("key", 0.5, [&] { timeline.mark("second"); });
    node->scheduleOnce("other", 0.2, [&] { timeline.mark("other"); });
    node->unschedule("other");
    frames(60);
    EXPECT_EQ(timeline.names(), std::vector<std::string>{"second"});
    EXPECT_EQ(timeline.frameOf("second"), 30);
}

TEST_F(TimerTest, UnscheduleAllStopsEveryTimer) {
    auto node = addNode();
    node->schedule("a", 0.1, [&] { timeline.mark("a"); });
    node->scheduleOnce("b", 0.2, [&] { timeline.mark("b"); });
    frames(6);
    node->unscheduleAll();
    frames(60);
    EXPECT_EQ(timeline.names(), std::vector<std::string>{"a"});
}

TEST_F(TimerTest, TimersPauseOutsideTheSceneAndDieWithCleanup) {
    auto paused = addNode();
    auto cleaned = addNode();
    for (const auto& node : {paused, cleaned})
        node->schedule("tick", 0.5, [&, raw = node.get()] {
            timeline.mark(raw == paused.get() ? "paused" : "cleaned");
        });
    frames(30);
    paused->removeFromParent(false);
    cleaned->removeFromParent(true);
    frames(60);
    EXPECT_EQ(timeline.count("paused"), 1);
    scene->addChild(paused);
    scene->addChild(cleaned);
    frames(30);
    // Resumed where it was: half a second more after re-entering.
    EXPECT_EQ(timeline.framesOf("paused"), (std::vector<long long>{30, 120}));
    EXPECT_EQ(timeline.count("cleaned"), 1);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
}

TEST_F(TimerTest, ATimerOnANodeNotYetInTheSceneStartsCountingWhenItEnters) {
    auto node = Node::create();
    node->scheduleOnce("once", 0.5, [&] { timeline.mark("call"); });
    frames(60);
    EXPECT_EQ(timeline.count("call"), 0);
    scene->addChild(node);
    frames(30);
    EXPECT_EQ(timeline.framesOf("call"), std::vector<long long>{90});
}

}  // namespace
}  // namespace cradle
