// The pizza: a base arrives, a tap on the ketchup bottle pours the sauce, the player
// stamps toppings chosen on the ingredient panel, the next button (after four stamps)
// sends it to the oven, two knobs are turned in order, it bakes for 7.25 s, comes out,
// and is broken into two halves that are fed to the mother.
//
// The oven's tag records its sub-steps in step 9: 1 waiting, 2 the hand at its mouth,
// 3 the pizza inside, 4 the hand at knob 1, 5 knob 1 turned, 6 baking.
#include "screens/meal/meal_dishes_layout.hpp"
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_dishes;
using namespace meal_assets;

namespace {
// Used for the copy that fades in, for the last frame of the base's own fade and in stopOvenShake,
// so the base can take over from the copy without a visible change.
constexpr const char* kBaked = "MomCare_Cutting_pizza_afterbaked.png";

namespace oven_tag {
// Must equal the tag the oven gets in the layout table, or the first hintOven would match no case
// and the oven would never ask for the pizza.
constexpr int kWaiting = 1;
constexpr int kHintAtMouth = 2;
constexpr int kPizzaInside = 3;
// Set by hintOven, not by a touch: knob 1 does not react until its hint has been given.
constexpr int kHintAtKnob1 = 4;
constexpr int kKnob1Turned = 5;
constexpr int kBaking = 6;
}  // namespace oven_tag

// The dish and the base on it, and how much smaller they grow going into the oven.
constexpr Vec2 kPizzaDishScale{1.1f, 1.45f};
// Multiplied by minFactor wherever it is used. Inside the oven the base stands at 0.7 of it, so
// 0.4 by 0.35 becomes 0.28 by 0.245.
constexpr Vec2 kPizzaScale{0.4f, 0.35f};
constexpr float kDishShrinkInOven = 0.735f;
constexpr float kPizzaShrinkInOven = 0.7f;

// The bottle's tag once the sauce is on: from then on a tap on the pizza stamps.
constexpr int kSauceOn = 2;

// clang-format off
constexpr IngredientSlot kToppingSlots[6] = {
    {"Veg_icon1.png", {94, 603}, 1, std::nullopt, 0.9f},
    {"Veg_icon2.png", {94, 505}, 1, std::nullopt, 0.9f},
    {"Veg_icon3.png", {94, 415}, 1, std::nullopt, 0.9f},
    {"Veg_icon4.png", {94, 305}, 1, std::nullopt, 0.9f},
    {"Veg_icon5.png", {94, 195}, 1, std::nullopt, 0.9f},
    {"Veg_icon7.png", {94, 85},  1, std::nullopt, 0.9f},
};
// clang-format on
constexpr const char* kStamps[6] = {"Veg_use1.png", "Veg_use2.png", "Veg_use3.png",
                                    "Veg_use4.png", "Veg_use5.png", "Veg_use7.png"};

// Scales to 0.995 of `scale` and back, forever: the oven shakes while it works.
Ref<Action> shake(Vec2 scale) {
    // Both targets are absolute, so each 0.3 s round ends exactly on the given scale and the
    // shaking adds no drift. The action never finishes by itself; stopOvenShake has to end it.
    return act::repeatForever(act::sequence({act::scaleTo(0.1, 0.995f * scale.x, 0.995f * scale.y),
                                             act::scaleTo(0.2, scale.x, scale.y)}));
}
Vec2 scaleOf(const Node& node) {
    return {node.scaleX(), node.scaleY()};
}
}  // namespace

// --- sauce -----------------------------------------------------------------------------------

