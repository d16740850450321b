// The bedtime screen's step machine and its operations.
#include "screens/baby_sleep/baby_sleeping_screen.hpp"

#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

namespace {
constexpr const char* kLullaby = "Twinkle Twinkle Full Mix w cheer.mp3";
constexpr const char* kMainMusic = "MainSound.mp3";
constexpr const char* kCalmLips = "Baby_Sleeping_lip1.png";
}  // namespace

using namespace sleep_step;
using namespace sleep_tag;

Baby_Sleeping_Screen::Baby_Sleeping_Screen() : ScreenBase(traitsFor("Baby_Sleeping_Screen")) {}

// --- the first task ------------------------------------------------------------------------

void Baby_Sleeping_Screen::Milk_For_Baby() {
    Tool_Index = kBoyBottleHint;
    buildBottle(kBoyBottleRun);
    buildBottle(kGirlBottleRun);
    // No touch while the bottles come in; the first hint switches it on.
    TouchEnable(false);
    bringInBottle(kBoyBottleRun, nullptr);
    bringInBottle(kGirlBottleRun, act::call([this] { HandMove_Call(); }));
    Load_FirstTime();
}

void Baby_Sleeping_Screen::bringInBottle(const BottleRun& run, Ref<Action> thenDo) {
    std::vector<Ref<Action>> steps{act::moveTo(0.75, GetPositionMin(run.overshoot)),
                                   act::call([this] { CallSound("JumpSound_1.mp3"); }),
                                   act::moveTo(0.15, GetPositionMin(run.rest))};
    if (thenDo) steps.push_back(thenDo);
    (this->*run.bottle)->runAction(act::sequence(std::move(steps)));
}

void Baby_Sleeping_Screen::Load_FirstTime() {
    const std::vector<std::string> crying{"Baby_Sleeping_lip1.png", "Baby_Sleeping_lip.png"};
    boyLips->runAction(
        act::repeatForever(act::sequence({act::delay(0.165), act::animate(crying, 0.5)})));
    girlLips->runAction(
        act::repeatForever(act::sequence({act::animate(crying, 0.5), act::delay(0.14)})));
    // The crying sound lives on the girl's lips, so it ends when she is fed and her
    // lips are stopped.
    girlLips->runAction(act::repeatForever(
        act::sequence({act::call([this] { CallSound("crying-18.mp3"); }), act::delay(2.0)})));
}

// --- the hint ------------------------------------------------------------------------------

void Baby_Sleeping_Screen::HandMove_Call() {
    stopHand();
    TouchEnable(true);
    const HandHint* hint = hintFor(Tool_Index);
    if (!hint) return;
    if (hint->targetOneAt) targetOne->setPosition(GetPositionMinCompress(*hint->targetOneAt));
    if (hint->targetTwoAt) targetTwo->setPosition(GetPositionMinCompress(*hint->targetTwoAt));
    Tool_Index = hint->nextStep;
    shuttleHand(GetPositionMinCompress(hint->from), GetPositionMinCompress(hint->to),
                hint->secondsEachWay, hint->mirrored);
}

// --- touch -----------------------------------------------------------------------------------

void Baby_Sleeping_Screen::onTouchDown() {
    if (touchIsOn(backButton) || touchIsOn(nextButton)) {
        leaveForLevelMenu();
        return;
    }
    switch (Tool_Index) {
        case kBoyBottle:
            if (touchIsOn(bottleOne) && bottleOne->tag() == kBottleWaiting) pickBottle(*bottleOne);
            break;
        case kGirlBottle:
            if (touchIsOn(bottleTwo) && bottleTwo->tag() == kBottleWaiting) pickBottle(*bottleTwo);
            break;
        case kMusicBox:
            if (touchIsOn(targetOne)) windMusicBox();
            break;
        case kLamp:
            if (touchIsOn(targetOne)) switchOffLamp();
            break;
        default:
            break;
    }
}

void Baby_Sleeping_Screen::onTouchMove() {
    switch (Tool_Index) {
        case kBoyBottle:
            dragBottle(kBoyBottleRun, targetOne, &Baby_Sleeping_Screen::feedBoy);
            break;
        case kGirlBottle:
            dragBottle(kGirlBottleRun, targetTwo, &Baby_Sleeping_Screen::feedGirl);
            break;
        case kBlanket:
            pullBlanket();
            break;
        default:
            break;
    }
}

// --- the bottles -------------------------------------------------------------------------------

void Baby_Sleeping_Screen::pickBottle(Sprite& bottle) {
    CallSound("10 - tools selcet.mp3");
    bottle.setTag(kBottlePicked);
}

void Baby_Sleeping_Screen::dragBottle(const BottleRun& run, const Ref<Sprite>& target,
                                      void (Baby_Sleeping_Screen::*onDrop)()) {
    Sprite& bottle = *(this->*run.bottle);
    // Only a picked bottle follows the finger: a finger moving in this step without one
    // (still down from the boy's drop, or down somewhere else) feeds nobody.
    if (bottle.tag() != kBottlePicked) return;
    bottle.setPosition(touchPoint);
    // The proxy sits a little above the finger, where the teat is.
    fingerProxy->setPosition(touchPoint + Vec2(0, 50 * minFactor));
    if (fingerProxy->boundingBox().intersectsRect(target->boundingBox())) (this->*onDrop)();
}

