// The meal screen's flow: the first task, the touch routing, the three menus of the
// side panel, the next, skip and back buttons, the end of a dish and of a drink, the
// finale, and the hand hint and completion checks that dispatch on the step.
#include "screens/meal/mom_eating_screen.hpp"

#include "screens/meal/meal_layout.hpp"
#include "shell/scene_manager.hpp"
#include "shell/settings_keys.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_assets;

namespace {

// The drinks menu's pictures, by slot.
constexpr const char* kDrinkIcons[4] = {
    "MomCare_Cutting_Icon_orange.png", "MomCare_Cutting_Icon_straberry.png",
    "MomCare_Cutting_Icon_coconut_water.png", "MomCare_Cutting_Icon_milk1.png"};
}  // namespace

ScreenTraits S::classTraits() {
    ScreenTraits traits;
    // The back key does nothing here; only the on-screen back button leaves.
    traits.listensForBackKey = false;
    traits.overlayZOrder = 100;
    traits.burstZOrder = 505;
    traits.ribbonBurstLastsLonger = true;
    traits.handPerAxis = true;
    return traits;
}

S::MomEating_Screen()
    : ScreenBase(traitsOf<MomEating_Screen>()), steps(*this, mealStep, stepTable()) {}

void S::enterStep(int step) {
    steps.enter(step);
}

// --- the first task ------------------------------------------------------------------------

void S::LoadFitstTime() {
    enterStep(kFruit);
    vegPanel->setPosition(GetPositionMin(kPanelStart));
    sidePanel->setPosition(GetPositionMin(kPanelStart));
    sidePanel->runAction(act::moveTo(0.75, GetPositionMin(kPanelIn)));
    // The fruit icons nod twice, one just after the other, as the panel arrives.
    const double delays[4] = {0.76, 0.78, 0.79, 0.8};
    float s = menuIcon1->scale();
    auto icons = menuIcons();
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i]->runAction(act::sequence({act::delay(delays[i]), act::scaleTo(0.25, 0.9f * s),
                                           act::scaleTo(0.25, s), act::scaleTo(0.25, 0.9f * s),
                                           act::scaleTo(0.25, s)}));
}

// --- touch -----------------------------------------------------------------------------------

void S::onTouchDown() {
    touchInSidePanel = touchIn(sidePanel);
    touchInVegPanel = touchIn(vegPanel);
    touchInOven = touchIn(oven);
    if (!pieceList.empty()) touchInFirstPiece = touchIn(pieceList.front());

    touchTaken = false;
    steps.touchDown();
    // A piece picked up takes the whole touch: the back button under it is not seen.
    if (touchTaken) return;
    if (touchIsOn(backButton)) leaveForLevelMenu();
    TouchOnSprite();
}

void S::onTouchMove() {
    steps.touchMove();
}

void S::onTouchUp() {
    steps.touchUp();
}

void S::TouchOnSprite() {
    if (touchIsOn(skipButton)) {
        tapSkipButton();
        return;
    }
    for (int slot = 1; slot <= 4; ++slot)
        if (tapMenuSlot(slot)) return;
    if (touchIsOn(nextButton) && nextButton->opacity() == meal_icon::kAvailable) {
        tapNextButton();
        return;
    }
    auto ingredients = vegIcons();
    for (int slot = 1; slot <= 6; ++slot)
        if (touchIsOn(ingredients[slot - 1]) && tapIngredientSlot(slot)) return;
    if (touchIsOn(ketchupBottle) && ketchupBottle->opacity() == meal_icon::kAvailable)
        tapKetchupBottle();
}

// --- the menu slots --------------------------------------------------------------------------

bool S::tapMenuSlot(int slot) {
    Ref<Sprite> icon = menuIcons()[slot - 1];
    if (!touchIsOn(icon) || icon->opacity() != meal_icon::kAvailable) return false;
    hideNextButton();
    TouchEnable(false);
    icon->runAction(act::sequence({act::scaleTo(0.25, 1), act::scaleTo(0.25, kFruitIconScale)}));
    CallSound(kToolSound);
    if (slot <= 3) pickIndex = slot;
    bool started = false;
    if (mealStep == kFruit) {
        started = startFruitSlot(slot);
    } else if (dishMenuOn == 1 && slot <= 3) {
        started = startDishSlot(slot);
    } else if (drinkMenuOn == 1) {
        started = startDrinkSlot(slot);
    }
    // A tap that starts nothing must not leave the screen deaf.
    if (!started) TouchEnable(true);
    return true;
}

