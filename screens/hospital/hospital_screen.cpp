// The hospital screen's step machine: the step table, the touch handlers that dispatch
// through it, the hand hint, `Completed_Call` and the helpers the activity files share.
#include "screens/hospital/hospital_screen.hpp"

#include "screens/hospital/hospital_layout.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

using S = Hospital_Screen;
using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

// The chain, top to bottom. `tool` with `toolTag` is what a touch-down must hit for
// `onTouchDown` (no tool: the operation does its own tests); `onTouchMove` runs only while
// `dragged` is picked; `onCompleted` is what `Completed_Call` does in the step.
// clang-format off
const S::StepRow S::kSteps[] = {
    {kThermometer,       "thermometer",        &S::thermometer, kWaiting, &S::pickThermometer,    &S::thermometer, &S::dragThermometer, &S::finishTemperature},
    {kThermometerDone,   "thermometer leaves", nullptr,         0,        nullptr,                nullptr,         nullptr,             nullptr},
    {kBloodPressure,     "blood pressure",     nullptr,         0,        &S::touchBloodPressure, nullptr,         nullptr,             &S::finishBloodPressure},
    {kBloodPressureDone, "machine leaves",     nullptr,         0,        nullptr,                nullptr,         nullptr,             nullptr},
    {kStethoscope,       "stethoscope",        &S::stethoscope, kWaiting, &S::listenToHeart,      nullptr,         nullptr,             &S::finishListening},
    {kStethoscopeDone,   "stethoscope leaves", nullptr,         0,        nullptr,                nullptr,         nullptr,             nullptr},
    {kGel,               "gel",                &S::gelTube,     kWaiting, &S::squeezeGel,         nullptr,         nullptr,             nullptr},
    {kScan,              "scan",               &S::scanProbe,   kWaiting, &S::pickProbe,          &S::scanProbe,   &S::rubProbe,        nullptr},
    {kWipe,              "wipe",               &S::napkin,      kWaiting, &S::pickNapkin,         &S::napkin,      &S::wipeGel,         nullptr},
    {kWipeDone,          "scan leaves",        nullptr,         0,        nullptr,                nullptr,         nullptr,             nullptr},
    {kSyringe,           "syringe",            &S::syringe,     kWaiting, &S::takeSyringe,        nullptr,         nullptr,             &S::fillSyringe},
    {kInjection,         "injection",          &S::syringe,     kPicked,  &S::inject,             nullptr,         nullptr,             &S::finishInjection},
    {kFirstPill,         "first pill",         &S::firstPill,   kWaiting, &S::pickFirstPill,      &S::firstPill,   &S::dragFirstPill,   nullptr},
    {kSecondPill,        "second pill",        &S::secondPill,  kWaiting, &S::pickSecondPill,     &S::secondPill,  &S::dragSecondPill,  nullptr},
    {kGlass,             "glass of water",     &S::glassBack,   kWaiting, &S::pickGlass,          &S::glassBack,   &S::dragGlass,       &S::finishDrinking},
    {kGlucoseBottle,     "glucose bottle",     &S::waterBottle, kWaiting, &S::pickBottle,         &S::waterBottle, &S::dragBottle,      nullptr},
    {kDrip,              "drip and clock",     nullptr,         0,        nullptr,                nullptr,         nullptr,             &S::finishDrip},
    {kTheatre,           "operation theatre",  nullptr,         0,        nullptr,                nullptr,         nullptr,             nullptr},
    {kNext,              "mother and twins",   &S::nextButton,  kWaiting, &S::openBabyCare,       nullptr,         nullptr,             nullptr},
};

