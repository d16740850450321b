// The sandwich, played through touches in game time: ingredients tapped onto the bread,
// the early finish after the third, the top slice, the knife that cuts by itself, the
// halves fed.
#include <gtest/gtest.h>

#include "tests/screens/meal/dishes_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

// Plays the sandwich dish from the first slice of bread to the last eaten half, by tapping,
// pressing next and waiting in game time, then reading the state of the screen `s`. startSandwich
// brings the screen to the point where ingredients can be tapped. From there the stack in
// stackList grows from seven sprites to eight with the top slice, is emptied when the cut begins,
// and gives way to a knife and two halves on breadBase. The waits are tied to the animation
// lengths, so a changed duration in the screen moves the checkpoints here too.
class SandwichTest : public DishesFixture {
protected:
    void startSandwich() {
        openDishMenu();
        chooseSlot(1, 0.9);
        // Stacking has no step of its own: mealStep stays at kDishMenu until the cut, so
        // dishInProgress is what tells a running sandwich from the open menu.
        ASSERT_EQ(s->mealStep, kDishMenu);
        ASSERT_EQ(s->dishInProgress, 1);
    }
    // Index 0 is the bottom slice, 1 to 6 are the ingredients by icon number, and 7 is the top
    // slice once it exists. The index is not checked, so call this only before kSandwichCut, when
    // the list is emptied.
    Ref<Sprite> layer(int slot) const { return s->stackList[static_cast<size_t>(slot)]; }
};

TEST_F(SandwichTest, TheBreadArrivesOnTheDishAndTheIngredientPanelReplacesTheMenu) {
    startSandwich();
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(s->mealDish->position(), compress(205, 315));
    ASSERT_EQ(s->pieceList.size(), 1u);
    EXPECT_EQ(s->pieceList.front(), s->breadBase);
    EXPECT_EQ(s->breadBase->position(), compress(205, 330));
    EXPECT_EQ(s->breadBase->opacity(), 0);
    // The bottom slice and six ingredients waiting above the window.
    ASSERT_EQ(s->stackList.size(), 7u);
    EXPECT_EQ(layer(0)->position(), Vec2(197, 159));
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(layer(slot)->position().y, 2000) << slot;
    EXPECT_EQ(layer(6)->children().size(), 2u) << "the pepper comes as three pieces";
    h.wait(0.5);
    EXPECT_EQ(s->vegPanel->position(), perAxis(510, 620));
    EXPECT_EQ(s->sidePanel->position(), perAxis(910, 620));
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(veg(slot)->imageName(), "Icon_veg" + std::to_string(slot) + ".png");
        EXPECT_EQ(veg(slot)->opacity(), meal_icon::kAvailable);
    }
    EXPECT_FLOAT_EQ(veg(4)->rotation(), 35);
    EXPECT_FALSE(s->hand->isVisible()) << "no hint while the sandwich is stacked";
}

struct Landing {
    int slot;
    Vec2 at;
    friend void PrintTo(const Landing& c, std::ostream* os) { *os << "Slot" << c.slot; }
};

class SandwichLandingTest : public SandwichTest, public ::testing::WithParamInterface<Landing> {};

// The checkpoints follow one fall: 0.7 s down to the point, 0.2 s up by 25, 0.25 s down again,
// 1.15 s in all. For slot 3 the layer is near y 140, then near 165, then exactly at (197, 140).
// Touch is off after the tap and back on at the end.
TEST_P(SandwichLandingTest, EachIngredientDropsOntoItsPointWithABounceThenPraiseAndStars) {
    const Landing& landing = GetParam();
    startSandwich();
    size_t before = h.mark();
    tapOn(veg(landing.slot));
    EXPECT_FALSE(touchOn());
    EXPECT_EQ(veg(landing.slot)->opacity(), meal_icon::kUsed);
    EXPECT_EQ(layer(landing.slot)->localZOrder(), 0);
    EXPECT_EQ(s->layerCounter, 1);
    // The tap's own frame is the fall's first.
    h.wait(0.7 - kFrame);
    EXPECT_NEAR(layer(landing.slot)->position().y, landing.at.y, 1.0);
    h.wait(0.2);
    EXPECT_NEAR(layer(landing.slot)->position().y, landing.at.y + 25, 1.0) << "the bounce";
    h.wait(0.25);
    EXPECT_EQ(layer(landing.slot)->position(), landing.at);
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 1u);
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u);
    EXPECT_EQ(h.eventsOf("setting", before).size(), 1u) << "one praise";
}

