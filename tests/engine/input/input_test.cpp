// Touch and key listeners: the enable switch drops what arrives while off, a listener
// hears only while its owner is in the running scene, and listeners hear front to back.
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

class InputTest : public testing::EngineTest {
protected:
    // A listener on `owner` that marks "<name> <phase>" for every event it hears.
    Ref<TouchListener> listen(const Ref<Node>& owner, const std::string& name) {
        auto listener = TouchListener::create();
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch>& touches) {
                timeline.mark(name + " " + phase);
                heard.push_back(touches.at(0));
            };
        };
        listener->onTouchesBegan = record("down");
        listener->onTouchesMoved = record("move");
        listener->onTouchesEnded = record("up");
        listener->onTouchesCancelled = record("cancel");
        director().eventDispatcher().addTouchListener(listener, owner);
        return listener;
    }
    std::vector<Touch> heard;
};

TEST_F(InputTest, TouchesThatArriveWhileDisabledAreDroppedNotQueued) {
    auto listener = listen(addNode(), "l");
    size_t mark = harness.mark();
    listener->setEnabled(false);
    harness.tap(1, 1);
    frames(1);
    listener->setEnabled(true);
    frames(3);
    EXPECT_TRUE(timeline.names().empty());
    harness.tap(2, 2);
    frames(1);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"l down", "l up"}));
    auto switches = harness.eventsOf("touch", mark);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].number("enabled", -1), 0);
    EXPECT_EQ(switches[1].number("enabled", -1), 1);
}

// A handler that switches its listener off hears nothing more of the same frame's queue;
// switched on again later, it hears a move that comes without its down.
TEST_F(InputTest, AListenerSwitchedOffInItsHandlerMissesTheRestAndCopesWithALoneMove) {
    Ref<TouchListener> listener = listen(addNode(), "l");
    auto down = listener->onTouchesBegan;
    listener->onTouchesBegan = [&, down](const std::vector<Touch>& touches) {
        down(touches);
        listener->setEnabled(false);
    };
    harness.down(10, 10);
    harness.move(20, 20);
    frames(1);
    listener->setEnabled(true);
    harness.move(30, 30);
    harness.up(40, 40);
    frames(1);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"l down", "l move", "l up"}));
    // The finger went down at (10, 10) even though the listener missed part of it.
    EXPECT_EQ(heard[1].startLocation, Vec2(10, 10));
    EXPECT_EQ(heard[1].previousLocation, Vec2(20, 20));
}

TEST_F(InputTest, AMoveWithoutAnyDownStartsWhereItIsFirstSeen) {
    listen(addNode(), "l");
    harness.move(5, 6, 3);
    harness.move(7, 8, 3);
    frames(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].startLocation, Vec2(5, 6));
    EXPECT_EQ(heard[1].startLocation, Vec2(5, 6));
    EXPECT_EQ(heard[1].previousLocation, Vec2(5, 6));
    EXPECT_EQ(heard[1].id, 3);
}

TEST_F(InputTest, EachFingerKeepsItsOwnStartAndPreviousPoint) {
    listen(addNode(), "l");
    harness.down(1, 1, 0);
    harness.down(100, 100, 1);
    harness.move(2, 2, 0);
    harness.move(101, 101, 1);
    harness.up(3, 3, 0);
    frames(1);
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[3].id, 1);
    EXPECT_EQ(heard[3].location, Vec2(101, 101));
    EXPECT_EQ(heard[3].startLocation, Vec2(100, 100));
    EXPECT_EQ(heard[4].previousLocation, Vec2(2, 2));
    EXPECT_EQ(heard[4].startLocation, Vec2(1, 1));
}

TEST_F(InputTest, AListenerHearsOnlyWhileItsOwnerIsInTheRunningScene) {
    auto owner = addNode();
    listen(owner, "l");
    auto other = Scene::create();
    auto elsewhere = Node::create();
    other->addChild(elsewhere);
    listen(elsewhere, "other scene");

    owner->removeFromParent(false);
    harness.tap(1, 1);
    frames(1);
    EXPECT_TRUE(timeline.names().empty());
    scene->addChild(owner);
    harness.tap(1, 1);
    frames(1);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"l down", "l up"}));
}

