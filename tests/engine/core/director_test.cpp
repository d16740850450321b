// The director: frame order, replacing the running scene (taking effect at the start of
// the next frame, after which nothing of the old scene runs), ending the run, pausing.
#include "engine/core/director.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using DirectorTest = testing::EngineTest;

// The handler is set before the listener is registered, and the listener is returned so that the
// test can hold it. The owner ties it to a scene: the tests below count on touches reaching only
// listeners whose owner is in the running scene.
Ref<TouchListener> listenTo(const Ref<Node>& owner,
                            std::function<void(const std::vector<Touch>&)> onDown) {
    auto listener = TouchListener::create();
    listener->onTouchesBegan = std::move(onDown);
    Director::instance().eventDispatcher().addTouchListener(listener, owner);
    return listener;
}

TEST_F(DirectorTest, AFrameDeliversInputBeforeItAdvancesTimersAndActions) {
    auto node = addNode();
    auto listener = listenTo(node, [&](const auto&) { timeline.mark("touch"); });
    node->runAction(timeline.markAction("action"));
    // A delay of 0 still waits for the next frame; the timer does not fire inside this call.
    node->scheduleOnce("timer", 0, [&] { timeline.mark("timer"); });
    harness.tap(1, 1);
    frames(1);
    auto names = timeline.names();
    ASSERT_EQ(names.size(), 3u);
    // Only the place of the touch is fixed here. Whether the timer or the action comes first
    // within the frame is left open.
    EXPECT_EQ(names.front(), "touch");
    EXPECT_EQ(timeline.framesOf("timer"), std::vector<long long>{1});
    EXPECT_EQ(timeline.framesOf("action"), std::vector<long long>{1});
}

// Where the call that replaces the scene comes from.
enum class RequestFrom {
    ActionCallBack,
    TimerCallBack,
    TouchHandler,
    CallBackOfAnActionStartedThisFrame
};

struct SwitchCase {
    const char* name;
    RequestFrom from;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneSwitchTest : public testing::EngineTestWithParam<SwitchCase> {};

// The old scene still has actions under way, timers pending and a listener when a
// call-back asks for the next scene: from the next frame none of them runs again, and the
// old scene with everything in it is released.
TEST_P(SceneSwitchTest, NothingOfTheOldSceneRunsAfterTheSwitch) {
    auto next = Scene::create();
    next->setName("Next");
    next->runAction(act::sequence({timeline.markAction("next begins"), act::delay(0.5),
                                   timeline.markAction("next half second")}));
    long long requestFrame = -1;
    auto request = [&] {
        // Only the first call counts. A stray later one would move requestFrame forward and let
        // entries of the old scene pass the check below.
        if (requestFrame >= 0) return;
        requestFrame = static_cast<long long>(director().frame());
        director().replaceScene(next);
    };

    // Weak references watch the old scene and node without keeping them alive, so they can show
    // the release at the end.
    WeakRef<Node> oldScene = scene, oldNode;
    // Declared outside the block so that the listener is still held when its scene is gone. Its
    // silence then comes from the switch, not from its own destruction.
    Ref<TouchListener> oldListener;
    {
        // The block drops this strong reference to the node before the frames run; kept longer, it
        // would make the release check fail.
        auto busy = addNode();
        oldNode = busy;
        busy->runAction(act::repeatForever(
            act::sequence({act::delay(0.05), timeline.markAction("old action")})));
        // At 0.4 s this would run in frame 24, and the "later" timer at 0.45 s in frame 27. The
        // request comes in frame 15 or 16, so both are still waiting when the scene is replaced.
        busy->runAction(act::sequence({act::delay(0.4), timeline.markAction("old pending")}));
        busy->schedule("tick", 0.1, [&] { timeline.mark("old timer"); });
        busy->scheduleOnce("later", 0.45, [&] { timeline.mark("old timer"); });
        switch (GetParam().from) {
            case RequestFrom::ActionCallBack:
                busy->runAction(act::sequence(
                    {act::delay(0.25), act::call(request), timeline.markAction("same step")}));
                break;
            case RequestFrom::TimerCallBack:
                busy->scheduleOnce("switch", 0.25, request);
                break;
            // Nothing to schedule: the tap sent below reaches the listener, which makes the
            // request itself.
            case RequestFrom::TouchHandler:
                break;
            case RequestFrom::CallBackOfAnActionStartedThisFrame:
                busy->scheduleOnce("switch", 0.25,
                                   [&, raw = busy.get()] { raw->runAction(act::call(request)); });
                break;
        }
        oldListener = listenTo(busy, [&](const auto&) {
            timeline.mark("old touch");
            if (GetParam().from == RequestFrom::TouchHandler) request();
        });
    }
    // The fixture's own reference has to go too, or the old scene could never expire.
    scene.reset();
    size_t mark = harness.mark();

    frames(15);
    if (GetParam().from == RequestFrom::TouchHandler) harness.tap(1, 1);
    frames(1);
    // 0.25 s is 15 frames, so actions and timers ask in frame 15. The tap is queued after that
    // frame and is delivered in the next, 16.
    ASSERT_EQ(requestFrame, GetParam().from == RequestFrom::TouchHandler ? 16 : 15);
    // Touches and frames after the request.
    harness.tap(1, 1);
    frames(60);

    for (const auto& entry : timeline.entries()) {
        if (entry.name.rfind("old", 0) == 0) {
            // The frame of the request itself is allowed: the old scene may finish it, and only
            // later frames must be free of old entries.
            EXPECT_LE(entry.frame, requestFrame) << entry.name;
        }
    }
    EXPECT_EQ(timeline.count("old pending"), 0);
    EXPECT_TRUE(oldScene.expired());
    EXPECT_TRUE(oldNode.expired());

    auto scenes = harness.eventsOf("scene", mark);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("name"), "Next");
    EXPECT_EQ(static_cast<long long>(scenes[0].frame), requestFrame + 1);
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_EQ(timeline.frameOf("next begins"), requestFrame + 1);
    // The frame that brings in the new scene already counts as 1/60 s for its actions. With a
    // request in frame 15, the scene begins in 16 and its half second is over in frame 45, not 46.
    EXPECT_EQ(timeline.frameOf("next half second"), requestFrame + 30);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SceneSwitchTest,
    ::testing::Values(SwitchCase{"actionCallBack", RequestFrom::ActionCallBack},
                      SwitchCase{"timerCallBack", RequestFrom::TimerCallBack},
                      SwitchCase{"touchHandler", RequestFrom::TouchHandler},
                      SwitchCase{"callBackOfAnActionStartedThisFrame",
                                 RequestFrom::CallBackOfAnActionStartedThisFrame}),
    [](const auto& info) { return std::string(info.param.name); });

