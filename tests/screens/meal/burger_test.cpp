// The burger, played through touches in game time: the mayonnaise bowl and the layers,
// the early finish, the top bun, the halves fed.
#include <gtest/gtest.h>

#include "tests/screens/meal/dishes_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

// Makes the burger the third dish, opens it through slot 3 and waits until the bun and the
// ingredient panel are in place. Tests can then tap ingredients at once.
class BurgerTest : public DishesFixture {
protected:
    void startBurger() {
        openDishMenu(ThirdDish::Burger);
        ASSERT_EQ(icon(3)->imageName(), "MomCare_Cutting_Icon_burger.png");
        chooseSlot(3, 0.55);
        ASSERT_EQ(s->mealStep, kBurgerStack);
        h.wait(0.6);
    }
    // Ingredient slots count from 1 and layers from 0, so slot 4 belongs to layer(3). layer(6) is
    // the top bun, which has no slot of its own.
    Ref<Sprite> layer(size_t index) const { return s->stackList[index]; }
    // The burger made with these ingredient slots, one after the other landing, then next.
    void stackThenNext(std::initializer_list<int> slots) {
        // The mayonnaise gets 1.85 s because its bowl has to come, spread and leave, while the
        // other layers land within 1.15 s. For slots 2, 3 and 4 that makes 3.45 s. At least three
        // layers are needed, or next is not offered.
        for (int slot : slots) addIngredient(slot, slot == 1 ? 1.85 : 1.15);
        pressNext();
        h.wait(1.2);
    }
};

TEST_F(BurgerTest, TheBunArrivesWithItsLayersAtScaleNothingAndTheBurgerIngredients) {
    startBurger();
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(s->dishInProgress, 1);
    EXPECT_EQ(s->nextButton->tag(), meal_next::kBurgerEarlyFinish);
    EXPECT_EQ(s->mealDish->position(), compress(185, 315));
    ASSERT_EQ(s->pieceList.size(), 1u);
    EXPECT_EQ(s->pieceList.front()->position(), compress(170, 360));
    // Six ingredients and the top bun are all created at the start with scale 0, so a layer shows
    // only once its scale is set.
    ASSERT_EQ(s->stackList.size(), 7u);
    // Inside this loop layer is the sprite and hides the method of that name; after the loop,
    // layer(6) calls the method again.
    for (const Ref<Sprite>& layer : s->stackList) EXPECT_EQ(layer->scale(), 0);
    EXPECT_EQ(layer(6)->imageName(), "burger-bun2.png");
    const char* images[6] = {"Icon_Mayonnaise.png", "Icon_Cabbage.png", "Icon_Tikki.png",
                             "Icon_Cheese.png",     "Icon_veg4.png",    "Icon_veg5.png"};
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(veg(slot)->imageName(), images[slot - 1]);
    EXPECT_FLOAT_EQ(veg(4)->rotation(), -5);
    EXPECT_EQ(s->vegPanel->position(), perAxis(510, 620));
}

TEST_F(BurgerTest, MayonnaiseComesFromTheSideInABowlAndItsLayerGrowsOnTheBun) {
    startBurger();
    size_t before = h.mark();
    tapOn(veg(1));
    ASSERT_TRUE(s->mayoBowl);
    // The tap has already let the game run a little, so the bowl may have left its starting point
    // at x -415; hence the tolerance.
    EXPECT_NEAR(s->mayoBowl->position().x, compress(-415, 500).x, 20);
    // The layer must not grow before the bowl is there: at 0.6 s it is still at scale 0, at 0.7 s
    // the bowl stands over the bun, at 1.2 s the layer is full, and by 1.9 s the bowl has gone.
    h.wait(0.6);
    EXPECT_EQ(layer(0)->scale(), 0);
    h.wait(0.1);
    EXPECT_EQ(s->mayoBowl->position(), compress(185, 500));
    h.wait(0.5);
    EXPECT_FLOAT_EQ(layer(0)->scale(), 1);
    EXPECT_FALSE(s->mayoDollop->isVisible());
    h.wait(0.7);
    EXPECT_FALSE(s->mayoBowl->isVisible());
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u);
    EXPECT_TRUE(touchOn());
}

