// The bath screen's step machine: the step table, the touch routing through it, the hand
// hint of each step, `Completed_Call`, the baby's reactions and leaving.
#include "screens/baby_bath/baby_bath_screen.hpp"

#include <optional>

#include "engine/random/random.hpp"
#include "screens/baby_bath/baby_bath_layout.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

using S = BabyBath_Screen;
using namespace bath;
using namespace bath_step;
using namespace bath_tag;

std::span<const Step<S>> S::stepTable() {
    using P = ScreenPoint;
    // The chain, top to bottom. Steps without a touch operation wait for an animation.
    // Hints: the hand shuttles from the tool to where it acts; offsets times minFactor.
    // The toy step's hand is drawn at random (`currentHint`); in the two rub steps the
    // hint below is the one for the tool waiting, and the hand rubs at the target once
    // the tool is picked.
    const auto control = [](float dx) { return P::relativeTo(&S::showerControl, {dx, -20}); };
    const HandHint kShowerHint{control(-65), control(-100), 0.35, true};
    // clang-format off
    static const Step<S> kSteps[] = {
        {.id = kTap,         .name = "open the tap",            .down = &S::openTap,              .hint = HandHint{P::relativeTo(&S::tapHandle, {65, -15}), P::relativeTo(&S::tapHandle, {95, -15}), 0.35, false}, .next = kFilling},
        {.id = kFilling,     .name = "the tub fills",                                                                                 .next = kFilled},
        {.id = kFilled,      .name = "the tub is full",                                                                               .next = kToys},
        {.id = kToys,        .name = "drop the four toys",      .down = &S::pickToy,  .move = &S::dragToy, .up = &S::releaseToy, .next = kBubbleBath},
        {.id = kBubbleBath,  .name = "pour the bubble bath",    .down = &S::pickBubbleBottle, .move = &S::dragBubbleBottle, .up = &S::releaseBubbleBottle, .hint = HandHint{P::relativeTo(&S::shampooBottle, {35, -25}), P::relativeTo(&S::washTarget, {35, 15}), 1.0, false}, .next = kHairWash},
        {.id = kHairWash,    .name = "wash the hair",           .down = &S::pickShampoo,  .move = &S::rubShampoo,                 .hint = HandHint{P::relativeTo(&S::shampooBottle, {65, -20}), P::relativeTo(&S::shampooBottle, {100, -20}), 0.35, false}, .next = kRinseHair},
        {.id = kRinseHair,   .name = "shower on for the hair",  .down = &S::turnShowerOn,                                         .hint = kShowerHint, .next = kHairRinsing},
        {.id = kHairRinsing, .name = "shower off",              .down = &S::turnShowerOff,                                        .hint = kShowerHint, .next = kSoap},
        {.id = kSoap,        .name = "soap the body",           .down = &S::pickSoap,     .move = &S::rubSoap,                    .hint = HandHint{P::relativeTo(&S::soapBox, {65, -20}), P::relativeTo(&S::soapBox, {100, -20}), 0.35, false}, .next = kRinseBody},
        {.id = kRinseBody,   .name = "shower on for the body",  .down = &S::turnShowerOn,                                         .hint = kShowerHint, .next = kBodyRinsing},
        {.id = kBodyRinsing, .name = "shower off for the ball", .down = &S::turnShowerOffForBall,                                 .hint = kShowerHint, .next = kBallGame},
        {.id = kBallGame,    .name = "ball game and toy play",  .down = &S::tapNextPlaceOrToy,                                                         .next = kLeaving},
        {.id = kLeaving,     .name = "the next button"},
    };
    // clang-format on
    return kSteps;
}

const char* S::stepName(int step) {
    for (const Step<S>& row : stepTable())
        if (row.id == step) return row.name;
    return "";
}

ScreenTraits S::classTraits() {
    ScreenTraits traits;
    traits.longBurstSeconds = 3.5;
    return traits;
}

S::BabyBath_Screen() : ScreenBase(traitsOf<S>()), steps(*this, Tool_Index, stepTable()) {}

