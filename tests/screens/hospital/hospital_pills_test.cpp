// The pills, the glass of water and the glucose drip: nothing is picked while the tray or
// the bottle slides in, both pills before the glass, the drink, the bottle hung on the
// stand's hook and the clock ticking while the drip empties.
#include "tests/screens/hospital/hospital_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace hospital_step;

class HospitalPillsTest : public HospitalTest {
protected:
    // Until the step-start operation of `step` has run (its tools may still slide in).
    void waitForStart(int step) {
        waitUntil([&] { return Tool_Index == step; }, 30);
    }
};

TEST_F(HospitalPillsTest, NoPillIsTakenWhileTheTraySlidesIn) {
    openScreen();
    playTo(kInjection);
    tapOn(s->syringe);
    waitForStart(kFirstPill);
    h.wait(0.6);
    // Touch is on (the back button works), but the first pill is not pickable yet.
    ASSERT_TRUE(s->touchListener->isEnabled());
    size_t before = h.mark();
    feedPill(s->firstPill);
    EXPECT_EQ(s->firstPill->tag(), 0);
    EXPECT_EQ(Tool_Index, kFirstPill);
    EXPECT_TRUE(h.sounds(before).empty());

    // 0.25 s after the glass has arrived the pill pulses and the hand points at the mouth.
    waitForStep(kFirstPill);
    EXPECT_EQ(s->firstPill->position(), compress(170, 323));
    EXPECT_EQ(s->glassBack->position(), compress(238, 365));
    EXPECT_GT(s->firstPill->numberOfRunningActions(), 0);
    EXPECT_TRUE(handBetween(compress(190, 300), s->mouthTarget->position() + Vec2(50, -30)));
}

TEST_F(HospitalPillsTest, BothPillsThenTheGlass) {
    openScreen();
    playTo(kFirstPill);
    // The second pill and the glass wait for their turn.
    feedPill(s->secondPill);
    giveGlass();
    EXPECT_EQ(Tool_Index, kFirstPill);
    EXPECT_EQ(s->secondPill->tag(), 1);
    EXPECT_EQ(s->glassBack->tag(), 1);

    size_t before = h.mark();
    feedPill(s->firstPill);
    EXPECT_EQ(s->firstPill->tag(), 3);
    EXPECT_EQ(s->firstPill->position(), compress(300, 772));
    EXPECT_EQ(s->momLips->imageName(), "Hospitallip2.png");
    EXPECT_GT(s->fingerProxy->position().x, 640);
    h.wait(0.7);
    EXPECT_FLOAT_EQ(s->firstPill->scale(), 0);
    EXPECT_EQ(s->momLips->imageName(), "Hospitallip1.png");
    EXPECT_EQ(Tool_Index, kSecondPill);
    EXPECT_EQ(s->firstPill->tag(), 4);
    EXPECT_GT(s->secondPill->numberOfRunningActions(), 0);
    EXPECT_TRUE(handBetween(compress(190, 300), s->mouthTarget->position() + Vec2(50, -30)));
    EXPECT_EQ(timesOfSound("10 - tools selcet.mp3", before).size(), 1u);

    giveGlass();
    EXPECT_EQ(s->glassBack->tag(), 1);
    feedPill(s->secondPill);
    h.wait(0.7);
    EXPECT_EQ(Tool_Index, kGlass);
    EXPECT_TRUE(handBetween(s->glassBack->position() + Vec2(35, -30),
                            s->mouthTarget->position() + Vec2(50, -30)));

    size_t atGlass = h.mark();
    giveGlass();
    EXPECT_EQ(s->glassBack->tag(), 3);
    EXPECT_EQ(s->glassBack->position(), compress(300, 708));
    EXPECT_EQ(s->momLips->imageName(), "Hospitallip2_1.png");
    h.wait(3.05);
    auto sips = timesOfSound("drinkGlass.mp3", atGlass);
    ASSERT_EQ(sips.size(), 3u);
    // The first sip comes with the drop, in the touch's frame.
    EXPECT_NEAR(sips[1] - sips[0], 1.0, kInputFrameTolerance);
    EXPECT_NEAR(sips[2] - sips[1], 1.0, kFrame);
    EXPECT_FLOAT_EQ(s->glassWater->scaleY(), 0);
    auto completions = timesOfSound("completion.mp3", atGlass);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0] - sips[0], 3.0, kInputFrameTolerance);

    // The tray leaves (0.5 s and 1 s) and the glucose bottle comes.
    h.wait(1.55);
    EXPECT_EQ(Tool_Index, kGlucoseBottle);
    EXPECT_EQ(s->pillTray->parent(), nullptr);
}