INSTANTIATE_TEST_SUITE_P(Slots, SandwichLandingTest,
                         ::testing::Values(Landing{1, {187, 195}}, Landing{2, {197, 195}},
                                           Landing{3, {197, 140}}, Landing{4, {197, 175}},
                                           Landing{5, {197, 195}}, Landing{6, {110, 195}}),
                         printedName<Landing>);

TEST_F(SandwichTest, AUsedIconTappedAgainDoesNothing) {
    startSandwich();
    addIngredient(2);
    size_t before = h.mark();
    tapOn(veg(2));
    h.wait(1.2);
    EXPECT_EQ(s->layerCounter, 1);
    EXPECT_TRUE(timesOfSound("tools_selcet.mp3", before).empty());
    EXPECT_TRUE(touchOn());
}

TEST_F(SandwichTest, ThreeIngredientsThenNextFinishesWithThreeAndTheTopSliceComesDownAtOnce) {
    startSandwich();
    addIngredient(1);
    addIngredient(2);
    EXPECT_FALSE(s->nextButton->isVisible()) << "not offered before the third";
    addIngredient(5);
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_EQ(s->nextButton->tag(), meal_next::kSandwichEarlyFinish);
    // The counter is not a plain count of ingredients: it reads 1 after the first one has landed,
    // but 4 once the third has landed and the early finish is offered.
    EXPECT_EQ(s->layerCounter, 4);

    pressNext();
    EXPECT_EQ(s->nextButton->tag(), meal_next::kSandwichFinishing);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(veg(slot)->opacity(), meal_icon::kUsed) << slot;
    ASSERT_EQ(s->stackList.size(), 8u) << "the top slice";
    Ref<Sprite> top = s->stackList.back();
    EXPECT_EQ(top->imageName(), "anadama_bread1Up.png");
    // The unplaced ingredients stay above the window.
    EXPECT_EQ(layer(3)->position().y, 2000);
    // The waits add up to 3.5 s from the press: sideways move by 1.75, turned over by 2.25, at
    // rest by 3.25, and the cut step by 3.5. The check at 3.25 shows that the step changes only
    // after the slice has come to rest.
    h.wait(1.75);
    EXPECT_NEAR(top->position().x, 197, 1.0);
    h.wait(0.5);
    EXPECT_FLOAT_EQ(top->scaleX(), -1) << "turned over";
    h.wait(1.0);
    EXPECT_EQ(top->position(), Vec2(197, 245));
    EXPECT_EQ(s->mealStep, kDishMenu);
    h.wait(0.25);
    EXPECT_EQ(s->mealStep, kSandwichCut);
    EXPECT_TRUE(s->stackList.empty());
}