bool S::startFruitSlot(int slot) {
    // The watermelon is marked at once; the other fruits when they are eaten.
    if (slot == 4) {
        markUsed(4);
        pickIndex = 4;
    }
    Call_Fruit();
    return true;
}

bool S::startDishSlot(int slot) {
    switch (slot) {
        case 1:
            Call_Sandwich();
            break;
        case 2:
            Call_Egg();
            break;
        // The setting was flipped when the menu showed its icon, so 0 now means the
        // icon shows the pizza.
        case 3:
            if (Settings::instance().getInt(keys::kFoodRandom) == 0)
                Call_Pizza();
            else
                Call_Burger();
            break;
        default:
            return false;
    }
    markUsed(slot);
    return true;
}

bool S::startDrinkSlot(int slot) {
    markUsed(slot);
    if (slot != 3) putAwayWaitingCoconut();
    switch (slot) {
        case 1:
            juiceKind = 2;
            OrangeJuice_Call();
            break;
        case 2:
            juiceKind = 1;
            OrangeJuice_Call();
            break;
        case 3:
            CoconetWater_Call();
            break;
        default:
            Milk_Call();
            break;
    }
    return true;
}

void S::markUsed(int slot) {
    menuIcons()[slot - 1]->setOpacity(meal_icon::kUsed);
    menuTicks()[slot - 1]->setVisible(true);
}

bool S::isUsed(int slot) const {
    return menuIcons()[slot - 1]->opacity() == meal_icon::kUsed;
}

int S::usedSlots(int slots) const {
    int used = 0;
    for (int slot = 1; slot <= slots; ++slot)
        if (isUsed(slot)) ++used;
    return used;
}

// --- the next and skip buttons -------------------------------------------------------------

void S::tapNextButton() {
    TouchEnable(false);
    // Absolute scales: the button's next pulse sets its own.
    nextButton->runAction(
        act::sequence({act::scaleTo(0.25, 0.85f), act::scaleTo(0.25, 1), act::hide()}));
    CallSound("next.mp3");
    // A press that starts nothing must not leave the screen deaf.
    if (!nextButtonStartsSomething()) TouchEnable(true);
}

bool S::nextButtonStartsSomething() {
    if (leaveOnNext == 1) {
        finale();
        return true;
    }
    int tag = nextButton->tag();
    if (tag == meal_next::kOpenSalad && dishMenuOn != 1) {
        nextButton->setTag(meal_next::kSandwichEarlyFinish);
        dishMenuOn = 1;
        Call_Salad();
        return true;
    }
    if (dishMenuOn != 1) return false;
    if (dishInProgress == -1 && usedSlots(3) > 0) {
        hideNextButton();
        Call_Juice();
        return true;
    }
    if (tag == meal_next::kSandwichEarlyFinish || tag == meal_next::kBurgerEarlyFinish) {
        hideNextButton();
        nextButton->setTag(tag == meal_next::kSandwichEarlyFinish ? meal_next::kSandwichFinishing
                                                                  : meal_next::kBurgerFinishing);
        for (const Ref<Sprite>& icon : vegIcons()) icon->setOpacity(meal_icon::kUsed);
        // The check switches touch on again whatever the step (the stack checks by
        // their animations, the others at once).
        Fruit_Check_Available();
        return true;
    }
    if (tag == meal_next::kPizzaToOven) {
        enterStep(kPizzaOven);
        pizzaToOven();
        return true;
    }
    return false;
}

void S::hideNextButton() {
    nextButton->stopAllActions();
    nextButton->setScale(minFactor);
    nextButton->setVisible(false);
}

void S::pulseNextButton() {
    CallPartical(nextButton->position(), kSparkle);
    pulseNextButtonForever(0.35);
}

void S::tapSkipButton() {
    for (const Ref<Sprite>& piece : pieceList) piece->setVisible(false);
    endSalad();
}

