// Tweens: start values read when the action starts, the midpoint of a linear change, and
// the exact end value (screens compare end values, so they must not be off by rounding).
#include "engine/actions/tweens.hpp"

#include <gtest/gtest.h>

#include "engine/actions/ease.hpp"
#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

// The node properties a tween can change, read as numbers.
struct State {
    // All are floats, even opacity and the colour channels, which a node keeps as numbers from 0
    // to 255, so that one table and one comparison serve every tween.
    float x, y, scaleX, scaleY, rotation, opacity, red, green, blue;
};

State read(const Node& node) {
    return {node.position().x,
            node.position().y,
            node.scaleX(),
            node.scaleY(),
            node.rotation(),
            static_cast<float>(node.opacity()),
            static_cast<float>(node.color().r),
            static_cast<float>(node.color().g),
            static_cast<float>(node.color().b)};
}

// The casts to bytes cut off fractions, so start values for opacity and colour must be whole
// numbers from 0 to 255; otherwise the node would not start from what the case says.
void apply(Node& node, const State& s) {
    node.setPosition(s.x, s.y);
    node.setScale(s.scaleX, s.scaleY);
    node.setRotation(s.rotation);
    node.setOpacity(static_cast<std::uint8_t>(s.opacity));
    node.setColor({static_cast<std::uint8_t>(s.red), static_cast<std::uint8_t>(s.green),
                   static_cast<std::uint8_t>(s.blue)});
}

// The tolerance covers position, scale and rotation only. Opacity and colour are whole steps on
// the node and must match exactly, so a table entry has to hold the rounded value: 255 faded to 0
// is 127.5 half way and is listed as 128. With a tolerance of 0 the EXPECT_NEAR checks demand
// equality too.
void expectState(const State& actual, const State& expected, float tolerance, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, tolerance);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, tolerance);
    EXPECT_NEAR(actual.rotation, expected.rotation, tolerance);
    EXPECT_EQ(actual.opacity, expected.opacity);
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
}

