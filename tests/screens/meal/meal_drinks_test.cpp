// Milk and coconut water, played through touches in game time.
#include <gtest/gtest.h>

#include "tests/screens/meal/meal_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

// Starts every test at the drink menu, where slot 4 is the milk and slot 3 the coconut. The tests
// act through touches, let game time run, then compare positions, steps and logged sounds.
// Expected positions go through the scene's own scaling helpers, so the literals are design
// coordinates rather than window points.
class MealDrinksTest : public MealFixture {
protected:
    // The base set-up comes first, then the meal is opened and played forward, since the drink
    // slots can only be chosen once that menu is reached.
    void SetUp() override {
        MealFixture::SetUp();
        openMeal();
        playToDrinks();
    }
    // The glass's picture follows the finger 60 left and 50 up; the square above the
    // finger meets the mouth when the finger is 50 below it.
    Vec2 fingerForGlassAtMouth() const { return centreOf(s->mouthTarget) - Vec2{0, 50} * s->minFactor; }
};

TEST_F(MealDrinksTest, TheMilkPoursWithItsSeventeenFramesAndThreeSplashesThenTheHandShowsTheGlass) {
    chooseSlot(4, 0.7);
    EXPECT_EQ(s->mealStep, kMilkPour);
    EXPECT_EQ(s->milkBottle->position(), s->GetPositionMinCompress({260, 340}));
    EXPECT_EQ(s->milkGlass->position(), s->GetPositionMinCompress({370, 370}));
    // The milk sends the panel out to x 910; at x 510 its icons are in reach.
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({910, 620}));
    ASSERT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
    EXPECT_TRUE(touchOn());

    // Marked before the tap, so the later sound and event queries leave out whatever opening the
    // milk logged.
    size_t before = h.mark();
    tapOn(s->milkBottle);
    double tapped = h.director().time();
    EXPECT_EQ(s->milkBottle->tag(), 2);
    EXPECT_FALSE(s->hand->isVisible());
    // The pour: 0.5 s to the glass, then frames 1 2 3 4 5 4 5 ... at 0.25 s.
    std::vector<std::string> frames;
    // Half a second is 30 frames and 0.25 s is 15, so 30 + 17 * 15 covers the move and all
    // seventeen pictures; 5 frames are slack. Only changes of picture are recorded, which makes
    // the list one entry per picture shown.
    for (int i = 0; i < 30 + 17 * 15 + 5; ++i) {
        h.frame();
        const std::string& image = s->milkBottle->imageName();
        if (frames.empty() || frames.back() != image) frames.push_back(image);
    }
    std::vector<std::string> expected{"MomCare_Cutting_milk.png"};
    // Pictures 1 to 3 once, then the pair 4, 5 seven times: 3 + 14 = 17.
    for (int frame : {1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5})
        expected.push_back("MomCare_Cutting_milk_animation_" + std::to_string(frame) + ".png");
    EXPECT_EQ(frames, expected);

    h.wait(0.6);
    auto splashes = timesOfSound("add_water.mp3", before);
    ASSERT_EQ(splashes.size(), 3u);
    // Splashes are due 1.2, 2.8 and 4.4 s after the tap, give or take two frames.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(splashes[i] - tapped, 1.2 + 1.6 * i, 2 * kFrame);
    EXPECT_FLOAT_EQ(s->milkInGlass->scaleY(), 1);
    // Back in its place, the bottle hands over to the glass.
    EXPECT_EQ(s->mealStep, kMilkGlass);
    EXPECT_EQ(s->milkBottle->imageName(), "MomCare_Cutting_milk.png");
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_FALSE(s->hand->isFlippedX());
    EXPECT_FALSE(h.eventsOf("stop_effects", before).empty());
}

