// The browser's touches and mouse as the game's touches: small IDs per finger, several at
// once, no doubled touch from the mouse events a browser makes up after a finger, strays
// ignored, everything held cancelled on demand.
#include "engine/platform/pointer_tracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_sink.hpp"

namespace cradle {
namespace {

using Mouse = PointerTracker::MousePhase;
using testing::RecordingSink;
using Calls = std::vector<std::string>;

class PointerTrackerTest : public ::testing::Test {
protected:
    void finger(TouchPhase phase, long identifier, float x, float y, double ms) {
        tracker.touch(phase, identifier, {x, y}, ms, sink);
    }
    void mouse(Mouse phase, float x, float y, double ms) { tracker.mouse(phase, {x, y}, ms, sink); }

    PointerTracker tracker;
    RecordingSink sink;
};

TEST_F(PointerTrackerTest, AFingerIsOneTouchFromDownToUp) {
    finger(TouchPhase::Began, 17, 10, 20, 0);
    finger(TouchPhase::Moved, 17, 11, 21, 16);
    finger(TouchPhase::Ended, 17, 12, 22, 32);
    EXPECT_EQ(sink.calls, (Calls{"down 0 10,20", "move 0 11,21", "up 0 12,22"}));
    EXPECT_EQ(tracker.touchesDown(), 0);
}

TEST_F(PointerTrackerTest, SeveralFingersGetTheLowestFreeIds) {
    finger(TouchPhase::Began, 100, 1, 1, 0);
    finger(TouchPhase::Began, 200, 2, 2, 1);
    finger(TouchPhase::Began, 300, 3, 3, 2);
    EXPECT_EQ(tracker.touchesDown(), 3);
    finger(TouchPhase::Ended, 100, 1, 1, 3);
    // The first finger's ID is free again; the others keep theirs.
    finger(TouchPhase::Began, 400, 4, 4, 4);
    finger(TouchPhase::Moved, 300, 5, 5, 5);
    finger(TouchPhase::Cancelled, 200, 2, 2, 6);
    EXPECT_EQ(sink.calls, (Calls{"down 0 1,1", "down 1 2,2", "down 2 3,3", "up 0 1,1", "down 0 4,4",
                                 "move 2 5,5", "cancel 1 2,2"}));
}

TEST_F(PointerTrackerTest, MouseEventsMadeUpAfterAFingerAreNotASecondTouch) {
    finger(TouchPhase::Began, 5, 50, 50, 1000);
    mouse(Mouse::Down, 50, 50, 1001);  // while the finger is down
    finger(TouchPhase::Ended, 5, 50, 50, 1100);
    mouse(Mouse::Down, 50, 50, 1150);  // the browser's copy of the tap, just after it
    mouse(Mouse::Move, 52, 52, 1160);
    mouse(Mouse::Up, 50, 50, 1170);
    EXPECT_EQ(sink.calls, (Calls{"down 0 50,50", "up 0 50,50"}));
}

TEST_F(PointerTrackerTest, TheMouseIsATouchAgainASecondAfterTheLastFinger) {
    finger(TouchPhase::Began, 5, 1, 1, 0);
    finger(TouchPhase::Ended, 5, 1, 1, 100);
    mouse(Mouse::Down, 7, 8, 100 + PointerTracker::kMouseAfterTouchMs - 1);
    mouse(Mouse::Up, 7, 8, 100 + PointerTracker::kMouseAfterTouchMs - 0.5);
    mouse(Mouse::Down, 7, 8, 100 + PointerTracker::kMouseAfterTouchMs);
    mouse(Mouse::Move, 9, 9, 1200);
    mouse(Mouse::Up, 9, 10, 1210);
    EXPECT_EQ(sink.calls,
              (Calls{"down 0 1,1", "up 0 1,1", "down 0 7,8", "move 0 9,9", "up 0 9,10"}));
}

TEST_F(PointerTrackerTest, AMouseOnItsOwnIsATouchOnlyWhileItsButtonIsDown) {
    mouse(Mouse::Move, 1, 1, 0);  // hovering
    mouse(Mouse::Up, 1, 1, 1);    // a release whose press the page never saw
    mouse(Mouse::Down, 2, 2, 2);
    mouse(Mouse::Down, 3, 3, 3);  // a second press without a release: the same touch
    mouse(Mouse::Up, 4, 4, 4);
    mouse(Mouse::Move, 5, 5, 5);
    EXPECT_EQ(sink.calls, (Calls{"down 0 2,2", "up 0 4,4"}));
}

TEST_F(PointerTrackerTest, StrayFingerEventsAreIgnored) {
    finger(TouchPhase::Moved, 9, 1, 1, 0);  // went down outside the canvas
    finger(TouchPhase::Ended, 9, 1, 1, 1);
    finger(TouchPhase::Cancelled, 9, 1, 1, 2);
    finger(TouchPhase::Began, 9, 2, 2, 3);
    finger(TouchPhase::Began, 9, 3, 3, 4);  // a repeated start goes on as the same touch
    finger(TouchPhase::Moved, 9, 4, 4, 5);
    EXPECT_EQ(sink.calls, (Calls{"down 0 2,2", "move 0 4,4"}));
    EXPECT_EQ(tracker.touchesDown(), 1);
}

TEST_F(PointerTrackerTest, CancelAllEndsEveryTouchAtItsLastPoint) {
    mouse(Mouse::Down, 1, 1, 0);
    mouse(Mouse::Move, 2, 2, 1);
    finger(TouchPhase::Began, 70, 10, 10, 2);  // a finger while the mouse is held
    finger(TouchPhase::Moved, 70, 11, 11, 3);
    sink.calls.clear();
    tracker.cancelAll(sink);
    EXPECT_EQ(sink.calls, (Calls{"cancel 1 11,11", "cancel 0 2,2"}));
    EXPECT_EQ(tracker.touchesDown(), 0);
    // Nothing is held any more: later moves and lifts of those go nowhere.
    sink.calls.clear();
    finger(TouchPhase::Ended, 70, 11, 11, 4);
    mouse(Mouse::Up, 2, 2, 5000);
    EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
}  // namespace cradle