void S::Call_Pizza() {
    // The course can follow another dish, so the first lines clear the table before anything new
    // is made. clearPieces must run before pieceList is filled below, since it empties that list
    // and drops the drag helper.
    hideNextButton();
    dishInProgress = 1;
    fruitDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    saladDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    putAwayUnfinishedDish();
    clearPieces();
    dishMenuOn = 1;
    enterStep(kPizzaToppings);

    // The dish sprite is shared between dishes and a finished pizza leaves it at its oven scale,
    // so both axes are set afresh here.
    mealDish->setScale(kPizzaDishScale.x * minFactor, kPizzaDishScale.y * minFactor);
    mealDish->setPosition(GetPositionMinCompress(kPizzaDishStart));
    mealDish->setVisible(true);
    arrive(mealDish, kPizzaDishIn, act::call([this] { Hand_Indicator_Call(); }));

    pizzaBase = Sprite::create("MomCare_Cutting_pizza_rotlo.png");
    pizzaBase->setScale(kPizzaScale.x * minFactor, kPizzaScale.y * minFactor);
    addChild(pizzaBase);
    sauceLayer = Sprite::create("MomCare_Cutting_pizza_sauce.png");
    // At scale zero the sauce cannot be seen, though it already lies where the pizza will come to
    // rest. The base flies in separately, and the pouring later grows the sauce to the base's own
    // scale.
    sauceLayer->setScale(0);
    addChild(sauceLayer, 1);
    pieceList = {pizzaBase, sauceLayer};
    pizzaBase->setPosition(GetPositionMinCompress(kPizzaStart));
    arrive(pizzaBase, kPizzaIn);
    sauceLayer->setPosition(GetPositionMinCompress(kPizzaOnDish));

    // Any tag other than kSauceOn makes stampTopping refuse taps, so resetting it here keeps
    // toppings off until this pizza has its sauce.
    ketchupBottle->setTag(1);
    ketchupBottle->setOpacity(meal_icon::kAvailable);
    ketchupBottle->runAction(
        act::sequence({act::delay(0.35), act::moveTo(0.65, GetPositionMinCompress(kKetchupWaiting)),
                       act::call([this] { Hand_Indicator_Call(); })}));
}

// Returns whether the tap was taken; where the finger is must be tested by the caller. Several
// sequences run side by side and are matched only by their delays. The bottle moves and tilts
// until 0.7 s, the stream runs 3 x 3 x 0.2 = 1.8 s and the sauce spreads for the same 1.8 s, both
// ending at 2.5 s. The bottle turns back at 2.7 s and is gone at 3.95 s, when Comptele_Call
// follows. Change one time and the others must move with it.
bool S::tapKetchupBottle() {
    // Only the pizza waiting for its sauce takes the ketchup.
    if (mealStep != kPizzaToppings || !sauceLayer) return false;
    stopHand();
    ketchupBottle->setOpacity(meal_icon::kSelected);
    ketchupBottle->runAction(act::sequence(
        {act::moveTo(0.55, GetPositionMinCompress(kKetchupPouring)), act::rotateBy(0.15, -70)}));
    ketchupStream->runAction(act::sequence(
        {act::delay(0.7), act::show(), act::call([this] { CallSound("add_water.mp3"); }),
         act::repeat(act::animate({"sauce2.png", "sauce3.png", "sauce1.png"}, 0.2), 3),
         act::hide()}));
    sauceLayer->runAction(
        act::sequence({act::delay(0.7), act::show(),
                       act::scaleTo(1.8, kPizzaScale.x * minFactor, kPizzaScale.y * minFactor)}));
    ketchupBottle->runAction(act::sequence(
        {act::delay(2.7), act::call([this] { praiseOnTheDish(); }), act::rotateBy(0.15, 70),
         act::moveTo(0.55, GetPositionMinCompress(kKetchupWaiting)),
         act::moveTo(0.55, GetPositionMinCompress(kKetchupGone)),
         act::call([this] { Comptele_Call(); })}));
    return true;
}

// --- toppings --------------------------------------------------------------------------------

void S::toppingsOffered() {
    // The button's tag says which stage of the pizza it serves; stampTopping changes it once
    // enough toppings are on.
    nextButton->setTag(meal_next::kPizzaToppings);
    ketchupBottle->setTag(kSauceOn);
    // From now on the sauce layer is only the area a tap stamps on.
    sauceLayer->setScale(0.28f * minFactor);
    // Transparent rather than hidden, like the squares in the layout, because stampTopping still
    // tests touches against this sprite.
    sauceLayer->setOpacity(0);
    // The sauce is now part of the base's picture, so the stamps, which are children of the base,
    // lie on top of it.
    pizzaBase->setTexture("pizza_sauce.png");
    vegPanel->setPosition(GetPositionMin(kPanelStart));
    vegPanel->setScale(minFactor);
    slideInVegPanel();
    setIngredientSlots(kToppingSlots);
}

