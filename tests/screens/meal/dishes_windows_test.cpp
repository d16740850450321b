// The made dishes and the blender juices on three window shapes: each played to its end
// with touches aimed at the pictures, the kitchen machines' parts tapped where the hand's
// fingertip points, and the fingertip on the part it hints at.
#include <gtest/gtest.h>

#include "tests/screens/meal/dishes_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

class DishesWindowTest : public DishesFixture, public ::testing::WithParamInterface<Size> {
protected:
    // Each blender part is hinted where it is drawn and hit, then tapped there.
    void blendWithTheHandOnEachPart() {
        EXPECT_TRUE(fingertipPathOn(s->fruitPlate)) << "plate";
        tapAtHintedPoint();
        h.wait(2.3);
        EXPECT_TRUE(fingertipPathOn(s->waterJug)) << "water jug";
        tapAtHintedPoint();
        h.wait(2.3);
        EXPECT_TRUE(fingertipPathOn(s->blenderLid)) << "lid";
        tapAtHintedPoint();
        h.wait(0.6);
        EXPECT_TRUE(fingertipPathOn(s->blenderSwitch)) << "switch";
        tapAtHintedPoint();
        h.wait(0.25 + 5.55 + 0.1);
        ASSERT_EQ(s->mealStep, kJuicePour);
        EXPECT_TRUE(fingertipPathOn(s->blenderJar)) << "jar";
        tapAtHintedPoint();
        h.wait(0.5 + 3.05 + 0.6);
        ASSERT_EQ(s->mealStep, kJuiceStraw);
        EXPECT_TRUE(fingertipPathOn(s->glassStraw)) << "straw";
        tapAtHintedPoint();
        h.wait(5.6 + 0.6);
    }
};

TEST_P(DishesWindowTest, SandwichBurgerEggThenBothJuicesAndNextLeaveForTheShops) {
    openDishMenu(ThirdDish::Burger, GetParam());
    makeSandwich();
    EXPECT_TRUE(isUsedIcon(1));
    makeBurger();
    EXPECT_TRUE(isUsedIcon(3));
    eatEgg();
    // All three dishes: the drinks menu opens by itself.
    ASSERT_EQ(s->mealStep, kDrinkMenu);
    h.wait(0.5);
    chooseSlot(1, 0.7);
    ASSERT_EQ(s->mealStep, kJuiceBlender);
    blendWithTheHandOnEachPart();
    EXPECT_EQ(s->mealStep, kJuiceDone);
    chooseSlot(2, 0.7);
    ASSERT_EQ(s->mealStep, kJuiceBlender);
    blendWithTheHandOnEachPart();
    EXPECT_TRUE(isUsedIcon(2));

    size_t before = h.mark();
    pressNext();
    h.wait(2.1);
    EXPECT_EQ(countOf("sound", "allstar.mp3", before), 1u);
    EXPECT_EQ(h.sceneName(), "Shopping_Screen");
}

TEST_P(DishesWindowTest, ThePizzaWithTheHandOnTheBottleTheOvenAndBothKnobs) {
    openDishMenu(ThirdDish::Pizza, GetParam());
    chooseSlot(3, 1.05);
    EXPECT_TRUE(fingertipPathOn(s->ketchupBottle)) << "ketchup";
    tapAtHintedPoint();
    h.wait(5.1);
    tapOn(veg(4));
    stamp(4);
    pressNext();
    h.wait(0.5);
    EXPECT_TRUE(fingertipPathOn(s->ovenHotspot)) << "oven";
    tapAtHintedPoint();
    h.wait(0.8);
    EXPECT_TRUE(fingertipPathOn(s->ovenKnob1)) << "knob 1";
    tapAtHintedPoint();
    h.wait(0.4);
    EXPECT_TRUE(fingertipPathOn(s->ovenKnob2)) << "knob 2";
    tapAtHintedPoint();
    h.wait(7.25 + 1.3);
    ASSERT_EQ(s->mealStep, kPizzaHalves);
    eatFinalHalf(s->finalLeft);
    eatFinalHalf(s->finalRight);
    EXPECT_EQ(s->mealStep, kPizzaDone);
    h.wait(1.0);
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_TRUE(touchOn());
}

INSTANTIATE_TEST_SUITE_P(Shapes, DishesWindowTest, mealWindowShapes(), windowShapeName);

}  // namespace
}  // namespace cradle::testing