TEST_F(SandwichTest, TheKnifeCutsByItselfAndTheHandThenPointsFromTheDishToTheMouth) {
    startSandwich();
    for (int slot = 1; slot <= 6; ++slot) addIngredient(slot);
    // Placing the sixth finishes the stack without next; next stays pulsing.
    EXPECT_TRUE(s->nextButton->isVisible());
    h.wait(3.45);
    ASSERT_EQ(s->mealStep, kSandwichCut);
    ASSERT_TRUE(s->knife);
    EXPECT_EQ(s->knife->parent(), s->breadBase.get());
    EXPECT_EQ(s->knife->position(), Vec2(700, 40));
    EXPECT_EQ(s->mealDish->position(), compress(200, 315));
    EXPECT_EQ(s->sandwichLeft->tag(), meal_tag::kCanPick);
    EXPECT_EQ(s->sandwichRight->tag(), meal_tag::kCanPick);
    // The knife is drawn between the halves, over the left one and under the right one, so it
    // seems to pass through the bread.
    EXPECT_LT(s->sandwichLeft->localZOrder(), s->knife->localZOrder());
    EXPECT_LT(s->knife->localZOrder(), s->sandwichRight->localZOrder());
    size_t before = h.mark();
    h.wait(1.15);
    EXPECT_NEAR(s->knife->position().x, 266, 10) << "after its jump";
    EXPECT_NEAR(s->knife->position().y, 395, 10);
    h.wait(1.55);
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u) << "the cut is done";
    h.wait(0.7);
    EXPECT_EQ(s->sandwichLeft->position(), Vec2(177, 215));
    EXPECT_EQ(s->sandwichRight->position(), Vec2(217, 205));
    EXPECT_EQ(s->mealStep, kSandwichHalves);
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->nextButton->isVisible());
}

TEST_F(SandwichTest, BothHalvesEatenTheSecondWithoutTheHandThenTheDishIsFinished) {
    startSandwich();
    for (int slot = 1; slot <= 6; ++slot) addIngredient(slot);
    // Skips the top slice and the whole cut: 3.45 + 1.15 + 1.55 + 0.7 = 6.85 s in the knife test,
    // rounded up to 6.9.
    h.wait(6.9);
    ASSERT_EQ(s->mealStep, kSandwichHalves);
    eatSandwichHalf(s->sandwichLeft);
    EXPECT_FALSE(s->sandwichLeft->isVisible());
    EXPECT_FALSE(s->hand->isVisible()) << "eating the first half shows no hand";
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(s->dishInProgress, 1);
    eatSandwichHalf(s->sandwichRight);
    EXPECT_FALSE(s->sandwichRight->isVisible());
    EXPECT_EQ(s->dishInProgress, -1);
    h.wait(1.0);
    EXPECT_EQ(s->mealDish->position(), compress(-415, 315));
    EXPECT_EQ(s->vegPanel->position(), perAxis(910, 620));
    EXPECT_EQ(s->sidePanel->position(), perAxis(510, 620));
    EXPECT_TRUE(isUsedIcon(1));
    EXPECT_TRUE(s->nextButton->isVisible()) << "next leads on to the drinks";
    EXPECT_TRUE(touchOn());
}

// A press of the next button, still pulsing after the sixth ingredient, while the top
// slice comes down, must not bring a second slice, knife and pair of halves.
TEST_F(SandwichTest, NextPressedWhileTheTopSliceFallsBringsNoSecondSlice) {
    startSandwich();
    // The sixth ingredient gets no wait of its own, so the 1.2 s below ends just after its 1.15 s
    // landing. The eighth layer has then been added but is still on its way down, which is the
    // moment the press has to hit.
    for (int slot = 1; slot <= 6; ++slot) addIngredient(slot, slot == 6 ? 0.0 : 1.15);
    h.wait(1.2);
    ASSERT_EQ(s->stackList.size(), 8u);
    pressNext();
    EXPECT_EQ(s->stackList.size(), 8u);
    h.wait(3.5);
    EXPECT_EQ(s->mealStep, kSandwichCut);
    size_t knives = 0;
    // Adds one for a match and zero otherwise. The cast result is used unchecked, so this relies
    // on breadBase having nothing but sprites as children.
    for (const Ref<Node>& child : s->breadBase->children())
        knives += std::dynamic_pointer_cast<Sprite>(child)->imageName() == "Cutting_Knif1.png";
    EXPECT_EQ(knives, 1u);
    EXPECT_EQ(s->breadBase->children().size(), 3u) << "two halves and a knife";
}

}  // namespace
}  // namespace cradle::testing