// The hand of each step: from, to (a sprite's position plus an offset times `minFactor`,
// or a compress point), seconds each way. `guard` with `guardTags` narrows a row to a
// tool's state; `before` runs first (it may move on the step).
const S::HandHint S::kHints[] = {
    {kThermometer,    nullptr,          {},     nullptr,                 {&S::thermometer, {15, -60}},  {&S::mouthTarget, {50, 0}},   1.0},
    {kBloodPressure,  &S::bpMachine,    {1, 1}, nullptr,                 {&S::bpMachine, {45, -60}},    {&S::bpMachine, {75, -60}},   0.35},
    {kBloodPressure,  &S::bpMachine,    {3, 3}, nullptr,                 {&S::bpMachine, {240, -130}},  {&S::bpMachine, {190, -130}}, 0.35},
    {kStethoscope,    nullptr,          {},     nullptr,                 {&S::stethoscope, {45, -60}},  {&S::stethoscope, {75, -60}}, 0.35},
    {kGel,            nullptr,          {},     nullptr,                 {&S::gelTube, {15, -30}},      {&S::gelTube, {45, -30}},     0.3},
    {kScan,           &S::scanProbe,    {1, 2}, nullptr,                 {&S::scanProbe, {45, -60}},    {&S::scanProbe, {80, -60}},   0.3},
    {kWipe,           &S::scanProbe,    {3, 3}, &S::sendProbeAway,       {&S::napkin, {5, -30}},        {&S::gelBlob, {0, -50}},      1.0},
    {kSyringe,        nullptr,          {},     nullptr,                 {&S::syringe, {45, -30}},      {&S::syringe, {75, -30}},     0.3},
    {kInjection,      nullptr,          {},     nullptr,                 {&S::syringe, {45, -10}},      {&S::syringe, {80, -10}},     0.35},
    {kFirstPill,      nullptr,          {},     &S::offerNextPill,       {nullptr, {190, 300}},         {&S::mouthTarget, {50, -30}}, 1.15},
    {kSecondPill,     nullptr,          {},     &S::offerGlass,          {&S::glassBack, {35, -30}},    {&S::mouthTarget, {50, -30}}, 1.15},
    {kGlucoseBottle,  nullptr,          {},     &S::moveTargetToHook,    {&S::waterBottle, {35, -30}},  {nullptr, {125, 941}},        1.15},
};
// clang-format on

const S::StepRow* S::stepRow(int step) {
    for (const StepRow& row : kSteps)
        if (row.step == step) return &row;
    return nullptr;
}

S::Hospital_Screen() : ScreenBase(traitsFor("Hospital_Screen")) {}

void S::startFirstTask() {
    Load_FirstTime();
    Call_Animation();
}

// --- touch -----------------------------------------------------------------------------------

void S::onTouchDown() {
    const StepRow* row = stepRow(Tool_Index);
    if (row && row->onTouchDown) {
        if (!row->tool) {
            (this->*row->onTouchDown)();
        } else {
            const Ref<Sprite>& tool = this->*row->tool;
            if (tool && tool->tag() == row->toolTag && boxHoldsTouch(tool))
                (this->*row->onTouchDown)();
        }
    }
    // After the step, in every step; also while a tool is dragged.
    if (touchIsOn(backButton)) leaveForLevelMenu();
}

void S::onTouchMove() {
    const StepRow* row = stepRow(Tool_Index);
    if (!row || !row->onTouchMove) return;
    // A move without a picked tool (a finger that went down elsewhere, or after the drop)
    // does nothing.
    const Ref<Sprite>& dragged = this->*row->dragged;
    if (dragged && dragged->tag() == kPicked) (this->*row->onTouchMove)();
}

bool S::boxHoldsTouch(const Ref<Node>& node) const {
    // Hidden tools are hit too: the napkin waits hidden in its box, and the next button
    // answers before it shows.
    Vec2 point = node->parent() == this
                     ? touchPoint
                     : node->parent()->convertToNodeSpace(convertToWorldSpace(touchPoint));
    return node->boundingBox().containsPoint(point);
}

bool S::insideBellyZone() const {
    return touchPoint.x > kBellyLeft * xFactor && touchPoint.x < kBellyRight * xFactor &&
           touchPoint.y > kBellyBottom * yFactor && touchPoint.y < kBellyTop * yFactor;
}

bool S::dragTo(Sprite& tool, Vec2 proxyOffset, const Ref<Sprite>& target) {
    tool.setPosition(touchPoint);
    fingerProxy->setPosition(touchPoint + proxyOffset);
    return fingerProxy->boundingBox().intersectsRect(target->boundingBox());
}

void S::parkFingerProxy() {
    fingerProxy->setPosition(compress(kProxyAway.x, kProxyAway.y));
}

// --- the hand hint -----------------------------------------------------------------------------