// Slots count from 1 to 6 and are not range-checked. The icons' opacity is the selection itself:
// stampTopping reads it to find the chosen topping, so exactly one may be kSelected.
bool S::selectTopping(int slot) {
    auto icons = vegIcons();
    const Ref<Sprite>& icon = icons[static_cast<size_t>(slot - 1)];
    // The first slot repeats its selection; the others only take a tap while not chosen.
    if (slot != 1 && icon->opacity() != meal_icon::kAvailable) return false;
    for (const Ref<Sprite>& other : icons) other->setOpacity(meal_icon::kAvailable);
    icon->setOpacity(meal_icon::kSelected);
    // A tap during the last pulse would leave the icon at an in-between size, so the pulse is
    // stopped and restarted from full scale.
    icon->stopAllActions();
    icon->setScale(1);
    icon->runAction(act::sequence({act::scaleTo(0.2, 0.9f), act::scaleTo(0.2, 1)}));
    CallSound(kToolSound);
    return true;
}

void S::stampTopping() {
    if (!sauceLayer || !touchIsOn(sauceLayer) || ketchupBottle->tag() != kSauceOn) return;
    CallSound(kToolSound);
    auto icons = vegIcons();
    for (size_t i = 0; i < icons.size(); ++i) {
        // The icon's index picks the stamp, not the number in its file name: slot 6 has index 5
        // and gives Veg_use7.png. Keep kStamps and kToppingSlots in the same order.
        if (icons[i]->opacity() != meal_icon::kSelected) continue;
        Ref<Sprite> stamp = Sprite::create(kStamps[i]);
        stamp->setScale(1.7f);
        // The point is taken in the base's own space because the stamp becomes its child; it then
        // travels into the oven with the base without moves of its own.
        stamp->setPosition(touchIn(pizzaBase));
        pizzaBase->addChild(stamp);
        toppingList.push_back(stamp);
        break;
    }
    // The tag test lets this happen once: the fourth stamp arms the button, and a fifth finds the
    // tag changed and leaves the pulse alone.
    if (toppingList.size() >= 4 && nextButton->tag() == meal_next::kPizzaToppings) {
        nextButton->setTag(meal_next::kPizzaToOven);
        nextButton->stopAllActions();
        nextButton->setScale(minFactor);
        pulseNextButtonForever(0.5);
    }
}

// --- the oven --------------------------------------------------------------------------------

void S::pizzaToOven() {
    nextButton->stopAllActions();
    nextButton->setVisible(false);
    vegPanel->runAction(act::moveTo(0.35, GetPositionMin(kVegPanelBesideOven)));
    mealDish->runAction(act::moveTo(0.4, GetPositionMinCompress(kDishBesideOven)));
    pizzaBase->runAction(act::moveTo(0.4, GetPositionMinCompress(kPizzaBesideOven)));
    oven->runAction(act::sequence({act::moveTo(0.4, GetPositionMinCompress(kOvenIn)),
                                   act::call([this] { Hand_Indicator_Call(); })}));
}

// Hints and touches take turns in moving the tag on: a hint makes 1 into 2, the touch at the mouth
// 3, the next hint 4, knob 1 makes 5 and knob 2 makes 6. A call at 2, 4 or 6 does nothing, so a
// repeated call cannot skip a sub-step.
void S::hintOven() {
    switch (oven->tag()) {
        case oven_tag::kWaiting:
            oven->setTag(oven_tag::kHintAtMouth);
            showHint({ScreenPoint::relativeTo(&S::ovenHotspot),
                      ScreenPoint::relativeTo(&S::ovenHotspot, {35, 0}), 0.35});
            break;
        case oven_tag::kPizzaInside:
            oven->setTag(oven_tag::kHintAtKnob1);
            // The door closes: its front is now drawn over the pizza.
            ovenDoor->setTexture("Oven3.png");
            ovenDoor->setVisible(false);
            ovenFront->setVisible(true);
            // The layout creates the front with opacity 0, so making it visible would not be
            // enough.
            ovenFront->setOpacity(255);
            showHint({ScreenPoint::compress(565, 340), ScreenPoint::compress(600, 340), 0.35});
            break;
        case oven_tag::kKnob1Turned:
            showHint({ScreenPoint::compress(565, 270), ScreenPoint::compress(600, 270), 0.35});
            break;
        default:
            break;
    }
}

