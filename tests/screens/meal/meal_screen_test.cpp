// The meal screen's flow, played through touches in game time: the first task, the
// menus, the next, skip and back buttons, the dish alternation, the end of dishes and
// drinks, the finale, and the whole meal on three window shapes.
#include <gtest/gtest.h>

#include "shell/toolkit/step_table.hpp"
#include "tests/screens/meal/dishes_fixture.hpp"
#include "tests/screens/meal/meal_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

// Plays the meal screen from the fruit menu to the shopping screen, or to the level menu for the
// back button, with touches and simulated time, and checks the screen's public state and the
// recorded events. The fixture helpers depend on order: each leaves the screen at the step the
// next one starts from, so a test chains them up to the moment it examines. Event checks start
// from a mark taken just before the action, which keeps earlier sounds and host calls out of the
// counts. Tests that need whole dishes or juices made run on the dishes fixture, and the
// parameterised test repeats one meal per window shape.
class MealScreenTest : public MealFixture {};

// --- the first task ----------------------------------------------------------------------

TEST_F(MealScreenTest, OpensWithTheFruitMenuSlidingInAndNoHand) {
    // openMeal() is not used here because it waits 0.8 s, by which time the side panel has
    // finished the slide whose starting point is checked below.
    h.director().setWinSize({640, 1136});
    s = open<MomEating_Screen>("MomEating_Screen");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mealStep, kFruit);
    EXPECT_EQ(s->mouthOffset, (Vec2{15, 15}));
    // These flags hold -1 while off and 1 once on; later tests expect 1 after the dish and drink
    // menus open.
    EXPECT_EQ(s->dishMenuOn, -1);
    EXPECT_EQ(s->drinkMenuOn, -1);
    EXPECT_EQ(s->leaveOnNext, -1);
    EXPECT_EQ(s->pickIndex, 0);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({890, 620}));
    // The mouth's square is invisible but counts as shown.
    EXPECT_EQ(s->mouthTarget->position(), s->GetPositionMinCompress({206, 851}));
    EXPECT_EQ(s->mouthTarget->opacity(), 0);
    EXPECT_TRUE(s->mouthTarget->isVisible());
    // The slide takes 0.75 s and covers 380 design units, from x 890 to x 510, so the panel must
    // be exactly at its resting place now.
    h.wait(0.75);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));
    EXPECT_FALSE(s->hand->isVisible());
    EXPECT_TRUE(touchOn());
    // Slots count from 1 while menuIcons() counts from 0: icon(1) reads element 0 and icon(4)
    // element 3.
    EXPECT_EQ(icon(1)->imageName(), "MomCare_Cutting_Icon_apple.png");
    EXPECT_EQ(icon(4)->imageName(), "MomCare_Cutting_Icon_watermelon.png");
}

// --- back ---------------------------------------------------------------------------------

TEST_F(MealScreenTest, TheBackKeyDoesNothing) {
    openMeal();
    // The mark comes after opening, so host calls made while the screen opens do not count against
    // the key.
    size_t before = h.mark();
    h.backKey();
    // A full second gives a delayed reaction to the key time to show up.
    h.wait(1.0);
    EXPECT_EQ(h.sceneName(), "MomEating_Screen");
    EXPECT_TRUE(h.hostCalls(before).empty());
    EXPECT_TRUE(h.eventsOf("end", before).empty());
}