TEST_F(MealDrinksTest, TheGlassFollowsTheFingerOnlyOnceTouchedAndIsDrunkAtTheMouthWithFourSips) {
    chooseSlot(4, 0.7);
    tapOn(s->milkBottle);
    h.wait(5.5);
    ASSERT_EQ(s->mealStep, kMilkGlass);

    // A finger moved without touching the glass first does not move it.
    Vec2 glass = s->milkGlass->position();
    // This drag ends where a held glass would be drunk, so the glass staying put shows that the
    // touch on it is what counts.
    dragBetween({560, 300}, fingerForGlassAtMouth(), 0.3);
    EXPECT_EQ(s->milkGlass->position(), glass);

    size_t before = h.mark();
    Vec2 finger = centreOf(s->milkGlass);
    h.down(finger.x, finger.y);
    h.frame();
    h.move(finger.x + 20, finger.y + 30);
    h.frame();
    EXPECT_EQ(s->milkGlass->tag(), 2);
    // The offset is fixed, wherever the glass was grabbed: with minFactor 1, a finger at (390,
    // 400) puts it at (330, 450).
    EXPECT_EQ(s->milkGlass->position(), Vec2(finger.x + 20, finger.y + 30) + Vec2(-60, 50) * s->minFactor);
    h.move(fingerForGlassAtMouth().x, fingerForGlassAtMouth().y);
    h.frame();
    // Read before the finger lifts, with no frame run in between, so the first sip is expected at
    // this very time.
    double drinking = h.director().time();
    h.up(fingerForGlassAtMouth().x, fingerForGlassAtMouth().y);
    EXPECT_EQ(s->milkGlass->tag(), 3);
    // Once drinking, the glass sits at a set place by the mouth and no longer depends on the
    // finger.
    EXPECT_EQ(s->milkGlass->position(), s->GetPositionMinCompress({155, 845}));
    EXPECT_EQ(s->momMouth->imageName(), "MomCare_Cutting_animation_3.png");

    // Long enough for the last sip, due at 3 * 0.9 = 2.7 s.
    h.wait(3.1);
    auto sips = timesOfSound("drinkGlass.mp3", before);
    ASSERT_EQ(sips.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(sips[i] - drinking, 0.9 * i, 2 * kFrame);
    EXPECT_EQ(s->mealStep, kMilkDone);
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u);

    // Glass and bottle leave; then the drink is done and next offers to leave.
    Ref<Sprite> glassSprite = s->milkGlass, bottle = s->milkBottle;
    // The local references taken above let the sprites be asked for their parent after they have
    // left the scene.
    h.wait(1.1);
    EXPECT_EQ(glassSprite->parent(), nullptr);
    EXPECT_EQ(bottle->parent(), nullptr);
    EXPECT_EQ(icon(4)->opacity(), meal_icon::kUsed);
    EXPECT_TRUE(tick(4)->isVisible());
    EXPECT_EQ(s->momMouth->imageName(), "MomCare_Cutting_main_mouth.png");
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_EQ(s->leaveOnNext, 1);
    EXPECT_TRUE(touchOn());
    // The panel needs this little longer than the glass and bottle to be back in reach.
    h.wait(0.4);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));
}

TEST_F(MealDrinksTest, TheCoconutGoesToTheMouthAndIsDrunkWithFourSipsThenLeaves) {
    chooseSlot(3, 0.7);
    EXPECT_EQ(s->mealStep, kCoconut);
    EXPECT_EQ(s->coconut->position(), s->GetPositionMinCompress({230, 300}));
    // The hand shuttles between 70 and 105 points right of the coconut, so its place is checked
    // against that stretch, not one point.
    EXPECT_TRUE(onSegment(s->hand->position(), s->coconut->position() + Vec2{70 * s->minFactor, 0},
                          s->coconut->position() + Vec2{105 * s->minFactor, 0}));
    // Unlike for the milk, the panel stays in reach while the coconut waits, which lets another
    // drink be chosen.
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));

    size_t before = h.mark();
    tapOn(s->coconut);
    double tapped = h.director().time();
    EXPECT_EQ(s->mealStep, kCoconutDrinking);
    EXPECT_FALSE(touchOn());
    h.wait(0.7);
    EXPECT_EQ(s->coconut->position(), s->GetPositionMinCompress({157, 766}));
    EXPECT_EQ(s->momMouth->imageName(), "MomCare_Cutting_liquid_mouth_ani.png");
    h.wait(4.7);
    auto sips = timesOfSound("drinkGlass.mp3", before);
    ASSERT_EQ(sips.size(), 4u);
    // The coconut takes 0.65 s to reach the mouth, so sips fall at 0.65, 1.6, 2.55 and 3.5 s.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(sips[i] - tapped, 0.65 + 0.95 * i, 2 * kFrame);
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u);
    EXPECT_EQ(s->coconut->position(), s->GetPositionMinCompress({-500, 762}));
    EXPECT_EQ(s->momMouth->imageName(), "MomCare_Cutting_main_mouth.png");
    EXPECT_EQ(icon(3)->opacity(), meal_icon::kUsed);
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_TRUE(touchOn());
}

TEST_F(MealDrinksTest, WhileTheCoconutWaitsTheOtherDrinksCanStillBeChosenAndTheCoconutMakesWay) {
    chooseSlot(3, 0.7);
    ASSERT_EQ(s->mealStep, kCoconut);
    Ref<Sprite> coconut = s->coconut;
    chooseSlot(4, 0.7);
    EXPECT_EQ(s->mealStep, kMilkPour);
    // Leaving the coconut undrunk still uses up its icon.
    EXPECT_EQ(icon(3)->opacity(), meal_icon::kUsed);
    EXPECT_EQ(icon(4)->opacity(), meal_icon::kUsed);
    // It leaves the table, where the milk now stands, and cannot be drunk any more.
    EXPECT_FALSE(coconut->isVisible());
    EXPECT_EQ(coconut->position(), s->GetPositionMinCompress({-525, 300}));
    size_t before = h.mark();
    // Tapping a waiting coconut switches to kCoconutDrinking at once, so the step staying at
    // kMilkPour shows the hidden one no longer reacts.
    tapAt(s->GetPositionMinCompress({230, 300}));
    EXPECT_EQ(s->mealStep, kMilkPour);
    EXPECT_TRUE(timesOfSound("drinkGlass.mp3", before).empty());
}

}  // namespace
}  // namespace cradle::testing
