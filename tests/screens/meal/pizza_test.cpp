// The pizza and its oven, played through touches in game time: the ketchup, the toppings
// stamped, next after four stamps, the oven's mouth and knobs in order, baking, the
// halves fed.
#include <gtest/gtest.h>

#include "tests/screens/meal/dishes_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

// Takes the pizza from its ketchup to the last bite through touches in game time, checking
// positions, tags, sounds and steps at chosen moments. The stages build on one another: sauce, a
// selected topping, four stamps, next, the oven's mouth, then its two knobs. playToBaking() runs
// that chain for the tests about baking and the halves. The last two tests replace the pizza with
// another dish before or during the pour and check that nothing of it carries on.
class PizzaTest : public DishesFixture {
protected:
    // Asks the fixture for the visit whose third dish is the pizza; the assertion stops the helper
    // if slot 3 shows another dish, as later taps on that slot would then start the wrong course.
    void startPizza() {
        openDishMenu(ThirdDish::Pizza);
        ASSERT_EQ(icon(3)->imageName(), "MomCare_Cutting_Icon_pizza.png");
    }
    // Plays to the moment the second knob is turned.
    void playToBaking() {
        // The order is fixed: a stamp adds nothing without a selected topping, and the way to the
        // oven is offered only at the fourth stamp.
        startPizza();
        sauceThePizza();
        tapOn(veg(2));
        stamp(4);
        turnTheOvenOn();
    }
};

TEST_F(PizzaTest, TheKetchupPoursAndTheSauceGrowsThenTheToppingsAreOffered) {
    startPizza();
    chooseSlot(3, 1.05);
    EXPECT_EQ(s->mealStep, kPizzaToppings);
    EXPECT_EQ(s->ketchupBottle->position(), compress(535, 235));
    EXPECT_TRUE(s->hand->isVisible()) << "the hand points at the bottle";
    EXPECT_TRUE(fingertipPathOn(s->ketchupBottle));

    size_t before = h.mark();
    // The tap goes where the hand points, so the hint itself is tested: a hand aimed beside the
    // bottle would start no pour.
    tapAtHintedPoint();
    EXPECT_FALSE(s->hand->isVisible());
    EXPECT_EQ(s->ketchupBottle->opacity(), meal_icon::kSelected);
    h.wait(0.75);
    EXPECT_EQ(s->ketchupBottle->position(), compress(335, 405));
    EXPECT_TRUE(s->ketchupStream->isVisible());
    EXPECT_EQ(timesOfSound("add_water.mp3", before).size(), 1u);
    // This is 2.55 s after the tap: the sauce has reached its full scale and the stream has
    // stopped, but the bottle has not left yet.
    h.wait(1.8);
    EXPECT_FLOAT_EQ(s->sauceLayer->scaleX(), 0.4f * s->minFactor);
    EXPECT_FALSE(s->ketchupStream->isVisible());
    // A second tap on the bottle while it pours does nothing.
    tapOn(s->ketchupBottle);
    // At 4.05 s the bottle has gone aside and the toppings are next.
    h.wait(1.5);
    EXPECT_EQ(s->ketchupBottle->position(), compress(785, 235));
    EXPECT_EQ(s->ketchupBottle->tag(), 2);
    EXPECT_EQ(s->nextButton->tag(), meal_next::kPizzaToppings);
    // The grown sauce is replaced by a base picture that already shows it. The layer turns
    // transparent but keeps its place, and the stamping test still aims at its centre.
    EXPECT_EQ(s->sauceLayer->opacity(), 0);
    EXPECT_EQ(s->pizzaBase->imageName(), "pizza_sauce.png");
    // Still one pour sound since the mark, so the second tap on the bottle started nothing.
    EXPECT_EQ(timesOfSound("add_water.mp3", before).size(), 1u);
    h.wait(1.1);
    EXPECT_EQ(s->vegPanel->position(), perAxis(510, 620));
    // The sixth slot uses picture 7, not 6, and its stamp follows the same numbering,
    // Veg_use7.png.
    const char* toppings[6] = {"Veg_icon1.png", "Veg_icon2.png", "Veg_icon3.png",
                               "Veg_icon4.png", "Veg_icon5.png", "Veg_icon7.png"};
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(veg(slot)->imageName(), toppings[slot - 1]);
    EXPECT_FALSE(s->hand->isVisible()) << "no hint for the toppings";
}

TEST_F(PizzaTest, AStampWithNoToppingSelectedPlaysTheSoundAndAddsNothing) {
    startPizza();
    sauceThePizza();
    size_t before = h.mark();
    stamp(2);
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 2u);
    // The sound answers the touch on the pizza, so it cannot be taken as a sign that a topping was
    // added; the list is what counts.
    EXPECT_TRUE(s->toppingList.empty());
}

