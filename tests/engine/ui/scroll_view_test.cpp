/*
 * Drives a scrolling list of buttons with queued touches and checks both how far it scrolls and
 * what its buttons hear. The fixture puts a list of eleven buttons in a panel, and each button's
 * callback appends to a shared record; a gesture feeds touches through the harness, stepping a
 * frame after each, and the tests then compare that record and the list's offset. The offset runs
 * from -2500 at the top end to 0 at the bottom end, so dragging up raises it. Screen points change
 * with scrolling and must be worked out again afterwards.
 */
#include "engine/ui/scroll_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "engine/ui/image_button.hpp"
#include "tests/support/recording_canvas.hpp"

namespace cradle {
namespace {

using Kind = TouchEventKind;

// A picture made in memory, so the list needs no files.
Ref<Texture> picture(int width, int height) {
    Image image{width, height, PixelBytes(width * height * 4, 255)};
    return Texture::fromImage("button " + std::to_string(width) + "x" + std::to_string(height),
                              std::move(image));
}

// One callback as heard: which button and what kind. The defaulted comparison lets whole sequences
// be checked with EXPECT_EQ, order included.
struct Press {
    int button;
    Kind kind;
    bool operator==(const Press&) const = default;
};

// A list like the dress list: viewport 300 x 860 at (0, 35) in a panel, content 3360 high,
// eleven 200 x 200 buttons from (140, 230) up in steps of 300.
class ScrollViewTest : public ::testing::Test {
  protected:
    static constexpr Size kViewport{300, 860};
    static constexpr float kContentHeight = 3360;
    static constexpr float kStep = 300;

    // With anchors at (0, 0), positions name bottom-left corners, so the viewport covers world y
    // from 100 + 35 = 135 to 995. Bounce is off so that drags stop dead at the ends.
    void SetUp() override {
        panel->setPosition(100, 100);
        panel->setAnchorPoint({0, 0});
        scene->addChild(panel);
        list->setAnchorPoint({0, 0});
        list->setPosition(0, 35);
        list->setBounceEnabled(false);
        list->setInnerContainerSize({kViewport.width, kContentHeight});
        for (int n = 0; n < 11; ++n) {
            auto button = ImageButton::create("");
            button->setTexture(picture(200, 200));
            // Button 0 has its centre at height 230 and button 10 at 3230. At the top end, 2500 is
            // taken off: button 9 sits at 430 in the viewport and button 10 at 730, while button 7
            // at -170 is out of view.
            button->setPosition(140, 230 + kStep * n);
            // The index is captured by value, so each callback keeps its own number after the loop
            // ends.
            button->onTouch = [this, n](ImageButton&, Kind kind) { presses.push_back({n, kind}); };
            list->container()->addChild(button);
            buttons.push_back(button);
        }
        panel->addChild(list);
        Director::instance().runWithScene(scene);
    }

    // Where button n's centre is on screen now.
    Vec2 centreOf(int n) const {
        // Converting through the button's parent, the scrolled container, takes in the current
        // offset and the panel's position and scale.
        return buttons[n]->parent()->convertToWorldSpace(buttons[n]->position());
    }
    float worldBottomOfViewport() const { return list->viewportWorldRect().minY(); }
    float worldTopOfViewport() const { return list->viewportWorldRect().maxY(); }

    // A touch from `from`, one move per frame through each of `moves` (offsets from
    // `from`), then lifted at the last point.
    void gesture(Vec2 from, const std::vector<Vec2>& moves, bool cancel = false) {
        // Input waits for the next frame, hence a frame after each event. The moves are measured
        // from the starting point and do not add up: {0, 4} then {0, 40} ends 40 above it, not 44.
        // With no moves the touch lifts where it went down.
        h.down(from.x, from.y);
        h.frame();
        Vec2 at = from;
        for (Vec2 step : moves) {
            at = from + step;
            h.move(at.x, at.y);
            h.frame();
        }
        if (cancel)
            h.cancel(at.x, at.y);
        else
            h.up(at.x, at.y);
        h.frame();
    }

