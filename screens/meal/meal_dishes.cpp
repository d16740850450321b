// What the made dishes share: the ingredient panel that slides in for the sandwich, the
// pizza's toppings and the burger, its icons, the press of an ingredient, and putting
// away a dish that another dish replaces before it was finished.
#include "screens/meal/meal_dishes_layout.hpp"
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_dishes;
using namespace meal_assets;

// The side panel makes way; the ingredient panel overshoots a little and settles in its
// place.
void S::slideInVegPanel() {
    sidePanel->runAction(act::moveTo(0.35, GetPositionMin(kPanelOut)));
    vegPanel->runAction(
        act::sequence({act::delay(0.37), act::moveTo(0.35, GetPositionMin(kVegPanelOvershoot)),
                       act::moveTo(0.35, GetPositionMin(kPanelIn))}));
}

void S::setIngredientSlots(std::span<const IngredientSlot> slots) {
    auto icons = vegIcons();
    for (size_t i = 0; i < icons.size() && i < slots.size(); ++i) {
        Sprite& icon = *icons[i];
        icon.stopAllActions();
        icon.setTexture(slots[i].image);
        icon.setPosition(slots[i].position);
        icon.setScale(slots[i].scale);
        if (slots[i].rotation) icon.setRotation(*slots[i].rotation);
        icon.setOpacity(meal_icon::kAvailable);
        icon.setVisible(true);
    }
}

// An ingredient of the sandwich or burger is used: touch waits for its layer to land.
void S::pressIngredient(int slot, std::span<const IngredientSlot> slots) {
    TouchEnable(false);
    const IngredientSlot& row = slots[static_cast<size_t>(slot - 1)];
    Sprite& icon = *vegIcons()[static_cast<size_t>(slot - 1)];
    icon.runAction(
        act::sequence({act::scaleTo(0.25, row.pressedScale), act::scaleTo(0.25, row.scale)}));
    CallSound(kToolSound);
    icon.setOpacity(meal_icon::kUsed);
}

// The dish menu stays open during the egg and while the pizza waits for its sauce, so a
// dish can replace one that is not finished: what is left of it leaves the table, and
// the ketchup bottle, with whatever it was doing, goes back where it waits.
void S::putAwayUnfinishedDish() {
    for (const Ref<Sprite>& piece : pieceList) {
        piece->stopAllActions();
        piece->setVisible(false);
    }
    for (const Ref<Sprite>& layer : stackList) layer->setVisible(false);
    stackList.clear();
    toppingList.clear();
    ketchupBottle->stopAllActions();
    ketchupBottle->setRotation(0);
    ketchupBottle->setPosition(GetPositionMinCompress(kProbeParked));
    ketchupStream->stopAllActions();
    ketchupStream->setVisible(false);
}

// A layer of the sandwich or burger drops onto its point (in its parent's space) with a
// small bounce; praise and stars; touch back; then `thenDo`.
Ref<Action> S::landLayer(Vec2 landing, void (S::*thenDo)()) {
    return act::sequence({act::moveTo(0.7, landing), act::moveTo(0.2, landing + Vec2{0, 25}),
                          act::moveTo(0.2, landing), act::call([this, thenDo] {
                              praiseOnTheDish();
                              TouchEnable(true);
                              (this->*thenDo)();
                          })});
}

// Praise, and stars over the dish.
void S::praiseOnTheDish() {
    RandomSound();
    CallPartical(mealDish->position(), kDoneBurst);
}

void S::pulseNextButtonForever(double secondsEachWay) {
    nextButton->runAction(act::repeatForever(
        act::sequence({act::show(), act::scaleTo(secondsEachWay, 0.85f * minFactor),
                       act::scaleTo(secondsEachWay, minFactor)})));
}

bool S::tapIngredientSlot(int slot) {
    switch (mealStep) {
        case kDishMenu:
            return tapSandwichIngredient(slot);
        case kPizzaToppings:
            return selectTopping(slot);
        case kBurgerStack:
            return tapBurgerIngredient(slot);
        default:
            return false;
    }
}

}  // namespace cradle
