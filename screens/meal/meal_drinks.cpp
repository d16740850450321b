// Milk and coconut water. Milk: a bottle and an empty glass slide in; a tap on the
// bottle pours; the player drags the glass to the mouth and the mother drinks. Coconut
// water: a coconut slides in; a tap brings it to the mouth. Both end in the
// drink-finished check.
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_assets;

namespace {
constexpr const char* kDrinkSound = "drinkGlass.mp3";
constexpr const char* kMilkBottleImage = "MomCare_Cutting_milk.png";
constexpr Vec2 kBottleRest{260, 340};
constexpr Vec2 kGlassRest{370, 370};

// The pouring animation: five pictures, the last two rocking back and forth.
std::vector<std::string> pouringFrames() {
    std::vector<std::string> frames;
    for (int frame : {1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5})
        frames.push_back("MomCare_Cutting_milk_animation_" + std::to_string(frame) + ".png");
    return frames;
}

// A sip now and three more, `secondsApart` apart.
Ref<Action> fourSips(S& screen, double secondsApart) {
    auto sip = [&screen] { screen.CallSound(kDrinkSound); };
    return act::sequence(
        {act::call(sip),
         act::repeat(act::sequence({act::delay(secondsApart), act::call(sip)}), 3)});
}
}  // namespace

// --- milk ------------------------------------------------------------------------------------

void S::Milk_Call() {
    sidePanel->runAction(act::moveTo(0.35, GetPositionMin(kPanelOut)));
    enterStep(kMilkPour);
    TouchEnable(false);
    // clang-format off
    static const LayoutRow<S> rows[] = {
        {.field = &S::milkBottle,     .image = kMilkBottleImage,                  .position = {-500, 340}, .tag = meal_tag::kCanPick},
        {.field = &S::milkGlass,      .image = "MomCare_Cutting_glass_back.png",  .position = {950, 370},  .tag = meal_tag::kCanPick},
        {.field = &S::milkInGlass,    .image = "MomCare_Cutting_glass_milk.png",  .position = {150, 0},    .mapping = Mapping::Local, .scale = {0.7f, 0}, .scaleBy = Placement::ScaleBy::Absolute, .parent = &S::milkGlass, .anchor = {0.8f, 0}},
        {.field = &S::milkGlassFront, .image = "MomCare_Cutting_glass_front.png", .position = {93, 125},   .mapping = Mapping::Local, .scaleBy = Placement::ScaleBy::Absolute, .parent = &S::milkGlass},
    };
    // clang-format on
    layOut<S>(*this, rows);
    milkBottle->runAction(act::moveTo(0.65, GetPositionMinCompress(kBottleRest)));
    milkGlass->runAction(act::sequence({act::moveTo(0.65, GetPositionMinCompress(kGlassRest)),
                                        act::call([this] { Hand_Indicator_Call(); })}));
}

void S::hintMilk() {
    // Before the pour the hand points at the bottle; after it, the glass is next.
    if (milkBottle->tag() == meal_tag::kCanPick) {
        steps.showHint();
    } else if (milkBottle->tag() == meal_tag::kPicked) {
        enterStep(kMilkGlass);
        steps.showHint();
    }
}

void S::tapMilkBottle() {
    if (!touchIsOn(milkBottle) || milkBottle->tag() != meal_tag::kCanPick) return;
    stopHand();
    CallSound(kToolSound);
    milkBottle->setTag(meal_tag::kPicked);
    milkBottle->runAction(act::moveTo(0.5, GetPositionMinCompress({375, 355})));
    milkBottle->runAction(act::sequence({act::delay(0.5), act::animate(pouringFrames(), 0.25),
                                         act::delay(0.15), act::animate({kMilkBottleImage}, 0.01),
                                         act::moveTo(0.5, GetPositionMinCompress(kBottleRest)),
                                         act::call([this] { Hand_Indicator_Call(); })}));
    milkInGlass->runAction(act::sequence({act::delay(1.25), act::scaleTo(3.0, 1)}));
    auto pour = [this] { CallSound("add_water.mp3"); };
    milkInGlass->runAction(act::sequence({act::delay(1.2), act::call(pour), act::delay(1.6),
                                          act::call(pour), act::delay(1.6), act::call(pour)}));
}

