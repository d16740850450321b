// The bedtime screen, played through touches in game time.
#include "screens/baby_sleep/baby_sleeping_screen.hpp"

#include <cmath>
#include <functional>
#include <map>

#include "engine/particles/particle_system.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {
namespace {

// Plays the bedtime scene through synthetic touches and stepped game time, from the bottles
// sliding in to the exit to the level menu. Progress is read from Tool_Index, while the open
// screen `s` supplies node positions, tags and visibility, and the event log supplies sounds,
// music and touch switches. The helpers aim at wherever the two targets lie at that moment, and
// the screen moves these from step to step, so the helpers must be called in step order. Touches
// count only once the bottles are in, which is why the tests wait before the first drag.
constexpr double kFrame = 1.0 / 60.0;
// Actions built with the screen start at time 0; the trace stamps their first steps with
// the first frame's time, one frame later.
constexpr double kTolerance = 1.5 * kFrame;
// Compared whole with currentMusic(), so spaces and letter case have to match the file name the
// screen plays.
const char* const kLullaby = "Twinkle Twinkle Full Mix w cheer.mp3";

class BabySleepTest : public ScreenFixture {
protected:
    // The window size is set before the screen is opened, because the expected positions depend on
    // it. Everything below that uses `s` needs this call first.
    void openScreen(Size window = {640, 1136}) {
        h.director().setWinSize(window);
        s = open<Baby_Sleeping_Screen>("Baby_Sleeping_Screen");
        ASSERT_TRUE(s);
    }
    // Opens the screen and lets both bottles arrive (0.75 s + 0.15 s).
    void openWithBottlesIn(Size window = {640, 1136}) {
        openScreen(window);
        h.wait(0.9);
    }

    // Each drag starts on the bottle (the touch-down picks it) and ends on its target.
    void feedBoy() { dragBetween(centreOf(s->bottleOne), centreOf(s->targetOne)); }
    // Works only while targetTwo is still on the girl's mouth; her drop moves both targets to the
    // blanket.
    void feedGirl() { dragBetween(centreOf(s->bottleTwo), centreOf(s->targetTwo)); }
    // From the girl's drop: 5 s of drinking and 0.45 s back to the cot side.
    void waitForGirlsBottle() { h.wait(5.45); }
    // The same two targets now mark the ends of the blanket's path: after the girl's drop they lie
    // at design (325, 215) and (325, 380), so this drag runs upward.
    void pullBlanketUp() { dragBetween(centreOf(s->targetOne), centreOf(s->targetTwo)); }
    // Plays on until the step waiting for the player is `step`, finishing each waiting
    // step of the table's chain the way a player does (the hint steps pass by themselves).
    void playTo(int step) {
        using namespace sleep_step;
        // Each entry also waits out what follows its touch: the girl's drinking keeps touch off
        // for 5.45 s, and the blanket needs 0.7 s before the music box step opens. Music box and
        // lamp both tap targetOne, since it moves from the one to the other in between.
        const std::map<int, std::function<void()>> finish = {
            {kBoyBottle, [this] { feedBoy(); }},
            {kGirlBottle, [this] { feedGirl(); waitForGirlsBottle(); }},
            {kBlanket, [this] { pullBlanketUp(); h.wait(0.7); }},
            {kMusicBox, [this] { tapOn(s->targetOne); }},
            {kLamp, [this] { tapOn(s->targetOne); }},
        };
        // Reaching step 3 from 27 takes three rounds: 27 to 29, 29 to 1, then 1 through 2 to 3.
        // The cap of 10 ends the loop when a touch fails to move the step on, and the check after
        // it reports that.
        for (int played = 0; Tool_Index != step && played < 10; ++played) {
            auto action = finish.find(Tool_Index);
            // Being on a step that passes by itself, such as 26 or 2, means a wait was too short;
            // the map has nothing to play there.
            ASSERT_NE(action, finish.end()) << "no way on from step " << Tool_Index;
            action->second();
        }
        ASSERT_EQ(Tool_Index, step);
    }

