// The hospital screen's step table, the touch handlers that dispatch through it, the hand
// hint, `Completed_Call` and the helpers the activity files share.
#include "screens/hospital/hospital_screen.hpp"

#include "screens/hospital/hospital_layout.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

// The rows are a function-local static, built on the first call, so the returned span stays valid
// after the method ends. A row without `.down` or `.move`, such as `kWipeDone`, names no handler:
// those steps are carried on by call-backs, as `wipingDone` does when its last slide ends in
// `Call_Injection`.
std::span<const Step<S>> S::stepTable() {
    using P = ScreenPoint;
    // The hints: a tool's position plus an offset times `minFactor`, or a compress point.
    // Some wait for a tool's state (`hintShowsNow`); the blood-pressure step points at the
    // pump once the machine is on the arm (`kPumpHint`).
    // clang-format off
    static const Step<S> kSteps[] = {
        {.id = kThermometer, .name = "thermometer to the mouth", .down = &S::pickThermometer, .move = &S::dragTool, .hint = HandHint{P::relativeTo(&S::thermometer, {15, -60}), P::relativeTo(&S::mouthTarget, {50, 0}), 1.0}, .next = kThermometerDone},
        {.id = kThermometerDone, .name = "thermometer leaves", .next = kBloodPressure},
        {.id = kBloodPressure, .name = "blood pressure, six pumps", .down = &S::touchBloodPressure, .hint = HandHint{P::relativeTo(&S::bpMachine, {45, -60}), P::relativeTo(&S::bpMachine, {75, -60}), 0.35}, .next = kBloodPressureDone},
        {.id = kBloodPressureDone, .name = "machine leaves", .next = kStethoscope},
        {.id = kStethoscope, .name = "stethoscope", .down = &S::listenToHeart, .hint = HandHint{P::relativeTo(&S::stethoscope, {45, -60}), P::relativeTo(&S::stethoscope, {75, -60}), 0.35}, .next = kStethoscopeDone},
        {.id = kStethoscopeDone, .name = "stethoscope leaves", .next = kGel},
        {.id = kGel, .name = "gel on the belly", .down = &S::squeezeGel, .hint = HandHint{P::relativeTo(&S::gelTube, {15, -30}), P::relativeTo(&S::gelTube, {45, -30}), 0.3}, .next = kScan},
        {.id = kScan, .name = "scan with the probe", .down = &S::pickProbe, .move = &S::rubProbe, .hint = HandHint{P::relativeTo(&S::scanProbe, {45, -60}), P::relativeTo(&S::scanProbe, {80, -60}), 0.3}, .next = kWipe},
        {.id = kWipe, .name = "wipe with the napkin", .down = &S::pickNapkin, .move = &S::wipeGel, .hint = HandHint{P::relativeTo(&S::napkin, {5, -30}), P::relativeTo(&S::gelBlob, {0, -50}), 1.0}, .onHint = &S::sendProbeAway, .next = kWipeDone},
        {.id = kWipeDone, .name = "scan things leave", .next = kSyringe},
        {.id = kSyringe, .name = "fill the syringe", .down = &S::takeSyringe, .hint = HandHint{P::relativeTo(&S::syringe, {45, -30}), P::relativeTo(&S::syringe, {75, -30}), 0.3}, .next = kInjection},
        {.id = kInjection, .name = "injection", .down = &S::inject, .hint = HandHint{P::relativeTo(&S::syringe, {45, -10}), P::relativeTo(&S::syringe, {80, -10}), 0.35}, .next = kFirstPill},
        {.id = kFirstPill, .name = "first pill", .down = &S::pickFirstPill, .move = &S::dragTool, .hint = HandHint{P::compress(190, 300), P::relativeTo(&S::mouthTarget, {50, -30}), 1.15}, .onHint = &S::offerNextPill, .next = kSecondPill},
        {.id = kSecondPill, .name = "second pill", .down = &S::pickSecondPill, .move = &S::dragTool, .hint = HandHint{P::relativeTo(&S::glassBack, {35, -30}), P::relativeTo(&S::mouthTarget, {50, -30}), 1.15}, .next = kGlass, .passesOnHint = true},
        {.id = kGlass, .name = "glass of water", .down = &S::pickGlass, .move = &S::dragTool, .next = kGlucoseBottle},
        {.id = kGlucoseBottle, .name = "glucose bottle to the hook", .down = &S::pickBottle, .move = &S::dragTool, .hint = HandHint{P::relativeTo(&S::waterBottle, {35, -30}), P::compress(125, 941), 1.15}, .onHint = &S::moveTargetToHook, .next = kDrip},
        {.id = kDrip, .name = "drip and clock", .next = kTheatre},
        {.id = kTheatre, .name = "operation theatre and card", .next = kNext},
        {.id = kNext, .name = "mother with the twins", .down = &S::openBabyCare},
    };
    // clang-format on
    return kSteps;
}

