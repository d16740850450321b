// The bath's first steps: the tap fills the tub, then the four toys are dragged from the
// bottom bar onto their outlines in the water.
#include "screens/baby_bath/baby_bath_layout.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"

namespace cradle {

using S = BabyBath_Screen;
using namespace bath;
using namespace bath_tag;

// --- the tap -------------------------------------------------------------------------------

void S::openTap() {
    if (!boxHoldsTouch(tapHandle) || tapHandle->tag() != kReady) return;
    stopHand();
    TouchEnable(false);
    steps.advance();
    CallSound("10 - tools selcet.mp3");
    tapHandle->runAction(act::rotateBy(0.5, 180));
    tapHandle->setTag(kPicked);

    // The stream grows down from the spout, then runs for 4.95 s.
    waterStream->runAction(act::sequence(
        {act::delay(0.35), act::scaleTo(1.0, minFactor),
         act::repeat(
             act::animate({"Baby_Bath_water_animation_2.png", "Baby_Bath_water_animation_3.png",
                           "Baby_Bath_water_animation_1.png"},
                          0.15),
             11)}));
    // The tub is full 6.1 s after the tap.
    bathWater->runAction(act::sequence({act::delay(1.1), act::scaleTo(5.0, minFactor)}));
    waterSurface->runAction(act::sequence(
        {act::delay(1.1), act::scaleTo(5.0, minFactor), act::call([this] { Completed_Call(); })}));
    auto runningWater = [this] { return act::call([this] { CallSound("shower_new_1.mp3"); }); };
    waterSurface->runAction(
        act::sequence({act::delay(0.45), runningWater(), act::delay(1.8), runningWater(),
                       act::delay(1.8), runningWater(), act::delay(1.8), runningWater()}));

    // The baby laughs three times, and claps and waves twice.
    auto laugh = [] { return act::animate({kLipsLaugh, kLipsSmile}, 1.0); };
    babyLips->runAction(
        act::sequence({laugh(), act::delay(0.7), laugh(), act::delay(0.7), laugh()}));
    auto clap = [this] { return act::call([this] { Call_HandClapping_Animation(); }); };
    auto wave = [this] { return act::call([this] { Call_HandUp_Animation(); }); };
    babyLips->runAction(act::sequence(
        {clap(), act::delay(1.5), wave(), act::delay(1.5), clap(), act::delay(1.5), wave()}));
}

// --- the toys --------------------------------------------------------------------------------

void S::Call_Toy() {
    steps.advance();
    for (int i = 0; i < kToyCount; ++i)
        toys[i] = place({.image = kToyRows[i].toyImage, .position = kToyRows[i].inBar});
    for (int i = 0; i < kToyCount; ++i)
        floatingToys[i] = place({.image = kToyRows[i].outlineImage,
                                 .position = kToyRows[i].inWater,
                                 .scale = {1.15f, 1.15f},
                                 .visible = false,
                                 .opacity = 150,
                                 .tag = kReady});
    // A toy counts as soon as its box touches its own outline, before the finger is
    // lifted; let go anywhere else, it is back in the bar at once with its outline hidden.
    for (int i = 0; i < kToyCount; ++i)
        toyDrags.add({.sprite = toys[i],
                      .target = floatingToys[i],
                      .away = AwayBehaviour::JumpBack,
                      .onDrop = [this, i] { placeToy(i + 1); },
                      .onAway =
                          [this, i] {
                              dragToyIndex = -1;
                              floatingToys[i]->setVisible(false);
                          }});
    HandMove_Call();
}

void S::pickToy() {
    Ref<Sprite> toy = toyDrags.pickAny();
    if (!toy) return;
    CallSound("Select_Item.mp3");
    for (int i = 0; i < kToyCount; ++i)
        if (toys[i] == toy) {
            dragToyIndex = i + 1;
            floatingToys[i]->setVisible(true);
        }
    stopHand();
    dragHomePoint = toy->position();
}

void S::dragToy() {
    toyDrags.move();
}

void S::releaseToy() {
    toyDrags.release();
}

void S::placeToy(int number) {
    Sprite& toy = *toys[number - 1];
    Sprite& outline = *floatingToys[number - 1];
    toy.setPosition(GetPositionMinCompress(kParkedOutside));
    toy.setVisible(false);
    stopHand();
    dragToyIndex = -1;
    outline.setVisible(true);
    outline.setOpacity(255);
    outline.runAction(swingForever(kToyRows[number - 1].rocking));
    RandomSound();
    Completed_Call();
}

}  // namespace cradle