Vec2 S::resolve(const HintPoint& point) const {
    if (!point.sprite) return GetPositionMinCompress(point.offset);
    return (this->*point.sprite)->position() + point.offset * minFactor;
}

void S::HandMove_Call() {
    hand->stopAllActions();
    TouchEnable(true);
    for (const HandHint& hint : kHints) {
        if (hint.step != Tool_Index) continue;
        if (hint.guard) {
            int tag = (this->*hint.guard)->tag();
            if (tag < hint.guardTags.first || tag > hint.guardTags.last) continue;
        }
        if (hint.before) (this->*hint.before)();
        shuttleHand(resolve(hint.from), resolve(hint.to), hint.secondsEachWay, false);
        return;
    }
}

// --- the ends of the steps --------------------------------------------------------------------

void S::Completed_Call() {
    const StepRow* row = stepRow(Tool_Index);
    if (row && row->onCompleted) (this->*row->onCompleted)();
}

void S::celebrate() {
    Audio::instance().stopAllEffects();
    CallSound(kCompletion);
    CallParticalLong(GetPositionMin(kWindowMiddle), kExplosion);
    // It goes on blinking from here.
    momClosedEyes->setVisible(true);
}

// --- the step starts ---------------------------------------------------------------------------

void S::clearRemovableSprites() {
    for (const Ref<Sprite>& sprite : removableSprites) {
        sprite->setVisible(false);
        sprite->removeFromParent();
    }
    removableSprites.clear();
}

void S::startStep(int step, std::vector<Ref<Sprite>> tools) {
    clearRemovableSprites();
    removableSprites = std::move(tools);
    Tool_Index = step;
}

Ref<Action> S::slideFromTo(Sprite& sprite, Vec2 from, Vec2 to, double seconds) {
    sprite.setPosition(compress(from.x, from.y));
    return act::moveTo(seconds, compress(to.x, to.y));
}

void S::slideIn(Sprite& sprite, Vec2 from, Vec2 to, double seconds) {
    sprite.runAction(slideFromTo(sprite, from, to, seconds));
}

void S::slideInLeadingTool(Sprite& tool, Vec2 from, Vec2 to, double secondsAfterArrival) {
    // Nothing picks the tool while it slides: its arrival makes it pickable and shows the
    // hint, which also switches touch on.
    tool.setTag(kArriving);
    std::vector<Ref<Action>> steps{slideFromTo(tool, from, to, 1.0)};
    if (secondsAfterArrival > 0) steps.push_back(act::delay(secondsAfterArrival));
    steps.push_back(act::call([this, &tool] { toolArrived(tool); }));
    tool.runAction(act::sequence(std::move(steps)));
}

void S::toolArrived(Sprite& tool) {
    tool.setTag(kWaiting);
    HandMove_Call();
}

Ref<Action> S::moveAwayAfter(double waitSeconds, Vec2 to, double seconds) {
    return act::sequence({act::delay(waitSeconds), act::moveTo(seconds, compress(to.x, to.y))});
}

Ref<Action> S::soundsApart(const char* file, int times, double secondsApart) {
    std::vector<Ref<Action>> steps;
    for (int i = 0; i < times; ++i) {
        if (i > 0) steps.push_back(act::delay(secondsApart));
        steps.push_back(act::call([this, file] { CallSound(file); }));
    }
    return act::sequence(std::move(steps));
}

void S::Call_Animation() {
    momSprite->stopAllActions();
    momSprite->runAction(act::repeatForever(
        act::sequence({act::delay(1.0), act::scaleTo(2.0, minFactor, 0.99f * minFactor),
                       act::scaleTo(2.0, minFactor)})));
    momFace->runAction(act::sequence({act::rotateBy(2.0, -1.5f), act::rotateBy(2.0, 1.5f)}));
}

void S::stopMotherMoving() {
    momSprite->stopAllActions();
    momFace->stopAllActions();
}

// --- leaving -----------------------------------------------------------------------------------

void S::leaveForLevelMenu() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

void S::openBabyCare() {
    nextButton->setTag(kPicked);
    leaveTo(&SceneManager::OnBabyCare_Screen, kToolPicked);
}

}  // namespace cradle
