// The bedtime screen's step table and its operations.
#include "screens/baby_sleep/baby_sleeping_screen.hpp"

#include "screens/baby_sleep/baby_sleep_layout.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

namespace {
constexpr const char* kLullaby = "Twinkle Twinkle Full Mix w cheer.mp3";
constexpr const char* kMainMusic = "MainSound.mp3";
constexpr const char* kCalmLips = "Baby_Sleeping_lip1.png";
}  // namespace

using namespace sleep_step;
using namespace sleep_tag;
using namespace sleep_layout;

std::span<const Step<S>> S::stepTable() {
    using P = ScreenPoint;
    // Hints in compress design points. The hint steps move the targets to where the next
    // step hits them: the mouths, then the music box, then the lamp.
    // clang-format off
    static const Step<S> kSteps[] = {
        {.id = kBoyBottleHint, .name = "hint: the boy's bottle", .hint = HandHint{P::compress(205, 180), P::compress(155, 420), 0.75, true}, .onHint = &S::aimTargetsAtMouths, .next = kBoyBottle, .passesOnHint = true},
        {.id = kBoyBottle, .name = "feed the boy", .down = &S::pickBoyBottle, .move = &S::dragBottle, .next = kGirlBottleHint},
        {.id = kGirlBottleHint, .name = "hint: the girl's bottle", .hint = HandHint{P::compress(360, 205), P::compress(405, 405), 0.75, true}, .next = kGirlBottle, .passesOnHint = true},
        {.id = kGirlBottle, .name = "feed the girl", .down = &S::pickGirlBottle, .move = &S::dragBottle, .next = kBlanket},
        {.id = kBlanket, .name = "pull the blanket up", .move = &S::pullBlanket, .hint = HandHint{P::compress(335, 205), P::compress(335, 360), 1.0, false}, .next = kMusicBoxHint},
        {.id = kMusicBoxHint, .name = "hint: the music box", .hint = HandHint{P::compress(395, 875), P::compress(360, 875), 0.35, true}, .onHint = &S::aimTargetAtMusicBox, .next = kMusicBox, .passesOnHint = true},
        {.id = kMusicBox, .name = "wind the music box", .down = &S::windMusicBox, .next = kLampHint},
        {.id = kLampHint, .name = "hint: the lamp", .hint = HandHint{P::compress(523, 825), P::compress(488, 825), 0.35, true}, .onHint = &S::aimTargetAtLamp, .next = kLamp, .passesOnHint = true},
        {.id = kLamp, .name = "switch off the lamp", .down = &S::switchOffLamp, .next = kNext},
        {.id = kNext, .name = "the next button"},
    };
    // clang-format on
    return kSteps;
}

S::Baby_Sleeping_Screen() : ScreenBase(traitsOf<S>()), steps(*this, Tool_Index, stepTable()) {}

// --- the first task ------------------------------------------------------------------------

void S::Milk_For_Baby() {
    steps.enter(kBoyBottleHint);
    buildBottle(kBoyBottleRun);
    buildBottle(kGirlBottleRun);
    bottles.setProxy(fingerProxy);
    Vec2 teat = kTeatAboveFinger * minFactor;
    bottles.add({.sprite = bottleOne, .target = targetOne, .proxyOffset = teat, .onDrop = [this] { feedBoy(); }});
    bottles.add({.sprite = bottleTwo, .target = targetTwo, .proxyOffset = teat, .onDrop = [this] { feedGirl(); }});
    // No touch while the bottles come in; the first hint switches it on.
    TouchEnable(false);
    bringInBottle(kBoyBottleRun, nullptr);
    bringInBottle(kGirlBottleRun, act::call([this] { HandMove_Call(); }));
    Load_FirstTime();
}

void S::bringInBottle(const BottleRun& run, Ref<Action> thenDo) {
    std::vector<Ref<Action>> moves{act::moveTo(0.75, GetPositionMinCompress(run.overshoot)),
                                   act::call([this] { CallSound("JumpSound_1.mp3"); }),
                                   act::moveTo(0.15, GetPositionMinCompress(run.rest))};
    if (thenDo) moves.push_back(thenDo);
    (this->*run.bottle)->runAction(act::sequence(std::move(moves)));
}

