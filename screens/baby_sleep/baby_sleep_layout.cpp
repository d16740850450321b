// The bedtime screen's layout and its tables: the sprites in drawing order, the parts of
// each baby, the two bottles' paths and the hand hint of each step.
#include "screens/baby_sleep/baby_sleeping_screen.hpp"
#include "shell/swing.hpp"

namespace cradle {

using S = Baby_Sleeping_Screen;

// Per-axis design points: each bottle comes in from its own side and leaves the same way.
const S::BottleRun S::kBoyBottleRun{&S::bottleOne, &S::milkOne, {-820, 205},
                                    {270, 205},    {240, 205},  {200, 356}};
const S::BottleRun S::kGirlBottleRun{&S::bottleTwo, &S::milkTwo, {820, 205},
                                     {430, 205},    {400, 205},  {429, 345}};

const S::HandHint* S::hintFor(int step) {
    using namespace sleep_step;
    // Compress design points. The hint steps move the two targets to where the next step
    // hits them: the mouths, then the music box, then the lamp.
    static const HandHint kHints[] = {
        {.step = kBoyBottleHint,
         .nextStep = kBoyBottle,
         .targetOneAt = Vec2{197, 425},
         .targetTwoAt = Vec2{430, 413},
         .from = {205, 180},
         .to = {155, 420},
         .secondsEachWay = 0.75,
         .mirrored = true},
        {.step = kGirlBottleHint,
         .nextStep = kGirlBottle,
         .from = {360, 205},
         .to = {405, 405},
         .secondsEachWay = 0.75,
         .mirrored = true},
        {.step = kBlanket,
         .nextStep = kBlanket,
         .from = {335, 205},
         .to = {335, 360},
         .secondsEachWay = 1.0,
         .mirrored = false},
        {.step = kMusicBoxHint,
         .nextStep = kMusicBox,
         .targetOneAt = Vec2{445, 875},
         .from = {395, 875},
         .to = {360, 875},
         .secondsEachWay = 0.35,
         .mirrored = true},
        {.step = kLampHint,
         .nextStep = kLamp,
         .targetOneAt = Vec2{568, 875},
         .from = {523, 825},
         .to = {488, 825},
         .secondsEachWay = 0.35,
         .mirrored = true},
    };
    for (const HandHint& hint : kHints)
        if (hint.step == step) return &hint;
    return nullptr;
}

void S::buildLayout() {
    using enum Mapping;
    struct Row {
        Ref<Sprite> S::*field;  // the screen field that keeps the sprite, if any
        Placement placement;
    };
    // Drawing order. The invisible squares are tinted black so that a debugging
    // opacity change shows them.
    const Row rows[] = {
        {nullptr,
         {.image = "Baby_Sleeping_cupboard.png", .mapping = Compress, .position = {510, 730}}},
        {&S::lamp,
         {.image = "Baby_Sleeping_onbulb.png", .mapping = Compress, .position = {562, 884}}},
        {&S::musicBox,
         {.image = "Baby_Sleeping_musicbox.png", .mapping = Compress, .position = {471, 889}}},
        {nullptr,
         {.image = "Baby_Sleeping_sleeping_cot.png", .mapping = Compress, .position = {320, 395}}},
        {nullptr,
         {.image = "Baby_Sleeping_takiyupink.png", .mapping = PerAxis, .position = {197, 513}}},
        {&S::boyBaby,
         {.image = "Baby_Sleeping_body.png", .mapping = PerAxis, .position = {205, 393}}},
        {nullptr,
         {.image = "Baby_Sleeping_takiyu.png", .mapping = PerAxis, .position = {427, 500}}},
        // This picture is the girl's body, whatever its name says.
        {&S::girlBaby,
         {.image = "Baby_Sleeping_boyeye.png", .mapping = PerAxis, .position = {435, 380}}},
        {&S::blanket,
         {.image = "Baby_Sleeping_Blancket_SP.png",
          .mapping = Compress,
          .position = kBlanketDown,
          .scale = {1, 1.2f}}},
        // The front rail goes over the babies and the blanket.
        {nullptr,
         {.image = "Baby_Sleeping_sleeping_cot_front.png",
          .mapping = Compress,
          .position = {312, 389}}},
        {&S::nextButton,
         {.image = "BT_Back.png",
          .mapping = PerAxis,
          .position = {595, 1001},
          .zOrder = 100,
          .visible = false,
          .tag = 1}},
        {&S::fingerProxy,
         {.image = "Hospitalwater.png",
          .mapping = Compress,
          .position = kParkedOutside,
          .zOrder = 5001,
          .opacity = 0,
          .color = Color3B::black()}},
        {&S::targetTwo,
         {.image = "Baby_Bath_toy2.png",
          .mapping = Compress,
          .position = kBlanketUpperEnd,
          .scale = {0.8f, 0.8f},
          .zOrder = 5001,
          .opacity = 0,
          .tag = sleep_tag::kTargetUntouched,
          .color = Color3B::black()}},
        {&S::targetOne,
         {.image = "Baby_Bath_toy2.png",
          .mapping = Compress,
          .position = kBlanketLowerEnd,
          .scale = {0.8f, 0.8f},
          .zOrder = 5001,
          .opacity = 0,
          .tag = sleep_tag::kTargetUntouched,
          .color = Color3B::black()}},
    };
    for (const Row& row : rows) {
        Ref<Sprite> sprite = place(row.placement);
        if (row.field) this->*row.field = sprite;
    }
    nextButton->runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.5, 0.9f * minFactor), act::scaleTo(0.5, minFactor)})));
    buildBabies();
}