    // Declared first, so it is built before the nodes and destroyed after them.
    Harness h;
    Ref<Scene> scene = Scene::create();
    Ref<Node> panel = Node::create();
    Ref<ScrollView> list = ScrollView::create(kViewport);
    std::vector<Ref<ImageButton>> buttons;
    std::vector<Press> presses;
};

TEST_F(ScrollViewTest, ShowsTheTopEndOfItsContentAndJumpsBetweenTheEnds) {
    EXPECT_EQ(list->contentSize(), kViewport);
    EXPECT_EQ(list->innerContainerSize(), Size(kViewport.width, kContentHeight));
    // 860 - 3360 = -2500: the content is shifted down until its top edge meets the viewport's.
    EXPECT_FLOAT_EQ(list->topEndOffset(), kViewport.height - kContentHeight);
    EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
    // The top end shows the last button; the first is far below the viewport.
    EXPECT_TRUE(list->viewportWorldRect().containsPoint(centreOf(10)));
    EXPECT_LT(centreOf(0).y, worldBottomOfViewport());

    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->offset(), 0);
    EXPECT_TRUE(list->viewportWorldRect().containsPoint(centreOf(0)));

    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewportFillsItAndCannotScroll) {
    // Both sides are raised to the viewport's 300 x 860, so the two ends fall together at offset 0
    // and the drag below has nowhere to go.
    list->setInnerContainerSize({100, 200});
    EXPECT_EQ(list->innerContainerSize(), kViewport);
    EXPECT_FLOAT_EQ(list->offset(), 0);
    gesture(centreOf(0), {{0, 50}, {0, 300}});
    EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(ScrollViewTest, ATapPressesAndReleasesTheButtonUnderTheFinger) {
    gesture(centreOf(9), {});
    EXPECT_EQ(presses, (std::vector<Press>{{9, Kind::Began}, {9, Kind::Ended}}));
    EXPECT_FALSE(buttons[9]->isPressed());
}

TEST_F(ScrollViewTest, SmallMovesKeepTheTapAndADragThatScrollsCancelsIt) {
    // The kinds show when a tap turns into a drag. Once past the threshold the button hears one
    // Cancelled and nothing after it, even if the content is already at its end or the drag is
    // sideways and nothing scrolls. In the upward drag, 4 points is still a move, 40 cancels, and
    // the step to 120 only scrolls.
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // from the touch-down point
        bool cancel;
        std::vector<Kind> kinds;  // what button 9 hears
        float scrolled;           // points the content moved
    };
    const Case cases[] = {
        {"a still tap", {}, false, {Kind::Began, Kind::Ended}, 0},
        {"a wobble within the threshold",
         {{3, 2}, {-4, 5}, {ScrollView::kDragThreshold - 1, 0}},
         false,
         {Kind::Began, Kind::Moved, Kind::Moved, Kind::Moved, Kind::Ended},
         0},
        {"a drag upwards",
         {{0, 4}, {0, 40}, {0, 120}},
         false,
         {Kind::Began, Kind::Moved, Kind::Cancelled},
         120},
        {"a drag downwards at the top end", {{0, -60}}, false, {Kind::Began, Kind::Cancelled}, 0},
        {"a sideways drag", {{60, 0}}, false, {Kind::Began, Kind::Cancelled}, 0},
        {"a cancelled touch", {}, true, {Kind::Began, Kind::Cancelled}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the top before each case, since the upward drag leaves the content 120 points
        // higher.
        list->jumpToTop();
        presses.clear();
        float before = list->offset();
        gesture(centreOf(9), c.moves, c.cancel);
        std::vector<Press> expected;
        for (Kind kind : c.kinds) expected.push_back({9, kind});
        EXPECT_EQ(presses, expected);
        // The content moves by the full 120 points of the finger; the threshold is not taken off.
        EXPECT_FLOAT_EQ(list->offset() - before, c.scrolled);
    }
}

TEST_F(ScrollViewTest, LiftingTheFingerOffThePressedButtonCancelsIt) {
    // Down at the button's top edge, a few points up (within the threshold), lifted there.
    Vec2 edge = centreOf(9) + Vec2(0, 100);
    // The edge itself counts as a hit, so the press begins; 5 points higher is off the button but
    // too little to scroll. The button still hears the move, and the lift gives Cancelled instead
    // of Ended.
    gesture(edge, {{0, 5}});
    EXPECT_EQ(presses,
              (std::vector<Press>{{9, Kind::Began}, {9, Kind::Moved}, {9, Kind::Cancelled}}));
}

TEST_F(ScrollViewTest, DraggingKeepsTheGrabbedPointUnderTheFingerAndStopsAtTheEnds) {
    panel->setScale(0.5f);  // a scaled panel, as the screens' side panel is
    Vec2 grab = centreOf(9);
    h.down(grab.x, grab.y);
    h.frame();
    // At half scale, 20 points on screen are 40 in the list. Without that conversion the content
    // would lag behind the finger.
    for (float y : {20.0f, 80.0f, 150.0f}) {
        h.move(grab.x, grab.y + y);
        h.frame();
        EXPECT_NEAR(centreOf(9).y, grab.y + y, 1e-3);
    }
    // Far past the bottom end: the content stops there, with no bounce.
    h.move(grab.x, grab.y + 5000);
    h.frame();
    EXPECT_FLOAT_EQ(list->offset(), list->bottomEndOffset());
    h.up(grab.x, grab.y + 5000);
    h.frame();
    // A second passes after the lift so that any spring back or drift would show.
    h.wait(1);
    EXPECT_FLOAT_EQ(list->offset(), list->bottomEndOffset());

    // And back past the top end.
    Vec2 again = centreOf(0);
    gesture(again, {{0, -4000}});
    EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsNotHitAndTouchesOutsideDoNothing) {
    // Scroll so that button 7 straddles the bottom edge of the viewport.
    float straddle = worldBottomOfViewport() - centreOf(7).y;
    gesture(centreOf(10), {{0, straddle / 2}, {0, straddle}});
    ASSERT_NEAR(centreOf(7).y, worldBottomOfViewport(), 1e-3);
    presses.clear();
    float offset = list->offset();

    struct Case {
        const char* what;
        Vec2 point;
        bool hits;
    };
    const Case cases[] = {
        {"the visible half of a button", centreOf(7) + Vec2(0, 50), true},
        {"the half below the viewport", centreOf(7) - Vec2(0, 50), false},
        {"a button far below the viewport", centreOf(2), false},
        {"beside the viewport", Vec2(list->viewportWorldRect().maxX() + 20, centreOf(9).y), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presses.clear();
        // A tap without moves leaves the offset alone, so the points worked out beforehand stay
        // right for each case.
        gesture(c.point, {});
        EXPECT_EQ(!presses.empty(), c.hits);
    }
    // A drag that starts outside the viewport does not scroll the list.
    gesture(centreOf(2), {{0, 200}});
    EXPECT_FLOAT_EQ(list->offset(), offset);
}

TEST_F(ScrollViewTest, ScrollToTopMovesInGameTimeWithOrWithoutEasing) {
    for (bool attenuated : {false, true}) {
        SCOPED_TRACE(attenuated ? "attenuated" : "constant speed");
        list->jumpToBottom();
        list->scrollToTop(3, attenuated);
        EXPECT_TRUE(list->isAutoScrolling());
        h.wait(1.5);
        // Both offsets are negative, so their ratio is the share of the way done: 0 at the bottom
        // end and 1 at the top.
        float halfWay = list->offset() / list->topEndOffset();
        if (attenuated)
            EXPECT_GT(halfWay, 0.6f);  // eased out: most of the way in the first half
        else
            EXPECT_NEAR(halfWay, 0.5f, 1e-3);
        // At 2.9 of 3 seconds the scroll must still be running, and the last 0.1 must end it
        // exactly on the top end.
        h.wait(1.4);
        EXPECT_TRUE(list->isAutoScrolling());
        h.wait(0.1);
        EXPECT_FALSE(list->isAutoScrolling());
        EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
    }
}

TEST_F(ScrollViewTest, AFingerInTheListOrAJumpStopsAnAutomaticScroll) {
    list->jumpToBottom();
    list->scrollToTop(3, true);
    h.wait(0.5);
    // Only the button's x is used, which scrolling up and down does not change. The height is tied
    // to the viewport, 10 points inside its bottom edge, as the buttons have moved by now.
    h.down(centreOf(0).x, worldBottomOfViewport() + 10);
    h.frame();
    EXPECT_FALSE(list->isAutoScrolling());
    float held = list->offset();
    h.wait(1);
    EXPECT_FLOAT_EQ(list->offset(), held);
    h.up(centreOf(0).x, worldBottomOfViewport() + 10);
    h.frame();

    list->scrollToTop(3, false);
    h.wait(0.5);
    list->jumpToBottom();
    // An automatic scroll that outlived the jump would have moved the content away from 0 by now.
    h.wait(1);
    EXPECT_FLOAT_EQ(list->offset(), 0);
    // Zero seconds is a jump.
    list->scrollToTop(0, true);
    EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ScrollViewTest, ADisabledListIgnoresTouchesAndDisablingMidPressCancelsTheButton) {
    list->setEnabled(false);
    EXPECT_FALSE(list->isEnabled());
    float offset = list->offset();
    gesture(centreOf(9), {});
    gesture(centreOf(9), {{0, 100}});
    EXPECT_TRUE(presses.empty());
    EXPECT_FLOAT_EQ(list->offset(), offset);

    list->setEnabled(true);
    h.down(centreOf(9).x, centreOf(9).y);
    h.frame();
    // The list is disabled with the finger still down. The button must hear one Cancelled to close
    // its press, and the later lift must not add an Ended.
    list->setEnabled(false);
    h.up(centreOf(9).x, centreOf(9).y);
    h.frame();
    EXPECT_EQ(presses, (std::vector<Press>{{9, Kind::Began}, {9, Kind::Cancelled}}));
}

TEST_F(ScrollViewTest, AHandlerMayDisableTheListOnReleaseAndEnableItLater) {
    // The purse list: a release disables the list until an animation ends.
    buttons[9]->onTouch = [this](ImageButton&, Kind kind) {
        presses.push_back({9, kind});
        // The list is disabled from inside its own report of the release. That must not add a
        // Cancelled to a press that has already ended, so a tap still counts two reports.
        if (kind == Kind::Ended) list->setEnabled(false);
    };
    gesture(centreOf(9), {});
    EXPECT_FALSE(list->isEnabled());
    gesture(centreOf(9), {});
    EXPECT_EQ(presses.size(), 2u);
    list->setEnabled(true);
    gesture(centreOf(9), {});
    EXPECT_EQ(presses.size(), 4u);
}

TEST_F(ScrollViewTest, AHiddenListHearsNothingSoOnlyTheShownOfOverlappingListsAnswers) {
    auto other = ScrollView::create(kViewport);
    other->setAnchorPoint({0, 0});
    other->setPosition(0, 35);
    other->setInnerContainerSize({kViewport.width, kContentHeight});
    auto otherButton = ImageButton::create("");
    // One button as large as the whole content, so a touch that reached this list anywhere would
    // be counted.
    otherButton->setTexture(picture(300, kContentHeight));
    otherButton->setAnchorPoint({0, 0});
    int otherHeard = 0;
    otherButton->onTouch = [&](ImageButton&, Kind) { ++otherHeard; };
    other->container()->addChild(otherButton);
    other->setVisible(false);
    panel->addChild(other);

    gesture(centreOf(9), {});
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(otherHeard, 0);

    list->setVisible(false);
    other->setVisible(true);
    presses.clear();
    gesture(centreOf(9), {});
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(otherHeard, 2);

    // Hiding an ancestor hides the list too.
    panel->setVisible(false);
    // The inner list is still marked visible here; the hidden panel above it is what keeps the
    // touch away, so the count stays at 2.
    gesture(centreOf(9), {});
    EXPECT_EQ(otherHeard, 2);
}

TEST_F(ScrollViewTest, ASecondFingerNeitherScrollsNorPresses) {
    Vec2 first = centreOf(10), second = centreOf(9);
    // The last argument tells the fingers apart. Finger 0 holds button 10, so finger 1 can neither
    // press button 9 nor scroll, though it moves 200 points, and lifting it leaves the first press
    // open.
    h.down(first.x, first.y, 0);
    h.down(second.x, second.y, 1);
    h.frame();
    h.move(second.x, second.y + 200, 1);
    h.up(second.x, second.y + 200, 1);
    h.frame();
    EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
    h.up(first.x, first.y, 0);
    h.frame();
    EXPECT_EQ(presses, (std::vector<Press>{{10, Kind::Began}, {10, Kind::Ended}}));
}

TEST_F(ScrollViewTest, MovesWithoutADownAreIgnored) {
    h.move(centreOf(9).x, centreOf(9).y);
    h.move(centreOf(9).x, centreOf(9).y + 300);
    h.up(centreOf(9).x, centreOf(9).y + 300);
    h.frame();
    EXPECT_TRUE(presses.empty());
    EXPECT_FLOAT_EQ(list->offset(), list->topEndOffset());
}

TEST_F(ScrollViewTest, AListThatLeavesTheSceneMidPressReportsNothingMoreAndHearsNothing) {
    h.down(centreOf(9).x, centreOf(9).y);
    h.frame();
    // Taken before the list is removed, because the conversion depends on the parents it has now.
    Vec2 point = centreOf(9);
    list->removeFromParent();
    h.up(point.x, point.y);
    h.frame();
    gesture(point, {});
    // Leaving the scene drops the press in silence: no Cancelled is reported, yet the button no
    // longer counts as pressed.
    EXPECT_EQ(presses, (std::vector<Press>{{9, Kind::Began}}));
    EXPECT_FALSE(buttons[9]->isPressed());

    // Back in the scene, it answers again.
    panel->addChild(list);
    presses.clear();
    gesture(centreOf(9), {});
    EXPECT_EQ(presses, (std::vector<Press>{{9, Kind::Began}, {9, Kind::Ended}}));
}

TEST_F(ScrollViewTest, DrawsItsContentInsideAClipOfTheViewport) {
    testing::RecordingCanvas canvas;
    Director::instance().draw(canvas);
    // One clip pushed and one popped: a clip left open would also cut whatever is drawn after the
    // list.
    ASSERT_EQ(canvas.pushedClips.size(), 1u);
    EXPECT_EQ(canvas.pushedClips[0], list->viewportWorldRect());
    EXPECT_EQ(canvas.pops, 1);
    EXPECT_EQ(canvas.openClips(), 0);
    // Every button is handed to the canvas, each under the viewport's clip, which keeps
    // what lies outside it off the screen.
    ASSERT_EQ(canvas.quads.size(), buttons.size());
    for (const auto& quad : canvas.quads) {
        ASSERT_TRUE(quad.clip);
        EXPECT_EQ(*quad.clip, list->viewportWorldRect());
    }

    list->setVisible(false);
    // A fresh canvas, so that nothing recorded by the first drawing is counted.
    testing::RecordingCanvas hidden;
    Director::instance().draw(hidden);
    EXPECT_TRUE(hidden.pushedClips.empty());
    EXPECT_TRUE(hidden.quads.empty());
}

}  // namespace
}  // namespace cradle