    // Whether `p` lies on the hand's path from `a` to `b` (a vertical or slanted line).
    static bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
        // The cross product divided by the length of ab is the distance of `p` from the line, so
        // the test allows half a pixel sideways. For a = (335, 205), b = (335, 360) and p =
        // (335.3, 280), cross is -46.5 against a bound of 77.5, and along is about 0.48, so p is
        // accepted. `a` and `b` must differ, or `along` divides by zero.
        Vec2 ab = b - a, ap = p - a;
        float cross = ab.x * ap.y - ab.y * ap.x;
        float along = (ab.x * ap.x + ab.y * ap.y) / (ab.x * ab.x + ab.y * ab.y);
        return std::abs(cross) < 0.5f * std::sqrt(ab.x * ab.x + ab.y * ab.y) && along >= -0.001f &&
               along <= 1.001f;
    }
    // The expected place of whatever rests in the scene: bottles beside the cot, targets, hand and
    // blanket. perAxis() below serves for the spots beyond the sides where the bottles start and
    // end.
    Vec2 compress(float x, float y) const { return s->GetPositionMinCompress({x, y}); }
    Vec2 perAxis(float x, float y) const { return s->GetPositionMin({x, y}); }

    Ref<Baby_Sleeping_Screen> s;
};

// --- the first task ----------------------------------------------------------------------

TEST_F(BabySleepTest, BottlesComeInWithTouchOffThenTheFirstHintSwitchesItOn) {
    openScreen();
    EXPECT_EQ(Tool_Index, 26);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->bottleOne->position(), perAxis(-820, 205));
    EXPECT_EQ(s->bottleTwo->position(), perAxis(820, 205));

    // Stops 0.05 s short of the 0.9 s mark, to show that neither the step nor the touch switch
    // comes early.
    h.wait(0.85);
    EXPECT_EQ(Tool_Index, 26);
    EXPECT_FALSE(s->touchListener->isEnabled());

    h.wait(0.05);
    EXPECT_EQ(Tool_Index, 27);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(s->bottleOne->position(), compress(240, 205));
    EXPECT_EQ(s->bottleTwo->position(), compress(400, 205));
    EXPECT_EQ(s->targetOne->position(), compress(197, 425));
    EXPECT_EQ(s->targetTwo->position(), compress(430, 413));
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
    EXPECT_EQ(s->hand->position(), compress(205, 180));
    auto jumps = timesOfSound("JumpSound_1.mp3");
    // One sound for each of the two bottles, both at 0.75 s; touch follows 0.15 s later.
    ASSERT_EQ(jumps.size(), 2u);
    EXPECT_NEAR(jumps[0], 0.75, kFrame);
    EXPECT_NEAR(jumps[1], 0.75, kFrame);
}

// Cries fall at 0, 2 and 4 s. The boy is fed soon after 2.9 s and the girl about 3 s after him, so
// the cry at 4 s shows that feeding him alone does not stop them.
TEST_F(BabySleepTest, CryingRepeatsEveryTwoSecondsUntilTheGirlIsFed) {
    openWithBottlesIn();
    h.wait(2.0);
    feedBoy();
    double boyFedBy = h.director().time();
    h.wait(3.0);
    feedGirl();
    double girlFedBy = h.director().time();
    h.wait(8.0);

    auto cries = timesOfSound("crying-18.mp3");
    ASSERT_GE(cries.size(), 3u);
    // The times are measured from the start, not from cry to cry, so a small drift in each repeat
    // would add up and fail here.
    for (size_t i = 0; i < cries.size(); ++i) EXPECT_NEAR(cries[i], 2.0 * i, kTolerance);
    // On after the boy is fed, silent for the 8 s after the girl's drop.
    EXPECT_GT(cries.back(), boyFedBy);
    EXPECT_LT(cries.back(), girlFedBy);
}

// --- the step table --------------------------------------------------------------------------