class ProbeScene : public Scene {
public:
    static Ref<ProbeScene> create() { return make<ProbeScene>(); }
    // Counts and then passes the call on, because the scene's own entering still has to happen;
    // onExit does the same.
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    int enters = 0, exits = 0;

protected:
    ProbeScene() = default;
};

TEST_F(DirectorTest, TheLastRequestOfAFrameWinsAndTheOthersAreNeverShown) {
    auto first = ProbeScene::create(), second = ProbeScene::create();
    director().replaceScene(first);
    director().replaceScene(second);
    EXPECT_EQ(director().runningScene(), scene) << "a replacement waits for the next frame";
    EXPECT_TRUE(director().hasPendingScene());
    frames(1);
    EXPECT_EQ(director().runningScene(), second);
    // The first scene is dropped without ever being entered, so a scene cannot rely on onEnter
    // having run just because it was asked for.
    EXPECT_EQ(first->enters, 0);
    EXPECT_EQ(second->enters, 1);
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(DirectorTest, RunWithSceneWhileRunningReplacesOnTheNextFrame) {
    auto next = ProbeScene::create();
    director().runWithScene(next);
    // Entering is not done inside the call: with a scene already running, runWithScene only leaves
    // a request, just as replaceScene does.
    EXPECT_EQ(next->enters, 0);
    frames(1);
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_EQ(next->enters, 1);
}

// A touch that asks for another scene is the last the old scene hears: neither the
// listeners behind the one that asked nor the touches queued after it reach the old scene.
TEST_F(DirectorTest, TouchesQueuedBehindASwitchingTouchMissTheOldScene) {
    auto next = Scene::create();
    // Of two nodes in the same scene, the one added later is asked first. This listener therefore
    // stands behind the switching one, and "old behind" would show up if the touch went on after
    // the request.
    auto behind = listenTo(addNode(), [&](const auto&) { timeline.mark("old behind"); });
    auto oldListener = listenTo(addNode(), [&](const auto& touches) {
        timeline.mark("old " + std::to_string(touches[0].id));
        director().replaceScene(next);
    });
    auto newOwner = Node::create();
    next->addChild(newOwner);
    // Registered while its scene is not yet running, so it must stay silent until the switch.
    auto newListener = listenTo(newOwner, [&](const auto& touches) {
        timeline.mark("new " + std::to_string(touches[0].id));
    });
    // All three are queued before the first frame. The first press makes the request and ends the
    // old scene's input; presses 2 and 3 wait for the next frame, where the switch comes before
    // input, so they reach the new scene. That is why two frames are run.
    harness.down(1, 1, 1);
    harness.down(1, 1, 2);
    harness.down(1, 1, 3);
    frames(2);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"old 1", "new 2", "new 3"}));
}