ScreenTraits S::classTraits() {
    ScreenTraits traits;
    traits.longBurstSeconds = 2.5;
    return traits;
}

S::Hospital_Screen() : ScreenBase(traitsOf<S>()), steps(*this, Tool_Index, stepTable()) {}

void S::startFirstTask() {
    Load_FirstTime();
    Call_Animation();
}

// --- touch -----------------------------------------------------------------------------------

void S::onTouchDown() {
    steps.touchDown();
    // After the step, in every step; also while a tool is dragged.
    if (touchIsOn(backButton)) leaveForLevelMenu();
}

// The touch is converted into the parent's coordinates because `boundingBox` is given in them, so
// the test also holds for a node whose parent is moved or scaled.
bool S::boxHoldsTouch(const Ref<Node>& node) const {
    return node->boundingBox().containsPoint(touchInParentOf(node));
}

// --- the hand hint -----------------------------------------------------------------------------

void S::HandMove_Call() {
    // The hand is neither hidden nor turned here: a hint that does not show now leaves it
    // as it is.
    hand->stopAllActions();
    // Touch comes back before the hint test, so it returns even when no hint shows. `squeezeGel`
    // and `takeSyringe` switch it off and rely on their last call-back ending here.
    TouchEnable(true);
    if (!hintShowsNow()) return;
    // In this step `hintShowsNow` lets only `kWaiting` and `kDone` through, so a tag other than
    // `kWaiting` means `kDone` here.
    if (steps.current() == kBloodPressure && bpMachine->tag() != kWaiting) {
        showHint(kPumpHint);
        return;
    }
    steps.showHint();
}

// Steps without a case count as ready, even `kGlass`, whose table row has no hint. `HandMove_Call`
// reads the tags at the moment of the call, so callers must set a tool's tag first.
bool S::hintShowsNow() const {
    switch (steps.current()) {
        case kBloodPressure:
            return bpMachine->tag() == kWaiting || bpMachine->tag() == kDone;
        // Both states are needed: `kWaiting` points at the probe on the trolley, and `kPicked`
        // serves the call in `pickProbe`, which has by then moved the probe to the belly, so the
        // same offsets land there.
        case kScan:
            return scanProbe->tag() == kWaiting || scanProbe->tag() == kPicked;
        // `scanDone` sets the probe to `kDone` before asking for the hint. `sendProbeAway`, the
        // row's `onHint`, then makes it `kSentAway`, so the later call from `pickNapkin` shows no
        // hint.
        case kWipe:
            return scanProbe->tag() == kDone;
        default:
            return true;
    }
}

// --- the ends of the steps --------------------------------------------------------------------

void S::Completed_Call() {
    // The step current at the time of the call picks the ending, not the caller, so a step must
    // not advance before its last animation reports here. For the syringe, the jump ends in step
    // 11 and runs `fillSyringe`, which advances to 12; the plunger's call in `inject` then reaches
    // `finishInjection`.
    switch (steps.current()) {
        case kThermometer:
            finishTemperature();
            break;
        case kBloodPressure:
            finishBloodPressure();
            break;
        case kStethoscope:
            finishListening();
            break;
        case kSyringe:
            fillSyringe();
            break;
        case kInjection:
            finishInjection();
            break;
        case kGlass:
            finishDrinking();
            break;
        case kDrip:
            finishDrip();
            break;
        default:
            break;
    }
}

void S::celebrate() {
    // Must come before the completion sound, which it would otherwise cut off.
    Audio::instance().stopAllEffects();
    CallSound(kCompletion);
    CallParticalLong(GetPositionMin(kWindowMiddle), kExplosion);
    // It goes on blinking from here.
    momClosedEyes->setVisible(true);
}