TEST_F(PizzaTest, OneToppingIsSelectedAtATimeAndOnlyTheFirstSlotRepeatsItsSelection) {
    startPizza();
    sauceThePizza();
    tapOn(veg(2));
    tapOn(veg(5));
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(veg(slot)->opacity(), slot == 5 ? meal_icon::kSelected : meal_icon::kAvailable)
            << slot;
    // The mark follows the first two selections, leaving only the repeated taps to be counted.
    size_t before = h.mark();
    tapOn(veg(5));
    EXPECT_TRUE(timesOfSound("tools_selcet.mp3", before).empty()) << "already selected";
    tapOn(veg(1));
    tapOn(veg(1));
    // Two taps on slot 1 give two sounds, whereas the repeat on slot 5 gave none.
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 2u)
        << "the first slot takes every tap";
    EXPECT_EQ(veg(1)->opacity(), meal_icon::kSelected);
}

TEST_F(PizzaTest, StampsLandWhereTappedAndNextIsOfferedExactlyAtTheFourth) {
    startPizza();
    sauceThePizza();
    tapOn(veg(3));
    // The point lies off the centre on purpose: a stamp that went to the middle wherever the tap
    // was would fail the position check.
    Vec2 at = centreOf(s->sauceLayer) + Vec2{-20, 10};
    tapAt(at);
    ASSERT_EQ(s->toppingList.size(), 1u);
    Ref<Sprite> first = s->toppingList.front();
    // A stamp is a child of the pizza base, so it moves with the pizza, and its position has to be
    // converted to window points before it is compared with the tap.
    EXPECT_EQ(first->parent(), s->pizzaBase.get());
    EXPECT_EQ(first->imageName(), "Veg_use3.png");
    EXPECT_FLOAT_EQ(first->scale(), 1.7f);
    Vec2 onWindowAt = onWindow(first);
    EXPECT_NEAR(onWindowAt.x, at.x, 0.5);
    EXPECT_NEAR(onWindowAt.y, at.y, 0.5);

    stamp(2);
    EXPECT_FALSE(s->nextButton->isVisible());
    // One stamp, then two, then one make four; after three the button must still be hidden.
    stamp(1);
    EXPECT_EQ(s->toppingList.size(), 4u);
    EXPECT_EQ(s->nextButton->tag(), meal_next::kPizzaToOven);
    // The tag changes with the fourth stamp, but the button's visibility is checked a frame later.
    h.frame();
    EXPECT_TRUE(s->nextButton->isVisible());
    tapOn(veg(6));
    stamp(2, {0, -15});
    EXPECT_EQ(s->toppingList.size(), 6u) << "stamping goes on after the offer";
    EXPECT_EQ(s->toppingList.back()->imageName(), "Veg_use7.png");
}

TEST_F(PizzaTest, TheKnobsTurnOnlyInOrderAndTheDoorClosesOverThePizza) {
    startPizza();
    sauceThePizza();
    tapOn(veg(1));
    stamp(4);
    pressNext();
    EXPECT_EQ(s->mealStep, kPizzaOven);
    h.wait(0.5);
    EXPECT_EQ(s->oven->position(), compress(400, 350));
    EXPECT_EQ(s->vegPanel->position(), perAxis(760, 620));
    EXPECT_TRUE(fingertipPathOn(s->ovenHotspot));

    // Neither knob does anything before the pizza is inside.
    tapOn(s->ovenKnob1);
    tapOn(s->ovenKnob2);
    // The oven's tag is its stage: 2 waits for the pizza, 3 while it goes in, 4 waits for the
    // first knob, 5 for the second, and 6 is baking.
    EXPECT_EQ(s->oven->tag(), 2);
    tapAtHintedPoint();
    EXPECT_EQ(s->oven->tag(), 3);
    EXPECT_EQ(s->ovenDoor->imageName(), "Oven4.png");
    // After 0.8 s the pizza is inside; the moving door is hidden and the oven's front is fully
    // opaque in its place.
    h.wait(0.8);
    EXPECT_EQ(s->pizzaBase->position(), compress(375, 357));
    EXPECT_EQ(s->pizzaBase->localZOrder(), 16);
    EXPECT_EQ(s->oven->tag(), 4);
    EXPECT_FALSE(s->ovenDoor->isVisible());
    EXPECT_EQ(s->ovenFront->opacity(), 255);
    EXPECT_TRUE(fingertipPathOn(s->ovenKnob1));

    tapOn(s->ovenKnob2);
    EXPECT_EQ(s->oven->tag(), 4) << "knob 2 waits for knob 1";
    tapAtHintedPoint();
    EXPECT_EQ(s->oven->tag(), 5);
    // The first knob needs this time to finish its quarter turn before the hand moves on to the
    // second.
    h.wait(0.4);
    EXPECT_FLOAT_EQ(s->ovenKnob1Cap->rotation(), 90);
    EXPECT_TRUE(fingertipPathOn(s->ovenKnob2));
    tapAtHintedPoint();
    EXPECT_EQ(s->oven->tag(), 6);
    EXPECT_EQ(s->mealStep, kPizzaBaking);
}