void S::startFirstTask() {
    steps.enter(kTap);
    HandMove_Call();
    EyeCloseAnimation();
    Call_HandUp_Animation();
    // The ball is made last, over everything built before it, and waits hidden.
    ball = place({.image = "Baby_Bath_toy2.png",
                  .position = kBallHeld,
                  .scale = {kBallScale, kBallScale},
                  .visible = false});
}

// --- touch -------------------------------------------------------------------------------

void S::onTouchDown() {
    steps.touchDown();
    // In every step, after the step's own handling.
    if (touchIsOn(backButton))
        leaveForLevelMenu();
    else if (touchIsOn(nextButton))
        leaveForDressUp();
}

void S::onTouchMove() {
    steps.touchMove();
}

void S::onTouchUp() {
    steps.touchUp();
}

// --- the hand hint -------------------------------------------------------------------------

void S::HandMove_Call() {
    stopHand();
    TouchEnable(true);
    if (std::optional<HandHint> hint = currentHint()) showHint(*hint);
}

std::optional<HandHint> S::currentHint() {
    using P = ScreenPoint;
    const Step<S>* row = steps.currentRow();
    if (!row) return std::nullopt;
    if (Tool_Index == kToys) {
        chooseHintToy();
        // 50 design points below the toy, times `minFactor` like the toy itself, so that on
        // a big window the hand is as near the toy as on the design's.
        return HandHint{P::screen(hintToy->position() - Vec2(0, 50 * minFactor)),
                        P::design(Mapping::Compress, toyHintTarget(hintToy)), 1.0, false};
    }
    // The rub steps: the table's hint taps on the waiting tool; once the tool is picked the
    // hand rubs at the target instead; when it is done there is no hand.
    Ref<Sprite> tool;
    if (Tool_Index == kHairWash) tool = shampooBottle;
    if (Tool_Index == kSoap) tool = soapBox;
    if (tool && tool->tag() == kPicked) {
        auto atTarget = [](float dx) { return P::relativeTo(&S::washTarget, {dx, -20}); };
        return HandHint{atTarget(65), atTarget(100), 0.35, false};
    }
    if (tool && tool->tag() != kReady) return std::nullopt;
    return row->hint;
}

void S::chooseHintToy() {
    // Any of the four, whether or not it is still in the bar.
    hintToy = toys[random::strong32() % kToyCount];
}

Vec2 S::toyHintTarget(const Ref<Sprite>& toy) const {
    // Toys 1 and 2 are shown going to the left of the water, toy 3 to the right; toy 4
    // (which the fourth pick names) to its own outline.
    if (toy == toys[0] || toy == toys[1]) return {165, 540};
    if (toy == toys[2]) return {485, 540};
    return kToyRows[3].inWater;
}

// --- the end of steps 2, 4 and 6 -------------------------------------------------------------

Vec2 S::aboveTheTub() const {
    return bathtub->position() + Vec2(0, 100 * minFactor);
}

void S::Completed_Call() {
    switch (Tool_Index) {
        case kFilling:
            steps.advance();
            TouchEnable(true);
            waterStream->stopAllActions();
            waterStream->setVisible(false);
            waterSurface->stopAllActions();
            Audio::instance().stopAllEffects();
            Call_Toy();
            break;
        case kToys:
            for (const auto& toy : toys)
                if (toy->isVisible()) return;
            CallSound("babycleaning.mp3");
            CallParticalLong(aboveTheTub(), "newParticles_3.plist");
            runAction(
                act::sequence({act::delay(1.5), act::call([this] { Call_LiquidFor_Fin(); })}));
            break;
        case kBubbleBath:
            RandomSound();
            shampooBottle->runAction(act::moveTo(0.75, GetPositionMinCompress(kBottleGoneRight)));
            CallParticalLong(aboveTheTub(), "newParticles_3.plist");
            runAction(
                act::sequence({act::delay(0.5), act::call([this] { Call_BubbleAnimation(); })}));
            break;
        default:
            break;
    }
}

