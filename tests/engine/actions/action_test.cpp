// Running actions on nodes: when an action started at any point of a frame begins, what a
// call-back may do to its own node while it runs, stopping, and restarting.
#include "engine/actions/action.hpp"

#include <gtest/gtest.h>

#include "engine/core/sprite.hpp"
#include "engine/input/input.hpp"
#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using ActionTest = testing::EngineTest;

// Where, within the frame loop, an action is started.
enum class StartFrom {
    BetweenFrames,
    TouchHandler,
    ActionCallBack,
    TimerCallBack,
    CallBackOfAnActionStartedThisFrame,
    SpriteMadeInACallBackBeforeItIsAdded,
};

struct StartCase {
    const char* name;
    StartFrom from;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionStartTest : public testing::EngineTestWithParam<StartCase> {
protected:
    // Runs the probe on `target` and notes the frame and time it was started at.
    void startProbe(const Ref<Node>& target) {
        startFrame = static_cast<long long>(director().frame());
        startTime = director().time();
        startedDuringAFrame = director().isAdvancing() || inHandler;
        target->runAction(act::sequence(
            {timeline.markAction("lead"), act::delay(0.5), timeline.markAction("end")}));
    }
    long long startFrame = -1;
    double startTime = -1;
    bool startedDuringAFrame = false;
    bool inHandler = false;
    Ref<TouchListener> listener;
};

// An action begins at the time of the moment it is started: its leading instant steps run
// in the frame it was started in (or the next frame, when started between frames), and
// its timed steps count from that moment.
TEST_P(ActionStartTest, BeginsAtTheMomentItIsStarted) {
    auto node = addNode();
    frames(10);
    switch (GetParam().from) {
        case StartFrom::BetweenFrames:
            startProbe(node);
            break;
        case StartFrom::TouchHandler:
            listener = TouchListener::create();
            listener->onTouchesBegan = [&](const std::vector<Touch>&) {
                inHandler = true;
                startProbe(node);
                inHandler = false;
            };
            director().eventDispatcher().addTouchListener(listener, node);
            harness.down(1, 1);
            break;
        case StartFrom::ActionCallBack:
            addNode()->runAction(
                act::sequence({act::delay(0.2), act::call([&] { startProbe(node); })}));
            break;
        case StartFrom::TimerCallBack:
            node->scheduleOnce("start", 0.2, [&] { startProbe(node); });
            break;
        case StartFrom::CallBackOfAnActionStartedThisFrame:
            addNode()->runAction(act::sequence(
                {act::delay(0.2),
                 act::call([&] { node->runAction(act::call([&] { startProbe(node); })); })}));
            break;
        case StartFrom::SpriteMadeInACallBackBeforeItIsAdded:
            addNode()->runAction(act::sequence({act::delay(0.2), act::call([&] {
                                                    auto sprite = Sprite::create();
                                                    startProbe(sprite);
                                                    scene->addChild(sprite);
                                                })}));
            break;
    }
    framesUntil("end", 200);
    ASSERT_GE(startFrame, 0) << "the probe never started";
    long long leadFrame = startedDuringAFrame ? startFrame : startFrame + 1;
    EXPECT_EQ(timeline.frameOf("lead"), leadFrame);
    // The first frame whose time is at or after the start time plus the delay.
    long long endFrame = std::llround(startTime * 60) + 30;
    EXPECT_EQ(timeline.frameOf("end"), endFrame);
}

INSTANTIATE_TEST_SUITE_P(Moments, ActionStartTest,
                         ::testing::Values(StartCase{"betweenFrames", StartFrom::BetweenFrames},
                                           StartCase{"touchHandler", StartFrom::TouchHandler},
                                           StartCase{"actionCallBack", StartFrom::ActionCallBack},
                                           StartCase{"timerCallBack", StartFrom::TimerCallBack},
                                           StartCase{"callBackOfAnActionStartedThisFrame",
                                                     StartFrom::CallBackOfAnActionStartedThisFrame},
                                           StartCase{
                                               "spriteMadeInACallBackBeforeItIsAdded",
                                               StartFrom::SpriteMadeInACallBackBeforeItIsAdded}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a call-back does to its own node while the node's actions are being stepped.
enum class CallBackDoes { StopAllActions, RemoveNode, RemoveNodeAndReleaseTheList, RemoveParent };

struct CallBackCase {
    const char* name;
    CallBackDoes does;
};
void PrintTo(const CallBackCase& c, std::ostream* os) {
    *os << c.name;
}

class CallBackTest : public testing::EngineTestWithParam<CallBackCase> {};

TEST_P(CallBackTest, NothingMoreOfTheNodesActionsRunsAndTheNodeLivesThroughTheStep) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    // The list a screen keeps its sprites in; for some cases it holds the last reference.
    std::vector<Ref<Node>> list{child};
    WeakRef<Node> watched = child;
    Node* raw = child.get();
    child.reset();

    auto callBack = [&, raw] {
        switch (GetParam().does) {
            case CallBackDoes::StopAllActions:
                raw->stopAllActions();
                break;
            case CallBackDoes::RemoveNode:
                raw->removeFromParent();
                break;
            case CallBackDoes::RemoveNodeAndReleaseTheList:
                raw->removeFromParent();
                list.clear();
                break;
            case CallBackDoes::RemoveParent:
                parent->removeFromParent();
                break;
        }
        // The node is still whole here: its step is not over.
        raw->setPosition(1, 2);
        timeline.mark("call-back");
    };
    raw->runAction(act::sequence(
        {act::delay(0.1), act::call(callBack), timeline.markAction("rest of sequence")}));
    raw->runAction(act::sequence({act::delay(0.2), timeline.markAction("other action")}));
    raw->scheduleOnce("timer", 0.3, [&] { timeline.mark("timer"); });

    frames(60);
    EXPECT_EQ(timeline.count("call-back"), 1);
    EXPECT_EQ(timeline.count("rest of sequence"), 0);
    EXPECT_EQ(timeline.count("other action"), 0);
    if (GetParam().does == CallBackDoes::StopAllActions) {
        EXPECT_EQ(raw->numberOfRunningActions(), 0);
        EXPECT_EQ(timeline.count("timer"), 1) << "stopping actions leaves the timers";
    } else {
        EXPECT_EQ(timeline.count("timer"), 0);
    }
    if (GetParam().does == CallBackDoes::RemoveNodeAndReleaseTheList) {
        EXPECT_TRUE(watched.expired());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, CallBackTest,
    ::testing::Values(CallBackCase{"stopAllActions", CallBackDoes::StopAllActions},
                      CallBackCase{"removeNode", CallBackDoes::RemoveNode},
                      CallBackCase{"removeNodeAndReleaseTheList",
                                   CallBackDoes::RemoveNodeAndReleaseTheList},
                      CallBackCase{"removeParent", CallBackDoes::RemoveParent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndReleasesTheNode) {
    auto node = addNode();
    WeakRef<Node> watched = node;
    node->runAction(
        act::sequence({act::delay(0.1), act::removeSelf(), timeline.markAction("after")}));
    node.reset();
    frames(30);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(timeline.count("after"), 0);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionTest, ANodeOutsideTheRunningSceneDoesNotAdvance) {
    auto loose = Node::create();
    loose->runAction(act::moveBy(1, {60, 0}));
    frames(30);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose);
    frames(30);
    EXPECT_NEAR(loose->position().x, 30, 1e-3);
}

// Taken off without cleanup, a node keeps its actions paused, and they resume when it is
// added again, from where they stopped.
TEST_F(ActionTest, ANodeReAddedWithoutCleanupResumesWhereItStopped) {
    auto node = addNode();
    node->runAction(act::sequence({act::moveBy(1, {60, 0}), timeline.markAction("moved")}));
    frames(15);
    node->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    scene->addChild(node);
    frames(15);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    frames(30);
    EXPECT_EQ(node->position(), Vec2(60, 0));
    EXPECT_EQ(timeline.frameOf("moved"), 90);
}

TEST_F(ActionTest, ANodeRemovedWithCleanupLosesItsActionsForGood) {
    auto node = addNode();
    node->runAction(act::moveBy(1, {60, 0}));
    frames(15);
    node->removeFromParent(true);
    scene->addChild(node);
    frames(60);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// A screen may keep an action and run it again (a pulse on every tap): it starts over,
// and runs once per frame, not once per time it was run.
TEST_F(ActionTest, RunningARunningActionAgainRestartsItAtNormalSpeed) {
    auto node = addNode();
    auto move = act::moveBy(1, {60, 0});
    node->runAction(move);
    frames(30);
    node->runAction(move);
    frames(30);
    EXPECT_NEAR(node->position().x, 30 + 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(30);
    EXPECT_NEAR(node->position().x, 90, 1e-3);
}

TEST_F(ActionTest, StopByTagStopsOnlyThoseActions) {
    auto node = addNode();
    auto tagged = act::moveBy(1, {60, 0});
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(act::rotateBy(1, 90));
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    frames(30);
    node->stopActionsByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->rotation(), 90);
}

// Stop-all from a call-back, then a new action: the new one runs, the old ones do not.
TEST_F(ActionTest, ACallBackMayStopEverythingAndStartAfresh) {
    auto node = addNode();
    node->runAction(act::moveBy(1, {60, 0}));
    node->runAction(act::sequence({act::delay(0.25), act::call([&] {
                                       node->stopAllActions();
                                       node->runAction(act::sequence({timeline.markAction("fresh"),
                                                                      act::moveBy(0.5, {0, 30})}));
                                   })}));
    frames(60);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    EXPECT_EQ(node->position().y, 30);
    EXPECT_EQ(timeline.frameOf("fresh"), 15);
}

}  // namespace
}  // namespace cradle

namespace cradle {
namespace {

// An action run on a second node moves there: the first node no longer steps or stops
// it, and it never follows the first node's pointer again once that node is gone.
TEST(ActionOwnership, AnActionRunAgainOnAnotherNodeMovesThere) {
    Harness harness;
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto first = Node::create();
    auto second = Node::create();
    scene->addChild(first);
    scene->addChild(second);

    auto move = act::moveBy(1.0, {60, 0});
    first->runAction(move);
    harness.wait(0.5);
    second->runAction(move);
    first->stopAllActions();
    EXPECT_EQ(first->numberOfRunningActions(), 0);
    EXPECT_EQ(second->numberOfRunningActions(), 1);

    first->removeFromParent();
    first.reset();
    harness.wait(1.0);
    EXPECT_FLOAT_EQ(second->position().x, 60);
}

}  // namespace
}  // namespace cradle
