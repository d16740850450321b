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

// One step: what a touch-down, a touch-move and a touch-up do in it (null: nothing), and
// the step that follows it.
struct S::StepRow {
    int step;
    const char* name;
    void (S::*down)();
    void (S::*move)();
    void (S::*up)();
    int next;
};

const S::StepRow* S::rowFor(int step) {
    // The chain, top to bottom. Steps without a touch operation wait for an animation.
    // clang-format off
    static const StepRow kSteps[] = {
        {kTap,         "open the tap",              &S::openTap,              nullptr,                 nullptr,          kFilling},
        {kFilling,     "the tub fills",             nullptr,                  nullptr,                 nullptr,          kFilled},
        {kFilled,      "the tub is full",           nullptr,                  nullptr,                 nullptr,          kToys},
        {kToys,        "drop the four toys",        &S::pickToy,              &S::dragToy,             &S::releaseToy,   kBubbleBath},
        {kBubbleBath,  "pour the bubble bath",      &S::pickBubbleBottle,     &S::dragBubbleBottle,    nullptr,          kHairWash},
        {kHairWash,    "wash the hair",             &S::pickShampoo,          &S::rubShampoo,          nullptr,          kRinseHair},
        {kRinseHair,   "shower on for the hair",    &S::turnShowerOn,         nullptr,                 nullptr,          kHairRinsing},
        {kHairRinsing, "shower off",                &S::turnShowerOff,        nullptr,                 nullptr,          kSoap},
        {kSoap,        "soap the body",             &S::pickSoap,             &S::rubSoap,             nullptr,          kRinseBody},
        {kRinseBody,   "shower on for the body",    &S::turnShowerOn,         nullptr,                 nullptr,          kBodyRinsing},
        {kBodyRinsing, "shower off for the ball",   &S::turnShowerOffForBall, nullptr,                 nullptr,          kBallGame},
        {kBallGame,    "ball game and toy play",    &S::tapNextPlaceOrToy,    nullptr,                 nullptr,          kLeaving},
        {kLeaving,     "the next button",           nullptr,                  nullptr,                 nullptr,          kLeaving},
    };
    // clang-format on
    for (const StepRow& row : kSteps)
        if (row.step == step) return &row;
    return nullptr;
}

const char* S::stepName(int step) {
    const StepRow* row = rowFor(step);
    return row ? row->name : "";
}

void S::enter(int step) { Tool_Index = step; }

void S::advance() {
    if (const StepRow* row = rowFor(Tool_Index)) enter(row->next);
}

S::BabyBath_Screen() : ScreenBase(traitsFor("BabyBath_Screen")) {}

void S::startFirstTask() {
    // A cancelled touch ends a drag like a lifted finger, so a toy is never left picked.
    touchListener->onTouchesCancelled = touchListener->onTouchesEnded;
    enter(kTap);
    HandMove_Call();
    EyeCloseAnimation();
    Call_HandUp_Animation();
    // The ball is made last, over everything built before it, and waits hidden.
    ball = place({.image = "Baby_Bath_toy2.png",
                  .mapping = Mapping::Compress,
                  .position = kBallHeld,
                  .scale = {kBallScale, kBallScale},
                  .visible = false});
}

// --- touch -------------------------------------------------------------------------------

void S::onTouchDown() {
    if (const StepRow* row = rowFor(Tool_Index); row && row->down) (this->*row->down)();
    // In every step, after the step's own handling.
    if (touchIsOn(backButton))
        leaveForLevelMenu();
    else if (touchIsOn(nextButton))
        leaveForDressUp();
}

void S::onTouchMove() {
    if (const StepRow* row = rowFor(Tool_Index); row && row->move) (this->*row->move)();
}

void S::onTouchUp() {
    if (const StepRow* row = rowFor(Tool_Index); row && row->up) (this->*row->up)();
}

// --- the hand hint -------------------------------------------------------------------------