void S::endSalad() {
    skipButton->stopAllActions();
    skipButton->setScale(minFactor);
    skipButton->setVisible(false);
    CallSound(kToolSound);
    for (const Ref<Sprite>& tick : menuTicks()) tick->setVisible(false);
    sidePanel->runAction(act::moveTo(0.5, GetPositionMin(kPanelIn)));
    enterStep(kDishMenu);
    dishMenuOn = 1;
    // The salad's hint pointed at its dish, which is going.
    stopHand();
    // A salad skipped at once ends while the dish icons are still growing in: their pulse
    // starts from the size they grow to, not from where the growing is, or they would stay
    // tiny (or at scale 0, out of reach) for the rest of the meal.
    const double delays[3] = {0.76, 0.78, 0.8};
    const float s = kDishIconScale;
    auto icons = menuIcons();
    for (size_t i = 0; i < 3; ++i) {
        icons[i]->stopAllActions();
        icons[i]->setScale(s);
        icons[i]->setOpacity(meal_icon::kAvailable);
        icons[i]->runAction(act::sequence(
            {act::delay(delays[i]), act::scaleTo(0.2, 0.9f * s), act::scaleTo(0.2, s)}));
    }
    saladDish->runAction(act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)),
                                        act::call([this] { TouchEnable(true); })}));
}

// --- dishes and drinks done ------------------------------------------------------------------

void S::dishFinished() {
    if (usedSlots(3) == 3) {
        Call_Juice();
        return;
    }
    if (usedSlots(3) > 0) pulseNextButton();
    slideInSidePanel();
}

void S::slideInSidePanel() {
    sidePanel->runAction(
        act::sequence({act::delay(0.15), act::moveTo(0.35, GetPositionMin(kPanelIn))}));
}

void S::Call_Juice() {
    // No piece of the meal is dragged among the drinks.
    resetDrag();
    fruitDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    saladDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    drinkMenuOn = 1;
    leaveOnNext = 1;
    dishMenuOn = -1;
    enterStep(kDrinkMenu);
    auto icons = menuIcons();
    auto ticks = menuTicks();
    for (size_t i = 0; i < icons.size(); ++i) {
        icons[i]->setPosition(kDrinkSlots[i]);
        icons[i]->setScale(kDrinkIconScale);
        icons[i]->setVisible(true);
        icons[i]->setOpacity(meal_icon::kAvailable);
        icons[i]->setTexture(kDrinkIcons[i]);
        ticks[i]->setVisible(false);
    }
    // The panel keeps the squeezed scale of the dish menu.
    sidePanel->setPosition(GetPositionMin(kPanelOut));
    sidePanel->runAction(
        act::sequence({act::delay(0.15), act::moveTo(0.35, GetPositionMin(kPanelIn)),
                       act::call([this] { TouchEnable(true); })}));
}

void S::drinkFinished() {
    momMouth->setTexture(kMouthShut);
    TouchEnable(true);
    if (usedSlots(4) == 4) {
        finale();
        return;
    }
    if (usedSlots(4) > 0) {
        leaveOnNext = 1;
        pulseNextButton();
    }
    sidePanel->setPosition(GetPositionMin(kPanelOut));
    sidePanel->runAction(act::moveTo(0.35, GetPositionMin(kPanelIn)));
}

void S::finale() {
    runAction(act::sequence({act::call([this] {
                                 CallPartical(GetPositionMin(kRibbonPoint), "ribbon_fall.plist");
                                 CallSound("allstar.mp3");
                             }),
                             act::delay(2.0), act::call([this] { CallNext_Screen(); })}));
}

// --- leaving ---------------------------------------------------------------------------------

void S::CallNext_Screen() {
    leaveTo(&SceneManager::OnShopping_Screen, "");
}

void S::leaveForLevelMenu() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

// --- the hand hint and the completion checks -------------------------------------------------

void S::Hand_Indicator_Call() {
    stopHand();
    TouchEnable(true);
    const StepCases* cases = casesFor(mealStep);
    if (cases && cases->hint)
        (this->*cases->hint)();
    else
        steps.showHint();
}

void S::Fruit_Check_Available() {
    const StepCases* cases = casesFor(mealStep);
    if (cases && cases->fruitCheck) {
        (this->*cases->fruitCheck)();
        return;
    }
    // Nothing to finish in this step: the touch that the last bite or the next button
    // switched off comes back on, so the screen never goes deaf.
    if (!switchOnIfPiecesLeft()) TouchEnable(true);
}

void S::Comptele_Call() {
    const StepCases* cases = casesFor(mealStep);
    if (cases && cases->complete) {
        (this->*cases->complete)();
        return;
    }
    TouchEnable(true);
}

bool S::switchOnIfPiecesLeft() {
    for (const Ref<Sprite>& piece : pieceList) {
        if (piece->isVisible()) {
            runAction(act::sequence({act::call([this] { TouchEnable(true); })}));
            return true;
        }
    }
    return false;
}

}  // namespace cradle