void S::touchOven() {
    if (touchIsOn(ovenHotspot) && oven->tag() == oven_tag::kHintAtMouth) {
        stopHand();
        oven->setTag(oven_tag::kPizzaInside);
        Audio::instance().stopAllEffects();
        CallSound("next.mp3");
        ovenDoor->setTexture("Oven4.png");
        // Between the oven at 15 and its front at 17; set before the move so that both are drawn
        // over the oven on their way in.
        mealDish->setLocalZOrder(16);
        pizzaBase->setLocalZOrder(16);
        // The factor is applied to the current scale, so this may run once per pizza. The tag,
        // already changed above, ensures that.
        mealDish->runAction(
            act::together({act::moveTo(0.75, GetPositionMinCompress(kDishInOven)),
                           act::scaleTo(0.75, kDishShrinkInOven * mealDish->scaleX(),
                                        kDishShrinkInOven * mealDish->scaleY())}));
        pizzaBase->runAction(act::sequence(
            {act::together({act::moveTo(0.75, GetPositionMinCompress(kPizzaInOven)),
                            act::scaleTo(0.75, kPizzaShrinkInOven * pizzaBase->scaleX(),
                                         kPizzaShrinkInOven * pizzaBase->scaleY())}),
             act::call([this] { Hand_Indicator_Call(); })}));
    } else if (touchIsOn(ovenKnob1) && oven->tag() == oven_tag::kHintAtKnob1) {
        stopHand();
        // Changed before the cap has turned, so a second tap on knob 1 during those 0.35 s is
        // ignored.
        oven->setTag(oven_tag::kKnob1Turned);
        ovenKnob1Cap->runAction(
            act::sequence({act::rotateBy(0.35, 90), act::call([this] { Hand_Indicator_Call(); })}));
    } else if (touchIsOn(ovenKnob2) && oven->tag() == oven_tag::kKnob1Turned) {
        startBaking();
    }
}

void S::startBaking() {
    enterStep(kPizzaBaking);
    stopHand();
    oven->setTag(oven_tag::kBaking);
    ovenKnob2Cap->runAction(act::rotateBy(0.25, 90));
    // One round lasts 5 s, so the sound starts at 0.25 s and 5.25 s of the bake.
    oven->runAction(act::repeatForever(act::sequence(
        {act::delay(0.25), act::call([this] { CallSound("OvenSound.mp3"); }), act::delay(4.75)})));
    // The stamps get their own fade, much shorter than the base's, and are hidden after 1.75 s.
    for (const Ref<Sprite>& stamp : toppingList)
        stamp->runAction(act::sequence({act::delay(0.25), act::fadeOut(1.5), act::hide()}));
    // The current scale is the centre of each shake, so this must come after the shrinking into
    // the oven has ended; the knobs do not answer before that.
    for (const Ref<Sprite>& shaking : {oven, ovenFront, mealDish, pizzaBase})
        shaking->runAction(shake(scaleOf(*shaking)));
    // The base fades out in the same 7 s in which the baked copy fades in over it. It changes its
    // picture at the end, while it cannot be seen.
    pizzaBase->runAction(
        act::sequence({act::delay(0.25), act::fadeOut(7.0), act::animate({kBaked}, 0.01)}));

    bakedPizza = Sprite::create(kBaked);
    bakedPizza->setScale(pizzaBase->scaleX(), pizzaBase->scaleY());
    bakedPizza->setPosition(pizzaBase->position());
    bakedPizza->setOpacity(0);
    bakedPizza->setTag(kBakedCopyTag);
    addChild(bakedPizza, 16);
    bakedList = {bakedPizza};
    bakedPizza->runAction(act::sequence(
        {act::delay(0.25), act::fadeIn(7.0), act::hide(), act::call([this] { Comptele_Call(); })}));
}

// The shake would otherwise go on for ever on the dish, the base and the oven front, and
// every later dish served on `mealDish` would be drawn squashed and trembling. Each is
// left at the scale it shook about; the base keeps the baked picture its fade ends on.
void S::stopOvenShake() {
    // Stopping everything also ends the oven's sound loop and the base's fade, so new moves may be
    // started only after this call.
    for (const Ref<Sprite>& shaking : {oven, ovenFront, mealDish, pizzaBase})
        shaking->stopAllActions();
    // Fixed scales are written because a shake may be stopped anywhere between 0.995 and 1 of its
    // scale. The 0.7 repeats the layout's value for both sprites.
    oven->setScale(0.7f * minFactor);
    ovenFront->setScale(0.7f * minFactor);
    mealDish->setScale(kDishShrinkInOven * kPizzaDishScale.x * minFactor,
                       kDishShrinkInOven * kPizzaDishScale.y * minFactor);
    pizzaBase->setScale(kPizzaShrinkInOven * kPizzaScale.x * minFactor,
                        kPizzaShrinkInOven * kPizzaScale.y * minFactor);
    pizzaBase->setTexture(kBaked);
}

