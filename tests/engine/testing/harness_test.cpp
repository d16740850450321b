// The harness: input waits for the next frame, and flushing steps frames until all queued
// input has been delivered.
#include "engine/testing/harness.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using HarnessTest = testing::EngineTest;

// Both presses wait in the queue together, but the first one's handler replaces the scene. The
// second must then go to the new scene's listener and not to the old one, which costs one more
// frame: "old" comes in frame 1 and "new" in frame 2.
TEST_F(HarnessTest, FlushingDeliversInputQueuedBehindASceneSwitch) {
    auto next = Scene::create();
    auto owner = addNode();
    auto listener = TouchListener::create();
    listener->onTouchesBegan = [&](const std::vector<Touch>&) {
        timeline.mark("old");
        director().replaceScene(next);
    };
    director().eventDispatcher().addTouchListener(listener, owner);
    auto newOwner = Node::create();
    next->addChild(newOwner);
    auto newListener = TouchListener::create();
    newListener->onTouchesBegan = [&](const std::vector<Touch>&) { timeline.mark("new"); };
    director().eventDispatcher().addTouchListener(newListener, newOwner);

    harness.down(1, 1);
    harness.down(2, 2);
    EXPECT_TRUE(timeline.names().empty()) << "input waits for a frame";
    harness.flushInput();
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(director().frame(), 2u);
    EXPECT_FALSE(director().hasQueuedInput());
}

// With nothing queued, a flush still steps one frame. While the director is paused the frame count
// stays at 1 and the tap stays queued, so the flush has to return with input left over instead of
// looping until the queue is empty.
TEST_F(HarnessTest, FlushingStepsAtLeastOneFrameAndStopsWhilePaused) {
    harness.flushInput();
    EXPECT_EQ(director().frame(), 1u);
    director().pause();
    harness.tap(1, 1);
    harness.flushInput();
    EXPECT_EQ(director().frame(), 1u);
    EXPECT_TRUE(director().hasQueuedInput());
}

}  // namespace
}  // namespace cradle