TEST_F(HospitalPillsTest, ThePillsDropWhereTheFingerIsAndTheGlassAtItsRim) {
    openScreen();
    playTo(kFirstPill);
    Vec2 mouth = centreOf(s->mouthTarget);
    // The glass is only offered after the pills; its rim is 66 points above the finger,
    // so a finger on the mouth does not drop it.
    feedPill(s->firstPill);
    h.wait(0.7);
    feedPill(s->secondPill);
    h.wait(0.7);
    ASSERT_EQ(Tool_Index, kGlass);
    // Picked and brought along a path that keeps the rim clear of the mouth.
    dragBetween(centreOf(s->glassBack), mouth + Vec2(200, 0));
    ASSERT_EQ(s->glassBack->tag(), 2);
    h.move(mouth.x, mouth.y);
    h.frame();
    EXPECT_EQ(s->glassBack->tag(), 2);
    h.move(mouth.x, mouth.y - 66);
    h.frame();
    EXPECT_EQ(s->glassBack->tag(), 3);
}

// --- the glucose bottle and the clock ----------------------------------------------------------

TEST_F(HospitalPillsTest, TheBottleCannotBeHungAtTheMouthWhileItSlidesIn) {
    openScreen();
    playTo(kGlass);
    giveGlass();
    waitForStart(kGlucoseBottle);
    h.wait(0.3);
    // The target is still at the mouth until the bottle has arrived.
    ASSERT_TRUE(s->touchListener->isEnabled());
    dragBetween(centreOf(s->waterBottle), centreOf(s->mouthTarget) - Vec2(0, 100), 0.2);
    EXPECT_EQ(Tool_Index, kGlucoseBottle);
    EXPECT_EQ(s->waterBottle->tag(), 0);
    EXPECT_FALSE(s->dripBottle->isVisible());

    waitForStep(kGlucoseBottle);
    EXPECT_EQ(s->mouthTarget->position(), compress(120, 950));
    EXPECT_FLOAT_EQ(s->mouthTarget->scale(), 2 * s->minFactor);
    EXPECT_TRUE(handBetween(s->waterBottle->position() + Vec2(35, -30), compress(125, 941)));
}

TEST_F(HospitalPillsTest, ABottleLetGoAwayFromTheHookStaysTurnedAndFollowsTheNextMove) {
    openScreen();
    playTo(kGlucoseBottle);
    Vec2 midway{400, 600};
    dragBetween(centreOf(s->waterBottle), midway);
    h.wait(1.0);
    EXPECT_EQ(s->waterBottle->tag(), 2);
    EXPECT_EQ(s->waterBottle->position(), midway);
    EXPECT_FLOAT_EQ(s->waterBottle->rotation(), 90);

    // No new tap: a finger moving anywhere brings it along, to the hook.
    Vec2 belowHook = centreOf(s->mouthTarget) - Vec2(0, 100);
    h.down(100, 300);
    h.move(belowHook.x, belowHook.y);
    h.frame();
    EXPECT_EQ(Tool_Index, kDrip);
    EXPECT_EQ(s->waterBottle->tag(), 3);
    EXPECT_FALSE(s->waterBottle->isVisible());
    EXPECT_TRUE(s->dripBottle->isVisible());
    EXPECT_TRUE(s->dripWater->isVisible());
}

TEST_F(HospitalPillsTest, TheClockTicksWhileTheDripEmptiesThenEverythingLeaves) {
    openScreen();
    playTo(kGlucoseBottle);
    size_t before = h.mark();
    Vec2 belowHook = centreOf(s->mouthTarget) - Vec2(0, 100);
    Vec2 bottle = centreOf(s->waterBottle);
    h.down(bottle.x, bottle.y);
    h.move(belowHook.x, belowHook.y);
    h.frame();
    ASSERT_EQ(Tool_Index, kDrip);
    double hung = timesOfSound("10 - tools selcet.mp3", before).at(0);
    h.wait(0.4);
    EXPECT_EQ(s->wallClock->position(), compress(545, 915));

    h.wait(6.0);
    // About 25: the last may fall in the frame the drip ends.
    auto ticks = timesOfSound("Hammering_Soung.mp3", before);
    ASSERT_GE(ticks.size(), 25u);
    ASSERT_LE(ticks.size(), 26u);
    EXPECT_NEAR(ticks.front(), hung + 0.4, kFrame);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.2, kFrame);
    EXPECT_LE(ticks.back(), hung + 5.4 + kFrame);
    EXPECT_FLOAT_EQ(s->dripWater->scaleY(), 0);
    EXPECT_NEAR(s->clockHand->rotation(), 360, 1e-3);
    EXPECT_EQ(s->waterBottle->tag(), 4);
    EXPECT_FALSE(s->wallClock->isVisible());

    // The trolley leaves and waits: the theatre starts 2.5 s after the drip has emptied.
    EXPECT_EQ(Tool_Index, kDrip);
    h.wait(1.6);
    EXPECT_EQ(Tool_Index, kTheatre);
    EXPECT_EQ(s->dripStand->position(), compress(-659, 748));
}

}  // namespace
}  // namespace cradle::testing