TEST_F(BabySleepTest, PlayingEntersEveryStepOfTheTablesChainInOrder) {
    std::vector<int> entered;
    // Set before the screen opens, so that the very first step, 26, is recorded too. The lambda
    // holds a reference to `entered`, so the previous observer has to be put back before this test
    // ends.
    StepObserver previous = setStepObserver([&](const StepEntered& e) {
        EXPECT_EQ(e.screen, "Baby_Sleeping_Screen");
        entered.push_back(e.to);
    });
    openWithBottlesIn();
    const std::vector<int> chain = s->steps.chain();
    // The chain is not in numerical order: the bottle steps 26 to 29 come first, then 1 to 6.
    EXPECT_EQ(chain, (std::vector<int>{26, 27, 28, 29, 1, 2, 3, 4, 5, 6}));
    playTo(sleep_step::kNext);
    setStepObserver(previous);
    EXPECT_EQ(entered, chain);
}

// BabySleepTest has no parameter of its own, so WithParamInterface adds GetParam() while the touch
// helpers are inherited.
class BabySleepWindowTest : public BabySleepTest, public ::testing::WithParamInterface<Size> {};

TEST_P(BabySleepWindowTest, PlaysEveryStepThroughToTheLevelMenu) {
    openWithBottlesIn(GetParam());

    // Marks a place in the event log, so that later queries see only what happened after it.
    size_t atPick = h.mark();
    feedBoy();
    EXPECT_EQ(timesOfSound("10 - tools selcet.mp3", atPick).size(), 1u);
    EXPECT_EQ(Tool_Index, 29);
    EXPECT_EQ(s->boyLips->imageName(), "Baby_Sleeping_lip1.png");
    // A bottle's tag follows its state: 1 at rest, 2 once picked by a touch-down, 3 after it has
    // been dropped on a mouth.
    EXPECT_EQ(s->bottleOne->tag(), 3);
    EXPECT_EQ(s->bottleOne->position(), compress(200, 356));
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
    // The hand is in motion along the hint's path, so the check asks for a point anywhere on it,
    // not for a fixed position.
    EXPECT_TRUE(onSegment(s->hand->position(), compress(360, 205), compress(405, 405)));

    feedGirl();
    EXPECT_EQ(Tool_Index, 1);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_FALSE(s->hand->isVisible());
    EXPECT_EQ(s->bottleTwo->position(), compress(429, 345));
    EXPECT_EQ(s->targetOne->position(), compress(325, 215));
    EXPECT_EQ(s->targetTwo->position(), compress(325, 380));
    waitForGirlsBottle();
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_FALSE(s->hand->isFlippedX());
    EXPECT_TRUE(onSegment(s->hand->position(), compress(335, 205), compress(335, 360)));

    pullBlanketUp();
    EXPECT_EQ(Tool_Index, 2);
    EXPECT_TRUE(s->boyClosedEyes->isVisible());
    EXPECT_TRUE(s->girlClosedEyes->isVisible());
    EXPECT_EQ(s->girlLips->imageName(), "Baby_Sleeping_lip1.png");
    // The target is parked to the right of the window until the blanket has settled, so a tap
    // inside the window cannot hit it during step 2.
    EXPECT_GT(s->targetOne->position().x, GetParam().width);
    h.wait(0.7);
    EXPECT_EQ(Tool_Index, 3);
    EXPECT_EQ(s->blanket->position(), compress(315, 265));
    EXPECT_EQ(s->targetOne->position(), compress(445, 875));

    tapOn(s->targetOne);
    // The tap is made in step 3 and ends in 5, because hint step 4 passes by itself within the
    // tap.
    EXPECT_EQ(Tool_Index, 5);
    EXPECT_EQ(Audio::instance().currentMusic(), kLullaby);
    EXPECT_FALSE(Audio::instance().musicLoops());
    ASSERT_TRUE(s->particle);
    EXPECT_EQ(s->particle->parent(), s->musicBox.get());
    // Given in the music box's own coordinates, as the particle is its child; hence no compress()
    // here.
    EXPECT_EQ(s->particle->position(), Vec2(40, 50));
    EXPECT_EQ(s->targetOne->position(), compress(568, 875));

    size_t atLamp = h.mark();
    tapOn(s->targetOne);
    EXPECT_EQ(Tool_Index, 6);
    EXPECT_EQ(s->lamp->imageName(), "Baby_Sleeping_offbulb.png");
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_FALSE(s->hand->isVisible());
    // Compares the complete list of sounds since the mark, so an extra sound fails the test as
    // much as a missing one.
    EXPECT_EQ(h.sounds(atLamp), std::vector<std::string>{"fridge_Door.mp3"});

    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

// On every window shape the babies lie in the cot, the mouth targets sit on the mouths,
// and a player who aims at the pictures (a bottle to a mouth, the blanket up to the
// babies, the music box, the lamp, the next button) plays the bedtime to its end.
TEST_P(BabySleepWindowTest, TouchesAimedAtThePicturesPlayToTheEnd) {
    openWithBottlesIn(GetParam());
    // Each baby and bottle sits where the design puts it in the cot, at the cot's scale.
    Ref<Node> cot;
    // The cot is found by its image among the screen's direct children; nesting it under another
    // node would make the lookup fail.
    for (const Ref<Node>& child : s->children()) {
        auto sprite = std::dynamic_pointer_cast<Sprite>(child);
        if (sprite && sprite->imageName() == "Baby_Sleeping_sleeping_cot.png") cot = sprite;
    }
    ASSERT_TRUE(cot);
    const std::pair<Ref<Sprite>, Vec2> inCot[] = {{s->boyBaby, {205, 393}},
                                                  {s->girlBaby, {435, 380}},
                                                  {s->bottleOne, {240, 205}},
                                                  {s->bottleTwo, {400, 205}}};
    for (const auto& [sprite, design] : inCot) {
        // Undoes the scaling, so one set of design offsets serves every window. The boy belongs at
        // (205, 393) with the cot at (320, 395), an offset of (-115, -2); at a factor of 1.2 that
        // is (-138, -2.4) on screen, and dividing gives the design offset back.
        Vec2 fromCot = (sprite->position() - cot->position()) / s->minFactor;
        EXPECT_NEAR(fromCot.x, design.x - 320, 0.01f) << sprite->imageName();
        EXPECT_NEAR(fromCot.y, design.y - 395, 0.01f) << sprite->imageName();
    }
    // Read before any drag, and checked against the targets while these still lie on the mouths.
    Vec2 boyMouth = centreOf(s->boyLips), girlMouth = centreOf(s->girlLips);
    EXPECT_TRUE(s->targetOne->boundingBox().containsPoint(boyMouth));
    EXPECT_TRUE(s->targetTwo->boundingBox().containsPoint(girlMouth));

    dragBetween(centreOf(s->bottleOne), boyMouth);
    EXPECT_EQ(Tool_Index, 29);
    dragBetween(centreOf(s->bottleTwo), girlMouth);
    EXPECT_EQ(Tool_Index, 1);
    waitForGirlsBottle();
    // In design units this midpoint is (320, 386.5), close to the blanket's upper target at (325,
    // 380), so a drag ending there reaches it.
    Vec2 babies = (centreOf(s->boyBaby) + centreOf(s->girlBaby)) / 2;
    dragBetween(centreOf(s->blanket), babies);
    EXPECT_EQ(Tool_Index, 2);
    h.wait(0.7);
    tapOn(s->musicBox);
    EXPECT_EQ(Tool_Index, 5);
    tapOn(s->lamp);
    EXPECT_EQ(Tool_Index, 6);
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(Windows, BabySleepWindowTest,
                         ::testing::Values(Size{640, 1136}, Size{720, 1600}, Size{768, 1024},
                                           Size{1080, 2340}, Size{1536, 2048}),
                         windowCaseName);

TEST_F(BabySleepTest, TheSecondBottleCanBePickedWhileTheBoyStillDrinks) {
    openWithBottlesIn();
    feedBoy();
    h.wait(1.0);
    ASSERT_EQ(s->bottleOne->tag(), 3);
    ASSERT_TRUE(s->milkOne->isVisible());

    // A tap alone is enough to pick the bottle, and a further touch-down in feedGirl() does no
    // harm to one already picked.
    tapOn(s->bottleTwo);
    EXPECT_EQ(s->bottleTwo->tag(), 2);
    feedGirl();
    EXPECT_EQ(Tool_Index, 1);
    EXPECT_EQ(s->bottleOne->position(), compress(200, 356));
    EXPECT_EQ(s->bottleTwo->position(), compress(429, 345));
}

TEST_F(BabySleepTest, BothBottlesDrinkFourTimesThenLeaveTheWayTheyCame) {
    openWithBottlesIn();
    size_t atBoy = h.mark();
    feedBoy();
    // Longer than the 6.2 s that the girl's bottle takes below (5.45 s, then 0.75 s to slide out).
    h.wait(6.5);
    EXPECT_EQ(timesOfSound("bay_milk_drink.mp3", atBoy).size(), 4u);
    EXPECT_FALSE(s->milkOne->isVisible());
    EXPECT_EQ(s->bottleOne->position(), perAxis(-820, 205));

    size_t atGirl = h.mark();
    feedGirl();
    waitForGirlsBottle();
    h.wait(0.75);
    EXPECT_EQ(timesOfSound("bay_milk_drink.mp3", atGirl).size(), 4u);
    EXPECT_EQ(s->bottleTwo->position(), perAxis(820, 205));
    auto touches = h.eventsOf("touch", atGirl);
    // Exactly one switch off at the drop and one on when the bottle is back; a further toggle in
    // between would let touches through too soon.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].number("enabled"), 0);
    EXPECT_EQ(touches[1].number("enabled"), 1);
    EXPECT_NEAR(touches[1].time - touches[0].time, 5.45, kFrame);
}

// --- the bottle drags ------------------------------------------------------------------------

TEST_F(BabySleepTest, AFingerMovingWithoutAPickedBottleFeedsNobody) {
    openWithBottlesIn();
    Vec2 restOne = s->bottleOne->position();
    // Moves with no touch-down on the bottle, over the boy's mouth.
    Vec2 from = centreOf(s->bottleOne), to = centreOf(s->targetOne);
    // Ten equal moves with a frame after each, so the screen gets the chance to react at every
    // point on the way.
    for (int i = 1; i <= 10; ++i) {
        h.move(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        h.frame();
    }
    EXPECT_EQ(Tool_Index, 27);
    EXPECT_EQ(s->bottleOne->position(), restOne);
    EXPECT_EQ(s->bottleOne->tag(), 1);
}

TEST_F(BabySleepTest, TheBoysDragGoingOnToTheGirlDoesNotFeedHer) {
    openWithBottlesIn();
    Vec2 restTwo = s->bottleTwo->position();
    // One finger: the boy's bottle to his mouth, then on to the girl's.
    h.down(centreOf(s->bottleOne).x, centreOf(s->bottleOne).y);
    // The three centres are computed once, before the first move, so the finger keeps to the
    // places that were valid before the boy's drop changed the step. The last point lies on the
    // girl's bottle, to show that moving over it without a new touch-down does not pick it.
    for (Vec2 point : {centreOf(s->targetOne), centreOf(s->targetTwo), centreOf(s->bottleTwo)}) {
        h.move(point.x, point.y);
        h.frame();
    }
    EXPECT_EQ(Tool_Index, 29);
    EXPECT_EQ(s->bottleTwo->position(), restTwo);
    EXPECT_EQ(s->bottleTwo->tag(), 1);
}

TEST_F(BabySleepTest, APickedBottleLetGoStaysAndFollowsTheNextMove) {
    openWithBottlesIn();
    Vec2 midway{320, 600};
    h.down(centreOf(s->bottleOne).x, centreOf(s->bottleOne).y);
    h.move(midway.x, midway.y);
    h.up(midway.x, midway.y);
    h.frame();
    // A full second for any return movement to show itself; the bottle must still be exactly where
    // the finger left it.
    h.wait(1.0);
    EXPECT_EQ(s->bottleOne->position(), midway);
    EXPECT_EQ(s->bottleOne->tag(), 2);

    Vec2 mouth = centreOf(s->targetOne);
    // No new touch-down comes before this move: the tag stays 2 after the finger lifts, and that
    // alone makes the bottle follow.
    h.move(mouth.x, mouth.y);
    h.frame();
    EXPECT_EQ(Tool_Index, 29);
}

// The drops succeed where the hand hint points, whatever the pictures' sizes.
TEST_F(BabySleepTest, DropsSucceedWhereTheHandHintPoints) {
    openWithBottlesIn();
    // The hint ends 42 design units left of the target's centre at (197, 425), so the drop area
    // has to reach at least that far.
    dragBetween(centreOf(s->bottleOne), compress(155, 420));
    EXPECT_EQ(Tool_Index, 29);
    dragBetween(centreOf(s->bottleTwo), compress(405, 405));
    EXPECT_EQ(Tool_Index, 1);
    waitForGirlsBottle();
    dragBetween(compress(335, 205), compress(335, 360));
    EXPECT_EQ(Tool_Index, 2);
}

// --- the blanket --------------------------------------------------------------------------------

struct BlanketCase {
    const char* name;
    bool lowerEndFirst;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
    // in place of the raw bytes.
    friend void PrintTo(const BlanketCase& c, std::ostream* os) { *os << c.name; }
};

class BabySleepBlanketTest : public BabySleepTest,
                             public ::testing::WithParamInterface<BlanketCase> {
protected:
    // A sideways stroke across one end that stays clear of the other.
    void strokeAcross(const Ref<Sprite>& end) {
        Vec2 centre = centreOf(end);
        dragBetween(centre - Vec2(75, 0), centre + Vec2(75, 0));
    }
};

TEST_P(BabySleepBlanketTest, TouchingOneEndOnlyLeavesTheStepOpenUntilTheOther) {
    openWithBottlesIn();
    playTo(1);
    Ref<Sprite> first = GetParam().lowerEndFirst ? s->targetOne : s->targetTwo;
    Ref<Sprite> second = GetParam().lowerEndFirst ? s->targetTwo : s->targetOne;

    strokeAcross(first);
    // Shows that the step does not pass by itself, however long one end has been touched.
    h.wait(2.0);
    EXPECT_EQ(Tool_Index, 1);
    EXPECT_EQ(first->tag(), 2);
    EXPECT_EQ(second->tag(), 1);
    EXPECT_TRUE(s->hand->isVisible());

    strokeAcross(second);
    EXPECT_EQ(Tool_Index, 2);
    // The eyes must be shut for good: visible, with no action left running on them that could
    // change that.
    EXPECT_EQ(s->boyClosedEyes->numberOfRunningActions(), 0);
    EXPECT_TRUE(s->boyClosedEyes->isVisible());
    EXPECT_TRUE(s->girlClosedEyes->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ends, BabySleepBlanketTest,
                         ::testing::Values(BlanketCase{"LowerFirst", true},
                                           BlanketCase{"UpperFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the music box and the lamp ------------------------------------------------------------------

class BabySleepEarlyTapTest : public BabySleepTest, public ::testing::WithParamInterface<int> {};

TEST_P(BabySleepEarlyTapTest, MusicBoxAndLampTapsBeforeTheirStepDoNothing) {
    openWithBottlesIn();
    playTo(GetParam());
    size_t before = h.mark();
    // targetOne is tapped as well because it is the node that later stands for the music box and
    // the lamp. In steps 27 and 29 it lies on the boy's mouth, in step 1 on the blanket's lower
    // end, where touching it alone does not finish the step.
    for (const Ref<Sprite>& sprite : {s->musicBox, s->lamp, s->targetOne}) tapOn(sprite);

    EXPECT_EQ(Tool_Index, GetParam());
    EXPECT_EQ(Audio::instance().currentMusic(), "MainSound.mp3");
    EXPECT_TRUE(h.eventsOf("music", before).empty());
    EXPECT_TRUE(h.eventsOf("particle", before).empty());
    EXPECT_EQ(s->lamp->imageName(), "Baby_Sleeping_onbulb.png");
}

// The waiting steps before the music box; step 3 has its own test below, where only the lamp is
// tapped.
INSTANTIATE_TEST_SUITE_P(Steps, BabySleepEarlyTapTest, ::testing::Values(27, 29, 1));

TEST_F(BabySleepTest, TheLampTappedWhileTheMusicBoxWaitsDoesNothing) {
    openWithBottlesIn();
    playTo(3);
    tapOn(s->lamp);
    EXPECT_EQ(Tool_Index, 3);
    EXPECT_EQ(s->lamp->imageName(), "Baby_Sleeping_onbulb.png");
}

TEST_F(BabySleepTest, TheLullabyGoesOnAfterTheLampUntilTheScreenIsLeft) {
    openWithBottlesIn();
    playTo(5);
    size_t atLamp = h.mark();
    tapOn(s->targetOne);
    h.wait(30.0);
    EXPECT_TRUE(h.eventsOf("music_stop", atLamp).empty());
    EXPECT_TRUE(h.eventsOf("music", atLamp).empty());
    EXPECT_EQ(Audio::instance().currentMusic(), kLullaby);
    // The lamp tap stops sound effects, which are separate from the music, so the lullaby is not
    // cut off with them.
    EXPECT_EQ(eventNames(atLamp).front(), "stop_effects");
}

// --- leaving -----------------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    int step;
    // A pointer to member, because the cases are built before any screen exists; the button is
    // looked up on `s` once it is open.
    Ref<Sprite> Baby_Sleeping_Screen::*button;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class BabySleepLeaveTest : public BabySleepTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BabySleepLeaveTest, RestartsTheMainMusicLoopingThenLeavesForTheLevelMenu) {
    openWithBottlesIn();
    playTo(GetParam().step);
    size_t before = h.mark();
    tapOn((*s).*GetParam().button);

    h.frame();
    // The order matters: the running music stops before the main one starts, and effects are
    // stopped before the button's click, which would otherwise be cut off.
    EXPECT_EQ(leavingOrder(before),
              (std::vector<std::string>{"music_stop", "music MainSound.mp3", "stop_effects",
                                        "sound PlayButton.mp3", "IntertialCall"}));
    auto music = h.eventsOf("music", before);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].text("file"), "MainSound.mp3");
    // The lullaby is played without looping, so the loop has to be asked for again here.
    EXPECT_EQ(music[0].number("loop"), 1);
    EXPECT_TRUE(Audio::instance().musicLoops());
    EXPECT_FLOAT_EQ(Audio::instance().backgroundMusicVolume(), 0.1f);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

// Leaves once with the main music already playing, once during the lullaby, and once by the next
// button, which shows only from step 6 on.
INSTANTIATE_TEST_SUITE_P(
    Buttons, BabySleepLeaveTest,
    ::testing::Values(LeaveCase{"BackWhileCrying", 27, &Baby_Sleeping_Screen::backButton},
                      LeaveCase{"BackAfterTheMusicBox", 5, &Baby_Sleeping_Screen::backButton},
                      LeaveCase{"Next", 6, &Baby_Sleeping_Screen::nextButton}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BabySleepTest, TheNextButtonIsHiddenAndDeadUntilTheLampIsOff) {
    openWithBottlesIn();
    EXPECT_FALSE(s->nextButton->isVisible());
    tapOn(s->nextButton);
    EXPECT_EQ(h.sceneName(), "Baby_Sleeping_Screen");
}

// Unlike the back button, the key ends the director's run and does not lead to the level menu, so
// the check is hasEnded() and not a scene name.
TEST_F(BabySleepTest, TheBackKeyEndsTheRun) {
    openWithBottlesIn();
    h.backKey();
    h.frame();
    h.frame();
    EXPECT_TRUE(h.director().hasEnded());
    EXPECT_EQ(Audio::instance().currentMusic(), "MainSound.mp3");
}

}  // namespace
}  // namespace cradle::testing