void S::stopPouring() {
    milkInGlass->stopAllActions();
    Audio::instance().stopAllEffects();
    // The glass is dragged by the finger, a little left of it and above, and tested at
    // the mouth by the square just above the finger: design points times `minFactor`, as
    // the glass and the mouth are scaled, so that on a big window the finger still holds
    // the glass where it does on the design's.
    glassDrag.emplace(*this);
    glassDrag->setProxy(biteProbe);
    glassDrag->add({.sprite = milkGlass,
                    .target = mouthTarget,
                    .itemOffset = Vec2(-60, 50) * minFactor,
                    .proxyOffset = Vec2(0, 50) * minFactor,
                    .onDrop = [this] { drinkMilk(); }});
}

void S::takeMilkGlass() {
    if (glassDrag && glassDrag->pick(milkGlass)) CallSound(kToolSound);
}

void S::dragMilkGlass() {
    if (glassDrag) glassDrag->move();
}

// The glass stays where it is let go and follows the next move.
void S::letGoGlass() {
    if (glassDrag) glassDrag->release();
}

void S::drinkMilk() {
    momMouth->setTexture("MomCare_Cutting_animation_3.png");
    momMouth->runAction(act::sequence({act::delay(3.0), act::animate({kMouthShut}, 0.01)}));
    stopHand();
    Audio::instance().stopAllEffects();
    CallSound(kToolSound);
    milkGlass->setPosition(GetPositionMinCompress({155, 845}));
    milkInGlass->runAction(
        act::sequence({act::scaleTo(3.0, 0.7f, 0), act::call([this] { Comptele_Call(); })}));
    milkInGlass->runAction(fourSips(*this, 0.9));
}

void S::milkDrunk() {
    enterStep(kMilkDone);
    milkInGlass->stopAllActions();
    Audio::instance().stopAllEffects();
    RandomSound();
    CallPartical(mouthTarget->position(), kDoneBurst);
    milkGlass->runAction(
        act::sequence({act::moveTo(0.5, GetPositionMinCompress(kGlassRest)),
                       act::moveTo(0.5, GetPositionMinCompress({800, 370})), act::removeSelf()}));
    milkBottle->runAction(
        act::sequence({act::delay(0.5), act::moveTo(0.5, GetPositionMinCompress({-560, 340})),
                       act::call([this] { Comptele_Call(); }), act::removeSelf()}));
}

// --- coconut water ---------------------------------------------------------------------------

void S::CoconetWater_Call() {
    enterStep(kCoconut);
    TouchEnable(false);
    // The side panel stays: the other drinks can still be chosen.
    static const LayoutRow<S> rows[] = {
        {.field = &S::coconut,
         .image = "MomCare_Cutting_coconut_water.png",
         .position = {-525, 300},
         .tag = meal_tag::kCanPick},
    };
    layOut<S>(*this, rows);
    coconut->runAction(act::sequence({act::moveTo(0.65, GetPositionMinCompress({230, 300})),
                                      act::call([this] { Hand_Indicator_Call(); }),
                                      act::call([this] { TouchEnable(true); })}));
}

// Another drink chosen while the coconut waits to be tapped: it goes back off the table,
// or it would lie under the blender or the milk for the rest of the meal.
void S::putAwayWaitingCoconut() {
    if (!coconut || coconut->tag() != meal_tag::kCanPick) return;
    coconut->setTag(meal_tag::kDone);
    coconut->stopAllActions();
    coconut->runAction(
        act::sequence({act::moveTo(0.65, GetPositionMinCompress({-525, 300})), act::hide()}));
}

void S::tapCoconut() {
    if (!touchIsOn(coconut) || coconut->tag() != meal_tag::kCanPick) return;
    enterStep(kCoconutDrinking);
    TouchEnable(false);
    stopHand();
    coconut->setTag(meal_tag::kPicked);
    CallSound(kToolSound);
    coconut->runAction(act::sequence(
        {act::moveTo(0.65, GetPositionMinCompress({157, 766})), act::delay(4.0), act::call([this] {
             RandomSound();
             CallPartical(GetPositionMinCompress({145, 762}), kDoneBurst);
         }),
         act::moveTo(0.65, GetPositionMinCompress({-500, 762})), act::call([this] {
             TouchEnable(true);
             Comptele_Call();
         })}));
    coconut->runAction(act::sequence({act::delay(0.65), fourSips(*this, 0.95)}));
    momMouth->runAction(act::sequence(
        {act::delay(0.65), act::animate({"MomCare_Cutting_liquid_mouth_ani.png"}, 0.01)}));
}

}  // namespace cradle