namespace {

// A point of a hint: a sprite's position plus an offset times `minFactor`, or (no sprite)
// a compress design point.
struct HintPoint {
    Ref<Sprite> S::*sprite;
    Vec2 offset;
};

struct HandHint {
    int step;
    // The hint shows only while this sprite has this tag (no sprite: always).
    Ref<Sprite> S::*whenSprite;
    int whenTag;
    HintPoint from;
    HintPoint to;
    double secondsEachWay;
    bool mirrored;
};

// clang-format off
const HandHint kHints[] = {
    {kTap,         nullptr,           0,       {&S::tapHandle, {65, -15}},      {&S::tapHandle, {95, -15}},      0.35, false},
    {kBubbleBath,  nullptr,           0,       {&S::shampooBottle, {35, -25}},  {&S::washTarget, {35, 15}},      1.0,  false},
    {kHairWash,    &S::shampooBottle, kReady,  {&S::shampooBottle, {65, -20}},  {&S::shampooBottle, {100, -20}}, 0.35, false},
    {kHairWash,    &S::shampooBottle, kPicked, {&S::washTarget, {65, -20}},     {&S::washTarget, {100, -20}},    0.35, false},
    {kRinseHair,   nullptr,           0,       {&S::showerControl, {-65, -20}}, {&S::showerControl, {-100, -20}}, 0.35, true},
    {kHairRinsing, nullptr,           0,       {&S::showerControl, {-65, -20}}, {&S::showerControl, {-100, -20}}, 0.35, true},
    {kSoap,        &S::soapBox,       kReady,  {&S::soapBox, {65, -20}},        {&S::soapBox, {100, -20}},       0.35, false},
    {kSoap,        &S::soapBox,       kPicked, {&S::washTarget, {65, -20}},     {&S::washTarget, {100, -20}},    0.35, false},
    {kRinseBody,   nullptr,           0,       {&S::showerControl, {-65, -20}}, {&S::showerControl, {-100, -20}}, 0.35, true},
    {kBodyRinsing, nullptr,           0,       {&S::showerControl, {-65, -20}}, {&S::showerControl, {-100, -20}}, 0.35, true},
};
// clang-format on

}  // namespace

Vec2 S::toyHintTarget(int number) {
    // Toys 1 and 2 are shown going to the left of the water, toy 3 to the right; toy 4 to
    // its own outline.
    if (number <= 2) return {165, 540};
    if (number == 3) return {485, 540};
    return kToyRows[3].inWater;
}

void S::HandMove_Call() {
    stopHand();
    TouchEnable(true);
    if (Tool_Index == kToys) {
        // Any of the four, whether or not it is still in the bar.
        int number = static_cast<int>(random::strong32() % kToyCount) + 1;
        // 50 window points below the toy, not scaled.
        shuttleHand(toys[number - 1]->position() - Vec2(0, 50),
                    GetPositionMinCompress(toyHintTarget(number)), 1.0, false);
        return;
    }
    auto resolve = [this](const HintPoint& point) {
        if (!point.sprite) return GetPositionMinCompress(point.offset);
        return (this->*point.sprite)->position() + point.offset * minFactor;
    };
    for (const HandHint& hint : kHints) {
        if (hint.step != Tool_Index) continue;
        if (hint.whenSprite && (this->*hint.whenSprite)->tag() != hint.whenTag) continue;
        shuttleHand(resolve(hint.from), resolve(hint.to), hint.secondsEachWay, hint.mirrored);
        return;
    }
}

// --- the end of steps 2, 4 and 6 -------------------------------------------------------------

Vec2 S::aboveTheTub() const { return bathtub->position() + Vec2(0, 100 * minFactor); }

void S::Completed_Call() {
    switch (Tool_Index) {
        case kFilling:
            advance();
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
            runAction(act::sequence({act::delay(1.5), act::call([this] { Call_LiquidFor_Fin(); })}));
            break;
        case kBubbleBath:
            RandomSound();
            shampooBottle->runAction(act::moveTo(0.75, GetPositionMinCompress(kBottleGoneRight)));
            CallParticalLong(aboveTheTub(), "newParticles_3.plist");
            runAction(act::sequence({act::delay(0.5), act::call([this] { Call_BubbleAnimation(); })}));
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
    babyClosedEyes->runAction(act::repeatForever(
        act::sequence({act::hide(), act::delay(2.5), act::show(), act::delay(0.5)})));
}

void S::Call_HandUp_Animation() {
    CallSound("babyCry1.mp3");
    for (Sprite* part : {toyShoulderLeft.get(), toyShoulderRight.get(), toyHandLeft.get(),
                         toyHandRight.get(), fistLeft.get(), fistRight.get(), clapLeft.get(),
                         clapRight.get()})
        stopAndSetVisible(*part, false);
    // Back to the build pose before waving again, so that a wave stopped half-way does
    // not tilt the next one.
    leftArm->stopAllActions();
    rightArm->stopAllActions();
    leftArm->setPosition({129, 176});
    leftArm->setAnchorPoint({0.4f, 0.5f});
    rightArm->setPosition({199, 176});
    rightArm->setAnchorPoint({0.6f, 0.5f});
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
        fist.runAction(act::repeat(act::sequence({act::moveTo(0.45, at - Vec2(0, 10)),
                                                  act::moveTo(0.45, at)}),
                                   5));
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