TEST_F(MealScreenTest, TheBackButtonStopsTheSoundsPlaysItsOwnThenLeavesForTheLevelMenu) {
    openMeal();
    // A course is brought in first, so the button is tried in the middle of the meal and not only
    // on the opening menu.
    chooseSlot(2);
    size_t before = h.mark();
    tapOn(s->backButton);
    // A scene switch takes effect at the next frame; without this step the old scene's name would
    // still be read.
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    // The order matters: if the effects were stopped after the button's own sound had started,
    // that sound would be cut off too.
    EXPECT_EQ(leavingOrder(before),
              (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
}

TEST_F(MealScreenTest, ATapOnTheBackButtonThatPicksUpAPieceIsNotSeenAsBack) {
    openMeal();
    eatFruit(2);
    openSalad();
    // A salad piece let go over the back button stays there (carried round the mouth).
    Ref<Sprite> piece = s->pieceList.front();
    Vec2 from = centreOf(piece), back = centreOf(s->backButton);
    h.down(from.x, from.y);
    // The drag goes vertically to y 500, sideways to the button's x, then onto the button, with a
    // frame before each move. A straight line could pass the mouth, where the piece would be
    // eaten.
    for (Vec2 point : {Vec2{from.x, 500}, Vec2{back.x, 500}, back}) {
        h.frame();
        h.move(point.x, point.y);
    }
    h.frame();
    h.up(back.x, back.y);
    h.frame();
    // Both conditions must hold for the tap to mean anything: the piece is still shown and its box
    // covers the point about to be tapped.
    ASSERT_TRUE(piece->isVisible());
    ASSERT_TRUE(piece->boundingBox().containsPoint(back));
    size_t before = h.mark();
    tapOn(s->backButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "MomEating_Screen");
    EXPECT_TRUE(h.hostCalls(before).empty());
    // One pick-up sound and no host call show that the piece took the touch and the button did
    // not.
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 1u) << "the piece was picked up";
}

// --- the menus and the next button ------------------------------------------------------

TEST_F(MealScreenTest, TheFirstNextOpensTheSaladEvenAfterOneFruit) {
    openMeal();
    eatFruit(2);
    EXPECT_TRUE(s->nextButton->isVisible());
    size_t before = h.mark();
    pressNext();
    // Nothing waits between the press and these checks: the sound, the step and the new pieces
    // must be there as soon as the tap returns.
    EXPECT_EQ(timesOfSound("next.mp3", before).size(), 1u);
    EXPECT_EQ(s->mealStep, kSalad);
    EXPECT_EQ(s->nextButton->tag(), meal_next::kSandwichEarlyFinish);
    // The dish menu counts as on from the start of the salad, although its icons cannot be used
    // yet.
    EXPECT_EQ(s->dishMenuOn, 1);
    ASSERT_EQ(s->pieceList.size(), 6u);
    EXPECT_EQ(s->pieceList[0]->imageName(), "MomCare_Cutting_salad_1.png");
    EXPECT_EQ(s->pieceList[5]->imageName(), "MomCare_Cutting_salad_6.png");
    // The side panel waits off-screen with the dish icons, dimmed until the salad ends.
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({910, 620}));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(icon(slot)->opacity(), meal_icon::kUsed);
    // The dish menu has three choices, so the fourth slot is hidden until the drinks need it
    // again.
    EXPECT_FALSE(icon(4)->isVisible());
    // The salad dish takes 0.5 s to come in; 0.6 s leaves a small margin before touch and the hand
    // are expected.
    h.wait(0.6);
    EXPECT_FALSE(s->nextButton->isVisible());
    EXPECT_TRUE(touchOn());
    EXPECT_TRUE(s->hand->isVisible());
}

TEST_F(MealScreenTest, ATapOnAUsedIconDoesNothing) {
    openMeal();
    eatFruit(2);
    size_t before = h.mark();
    tapOn(icon(2));
    h.wait(0.5);
    EXPECT_TRUE(h.sounds(before).empty());
    // Either state passes: the eaten fruit's list may have been emptied, or it may still hold a
    // piece that is hidden.
    EXPECT_TRUE(s->pieceList.empty() || !s->pieceList.front()->isVisible());
    EXPECT_TRUE(touchOn());
    EXPECT_TRUE(s->nextButton->isVisible());
}