// An ingredient that falls from above: scale is what its layer gets as soon as it is tapped, and y
// is the height at which it comes to rest.
struct Drop {
    int slot;
    float scale;
    float y;
    friend void PrintTo(const Drop& c, std::ostream* os) { *os << "Slot" << c.slot; }
};

class BurgerDropTest : public BurgerTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(BurgerDropTest, EachOtherLayerDropsInAtItsScaleAndHeightWithABounce) {
    const Drop& drop = GetParam();
    startBurger();
    tapOn(veg(drop.slot));
    Ref<Sprite> dropping = layer(static_cast<size_t>(drop.slot - 1));
    EXPECT_FLOAT_EQ(dropping->scale(), drop.scale);
    EXPECT_EQ(dropping->position().x, 325);
    EXPECT_NEAR(dropping->position().y, 2000, 50) << "it starts above the window";
    // The tap's own frame is the fall's first.
    h.wait(0.9 - kFrame);
    // The fall takes 0.9 s and stops 25 points above the resting height; the last 25 points take
    // up to 0.25 s more. For slot 3 that is 265 and then 240. Together they make the 1.15 s that
    // other tests wait for each layer.
    EXPECT_NEAR(dropping->position().y, drop.y + 25, 1.0);
    h.wait(0.25);
    EXPECT_EQ(dropping->position(), Vec2(325, drop.y));
    EXPECT_TRUE(touchOn());
}

INSTANTIATE_TEST_SUITE_P(Slots, BurgerDropTest,
                         ::testing::Values(Drop{2, 1.145f, 190}, Drop{3, 1.1f, 240},
                                           Drop{4, 1.125f, 255}, Drop{5, 1.145f, 250},
                                           Drop{6, 1, 240}),
                         printedName<Drop>);

TEST_F(BurgerTest, ThreeLayersThenNextDimsAllIconsAndDropsTheTopBunAtOnce) {
    startBurger();
    addIngredient(2);
    addIngredient(3);
    // Two layers are not enough to finish early; the third brings the button. Its tag was set when
    // the burger started, so only its visibility changes here.
    EXPECT_FALSE(s->nextButton->isVisible());
    addIngredient(4);
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_EQ(s->nextButton->tag(), meal_next::kBurgerEarlyFinish);
    pressNext();
    // The tag changes at the press itself, before the bun has landed, so the finishing state holds
    // during the whole fall.
    EXPECT_EQ(s->nextButton->tag(), meal_next::kBurgerFinishing);
    // Slots 1, 5 and 6 were not used, yet they are dimmed too: nothing more can be added once
    // finishing has begun.
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(veg(slot)->opacity(), meal_icon::kUsed);
    EXPECT_NEAR(layer(6)->position().y, 2000, 50) << "it starts above the window";
    EXPECT_FLOAT_EQ(layer(6)->scale(), 1);
    h.wait(1.15);
    // The burger is complete: shown cut in two halves, one over the other.
    EXPECT_EQ(s->mealStep, kBurgerHalves);
    EXPECT_FALSE(s->mealDish->isVisible());
    // The layers are gone from the list once the halves show, so layer() has nothing to return
    // from here on.
    EXPECT_TRUE(s->stackList.empty());
    ASSERT_EQ(s->pieceList.size(), 2u);
    EXPECT_EQ(s->finalLeft->position(), compress(320, 380));
    EXPECT_EQ(s->finalRight->position(), compress(320, 380));
    EXPECT_EQ(s->finalDish->position(), compress(320, 330));
    EXPECT_EQ(s->finalDish->imageName(), "MomCare_Cutting_dish_1.png");
    EXPECT_EQ(s->vegPanel->position(), perAxis(910, 620));
    EXPECT_FALSE(s->nextButton->isVisible());
    EXPECT_TRUE(s->hand->isVisible());
}