TEST_F(InputTest, AListenerWhoseOwnerIsGoneIsForgotten) {
    auto owner = addNode();
    WeakRef<TouchListener> listener = listen(owner, "l");
    owner->removeFromParent();
    owner.reset();
    harness.tap(1, 1);
    frames(1);
    EXPECT_TRUE(timeline.names().empty());
    EXPECT_TRUE(listener.expired());
}

// A tree of owners described by parent index and z-order, and the order in which their
// listeners must hear a touch: the owner drawn last hears first.
struct OrderCase {
    const char* name;
    std::vector<std::pair<int, int>> nodes;  // (parent index, -1 for the scene; z-order)
    std::vector<int> listenOrder;            // node indices, in the order listeners are added
    std::vector<int> hearingOrder;           // node indices, -1 for the scene
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class ListenerOrderTest : public testing::EngineTestWithParam<OrderCase> {};

TEST_P(ListenerOrderTest, ListenersHearFrontToBack) {
    const auto& c = GetParam();
    std::vector<Ref<Node>> nodes;
    for (auto [parent, z] : c.nodes) {
        nodes.push_back(Node::create());
        (parent < 0 ? scene : nodes[static_cast<size_t>(parent)])->addChild(nodes.back(), z);
    }
    std::vector<int> heard;
    std::vector<Ref<TouchListener>> listeners;
    for (int index : c.listenOrder) {
        auto listener = TouchListener::create();
        listener->onTouchesBegan = [&heard, index](const auto&) { heard.push_back(index); };
        director().eventDispatcher().addTouchListener(
            listener, index < 0 ? scene : nodes[static_cast<size_t>(index)]);
        listeners.push_back(listener);
    }
    harness.down(1, 1);
    frames(1);
    EXPECT_EQ(heard, c.hearingOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ListenerOrderTest,
    ::testing::Values(
        // Same z-order: the one added later is drawn later.
        OrderCase{"siblingsByArrival", {{-1, 0}, {-1, 0}, {-1, 0}}, {0, 1, 2}, {2, 1, 0}},
        OrderCase{"siblingsByZOrder", {{-1, 3}, {-1, -2}, {-1, 0}}, {0, 1, 2}, {0, 2, 1}},
        // A child is in front of its parent unless its z-order is negative; the scene
        // itself is drawn after its negative children.
        OrderCase{"nested",
                  {{-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, -1}, {0, 5}},
                  {-1, 0, 1, 2, 3, 4, 5},
                  {3, 1, 4, 5, 0, -1, 2}},
        OrderCase{
            "registrationOrderDoesNotMatter", {{-1, 0}, {0, 0}, {1, 0}}, {2, 0, 1}, {2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, OrderFollowsZOrderChangesMadeAfterRegistering) {
    auto back = addNode(), front = addNode();
    listen(back, "back");
    listen(front, "front");
    back->setLocalZOrder(10);
    harness.down(1, 1);
    frames(1);
    EXPECT_EQ(timeline.names(), (std::vector<std::string>{"back down", "front down"}));
}

// A handler that removes the owner of the listener that would hear next: that listener
// does not hear the event.
TEST_F(InputTest, AListenerWhoseOwnerLeftDuringTheEventDoesNotHearIt) {
    auto back = addNode(), front = addNode();
    listen(back, "back");
    auto listener = listen(front, "front");
    auto down = listener->onTouchesBegan;
    listener->onTouchesBegan = [&, down](const auto& touches) {
        down(touches);
        back->removeFromParent();
    };
    harness.down(1, 1);
    frames(1);
    EXPECT_EQ(timeline.names(), std::vector<std::string>{"front down"});
}

TEST_F(InputTest, KeyListenersHearTheBackKeyWhileEnabled) {
    std::vector<int> keys;
    auto listener = KeyListener::create();
    listener->onKeyReleased = [&](int code) { keys.push_back(code); };
    director().eventDispatcher().addKeyListener(listener, addNode());
    harness.backKey();
    frames(1);
    listener->setEnabled(false);
    harness.backKey();
    frames(1);
    listener->setEnabled(true);
    harness.key(42);
    frames(1);
    EXPECT_EQ(keys, (std::vector<int>{kBackKeyCode, 42}));
}

}  // namespace
}  // namespace cradle