TEST_F(MealScreenTest, TheDishMenuOffersTheBurgerAfterAFreshInstallThenThePizzaOnTheNextVisit) {
    struct Visit {
        const char* icon;
        int stored;
    };
    // The setting alternates between visits: the first pass offers the burger and stores 1, the
    // second offers the pizza and stores 0.
    for (Visit visit : {Visit{"MomCare_Cutting_Icon_burger.png", 1},
                        Visit{"MomCare_Cutting_Icon_pizza.png", 0}}) {
        // On the second pass `s` is already set, so openMeal() steps a frame and fetches the new
        // screen from the running scene.
        openMeal();
        eatFruit(2);
        // The mark precedes the press of next, so a write made while the dish menu is set up is
        // among the events searched.
        size_t before = h.mark();
        openSalad();
        EXPECT_EQ(icon(1)->imageName(), "MomCare_Cutting_Icon_sandwitc.png");
        EXPECT_EQ(icon(2)->imageName(), "MomCare_Cutting_Icon_egg.png");
        EXPECT_EQ(icon(3)->imageName(), visit.icon);
        EXPECT_EQ(Settings::instance().getInt("foodRandom_1"), visit.stored);
        bool written = false;
        for (const auto& event : h.eventsOf("setting", before))
            written = written || event.text("key") == "foodRandom_1";
        // The value alone could have been there beforehand; the event proves that this visit wrote
        // it.
        EXPECT_TRUE(written);
    }
}

TEST_F(MealScreenTest, AfterADishNextPulsesAndLeadsToTheDrinks) {
    openMeal();
    playToDishMenu();
    size_t before = h.mark();
    eatEgg();
    EXPECT_EQ(s->mealStep, kEggDone);
    EXPECT_EQ(icon(2)->opacity(), meal_icon::kUsed);
    EXPECT_TRUE(tick(2)->isVisible());
    EXPECT_EQ(countOf("particle", "successSparkle_small.plist", before), 1u);
    EXPECT_TRUE(s->nextButton->isVisible());
    // The pulse is recognised by the button having an action running on it.
    EXPECT_GT(s->nextButton->numberOfRunningActions(), 0);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));
    EXPECT_TRUE(touchOn());

    pressNext();
    EXPECT_EQ(s->mealStep, kDrinkMenu);
    EXPECT_EQ(s->drinkMenuOn, 1);
    EXPECT_EQ(s->dishMenuOn, -1);
    // From here a press on next ends the meal instead of opening another menu.
    EXPECT_EQ(s->leaveOnNext, 1);
    const char* drinks[] = {"MomCare_Cutting_Icon_orange.png", "MomCare_Cutting_Icon_straberry.png",
                            "MomCare_Cutting_Icon_coconut_water.png",
                            "MomCare_Cutting_Icon_milk1.png"};
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(icon(slot)->imageName(), drinks[slot - 1]);
        EXPECT_EQ(icon(slot)->opacity(), meal_icon::kAvailable);
        EXPECT_TRUE(icon(slot)->isVisible());
        EXPECT_FALSE(tick(slot)->isVisible());
    }
    // Touch is off while the panel slides in with the new icons and must be back within the 0.5 s
    // waited below.
    EXPECT_FALSE(touchOn());
    h.wait(0.5);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));
    EXPECT_TRUE(touchOn());
}

// --- the drinks and the finale ------------------------------------------------------------

TEST_F(MealScreenTest, NextAfterTheFirstDrinkLeavesForTheShoppingScreen) {
    openMeal();
    playToDrinks();
    drinkCoconut();
    EXPECT_EQ(s->leaveOnNext, 1);
    EXPECT_TRUE(s->nextButton->isVisible());
    size_t before = h.mark();
    pressNext();
    EXPECT_EQ(countOf("particle", "ribbon_fall.plist", before), 1u);
    EXPECT_EQ(timesOfSound("allstar.mp3", before).size(), 1u);
    // The two waits bracket the 2 s delay: at 1.9 s the meal screen is still running, at 2.1 s the
    // shopping screen has replaced it.
    h.wait(1.9);
    EXPECT_EQ(h.sceneName(), "MomEating_Screen");
    h.wait(0.2);
    EXPECT_EQ(h.sceneName(), "Shopping_Screen");
    EXPECT_EQ(h.hostCalls(before).back(), "IntertialCall");
}