void Baby_Sleeping_Screen::feedBoy() {
    calmDown(*boyLips);
    // The girl's hint starts at once, so her bottle can be picked while the boy drinks.
    Tool_Index = kGirlBottleHint;
    HandMove_Call();
    drinkFromBottle(kBoyBottleRun, nullptr);
}

void Baby_Sleeping_Screen::feedGirl() {
    calmDown(*girlLips);
    // Nothing to do until her bottle is back; the blanket's two ends become the targets.
    TouchEnable(false);
    targetOne->setTag(kTargetUntouched);
    targetTwo->setTag(kTargetUntouched);
    targetTwo->setPosition(GetPositionMinCompress(kBlanketUpperEnd));
    targetOne->setPosition(GetPositionMinCompress(kBlanketLowerEnd));
    stopHand();
    Tool_Index = kBlanket;
    drinkFromBottle(kGirlBottleRun, act::call([this] { HandMove_Call(); }));
}

void Baby_Sleeping_Screen::drinkFromBottle(const BottleRun& run, Ref<Action> whenBack) {
    Sprite& bottle = *(this->*run.bottle);
    bottle.setPosition(GetPositionMin(run.atMouth));
    bottle.setTag(kBottleFeeding);
    // Four sucks, 1.3 s each, while the milk drains in 5 s.
    bottle.runAction(
        act::repeat(act::sequence({act::call([this] { CallSound("bay_milk_drink.mp3"); }),
                                   act::scaleTo(0.65, 0.7f * minFactor, 0.8f * minFactor),
                                   act::scaleTo(0.65, 0.8f * minFactor)}),
                    4));
    (this->*run.milk)->runAction(act::sequence({act::scaleTo(5.0, 0.7f, 0.1f), act::hide()}));
    std::vector<Ref<Action>> away{act::delay(5.0), act::moveTo(0.45, GetPositionMin(run.rest))};
    if (whenBack) away.push_back(whenBack);
    away.push_back(act::moveTo(0.75, GetPositionMin(run.offScreen)));
    bottle.runAction(act::sequence(std::move(away)));
}

void Baby_Sleeping_Screen::calmDown(Sprite& lips) {
    lips.stopAllActions();
    lips.setTexture(kCalmLips);
}

// --- the blanket ---------------------------------------------------------------------------------

void Baby_Sleeping_Screen::pullBlanket() {
    fingerProxy->setPosition(touchPoint);
    touchBlanketEnd(*targetOne);
    touchBlanketEnd(*targetTwo);
    if (targetOne->tag() == kTargetTouched && targetTwo->tag() == kTargetTouched)
        babiesFallAsleep();
}

void Baby_Sleeping_Screen::touchBlanketEnd(Sprite& target) {
    if (target.tag() == kTargetUntouched &&
        fingerProxy->boundingBox().intersectsRect(target.boundingBox()))
        target.setTag(kTargetTouched);
}

void Baby_Sleeping_Screen::babiesFallAsleep() {
    stopHand();
    for (Sprite* square : {fingerProxy.get(), targetOne.get(), targetTwo.get()})
        square->setPosition(GetPositionMinCompress(kParkedOutside));
    for (Sprite* eyes : {boyClosedEyes.get(), girlClosedEyes.get()}) {
        eyes->stopAllActions();
        eyes->setVisible(true);
    }
    calmDown(*boyLips);
    calmDown(*girlLips);
    Tool_Index = kMusicBoxHint;
    blanket->setPosition(GetPositionMinCompress(kBlanketDown));
    blanket->runAction(act::sequence({act::moveTo(0.7, GetPositionMinCompress(kBlanketUp)),
                                      act::call([this] { HandMove_Call(); })}));
}

// --- the music box and the lamp ----------------------------------------------------------------

void Baby_Sleeping_Screen::windMusicBox() {
    stopHand();
    Tool_Index = kLampHint;
    Audio& audio = Audio::instance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    // Once through; the main music comes back when the screen is left.
    audio.playBackgroundMusic(kLullaby, false);
    CallParticalMusic(musicBox, {}, "Music_Notes.plist");
    HandMove_Call();
}

void Baby_Sleeping_Screen::switchOffLamp() {
    stopHand();
    lamp->setTexture("Baby_Sleeping_offbulb.png");
    Tool_Index = kNext;
    Audio::instance().stopAllEffects();
    CallSound("fridge_Door.mp3");
    nextButton->setVisible(true);
}

// --- leaving -------------------------------------------------------------------------------------

void Baby_Sleeping_Screen::leaveForLevelMenu() {
    Audio& audio = Audio::instance();
    audio.stopBackgroundMusic();
    // Looping: the main music plays for the rest of the run, as it did before bedtime.
    audio.playBackgroundMusic(kMainMusic, true);
    audio.stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

}  // namespace cradle