TEST_F(PizzaTest, BakingLastsSevenAndAQuarterSecondsWithTheOvenSoundEveryFive) {
    playToBaking();
    double start = h.director().time();
    size_t before = h.mark();
    // The waits bracket the end of baking at 7.25 s: still baking at 7.2 s, finished at 7.3 s.
    h.wait(7.2);
    EXPECT_EQ(s->mealStep, kPizzaBaking);
    // The toppings are hidden but stay in the list, so the loop really has stamps to look at.
    for (const Ref<Sprite>& stamp : s->toppingList) EXPECT_FALSE(stamp->isVisible());
    h.wait(0.1);
    EXPECT_EQ(s->mealStep, kPizzaHalves);
    auto oven = timesOfSound("OvenSound.mp3", before);
    // The sound comes at 0.25 s and 5.25 s; a third would be due at 10.25 s, after baking has
    // ended.
    ASSERT_EQ(oven.size(), 2u);
    EXPECT_NEAR(oven[0] - start, 0.25, kTolerance);
    EXPECT_NEAR(oven[1] - start, 5.25, kTolerance);
    EXPECT_EQ(countOf("sound", "fridge_Door.mp3", before), 1u);
    // Touch stays off while the pizza comes out and breaks, so a half cannot be dragged before it
    // is in place.
    EXPECT_FALSE(touchOn());
    h.wait(1.3);
    // Out of the oven and broken in two.
    EXPECT_FALSE(s->oven->isVisible());
    EXPECT_FALSE(s->mealDish->isVisible());
    EXPECT_FALSE(s->pizzaBase->parent());
    // The halves lie 34 design units to either side of x 320.
    EXPECT_EQ(s->finalLeft->position(), compress(286, 335));
    EXPECT_EQ(s->finalRight->position(), compress(354, 335));
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(touchOn());
}

// The oven's shake ran forever on the dish and the oven front: every later dish was
// drawn squashed and trembling.
TEST_F(PizzaTest, TheShakeStopsWhenBakingEnds) {
    playToBaking();
    h.wait(7.3);
    // The scales are taken 0.05 s after baking ends and compared again 0.15 s later; a shake still
    // running would have changed them in between.
    Vec2 front{s->ovenFront->scaleX(), s->ovenFront->scaleY()};
    Vec2 dish{s->mealDish->scaleX(), s->mealDish->scaleY()};
    h.wait(0.15);
    EXPECT_EQ(Vec2(s->ovenFront->scaleX(), s->ovenFront->scaleY()), front);
    EXPECT_EQ(Vec2(s->mealDish->scaleX(), s->mealDish->scaleY()), dish);
    EXPECT_FLOAT_EQ(s->ovenFront->scaleX(), 0.7f * s->minFactor);
    h.wait(1.2);
    eatFinalHalf(s->finalLeft);
    eatFinalHalf(s->finalRight);
    h.wait(1.0);
    // The sandwich's dish keeps the scale it is served at.
    chooseSlot(1, 0.9);
    h.wait(0.2);
    EXPECT_FLOAT_EQ(s->mealDish->scaleX(), 1.2f * s->minFactor);
    // Both axes are checked because a squashed dish has different scales across and down.
    EXPECT_FLOAT_EQ(s->mealDish->scaleY(), 1.2f * s->minFactor);
}