// These tests need whole dishes made and juices blended, hence the dishes fixture.
class MealFinaleTest : public DishesFixture {};

TEST_F(MealFinaleTest, AfterAllThreeDishesTheDrinksMenuOpensWithoutTheNextButton) {
    openDishMenu();
    makeSandwich();
    makeBurger();
    size_t before = h.mark();
    // The egg is the third and last dish here, so the step goes on to the drinks instead of
    // resting at kEggDone.
    eatEgg();
    EXPECT_EQ(s->mealStep, kDrinkMenu);
    EXPECT_FALSE(s->nextButton->isVisible());
    // No press sound since the mark confirms that the drinks opened by themselves.
    EXPECT_TRUE(timesOfSound("next.mp3", before).empty());
    EXPECT_EQ(icon(4)->imageName(), "MomCare_Cutting_Icon_milk1.png");
    EXPECT_TRUE(touchOn());
}

TEST_F(MealFinaleTest, AfterTheFourthDrinkTheRibbonsFallAndTheScreenLeavesTwoSecondsLater) {
    openDishMenu();
    openBlender(1);
    fillAndBlend();
    pourAndDrink();
    h.wait(0.4);
    chooseSlot(2, 0.7);
    ASSERT_EQ(s->mealStep, kJuiceBlender);
    fillAndBlend();
    pourAndDrink();
    h.wait(0.4);
    drinkCoconut();
    size_t before = h.mark();
    // drinkMilk() ends with a 4.1 s wait for 3 s of drinking and 1 s of leaving, so the finale
    // starts about 0.1 s before it returns.
    drinkMilk();
    EXPECT_EQ(usedDrinks(), 4);
    // The milk's bottle has left: the finale, with no next button.
    auto ribbons = h.eventsOf("particle", before);
    // -1 stands for no ribbon event found; recorded times are never negative, so the ASSERT_GE
    // below catches a finale that did not start.
    double finaleAt = -1;
    for (const auto& event : ribbons)
        if (event.text("file") == "ribbon_fall.plist") finaleAt = event.time;
    ASSERT_GE(finaleAt, 0);
    EXPECT_FALSE(s->nextButton->isVisible());
    auto allstar = timesOfSound("allstar.mp3", before);
    ASSERT_EQ(allstar.size(), 1u);
    EXPECT_NEAR(allstar[0], finaleAt, kFrame);
    size_t leaving = h.mark();
    h.wait(2.0);
    ASSERT_EQ(h.sceneName(), "Shopping_Screen");
    auto scenes = h.eventsOf("scene", leaving);
    ASSERT_FALSE(scenes.empty());
    // The delay is measured from the ribbons and not from the mark, which was taken slightly
    // later; two frames, about 0.033 s, are allowed.
    EXPECT_NEAR(scenes.front().time - finaleAt, 2.0, 2 * kFrame);
    EXPECT_EQ(h.hostCalls(leaving).back(), "IntertialCall");
}

// --- no tap leaves the screen deaf --------------------------------------------------------