TEST_F(BurgerTest, AllSixLayersWithoutNextAlsoFinishTheBurger) {
    startBurger();
    // The sixth layer starts the top bun without a press on next, so the wait after the loop
    // covers only the fall of the bun.
    for (int slot : {1, 2, 3, 4, 5, 6}) addIngredient(slot, slot == 1 ? 1.85 : 1.15);
    h.wait(1.15);
    EXPECT_EQ(s->mealStep, kBurgerHalves);
}

// The mayonnaise's touch used to come back before its stack check: a tap in between
// lost the offer to finish early, or dropped the top bun twice.
TEST_F(BurgerTest, ATapRightAfterTheMayonnaiseSpreadWaitsForItsStackCheck) {
    startBurger();
    addIngredient(2);
    addIngredient(3);
    tapOn(veg(1));
    // The spread has grown and praised (1.51 s); the bowl is still on its way out.
    h.wait(1.6);
    EXPECT_FALSE(touchOn());
    tapOn(veg(4));
    EXPECT_EQ(veg(4)->opacity(), meal_icon::kAvailable) << "the tap is not heard";
    h.wait(0.3);
    EXPECT_TRUE(touchOn());
    EXPECT_TRUE(s->nextButton->isVisible()) << "the offer after the third layer";
    // After three layers the counter stands at 4, one ahead of the number laid. Had the tap on
    // slot 4 been heard, it would be higher.
    EXPECT_EQ(s->layerCounter, 4);
}

TEST_F(BurgerTest, TheTopBunComesDownOnceWhenNextIsPressedWhileItFalls) {
    startBurger();
    // The mayonnaise goes last, so that its own stack check finds six layers and lets the top bun
    // fall.
    for (int slot : {2, 3, 4, 5, 6}) addIngredient(slot);
    tapOn(veg(1));
    h.wait(1.85);
    ASSERT_EQ(layer(6)->scale(), 1) << "the top bun is falling";
    // Marked after the mayonnaise has had its praise, which uses the same particle file. What is
    // counted below can then only come from the top bun, and a second fall would raise the count
    // to 2.
    size_t before = h.mark();
    pressNext();
    h.wait(1.2);
    EXPECT_EQ(s->mealStep, kBurgerHalves);
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u) << "one landing";
}

TEST_F(BurgerTest, AHalfLetGoAwayFromTheMouthGoesBackThenBothAreEatenWithoutTheHandBetween) {
    startBurger();
    stackThenNext({2, 3, 4});
    // The resting place is read before the drag, so that the return can be compared with it
    // exactly.
    Vec2 home = s->finalLeft->position();
    size_t before = h.mark();
    dragBetween(centreOf(s->finalLeft), compress(320, 600), 0.3);
    EXPECT_EQ(s->finalLeft->position(), home);
    EXPECT_FLOAT_EQ(s->finalLeft->scale(), s->minFactor);
    // The half must be free to be picked again, since eatFinalHalf() takes the same one next.
    EXPECT_EQ(s->finalLeft->tag(), meal_tag::kCanPick);
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 2u) << "picked, and put back";

    eatFinalHalf(s->finalLeft);
    EXPECT_FALSE(s->finalLeft->isVisible());
    EXPECT_FALSE(s->hand->isVisible()) << "eating one half shows no hand";
    // Touch has to be back after the first half, or the second could not be picked up.
    EXPECT_TRUE(touchOn());
    eatFinalHalf(s->finalRight);
    EXPECT_EQ(s->mealStep, kBurgerDone);
    // 1 while the burger was being made, -1 once both halves are eaten.
    EXPECT_EQ(s->dishInProgress, -1);
    // The empty dish needs this second to slide out past the left edge before it is hidden; only
    // then are the used icon and the next button checked.
    h.wait(1.0);
    EXPECT_EQ(s->finalDish->position(), compress(-415, 315));
    EXPECT_FALSE(s->finalDish->isVisible());
    EXPECT_TRUE(isUsedIcon(3));
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_TRUE(touchOn());
}

}  // namespace
}  // namespace cradle::testing