void S::Load_FirstTime() {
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

void S::HandMove_Call() {
    stopHand();
    TouchEnable(true);
    steps.showHint();
}

void S::aimTargetsAtMouths() {
    targetOne->setPosition(GetPositionMinCompress(kBoyMouth));
    targetTwo->setPosition(GetPositionMinCompress(kGirlMouth));
}

void S::aimTargetAtMusicBox() { targetOne->setPosition(GetPositionMinCompress(kMusicBoxTarget)); }

void S::aimTargetAtLamp() { targetOne->setPosition(GetPositionMinCompress(kLampTarget)); }

// --- touch -----------------------------------------------------------------------------------

void S::onTouchDown() {
    if (touchIsOn(backButton) || touchIsOn(nextButton)) {
        leaveForLevelMenu();
        return;
    }
    steps.touchDown();
}

// --- the bottles -------------------------------------------------------------------------------

void S::pickBoyBottle() {
    if (bottles.pick(bottleOne)) CallSound("10 - tools selcet.mp3");
}

void S::pickGirlBottle() {
    if (bottles.pick(bottleTwo)) CallSound("10 - tools selcet.mp3");
}

// Only a picked bottle follows the finger: a finger moving in this step without one
// (still down from the boy's drop, or down somewhere else) feeds nobody.
void S::dragBottle() { bottles.move(); }

void S::feedBoy() {
    calmDown(*boyLips);
    // The girl's hint starts at once, so her bottle can be picked while the boy drinks.
    steps.advance();
    HandMove_Call();
    drinkFromBottle(kBoyBottleRun, nullptr);
}

void S::feedGirl() {
    calmDown(*girlLips);
    // Nothing to do until her bottle is back; the blanket's two ends become the targets.
    TouchEnable(false);
    targetOne->setTag(kTargetUntouched);
    targetTwo->setTag(kTargetUntouched);
    targetTwo->setPosition(GetPositionMinCompress(kBlanketUpperEnd));
    targetOne->setPosition(GetPositionMinCompress(kBlanketLowerEnd));
    stopHand();
    steps.advance();
    drinkFromBottle(kGirlBottleRun, act::call([this] { HandMove_Call(); }));
}

void S::drinkFromBottle(const BottleRun& run, Ref<Action> whenBack) {
    Sprite& bottle = *(this->*run.bottle);
    bottle.setPosition(GetPositionMinCompress(run.atMouth));
    bottle.setTag(kBottleFeeding);
    // Four sucks, 1.3 s each, while the milk drains in 5 s.
    bottle.runAction(
        act::repeat(act::sequence({act::call([this] { CallSound("bay_milk_drink.mp3"); }),
                                   act::scaleTo(0.65, 0.7f * minFactor, 0.8f * minFactor),
                                   act::scaleTo(0.65, 0.8f * minFactor)}),
                    4));
    (this->*run.milk)->runAction(act::sequence({act::scaleTo(5.0, 0.7f, 0.1f), act::hide()}));
    std::vector<Ref<Action>> away{act::delay(5.0), act::moveTo(0.45, GetPositionMinCompress(run.rest))};
    if (whenBack) away.push_back(whenBack);
    away.push_back(act::moveTo(0.75, GetPositionMin(run.offScreen)));
    bottle.runAction(act::sequence(std::move(away)));
}

void S::calmDown(Sprite& lips) {
    lips.stopAllActions();
    lips.setTexture(kCalmLips);
}

// --- the blanket ---------------------------------------------------------------------------------

void S::pullBlanket() {
    fingerProxy->setPosition(touchPoint);
    touchBlanketEnd(*targetOne);
    touchBlanketEnd(*targetTwo);
    if (targetOne->tag() == kTargetTouched && targetTwo->tag() == kTargetTouched)
        babiesFallAsleep();
}

void S::touchBlanketEnd(Sprite& target) {
    if (target.tag() == kTargetUntouched &&
        fingerProxy->boundingBox().intersectsRect(target.boundingBox()))
        target.setTag(kTargetTouched);
}

void S::babiesFallAsleep() {
    stopHand();
    for (Sprite* square : {fingerProxy.get(), targetOne.get(), targetTwo.get()})
        square->setPosition(GetPositionMinCompress(kParkedOutside));
    for (Sprite* eyes : {boyClosedEyes.get(), girlClosedEyes.get()}) {
        eyes->stopAllActions();
        eyes->setVisible(true);
    }
    calmDown(*boyLips);
    calmDown(*girlLips);
    steps.advance();
    blanket->setPosition(GetPositionMinCompress(kBlanketDown));
    blanket->runAction(act::sequence({act::moveTo(0.7, GetPositionMinCompress(kBlanketUp)),
                                      act::call([this] { HandMove_Call(); })}));
}

// --- the music box and the lamp ----------------------------------------------------------------

void S::windMusicBox() {
    if (!touchIsOn(targetOne)) return;
    stopHand();
    steps.advance();
    Audio& audio = Audio::instance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    // Once through; the main music comes back when the screen is left.
    audio.playBackgroundMusic(kLullaby, false);
    CallParticalMusic(musicBox, {}, "Music_Notes.plist");
    HandMove_Call();
}

void S::switchOffLamp() {
    if (!touchIsOn(targetOne)) return;
    stopHand();
    lamp->setTexture("Baby_Sleeping_offbulb.png");
    steps.advance();
    Audio::instance().stopAllEffects();
    CallSound("fridge_Door.mp3");
    nextButton->setVisible(true);
}

// --- leaving -------------------------------------------------------------------------------------

void S::leaveForLevelMenu() {
    Audio& audio = Audio::instance();
    audio.stopBackgroundMusic();
    // Looping: the main music plays for the rest of the run, as it did before bedtime.
    audio.playBackgroundMusic(kMainMusic, true);
    audio.stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

}  // namespace cradle