// --- the step starts ---------------------------------------------------------------------------

void S::clearRemovableSprites() {
    // Only listed sprites go. The trolley is left out of the gel step's list because
    // `Call_Injection` slides it in again.
    for (const Ref<Sprite>& sprite : removableSprites) {
        sprite->setVisible(false);
        sprite->removeFromParent();
    }
    removableSprites.clear();
}

// The old tools are cleared before the list is replaced, or they would stay on the screen with
// nothing left to remove them. A sprite listed for two starts in a row would be taken off here.
// `steps.advance` clears nothing, so the gel step's tools last through steps 7 to 10.
void S::startStep(int step, std::vector<Ref<Sprite>> tools) {
    clearRemovableSprites();
    removableSprites = std::move(tools);
    steps.enter(step);
}

// The jump to `from` happens at once, even if the returned action is run later.
Ref<Action> S::slideFromTo(Sprite& sprite, Vec2 from, Vec2 to, double seconds) {
    sprite.setPosition(GetPositionMinCompress(from));
    return act::moveTo(seconds, GetPositionMinCompress(to));
}

void S::slideIn(Sprite& sprite, Vec2 from, Vec2 to, double seconds) {
    sprite.runAction(slideFromTo(sprite, from, to, seconds));
}

void S::slideInLeadingTool(Sprite& tool, Vec2 from, Vec2 to) {
    // Overrides the `kWaiting` that a layout row may have given, as for `gelTube`; the pick
    // handlers test for that tag.
    tool.setTag(kArriving);
    tool.runAction(act::sequence(
        {slideFromTo(tool, from, to), act::call([this, &tool] { toolArrived(tool); })}));
}

void S::toolArrived(Sprite& tool) {
    // Set before the hint is asked for, since `hintShowsNow` may depend on the tag.
    tool.setTag(kWaiting);
    HandMove_Call();
}

// With the default second, the move ends `waitSeconds` + 1 after the start: in `finishInjection`,
// 0.5 + 1.0 brings `Call_Tablet` after 1.5 s.
Ref<Action> S::moveAwayAfter(double waitSeconds, Vec2 to, double seconds) {
    return act::sequence(
        {act::delay(waitSeconds), act::moveTo(seconds, GetPositionMinCompress(to))});
}

// Delays stand only between plays: `times` 3 gives play, wait, play, wait, play, over twice
// `secondsApart`. Each call-back keeps the pointer `file`, not a copy, so the text must outlive
// the action; a literal does.
Ref<Action> S::soundsApart(const char* file, int times, double secondsApart) {
    std::vector<Ref<Action>> plays;
    for (int i = 0; i < times; ++i) {
        if (i > 0) plays.push_back(act::delay(secondsApart));
        plays.push_back(act::call([this, file] { CallSound(file); }));
    }
    return act::sequence(std::move(plays));
}

void S::parkFingerProxy() {
    fingerProxy->setPosition(GetPositionMinCompress(kProxyAway));
}

void S::Call_Animation() {
    // Keeps a second call from stacking another endless loop on the first. One breath takes 1 + 2
    // + 2 = 5 s and lowers the height by 1 percent.
    momSprite->stopAllActions();
    momSprite->runAction(act::repeatForever(
        act::sequence({act::delay(1.0), act::scaleTo(2.0, minFactor, 0.99f * minFactor),
                       act::scaleTo(2.0, minFactor)})));
    // The two turns are relative and cancel out, so the head ends at the angle it began with after
    // 4 s.
    momFace->runAction(act::sequence({act::rotateBy(2.0, -1.5f), act::rotateBy(2.0, 1.5f)}));
}

void S::stopMotherMoving() {
    // Body and head stay at whatever scale and angle they had reached.
    momSprite->stopAllActions();
    momFace->stopAllActions();
}

// --- leaving -----------------------------------------------------------------------------------

void S::leaveForLevelMenu() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

void S::openBabyCare() {
    // By its tag alone: the button answers during the 2 s before it shows.
    if (nextButton->tag() != kWaiting || !boxHoldsTouch(nextButton)) return;
    // A second tap then fails the tag test, so the screen is left only once.
    nextButton->setTag(kPicked);
    leaveTo(&SceneManager::OnBabyCare_Screen, kToolPicked);
}

}  // namespace cradle