void S::buildBabies() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // What differs between the two babies: their fields, clothes and beat. The girl's
    // limbs and eyes keep a slightly different beat so the two do not move as one.
    struct Baby {
        Ref<Sprite> S::*body;
        Ref<Sprite> S::*lips;
        Ref<Sprite> S::*closedEyes;
        const char* nightSuit;
        const char* nightCap;
        Swing leftHand;
        Swing rightHand;
        double eyesOpenSeconds;
        double eyesClosedSeconds;
    };
    const Baby babies[] = {
        {&S::boyBaby, &S::boyLips, &S::boyClosedEyes, "Baby_Sleeping_boysuit.png",
         "Baby_Sleeping_nightcap.png", Swing{-5, 1.0, 5, 1.0}, Swing{5, 1.0, -5, 1.0}, 2.6, 0.6},
        {&S::girlBaby, &S::girlLips, &S::girlClosedEyes, "Baby_Sleeping_girlnighshoot.png",
         "Baby_Sleeping_nightcapgirl.png", Swing{-5, 1.11, 5, 1.11}, Swing{5, 1.1, -5, 1.1}, 2.7,
         0.75},
    };
    for (const Baby& baby : babies) {
        // Positions inside the baby's picture, unscaled, in drawing order.
        const Ref<Sprite>& body = this->*baby.body;
        auto part = [&](const char* image, Vec2 position, Vec2 anchor = {0.5f, 0.5f}) {
            return place({.image = image,
                          .mapping = Local,
                          .position = position,
                          .scaleBy = kLocal,
                          .anchor = anchor},
                         body);
        };
        part("Baby_Sleeping_lefthand.png", {141, 200}, {1, 0.5f})
            ->runAction(swingForever(baby.leftHand));
        part("Baby_Sleeping_righthand.png", {167, 200}, {0, 0.5f})
            ->runAction(swingForever(baby.rightHand));
        this->*baby.lips = part("Baby_Sleeping_lip.png", {152, 241});
        part(baby.nightSuit, {153, 150});
        part(baby.nightCap, {165, 335});
        this->*baby.closedEyes = part("Baby_Sleeping_closeeye.png", {158, 203});
        // The eyes close for a moment now and then until the baby sleeps.
        (this->*baby.closedEyes)
            ->runAction(act::repeatForever(
                act::sequence({act::hide(), act::delay(baby.eyesOpenSeconds), act::show(),
                               act::delay(baby.eyesClosedSeconds)})));
    }
}

void S::buildBottle(const BottleRun& run) {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    Ref<Sprite> bottle = place({.image = "Baby_Care_milk_bottle.png",
                                .mapping = PerAxis,
                                .position = run.offScreen,
                                .scale = {0.8f, 0.8f},
                                .zOrder = 50,
                                .tag = sleep_tag::kBottleWaiting});
    // The milk stands on the bottle's bottom so that it can drain downwards; a second
    // bottle picture over it makes the milk look inside the glass.
    this->*run.milk = place({.image = "Baby_Care_milk.png",
                             .mapping = Local,
                             .position = {46, 0},
                             .scaleBy = kLocal,
                             .anchor = {0.5f, 0},
                             .tag = 1},
                            bottle);
    place({.image = "Baby_Care_milk_bottle.png",
           .mapping = Local,
           .position = {46, 97},
           .zOrder = 50,
           .scaleBy = kLocal},
          bottle);
    this->*run.bottle = bottle;
}

}  // namespace cradle