TEST_F(MealScreenTest, NextAfterTheEggThatReplacedAPizzaBeforeItsSauceSwitchesTouchBackOn) {
    // The visit before offered the burger: this one offers the pizza.
    Settings::instance().setInt("foodRandom_1", 1);
    openMeal();
    playToDishMenu();
    ASSERT_EQ(icon(3)->imageName(), "MomCare_Cutting_Icon_pizza.png");
    chooseSlot(3, 1.1);
    ASSERT_EQ(s->mealStep, kPizzaToppings);
    // The egg before the sauce: the pizza stays "in progress".
    eatEgg();
    // Eating the egg does not clear the pizza's mark, and this leftover state is what the press on
    // next has to cope with.
    ASSERT_EQ(s->dishInProgress, 1);
    ASSERT_TRUE(s->nextButton->isVisible());
    pressNext();
    h.wait(0.5);
    EXPECT_TRUE(touchOn());
    EXPECT_FALSE(s->nextButton->isVisible());
    // The player goes on with the sandwich.
    size_t before = h.mark();
    tapOn(icon(1));
    // The sound is the proof that the tap got through, since dishInProgress was already 1 before
    // it.
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 1u);
    EXPECT_EQ(s->dishInProgress, 1);
    EXPECT_EQ(s->mealStep, kDishMenu);
}

// --- the step chain -------------------------------------------------------------------------

TEST_F(MealScreenTest, TheStepTableHoldsEveryStepOnceAndItsChainStartsAtTheFruit) {
    std::vector<int> ids;
    for (const auto& step : MomEating_Screen::stepTable()) {
        // The count is taken before the id is added, so a repeated id is found at its second
        // appearance.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), step.id), 0) << step.id;
        ids.push_back(step.id);
    }
    // This list is kept by hand: a step new to the table is checked for repeats above, but for
    // presence only once it is named here.
    for (int step :
         {kFruit,         kSalad,          kDishMenu,      kSandwichCut,   kSandwichHalves,
          kEgg,           kEggDone,        kPizzaToppings, kPizzaOven,     kPizzaBaking,
          kPizzaHalves,   kPizzaDone,      kBurgerStack,   kBurgerHalves,  kBurgerDone,
          kDrinkMenu,     kMilkPour,       kMilkGlass,     kMilkDone,      kJuiceBlender,
          kJuiceBlending, kJuicePour,      kJuiceStraw,    kJuiceDrinking, kJuiceDone,
          kCoconut,       kCoconutDrinking})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), step), 1) << step;
    EXPECT_EQ(ids.front(), kFruit);
}

// --- the whole meal on each window shape ---------------------------------------------------

class MealWindowTest : public MealScreenTest, public ::testing::WithParamInterface<Size> {};

TEST_P(MealWindowTest, PlaysFromTheFruitsToTheShoppingScreen) {
    std::vector<int> entered;
    // The observer is set before the screen opens, otherwise the entry into kFruit would be
    // missed.
    StepObserver previous = setStepObserver([&](const StepEntered& step) {
        if (step.screen == "MomEating_Screen") entered.push_back(step.to);
    });
    openMeal(GetParam());
    eatFruit(1);
    openSalad();
    eatSalad();
    eatEgg();
    pressNext();
    h.wait(0.6);
    drinkCoconut();
    size_t before = h.mark();
    drinkMilk();
    EXPECT_EQ(countOf("sound", "drinkGlass.mp3", before), 4u);
    pressNext();
    h.wait(2.1);
    // The lambda holds a reference to the local `entered`, so the earlier observer must be back in
    // place before the test returns.
    setStepObserver(previous);
    EXPECT_EQ(h.sceneName(), "Shopping_Screen");
    // kCoconutDrinking is followed directly by kMilkPour: going back to the drinks menu between
    // two drinks does not enter kDrinkMenu again.
    EXPECT_EQ(entered,
              (std::vector<int>{kFruit, kSalad, kDishMenu, kEgg, kEggDone, kDrinkMenu, kCoconut,
                                kCoconutDrinking, kMilkPour, kMilkGlass, kMilkDone}));
}

// GoogleTest accepts only letters and digits in such names, so the sizes are cut to whole numbers:
// 640 by 1136 becomes "At640x1136".
INSTANTIATE_TEST_SUITE_P(Windows, MealWindowTest, mealWindowShapes(), windowShapeName);

}  // namespace
}  // namespace cradle::testing
