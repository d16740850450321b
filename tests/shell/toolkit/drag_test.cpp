// Picking, dragging and dropping through real touches.
#include "shell/toolkit/drag.hpp"

#include "tests/shell/toolkit/toolkit_fixture.hpp"

namespace cradle::toolkit_test {
namespace {

using namespace drag_tag;

// Drives a DragHelper with touches on an open screen and checks item positions, tags and the
// callbacks that follow. The screen's down, move and up handlers call pickAny, move and release,
// so a touch sent by downAt, moveTo or upAt reaches the helper the way it does in play. Each of
// those three runs a frame before it returns, and the test can then look at the result at once.
// SetUp registers no item, so a test calls addItem before its first touch.
class DragTest : public ToolkitTest {
protected:
    // An item (100 x 90) at (100, 100), a second one at (300, 100), and a target
    // (96 x 88) inside a panel scaled 2 around (450, 800): on screen it spans about
    // x 354..546, y 712..888. The proxy (80 x 70) waits far outside.
    void SetUp() override {
        ToolkitTest::SetUp();
        s = openToolkitScreen();
        s->item = addSprite(s, "LikeButton.png", {100, 100});
        second = addSprite(s, "LikeButton.png", {300, 100});
        s->panel = addSprite(s, "LevelScreen_1_1.png", {450, 800}, 2);
        s->target = addSprite(s->panel, "MoreButton.png", {120, 100});
        proxy = addSprite(s, "BT_Back.png", {5000, 5000});
        proxy->setOpacity(0);
        drag.emplace(*s);
        drag->setProxy(proxy);
        // The handlers reach the helper through the optional, so touches may be sent only while it
        // holds one.
        s->down = [this] { drag->pickAny(); };
        s->move = [this] { drag->move(); };
        s->up = [this] { drag->release(); };
    }
    void TearDown() override {
        // The helper was built on *s, so it goes before the screen does.
        drag.reset();
        s.reset();
        ToolkitTest::TearDown();
    }
    size_t addItem(AwayBehaviour away, Ref<Sprite> sprite = nullptr) {
        // Without a sprite the item is s->item. The offsets are added to the finger's point: a
        // finger at (300, 500) puts the item at (300, 510) and the proxy at (300, 540).
        return drag->add({.sprite = sprite ? sprite : s->item,
                          .target = s->target,
                          .away = away,
                          .flyBackSeconds = 0.4,
                          .itemOffset = {0, 10},
                          .proxyOffset = {0, 40},
                          .onDrop = [this] { ++drops; },
                          .onAway = [this] { ++aways; }});
    }
    void downAt(Vec2 p, int finger = 0) {
        h().down(p.x, p.y, finger);
        h().frame();
    }
    void moveTo(Vec2 p, int finger = 0) {
        h().move(p.x, p.y, finger);
        h().frame();
    }
    void upAt(Vec2 p, int finger = 0) {
        h().up(p.x, p.y, finger);
        h().frame();
    }

    Ref<ToolkitScreen> s;
    Ref<Sprite> second;
    Ref<Sprite> proxy;
    std::optional<DragHelper> drag;
    // Both counters are shared by all items a test adds, so they tell how often a callback ran,
    // not for which item.
    int drops = 0;
    int aways = 0;
};

TEST_F(DragTest, PicksOnlyAWaitingItemUnderTheFinger) {
    addItem(AwayBehaviour::Stay);
    EXPECT_EQ(s->item->tag(), kWaiting);
    // The item spans x 50..150 and y 55..145, so this touch misses it.
    downAt({400, 400});
    EXPECT_EQ(drag->picked(), nullptr);
    upAt({400, 400});

    downAt({100, 100});
    EXPECT_EQ(drag->picked(), s->item);
    EXPECT_TRUE(drag->isHeld());
    EXPECT_EQ(s->item->tag(), kPicked);
}

TEST_F(DragTest, TheItemAndTheProxyFollowTheFingerUntilTheProxyMeetsTheTarget) {
    addItem(AwayBehaviour::Stay);
    downAt({100, 100});
    // The proxy now spans y 505..575, still well below the target's edge at about 712.
    moveTo({300, 500});
    EXPECT_EQ(s->item->position(), Vec2(300, 510));
    EXPECT_EQ(proxy->position(), Vec2(300, 540));
    EXPECT_EQ(drops, 0);

    // The proxy (35 high above and below its centre) reaches the target's lower edge
    // (about 712) when the finger is at 712 - 40 - 35.
    moveTo({450, 620});
    // At 620 the proxy's top is 620 + 40 + 35 = 695, short of the target; at 640 it is 715 and
    // overlaps.
    EXPECT_EQ(drops, 0);
    moveTo({450, 640});
    // The drop comes from the move itself, with the finger still down.
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(s->item->tag(), kDone);
    EXPECT_EQ(drag->picked(), nullptr);
    EXPECT_FALSE(drag->isHeld());

    // Done: later moves neither move it nor drop it again.
    Vec2 dropped = s->item->position();
    moveTo({200, 300});
    EXPECT_EQ(s->item->position(), dropped);
    EXPECT_EQ(drops, 1);
    // A finger at 640 carries the item to y 650, so this touch aims at the item itself; its kDone
    // tag is what keeps it from being picked.
    downAt({450, 650});
    EXPECT_EQ(drag->picked(), nullptr);
}

// One away behaviour with what the item must look like after the touch-up, after the wait and
// after a stray move.
struct AwayCase {
    const char* name;
    AwayBehaviour away;
    // Read one frame after the touch-up, so a FlyBack item must be kWaiting again while it is
    // still in the air.
    int tagAfter;
    bool backAtOnce;     // at home the frame after the touch-up
    bool backLater;      // at home after the flight
    bool followsNextMove;
    int aways;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }
};

class DragAwayTest : public DragTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(DragAwayTest, ATouchUpAwayFromTheTargetDoesWhatTheItemSays) {
    const AwayCase& c = GetParam();
    addItem(c.away);
    const Vec2 home = s->item->position();
    const Vec2 letGo{250, 400};
    downAt({100, 100});
    moveTo(letGo);
    upAt(letGo);