void S::pizzaBaked() {
    TouchEnable(false);
    enterStep(kPizzaHalves);
    stopOvenShake();
    Audio::instance().stopAllEffects();
    CallSound("fridge_Door.mp3");
    ovenDoor->setTexture("Oven4.png");
    ovenDoor->setVisible(true);

    mealDish->runAction(
        act::sequence({act::moveTo(0.4, GetPositionMinCompress(kDishBesideOven)), act::delay(0.45),
                       act::moveTo(0.4, GetPositionMinCompress(kDishToTable)), act::hide()}));
    pizzaBase->setVisible(true);
    pizzaBase->setOpacity(255);
    // One above the dish, which is still at 16 from the oven, so the pizza stays on top of it on
    // the way to the table.
    pizzaBase->setLocalZOrder(mealDish->localZOrder() + 1);
    pizzaBase->runAction(
        act::sequence({act::moveTo(0.4, GetPositionMinCompress(kPizzaBesideOven)), act::delay(0.45),
                       act::moveTo(0.4, GetPositionMinCompress(kPizzaToTable)),
                       act::call([this] { Call_Final_Pizza(); })}));
    // The wait of 0.41 s is just longer than the 0.4 s in which the pizza comes out, so the oven
    // does not leave with it still inside. The pizza reaches the table at 1.25 s.
    oven->runAction(act::sequence(
        {act::delay(0.41), act::moveTo(0.4, GetPositionMinCompress(kOvenGone)), act::hide()}));
    ovenFront->setVisible(false);
}

// --- the halves -------------------------------------------------------------------------------

void S::Call_Final_Pizza() {
    hideNextButton();
    if (bakedPizza) {
        bakedPizza->setVisible(false);
        bakedPizza->setOpacity(0);
        bakedPizza->removeFromParent();
    }
    TouchEnable(true);
    pizzaBase->setVisible(false);
    pizzaBase->removeFromParent();
    // The step must be set before feedHalves, which reads it to choose how a half behaves: a pizza
    // half let go away from the mouth stays there, while sandwich and burger halves jump back.
    enterStep(kPizzaHalves);
    oven->stopAllActions();
    Audio::instance().stopAllEffects();
    for (const Ref<Sprite>& part : {oven, ovenHotspot, ovenDoor, ovenFront, mealDish})
        part->setVisible(false);
    backOverlay->runAction(act::sequence({act::show(), act::fadeOut(2.5)}));

    finalDish = Sprite::create("MomCare_Cutting_Dish_3.png");
    finalDish->setScale(1.05f * minFactor, 1.15f * minFactor);
    finalDish->setPosition(GetPositionMinCompress(kFinalDish));
    addChild(finalDish);
    finalLeft = Sprite::create("MomCare_Cutting_left_broken_piece.png");
    finalRight = Sprite::create("MomCare_Cutting_right_broken_piece.png");
    for (auto& [half, at] :
         {std::pair{finalLeft, kPizzaLeftHalf}, std::pair{finalRight, kPizzaRightHalf}}) {
        // pickFinalHalf sets the same scale for the pizza, so a half does not change size when it
        // is picked up.
        half->setScale(0.3f * minFactor);
        half->setPosition(GetPositionMinCompress(at));
        half->setTag(meal_tag::kCanPick);
        addChild(half);
        pieceList.push_back(half);
    }
    feedHalves(finalLeft, finalRight);
    Hand_Indicator_Call();
}

void S::pizzaHalfEaten() {
    // A swallowed half is hidden, so visibility tells what is left. After the first half the other
    // still shows: touch, switched off by the first bite, comes back on and the hand points again.
    // After the second the course ends.
    if (finalLeft->isVisible() || finalRight->isVisible()) {
        Hand_Indicator_Call();
        TouchEnable(true);
        return;
    }
    dishInProgress = -1;
    TouchEnable(false);
    enterStep(kPizzaDone);
    finalDish->runAction(
        act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)), act::hide()}));
    // The dish is already hidden here; its move puts it back off-screen and carries the call that
    // switches touch on after 1 s, when the final dish has left too.
    mealDish->runAction(act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)),
                                       act::call([this] { TouchEnable(true); })}));
    dishFinished();
}

}  // namespace cradle
