// The bubble bath and the hair wash: the bottle is dragged over the tub and pours, bubbles
// grow and foam keeps rising, the floating toys drift; then the shampoo is rubbed over
// the hair while the baby fusses and cries by turns.
#include "engine/random/random.hpp"
#include "screens/baby_bath/baby_bath_layout.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "shell/globals.hpp"

namespace cradle {

using S = BabyBath_Screen;
using namespace bath;
using namespace bath_step;
using namespace bath_tag;

namespace {

struct BubbleRow {
    const char* image;
    Vec2 at;  // inside `waterSurface`, unscaled
    bool mirrored = false;
    float rotation = 0;
};

// clang-format off
const BubbleRow kBubbleRows[BabyBath_Screen::kBubbleCount] = {
    {"Baby_Bath_bubble_1.png", {50, 80}},
    {"Baby_Bath_bubble_3.png", {145, 60}},
    {"Baby_Bath_bubble_3.png", {200, 75}, true},
    {"Baby_Bath_bubble_4.png", {120, 50}},
    {"Baby_Bath_bubble_4.png", {285, 70}, true},
    {"Baby_Bath_bubble_1.png", {195, 33}},
    {"Baby_Bath_bubble_4.png", {395, 45}},
    {"Baby_Bath_bubble_2.png", {315, 37}, false, -25},
    {"Baby_Bath_bubble_3.png", {455, 65}},
    {"Baby_Bath_bubble_4.png", {495, 67}},
};
// clang-format on

constexpr const char* kBubbleBottle = "Baby_Bath_bubbleshampoo.png";
constexpr const char* kBubbleBottlePressed = "Baby_Bath_bubbleshampooPressed.png";
constexpr const char* kFussingTimer = "Move_MethodCall";

// A picture change drawn as a one-frame animation.
Ref<Action> showPicture(const char* image, double seconds) {
    return act::animate({image}, seconds);
}

}  // namespace

Ref<Action> S::slideIn(Vec2 overshoot, Vec2 rest, bool withSound, Ref<Action> thenDo) {
    std::vector<Ref<Action>> steps{act::moveTo(0.75, GetPositionMinCompress(overshoot))};
    if (withSound) steps.push_back(act::call([this] { CallSound("tool_fly_back.mp3"); }));
    steps.push_back(act::moveTo(0.15, GetPositionMinCompress(rest)));
    if (thenDo) steps.push_back(std::move(thenDo));
    return act::sequence(std::move(steps));
}

// --- the bubble bath -----------------------------------------------------------------------

void S::Call_LiquidFor_Fin() {
    steps.advance();
    for (int i = 0; i < kBubbleCount; ++i) {
        const BubbleRow& row = kBubbleRows[i];
        bubbles[i] = place({.image = row.image,
                            .mapping = Mapping::Local,
                            .position = row.at,
                            .scale = {0, 0},
                            .scaleBy = Placement::ScaleBy::Absolute,
                            .flippedX = row.mirrored},
                           waterSurface);
        bubbles[i]->setRotation(row.rotation);
    }
    shampooBottle = place({.image = kBubbleBottle, .position = kBottleOffLeft});
    bottleDrag.setProxy(fingerProxy);
    bottleDrag.add(
        {.sprite = shampooBottle, .target = washTarget, .onDrop = [this] { pourBubbleBath(); }});
    shampooBottle->runAction(
        slideIn(kBottleOvershoot, kBottleRest, true, act::call([this] { HandMove_Call(); })));
}

void S::pickBubbleBottle() {
    if (bottleDrag.pick(shampooBottle)) CallSound("Select_Item.mp3");
}

// Only a picked bottle pours: one dragged again after its pour (tag 3) does nothing.
void S::dragBubbleBottle() {
    bottleDrag.move();
}

// Let go before it reaches the tub, the bottle stays where it is, still picked.
void S::releaseBubbleBottle() {
    bottleDrag.release();
}

void S::pourBubbleBath() {
    stopHand();
    // Caught while it still slides in, the bottle must not slide on to the bar (pouring
    // from there) nor bring the hand back at the end of its slide.
    shampooBottle->stopAllActions();
    shampooBottle->setPosition(GetPositionMinCompress(kBottlePouring));

    // Three drops fall into the water; the pops sound at 1.1, 2.6 and 4.1 s.
    auto drop = place({.image = "Baby_Bath_drop.png",
                       .mapping = Mapping::Compress,
                       .position = kDropStart,
                       .scale = {0, 0},
                       .anchor = {0.5f, 1},
                       .tag = kReady});
    const Vec2 start = GetPositionMinCompress(kDropStart);
    auto fall = [&] {
        return act::sequence({act::scaleTo(0.35, minFactor),
                              act::moveTo(0.65, GetPositionMinCompress(kDropEnd)),
                              act::call([this] { CallSound("pop.aiff"); }),
                              act::together({act::scaleTo(0.001, 0), act::place(start)})});
    };
    drop->runAction(
        act::sequence({act::delay(0.1), fall(), act::delay(0.5), fall(), act::delay(0.5), fall()}));

    // The bottle is squeezed three times, then the step ends.
    auto press = [] { return showPicture(kBubbleBottlePressed, 0.01); };
    auto release = [] { return showPicture(kBubbleBottle, 0.01); };
    shampooBottle->runAction(
        act::sequence({act::delay(0.1), press(), act::delay(0.8), release(), act::delay(0.85),
                       press(), act::delay(0.8), release(), act::delay(0.85), press(),
                       act::delay(0.8), release(), act::call([this] { Completed_Call(); })}));
}

void S::Call_BubbleAnimation() {
    for (const auto& bubble : bubbles) {
        bubble->setOpacity(0);
        double wait = random::crand() % 4;
        bubble->runAction(act::sequence(
            {act::delay(wait), act::together({act::scaleTo(1.65, 1), act::fadeIn(0.65)})}));
    }

    CallSound("laughs-50.mp3");
    babyLips->stopAllActions();
    auto giggle = [] { return act::animate({kLipsSmile, kLipsCalm, kLipsSmile, kLipsCalm}, 0.5); };
    babyLips->runAction(
        act::sequence({giggle(), act::call([this] { Call_BubbleContinue_Create(); }),
                       act::delay(1.0), giggle()}));

    // The baby splashes three times; then the hair wash starts and the toys drift.
    auto splash = [this] { return act::call([this] { Call_HandPlayToy_Animation(); }); };
    shampooBottle->runAction(act::sequence(
        {splash(), act::delay(3.2), act::call([this] { CallSound("laughs-50.mp3"); }), splash(),
         act::delay(3.2), splash(), act::delay(3.2), act::call([this] { Call_HandUp_Animation(); }),
         act::call([this] { Call_HeadShampoo(); }), act::call([this] { Call_Toy_Move(); })}));

    for (int i = 0; i < kToyCount; ++i)
        floatingToys[i]->runAction(
            act::sequence({act::delay(2.5), showPicture(kToyRows[i].foamyImage, 0.001)}));
}

void S::Call_BubbleContinue_Create() {
    auto bubble =
        place({.image = "Baby_Bath_feen_bublle.png",
               .mapping = Mapping::Compress,
               .position = {static_cast<float>(kFoamLeft + random::crand() % kFoamWidths),
                            static_cast<float>(kFoamBottom + random::crand() % kFoamHeights)},
               .tag = 1000});
    double rise = 2 + random::crand() % 4;
    Vec2 top{bubble->position().x, GetPositionMinCompress({0, kFoamTop}).y};
    bubble->runAction(act::sequence({act::moveTo(rise, top), act::hide(), act::removeSelf()}));
    // The foam keeps rising for as long as the screen lives.
    runAction(
        act::sequence({act::delay(2.15), act::call([this] { Call_BubbleContinue_Create(); })}));
}

void S::Call_Toy_Move() {
    for (int i = 0; i < kToyCount; ++i) {
        Sprite& toy = *floatingToys[i];
        // A toy still on its way keeps its own rhythm.
        if (toy.tag() != kReady) continue;
        const ToyRow& row = kToyRows[i];
        toy.setPosition(GetPositionMinCompress(row.inWater));
        toy.setTag(kPicked);
        double wait = row.waitBase + random::crand() % row.waitChoices;
        toy.runAction(act::sequence(
            {act::delay(wait), act::flipX(row.mirroredOnTheWayOut),
             act::moveTo(row.outSeconds, GetPositionMinCompress(row.farPoint)), act::flipX(false),
             act::moveTo(row.backSeconds, GetPositionMinCompress(row.backPoint)), act::delay(wait),
             act::call([this, i] { Call_Toy_Tag(i + 1); })}));
    }
}

void S::Call_Toy_Tag(int number) {
    floatingToys[number - 1]->setTag(kReady);
    Call_Toy_Move();
}

// --- the hair wash -------------------------------------------------------------------------

void S::Call_HeadShampoo() {
    washTarget->setPosition(GetPositionMinCompress(kTargetOnHead));
    washTarget->setScale(kTargetScaleOnBaby * minFactor);
    steps.advance();
    hairFoam = place({.image = "Baby_Bath_boy_hair_feen.png",
                      .mapping = Mapping::Local,
                      .position = kHairFoamAt,
                      .scaleBy = Placement::ScaleBy::Absolute,
                      .opacity = 0,
                      .tag = kReady},
                     babyBody);
    shampooBottle->setTexture("Baby_Bath_shampoo.png");
    shampooBottle->setPosition(GetPositionMinCompress(kBottleOffLeft));
    shampooBottle->setTag(kReady);
    shampooBottle->runAction(
        slideIn(kBottleOvershoot, kBottleRest, true, act::call([this] { HandMove_Call(); })));
}

void S::pickShampoo() {
    if (!boxHoldsTouch(shampooBottle) || shampooBottle->tag() != kReady) return;
    stopHand();
    CallSound("Select_Item.mp3");
    startRub(shampooBottle);
}

void S::rubShampoo() {
    if (rubMove(*shampooBottle, *hairFoam)) finishHairWash();
}

void S::finishHairWash() {
    stopFussing();
    stopHand();
    steps.advance();
    hairFoam->setOpacity(255);
    shampooBottle->runAction(
        act::sequence({act::moveTo(0.65, {840 * minFactor, touchPoint.y}), act::hide(),
                       act::delay(0.35), act::call([this] { CallSound("completion.mp3"); }),
                       act::delay(0.2), hintUnlessMovedOn()}));
}

// --- the rubs ------------------------------------------------------------------------------

Ref<Action> S::hintUnlessMovedOn() {
    // The shower may already have been turned on before this hint comes: its own hint,
    // at the end of the rinse, is the one that switches touch on again.
    const int step = Tool_Index;
    return act::call([this, step] {
        if (Tool_Index == step) HandMove_Call();
    });
}

void S::startRub(Ref<Sprite> tool) {
    tool->setTag(kPicked);
    rub.setProxy(fingerProxy);
    rub.start({.area = washTarget, .passesNeeded = kFoamFull / kFoamPerRub});
    HandMove_Call();
    startFussing();
}

bool S::rubMove(Sprite& tool, Sprite& foam) {
    if (tool.tag() != kPicked) return false;
    tool.setPosition(touchPoint);
    fingerProxy->setPosition(touchPoint);
    RubMove counted = rub.move();
    if (counted == RubMove::Counted || counted == RubMove::Finished)
        foam.setOpacity(static_cast<std::uint8_t>(rub.passes() * kFoamPerRub));
    return counted == RubMove::Finished;
}

void S::startFussing() {
    dragToyIndex = 1;
    schedule(kFussingTimer, 2.25, [this] { Move_MethodCall(); });
    Move_MethodCall();
}

void S::stopFussing() {
    dragToyIndex = -1;
    unschedule(kFussingTimer);
}

void S::Move_MethodCall() {
    if (Tool_Index != kHairWash && Tool_Index != kSoap) return;
    if (dragToyIndex == 1) {
        dragToyIndex = 2;
        CallSound("Mask.mp3");
    } else if (dragToyIndex == 2) {
        dragToyIndex = 1;
        CallSound("crying-18.mp3");
        babyLips->setTexture(kLipsCry);
        babyLips->runAction(act::sequence({act::delay(1.5), showPicture(kLipsCalm, 0.001)}));
    }
}

}  // namespace cradle