    EXPECT_EQ(s->item->tag(), c.tagAfter);
    EXPECT_EQ(aways, c.aways);
    // The finger left the item at (250, 410), so it equals home only if the touch-up itself moved
    // it back.
    EXPECT_EQ(s->item->position() == home, c.backAtOnce);
    if (c.away == AwayBehaviour::FlyBack) {
        // Half-way through its 0.4 s flight it is between the two points.
        h().wait(0.2);
        Vec2 p = s->item->position();
        EXPECT_GT(p.x, home.x);
        EXPECT_LT(p.x, letGo.x + 0.1f);
    }
    // For FlyBack this makes 0.6 s in all, past the end of its 0.4 s flight.
    h().wait(0.4);
    EXPECT_EQ(s->item->position() == home, c.backLater);

    // A move with no finger down on it: only a let-go item that stayed follows it.
    Vec2 before = s->item->position();
    moveTo({500, 300});
    EXPECT_EQ(s->item->position() != before, c.followsNextMove);
    if (c.followsNextMove) {
        EXPECT_EQ(s->item->position(), Vec2(500, 310));
    }
}

// Stay is the only case that keeps kPicked after the touch-up, and so the only one that follows
// the next move; it makes no onAway call. The lambda turns each case's name into the test's
// suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, DragAwayTest,
    ::testing::Values(AwayCase{"Stay", AwayBehaviour::Stay, kPicked, false, false, true, 0},
                      AwayCase{"FlyBack", AwayBehaviour::FlyBack, kWaiting, false, true, false, 1},
                      AwayCase{"JumpBack", AwayBehaviour::JumpBack, kWaiting, true, true, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, AnItemThatFliesBackCanBePickedAgainMidFlight) {
    addItem(AwayBehaviour::FlyBack);
    downAt({100, 100});
    moveTo({300, 300});
    upAt({300, 300});
    h().wait(0.2);
    Vec2 midFlight = s->item->position();
    // The pick must stop the flight before this frame moves the item, because the position is
    // compared exactly. It also shows that picking adds no itemOffset; only a move does.
    downAt(midFlight);
    EXPECT_EQ(s->item->tag(), kPicked);
    // About 0.2 s of the flight was left, so a flight still running would have reached home by
    // now.
    h().wait(0.4);
    // The flight was stopped by the pick: the item stays under the finger.
    EXPECT_EQ(s->item->position(), midFlight);
}

TEST_F(DragTest, ASecondFingerNeitherPicksNorMovesNorLetsGoWhileTheFirstHolds) {
    addItem(AwayBehaviour::JumpBack);
    addItem(AwayBehaviour::JumpBack, second);
    downAt({100, 100}, 0);
    moveTo({150, 300}, 0);

    downAt({300, 100}, 1);
    EXPECT_EQ(second->tag(), kWaiting);
    EXPECT_EQ(drag->picked(), s->item);
    // If the helper followed this finger, the proxy's top would be at 650 + 40 + 35 = 725, inside
    // the target, and the item would drop.
    moveTo({450, 650}, 1);
    EXPECT_EQ(s->item->position(), Vec2(150, 310));
    EXPECT_EQ(drops, 0);
    // A release taken from this finger would send the JumpBack item home and make it kWaiting.
    upAt({450, 650}, 1);
    EXPECT_TRUE(drag->isHeld());
    EXPECT_EQ(s->item->tag(), kPicked);

    moveTo({450, 640}, 0);
    EXPECT_EQ(drops, 1);
}

TEST_F(DragTest, ACancelledTouchIsATouchUp) {
    addItem(AwayBehaviour::JumpBack);
    const Vec2 home = s->item->position();
    downAt({100, 100});
    moveTo({250, 400});
    // JumpBack shows the result within one frame, with no flight to wait for.
    h().cancel(250, 400);
    h().frame();
    EXPECT_EQ(s->item->position(), home);
    EXPECT_EQ(s->item->tag(), kWaiting);
    EXPECT_FALSE(drag->isHeld());
    EXPECT_EQ(aways, 1);
}

TEST_F(DragTest, PickingAnotherItemLeavesALetGoItemWaitingWhereItLies) {
    addItem(AwayBehaviour::Stay);
    addItem(AwayBehaviour::Stay, second);
    downAt({100, 100});
    moveTo({200, 400});
    upAt({200, 400});
    downAt({300, 100});
    EXPECT_EQ(drag->picked(), second);
    // After the touch-up a Stay item is still kPicked; picking the second one is what turns it
    // back to kWaiting.
    EXPECT_EQ(s->item->tag(), kWaiting);
    EXPECT_EQ(s->item->position(), Vec2(200, 410));
    moveTo({300, 300});
    // Had it still been following, it would now be at (300, 310).
    EXPECT_EQ(s->item->position(), Vec2(200, 410));
}

}  // namespace
}  // namespace cradle::toolkit_test