// --- the baby's reactions ----------------------------------------------------------------------

namespace {
void stopAndSetVisible(Sprite& sprite, bool visible) {
    sprite.stopAllActions();
    sprite.setVisible(visible);
}
}  // namespace

void S::EyeCloseAnimation() {
    babyLips->stopAllActions();
    babyLips->setTexture(kLipsCalm);
    babyClosedEyes->stopAllActions();
    babyClosedEyes->runAction(idleAction(kBlinking, *babyClosedEyes));
}

void S::Call_HandUp_Animation() {
    CallSound("babyCry1.mp3");
    for (Sprite* part :
         {toyShoulderLeft.get(), toyShoulderRight.get(), toyHandLeft.get(), toyHandRight.get(),
          fistLeft.get(), fistRight.get(), clapLeft.get(), clapRight.get()})
        stopAndSetVisible(*part, false);
    // Back to the build pose before waving again, so that a wave stopped half-way does
    // not tilt the next one.
    leftArm->stopAllActions();
    rightArm->stopAllActions();
    leftArm->setPosition(kLeftArmAt);
    leftArm->setAnchorPoint(kLeftArmAnchor);
    rightArm->setPosition(kRightArmAt);
    rightArm->setAnchorPoint(kRightArmAnchor);
    leftArm->setTexture("Baby_Bath_l_hand.png");
    rightArm->setTexture("Baby_Bath_r_hand.png");
    for (Sprite* arm : {leftArm.get(), rightArm.get()}) {
        arm->setRotation(0);
        arm->setVisible(true);
    }
    leftArm->runAction(swingForever({10, 2.0, -10, 2.0}));
    rightArm->runAction(swingForever({-10, 2.0, 10, 2.0}));
}

void S::Call_HandOnFace_Animation() {
    stopAndSetVisible(*babyClosedEyes, true);
    babyLips->stopAllActions();
    babyLips->setTexture(kLipsCry);
    for (Sprite* part : {clapLeft.get(), clapRight.get(), leftArm.get(), rightArm.get()})
        stopAndSetVisible(*part, false);
    // The fists rub the eyes: down 10 and back, five times.
    auto rub = [](Sprite& fist, Vec2 at) {
        stopAndSetVisible(fist, true);
        fist.setPosition(at);
        fist.runAction(act::repeat(
            act::sequence({act::moveTo(0.45, at - Vec2(0, 10)), act::moveTo(0.45, at)}), 5));
    };
    rub(*fistLeft, kFistLeftAt);
    rub(*fistRight, kFistRightAt);
    // The cries belong to a fist, so the next pose that stops the fists silences them.
    auto cry = [this] { return act::call([this] { CallSound("crying-18.mp3"); }); };
    fistLeft->runAction(act::sequence({cry(), act::delay(2.0), cry(), act::delay(2.0), cry()}));
}

void S::Call_HandPlayToy_Animation() {
    stopAndSetVisible(*leftArm, false);
    stopAndSetVisible(*rightArm, false);
    stopAndSetVisible(*toyShoulderLeft, true);
    stopAndSetVisible(*toyShoulderRight, true);
    for (Sprite* hand : {toyHandLeft.get(), toyHandRight.get()}) {
        stopAndSetVisible(*hand, true);
        hand->setScale(1);
        hand->runAction(act::repeat(
            act::sequence({act::scaleTo(0.4, 0.8f, 1.0f), act::scaleTo(0.4, 1.0f, 1.0f)}), 4));
    }
}

void S::Call_HandClapping_Animation() {
    CallSound("laughs-50.mp3");
    for (Sprite* part : {leftArm.get(), rightArm.get(), fistLeft.get(), fistRight.get()})
        stopAndSetVisible(*part, false);
    stopAndSetVisible(*clapLeft, true);
    stopAndSetVisible(*clapRight, true);
}

// --- leaving ---------------------------------------------------------------------------------

void S::leaveForLevelMenu() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

void S::leaveForDressUp() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnBaby_DressUp_Screen, "PlayButton.mp3");
}

}  // namespace cradle