TEST_F(PizzaTest, EachHalfTakesThreeBitesAndTheHandPointsAgainAfterTheFirst) {
    playToBaking();
    // 7.25 s of baking and 1.3 s for the pizza to come out and break; only then can the halves be
    // dragged.
    h.wait(7.25 + 1.3);
    size_t before = h.mark();
    eatFinalHalf(s->finalLeft);
    EXPECT_FALSE(s->finalLeft->isVisible());
    EXPECT_EQ(timesOfSound("eat 2.mp3", before).size(), 3u);
    EXPECT_TRUE(s->hand->isVisible()) << "the hand shows again for the second half";
    eatFinalHalf(s->finalRight);
    // The count runs from the same mark, so 6 means three bites for each half.
    EXPECT_EQ(timesOfSound("eat 2.mp3", before).size(), 6u);
    EXPECT_EQ(s->mealStep, kPizzaDone);
    // -1 means no dish is under way, which must hold before the menu can go on.
    EXPECT_EQ(s->dishInProgress, -1);
    h.wait(1.0);
    EXPECT_EQ(s->vegPanel->position(), perAxis(760, 620)) << "the panel stays beside the oven";
    EXPECT_TRUE(isUsedIcon(3));
    EXPECT_TRUE(s->nextButton->isVisible());
}

// A half let go away from the mouth kept its picked tag: once the other half was picked,
// it could never be picked again and the pizza was never finished.
TEST_F(PizzaTest, AHalfLetGoAwayFromTheMouthCanBePickedUpAgainAfterTheOther) {
    playToBaking();
    h.wait(7.25 + 1.3);
    // The half is dropped well away from the mouth, so the drag ends without feeding it.
    dragBetween(centreOf(s->finalLeft), compress(200, 560), 0.3);
    EXPECT_TRUE(s->finalLeft->isVisible());
    EXPECT_EQ(s->finalLeft->position(), compress(200, 560)) << "it stays where it was let go";
    // The other half goes first because picking it up is what could lock out the dropped one.
    eatFinalHalf(s->finalRight);
    EXPECT_FALSE(s->finalRight->isVisible());
    eatFinalHalf(s->finalLeft);
    EXPECT_FALSE(s->finalLeft->isVisible());
    EXPECT_EQ(s->mealStep, kPizzaDone);
}

// The dish menu is open while the pizza waits for its sauce: the egg can replace it.
TEST_F(PizzaTest, TheEggReplacingAnUnsaucedPizzaPutsThePizzaAwayAndTheKetchupOnlySaucesAPizza) {
    startPizza();
    chooseSlot(3, 1.05);
    Ref<Sprite> base = s->pizzaBase;
    // The bottle's place is kept before the egg sends it away, so the tap below lands where the
    // bottle used to stand.
    Vec2 bottle = centreOf(s->ketchupBottle);
    chooseSlot(2, 0.6);
    ASSERT_EQ(s->mealStep, kEgg);
    EXPECT_FALSE(base->isVisible());
    // An x of 190001 puts the bottle far outside the window, out of reach of a touch.
    EXPECT_EQ(s->ketchupBottle->position(), compress(190001, 836));
    size_t before = h.mark();
    tapAt(bottle);
    EXPECT_TRUE(timesOfSound("add_water.mp3", before).empty());
    // In a normal pour the sauce has finished growing by 2.55 s, so 3 s is enough for a pour that
    // should not have started to show.
    h.wait(3.0);
    EXPECT_EQ(s->mealStep, kEgg);
}

// The sandwich chosen while the ketchup pours: the bottle's pour must not go on to offer
// the toppings in the middle of the sandwich.
TEST_F(PizzaTest, TheSandwichReplacingThePizzaWhileTheKetchupPoursStopsThePour) {
    startPizza();
    chooseSlot(3, 1.05);
    Ref<Sprite> base = s->pizzaBase;
    Ref<Sprite> sauce = s->sauceLayer;
    tapAtHintedPoint();
    // One second after the tap is in the middle of the pour: the stream shows by 0.75 s and is
    // gone by 2.55 s.
    h.wait(1.0);
    ASSERT_TRUE(s->ketchupStream->isVisible());
    chooseSlot(1, 0.9);
    // The sandwich is stacked while the step still reads kDishMenu, so a leftover pour would show
    // as a jump to another step.
    ASSERT_EQ(s->mealStep, kDishMenu);
    EXPECT_FALSE(base->isVisible());
    EXPECT_FALSE(sauce->isVisible());
    EXPECT_FALSE(s->ketchupStream->isVisible());
    EXPECT_EQ(s->ketchupBottle->position(), compress(190001, 836));
    // This brings the time since the tap on the bottle to about 5.9 s, past the 5.15 s at which an
    // undisturbed pour has its toppings panel in place.
    h.wait(4.0);
    EXPECT_EQ(s->mealStep, kDishMenu);
    EXPECT_EQ(veg(1)->imageName(), "Icon_veg1.png")
        << "the sandwich's ingredients, not the toppings";
    // Adding a layer shows that the sandwich can still be built after the interrupted pour.
    addIngredient(1);
    EXPECT_EQ(s->layerCounter, 1);
}

}  // namespace
}  // namespace cradle::testing