struct TweenCase {
    const char* name;
    State start;
    // A factory instead of a finished action: the table is built when the tests are registered,
    // before a fixture exists, and the action should only come into being inside the test that
    // runs it.
    std::function<Ref<IntervalAction>()> make;  // one second long
    // The state after 30 frames, half of the one second every action in the table lasts.
    State half;
    State end;
};
void PrintTo(const TweenCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenTest : public testing::EngineTestWithParam<TweenCase> {};

TEST_P(TweenTest, StartsFromTheNodePassesTheMidpointAndEndsExactly) {
    const auto& c = GetParam();
    auto node = addNode();
    // The start state has to be in place before the action runs, because a tween reads its start
    // values from the node when it starts.
    apply(*node, c.start);
    node->runAction(c.make());
    frames(30);
    expectState(read(*node), c.half, 1e-3f, "half way");
    frames(30);
    // The end value is exact, not merely close.
    expectState(read(*node), c.end, 0, "at the end");
    // A finished tween is taken off the node in the very frame that reaches its end, the 60th.
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// This helper and the four after it fill in what a new node has for the properties a case does not
// name: scale 1, no rotation, full opacity, white. A tween that also disturbs one of those
// therefore fails its case.
State at(float x, float y) {
    return {x, y, 1, 1, 0, 255, 255, 255, 255};
}
State scaled(float sx, float sy) {
    return {0, 0, sx, sy, 0, 255, 255, 255, 255};
}
// Degrees are kept as given and not brought into one turn, since the cases tell 360 from 0 and 735
// from 15.
State turned(float degrees) {
    return {0, 0, 1, 1, degrees, 255, 255, 255, 255};
}
State faded(float opacity) {
    return {0, 0, 1, 1, 0, opacity, 255, 255, 255};
}
State tinted(float r, float g, float b) {
    return {0, 0, 1, 1, 0, 255, r, g, b};
}

// Half-way values are worked out by hand. A rotation from 350 to 10 goes up by 20, so it passes
// 360 and then ends on 10 itself, not 370; from 720 to 30 it passes 735 on the way to 750, the
// same direction as 30. "jumpTwice" has landed between its hops, which leaves only the straight
// line from 100 to 0, at 50. "easeQuadIn" squares the time: 0.5 * 0.5 = 0.25, hence x = 25. Fading
// from 255 to 100 gives 177.5, stored as 178.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenTest,
    ::testing::Values(
        TweenCase{"moveTo", at(0, 0), [] { return act::moveTo(1, {100, 50}); }, at(50, 25), at(100, 50)},
        TweenCase{"moveBy", at(10, 10), [] { return act::moveBy(1, {-40, 20}); }, at(-10, 20), at(-30, 30)},
        // One hop peaks at its height half way; two hops are back down half way.
        TweenCase{"jumpOnce", at(0, 0), [] { return act::jumpTo(1, {200, 0}, 150, 1); }, at(100, 150),
                  at(200, 0)},
        TweenCase{"jumpTwice", at(0, 100), [] { return act::jumpTo(1, {100, 0}, 40, 2); }, at(50, 50),
                  at(100, 0)},
        TweenCase{"scaleTo", scaled(1, 1), [] { return act::scaleTo(1, 2); }, scaled(1.5f, 1.5f),
                  scaled(2, 2)},
        // Turning over: scale x to -1.
        TweenCase{"scaleToMirror", scaled(1, 1), [] { return act::scaleTo(1, -1, 1); }, scaled(0, 1),
                  scaled(-1, 1)},
        TweenCase{"rotateTo", turned(0), [] { return act::rotateTo(1, 90); }, turned(45), turned(90)},
        // The short way round across 0, and the end value is the one asked for.
        TweenCase{"rotateToAcrossZero", turned(350), [] { return act::rotateTo(1, 10); }, turned(360),
                  turned(10)},
        TweenCase{"rotateToBackwards", turned(30), [] { return act::rotateTo(1, -30); }, turned(0),
                  turned(-30)},
        TweenCase{"rotateToFromManyTurns", turned(720), [] { return act::rotateTo(1, 30); }, turned(735),
                  turned(30)},
        TweenCase{"rotateBy", turned(20), [] { return act::rotateBy(1, -30); }, turned(5), turned(-10)},
        TweenCase{"fadeTo", faded(255), [] { return act::fadeTo(1, 100); }, faded(178), faded(100)},
        TweenCase{"fadeIn", faded(0), [] { return act::fadeIn(1); }, faded(128), faded(255)},
        TweenCase{"fadeOut", faded(255), [] { return act::fadeOut(1); }, faded(128), faded(0)},
        TweenCase{"tintTo", tinted(255, 255, 255), [] { return act::tintTo(1, {0, 100, 255}); },
                  tinted(128, 178, 255), tinted(0, 100, 255)},
        TweenCase{"easeQuadIn", at(0, 0), [] { return act::ease(act::moveTo(1, {100, 0}), easing::quadIn); },
                  at(25, 0), at(100, 0)},
        TweenCase{"easeInOut", at(0, 0),
                  [] { return act::ease(act::moveTo(1, {100, 0}), [](float t) { return easing::inOut(t, 2); }); },
                  at(50, 0), at(100, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

struct InstantTweenCase {
    const char* name;
    // There is no start state here: the tween works on a new node, and the end state lists that
    // node's defaults for everything left alone.
    std::function<Ref<IntervalAction>()> make;
    State end;
};
void PrintTo(const InstantTweenCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroLengthTweenTest : public testing::EngineTestWithParam<InstantTweenCase> {};

// "Move to" or "jump to" without a duration places the node at once: within the step
// that reaches it, so the next step already sees the new value.
TEST_P(ZeroLengthTweenTest, ReachesItsEndInTheStepThatReachesIt) {
    auto node = addNode();
    // Zeroed, which matches no end state in the table since all of them have white at 255. If the
    // call-back never ran, the comparison would fail instead of passing by chance.
    State seen{};
    // The call-back reads the node from inside the sequence. Reading it after the frame would not
    // show whether the value was there before the next step ran.
    node->runAction(act::sequence({GetParam().make(), act::call([&] { seen = read(*node); })}));
    frames(1);
    expectState(seen, GetParam().end, 0, "in the same step");
}

INSTANTIATE_TEST_SUITE_P(
    ZeroLength, ZeroLengthTweenTest,
    ::testing::Values(
        InstantTweenCase{"moveTo",
                         [] {
                             return act::moveTo(0, {30, 40});
                         },
                         at(30, 40)},
        InstantTweenCase{"jumpTo",
                         [] {
                             // Height and number of hops must leave no trace in the end value when
                             // there is no time to hop.
                             return act::jumpTo(0, {30, 40}, 100, 2);
                         },
                         at(30, 40)},
        InstantTweenCase{"scaleTo", [] { return act::scaleTo(0, 0.5f); }, scaled(0.5f, 0.5f)},
        InstantTweenCase{"rotateTo", [] { return act::rotateTo(0, 270); }, turned(270)},
        InstantTweenCase{"fadeTo", [] { return act::fadeTo(0, 7); }, faded(7)}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurveCase {
    const char* name;
    // A plain function pointer, so a curve that needs a rate, such as inOut, is wrapped in a
    // lambda without captures, which converts to one.
    float (*curve)(float);
};
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class EasingCurveTest : public ::testing::TestWithParam<CurveCase> {};

// The ends of a curve matter most: at 0 an eased tween should still stand on its start value, at 1
// on its end value. EXPECT_FLOAT_EQ allows four units in the last place, which around 0 is next to
// nothing.
TEST_P(EasingCurveTest, StartsAtZeroAndEndsAtOne) {
    EXPECT_FLOAT_EQ(GetParam().curve(0), 0);
    EXPECT_FLOAT_EQ(GetParam().curve(1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurveTest,
    ::testing::Values(CurveCase{"linear", easing::linear}, CurveCase{"quadIn", easing::quadIn},
                      CurveCase{"quadOut", easing::quadOut},
                      CurveCase{"quadInOut", easing::quadInOut},
                      CurveCase{"cubicOut", easing::cubicOut},
                      CurveCase{"cubicInOut", easing::cubicInOut},
                      CurveCase{"inOut3", [](float t) { return easing::inOut(t, 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cradle