TEST_F(DirectorTest, EndTakesEffectOnTheNextFrameAndStopsEverything) {
    auto node = addNode();
    node->runAction(
        act::repeatForever(act::sequence({act::delay(0.1), timeline.markAction("tick")})));
    WeakRef<Scene> watched = scene;
    scene.reset();
    // 0.1 s is 6 frames, so the action has ticked exactly once when the end is asked for. The end
    // takes effect in frame 7, well before the next tick would be due in frame 12.
    frames(6);
    director().end();
    EXPECT_FALSE(director().hasEnded());
    EXPECT_TRUE(director().isEndRequested());
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    auto ends = harness.eventsOf("end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].frame, 7u);
    std::uint64_t frameAtEnd = director().frame();
    frames(60);
    // After the end, further calls for frames do not even move the counter.
    EXPECT_EQ(director().frame(), frameAtEnd);
    EXPECT_EQ(timeline.count("tick"), 1);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_TRUE(watched.expired());
}

// In the background nothing advances: not the clock, not actions, timers, input or a
// requested switch.
TEST_F(DirectorTest, PausedNothingAdvances) {
    auto node = addNode();
    node->runAction(act::moveBy(1, {60, 0}));
    node->scheduleOnce("timer", 0.5, [&] { timeline.mark("timer"); });
    auto listener = listenTo(node, [&](const auto&) { timeline.mark("touch"); });
    frames(15);
    director().pause();
    EXPECT_TRUE(director().isPaused());
    // Both the tap and the new scene are asked for during the pause. They are kept, not lost, and
    // take effect only after resuming.
    harness.tap(1, 1);
    auto next = Scene::create();
    director().replaceScene(next);
    double time = director().time();
    frames(100);
    EXPECT_EQ(director().frame(), 15u);
    // Compared exactly: the clock must not be touched at all, so there is no rounding to allow
    // for.
    EXPECT_EQ(director().time(), time);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    EXPECT_TRUE(timeline.names().empty());
    EXPECT_EQ(director().runningScene(), scene);

    director().resume();
    frames(1);
    EXPECT_EQ(director().runningScene(), next);
}

// On coming back everything goes on from where it stopped, input queued meanwhile first.
TEST_F(DirectorTest, ResumedEverythingGoesOnWhereItStopped) {
    // The 100 frames asked for during the pause count for nothing. The first frame after resuming
    // is 16 and delivers the tap; the timer of 0.5 s fires in frame 30, when the move is half way
    // at 30, and the move of 1 s ends in frame 60.
    auto node = addNode();
    node->runAction(act::sequence({act::moveBy(1, {60, 0}), timeline.markAction("moved")}));
    node->scheduleOnce("timer", 0.5, [&] { timeline.mark("timer"); });
    auto listener = listenTo(node, [&](const auto&) { timeline.mark("touch"); });
    frames(15);
    director().pause();
    harness.tap(1, 1);
    frames(100);
    director().resume();
    frames(15);
    EXPECT_EQ(timeline.frameOf("touch"), 16);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(timeline.frameOf("timer"), 30);
    frames(30);
    EXPECT_EQ(timeline.frameOf("moved"), 60);
}

struct AdvanceCase {
    const char* name;
    double seconds;
    std::uint64_t frames;
};
void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectorAdvanceTest : public testing::EngineTestWithParam<AdvanceCase> {};

// The duration is turned into frames by rounding to the nearest: 0.008 s is 0.48 of a frame and
// steps none, 0.009 s is 0.54 and steps one. The clock then shows the frames stepped, not the
// seconds asked for, so after 0.009 s it reads 1/60, about 0.0167.
TEST_P(DirectorAdvanceTest, StepsWholeFramesToTheNearestFrame) {
    director().advance(GetParam().seconds);
    EXPECT_EQ(director().frame(), GetParam().frames);
    EXPECT_NEAR(director().time(), static_cast<double>(GetParam().frames) / 60, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Durations, DirectorAdvanceTest,
                         ::testing::Values(AdvanceCase{"none", 0, 0}, AdvanceCase{"half", 0.5, 30},
                                           AdvanceCase{"bake", 7.25, 435},
                                           AdvanceCase{"underHalfAFrame", 0.008, 0},
                                           AdvanceCase{"overHalfAFrame", 0.009, 1},
                                           AdvanceCase{"thermometer", 4.2, 252}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cradle
